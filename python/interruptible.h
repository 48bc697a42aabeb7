#pragma once
// Work of the Python module that Ctrl+C stops: run on a thread of its own while the calling
// thread waits with the GIL released and looks at the interpreter's signals, and at the count of
// Ctrl+C that the package's handler of SIGINT keeps for the calls waiting on other threads
// (Dask's workers, a thread pool), where the interpreter runs no signal handler.

#include "progress.h"

#include <pybind11/pybind11.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <type_traits>

namespace python_work {

// How often the waiting thread looks at the interpreter's signals.
inline constexpr auto kSignalPoll = std::chrono::milliseconds(20);

// Ctrl+C seen by the process so far (diurnal_temp's handler of SIGINT counts them): a call
// waiting on a thread other than the main one stops when it changes.
inline std::atomic<unsigned long> Interrupts{0};

// Runs work(stop) on a thread of its own and waits for it with the GIL released. The work's
// thread reports progress to a listener that ends it with model::Cancelled once `stop` is set;
// the waiting thread sets it when a signal handler of the interpreter raises (Ctrl+C: it raises
// KeyboardInterrupt) or, waiting on another thread than the main one, when a Ctrl+C is counted
// (it raises InterruptedError), and waits for the work to end first.
template <typename Work> auto Interruptible(Work work) {
    using Result = std::invoke_result_t<Work&, const std::atomic<bool>&>;
    std::atomic<bool> stop{false};
    std::packaged_task<Result()> task([&]() -> Result {
        model::Progress = [&stop](double) {
            if (stop.load(std::memory_order_relaxed)) throw model::Cancelled("interrupted");
        };
        return work(static_cast<const std::atomic<bool>&>(stop));
    });
    std::future<Result> done = task.get_future();
    const unsigned long interruptsBefore = Interrupts.load();
    bool signalRaised = false;
    bool interruptedElsewhere = false;
    {
        pybind11::gil_scoped_release unlocked;
        std::jthread worker(std::move(task));
        while (done.wait_for(kSignalPoll) != std::future_status::ready) {
            if (Interrupts.load() != interruptsBefore) {
                interruptedElsewhere = true;
                stop = true;
                break;
            }
            pybind11::gil_scoped_acquire locked;
            if (PyErr_CheckSignals() != 0) {
                signalRaised = true;
                stop = true;
                break;
            }
        }
    } // the worker is joined: it ends at its next progress report
    if (signalRaised) throw pybind11::error_already_set();
    if (interruptedElsewhere) {
        // Not KeyboardInterrupt, which Python raises in the main thread only: a pool's thread
        // (dask.distributed's among them) takes it for the end of the process.
        PyErr_SetString(PyExc_InterruptedError, "stopped by Ctrl+C");
        throw pybind11::error_already_set();
    }
    return done.get();
}

} // namespace python_work
