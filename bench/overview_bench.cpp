// The overview of a station's year: its table of twelve months at the default 10-minute step
// (the automatic fit, the least-squares fit at the month's kNight and with a free kNight, and
// the drawn day of each), and the whole of Ctrl+T in the window: the overview window made, its
// table computed, its charts built. Until the progress dialog shows (0.5 s), the main window
// takes no input; the second figure is how long that is.

#include "form1.h"
#include "month_table.h"
#include "one_shot_timer.h"
#include "overview_window.h"
#include "state.h"
#include "tables.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

namespace {

void BM_OverviewTable(benchmark::State& state) {
    model::ResetState();
    model::BuildTables();
    for (auto _ : state)
        benchmark::DoNotOptimize(ui::overview::ComputeMonthTable({}, "10"));
}
BENCHMARK(BM_OverviewTable)->Unit(benchmark::kMillisecond);

void BM_OpenOverview(benchmark::State& state) {
    model::ResetState();
    TForm1 form;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(DIURNAL_PICTURES_DIR);
    form.FormCreate();
    QDir::setCurrent(previous);
    while (form.Timer1->Enabled())
        QCoreApplication::processEvents();
    for (auto _ : state) {
        // A fresh window each time, as the first Ctrl+T makes it.
        delete form.Overview;
        form.Overview = nullptr;
        form.actOverview->trigger();
    }
}
BENCHMARK(BM_OpenOverview)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
