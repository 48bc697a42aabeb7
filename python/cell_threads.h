#pragma once
// The cells of a grid worked on several threads at once: each thread takes the next cell until
// all are taken or `stop` is set; the first error of any thread is rethrown once all have ended.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace grid {

// Runs `work(cell, state)` for every cell in [0, cells) on `threads` threads, the caller's among
// them; `makeState()` gives each thread a state of its own (a cache of the thread's days).
template <typename MakeState, typename Work>
void ForEachCell(std::size_t cells, int threads, const std::atomic<bool>& stop, MakeState makeState,
                 Work work) {
    std::atomic<std::size_t> next{0};
    std::mutex failureMutex;
    std::exception_ptr failure;
    const auto run = [&] {
        try {
            auto state = makeState();
            for (std::size_t c = next++; c < cells && !stop; c = next++)
                work(c, state);
        } catch (...) {
            const std::lock_guard lock(failureMutex);
            if (!failure) failure = std::current_exception();
        }
    };
    const std::size_t used = std::clamp<std::size_t>(static_cast<std::size_t>(std::max(threads, 1)),
                                                     1, std::max<std::size_t>(cells, 1));
    {
        std::vector<std::jthread> pool;
        for (std::size_t t = 1; t < used; ++t)
            pool.emplace_back(run);
        run();
    }
    if (failure) std::rethrow_exception(failure);
}

} // namespace grid
