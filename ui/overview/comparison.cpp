// The overview's comparison: "Сравнить с формами…" and its menu, which puts the Rms and MaxDev
// of the extended model and of the empirical shapes beside the model's at the end of the table.

#include "overview_window.h"

#include "error_dialog.h"
#include "form1.h"
#include "long_work.h"
#include "station_load.h"
#include "table_columns.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QScopeGuard>

namespace ui::overview {
namespace {

// The compare menu's choices beside the fits one by one.
constexpr int kCompareNone = -1;
constexpr int kCompareAll = -2;

std::vector<Compared> ComparedOf(int choice) {
    if (choice == kCompareAll) return {std::begin(kCompared), std::end(kCompared)};
    if (choice >= 0 && choice < static_cast<int>(kComparedCount))
        return {kCompared[static_cast<std::size_t>(choice)]};
    return {};
}

int ChoiceOf(const std::vector<Compared>& beside) {
    if (beside.empty()) return kCompareNone;
    if (beside.size() == kComparedCount) return kCompareAll;
    return static_cast<int>(beside.front());
}

} // namespace

void OverviewWindow::MakeCompareMenu() {
    mnuCompare = new QMenu(this);
    mnuCompare->setObjectName("mnuCompare");
    auto* compareGroup = new QActionGroup(mnuCompare);
    const auto addChoice = [&](const QString& text, int choice) {
        QAction* item = mnuCompare->addAction(text);
        item->setCheckable(true);
        item->setData(choice);
        item->setActionGroup(compareGroup);
        connect(item, &QAction::triggered, this,
                [this, choice] { RunHandler([&] { SetCompared(ComparedOf(choice)); }); });
    };
    addChoice(OverviewWindow::tr("Ни с чем"), kCompareNone);
    addChoice(OverviewWindow::tr("Со всеми"), kCompareAll);
    mnuCompare->addSeparator();
    for (std::size_t i = 0; i < kComparedCount; ++i)
        addChoice(ComparedName(kCompared[i]), static_cast<int>(i));
    actCompare->setMenu(mnuCompare);
    CheckCompared();
}

void OverviewWindow::CheckCompared() {
    const int choice = ChoiceOf(beside_);
    for (QAction* item : mnuCompare->actions())
        if (item->isCheckable()) item->setChecked(item->data().toInt() == choice);
}

void OverviewWindow::SetCompared(std::vector<Compared> beside) {
    // The menu shows the choice in force, whatever ends this.
    const auto check = qScopeGuard([this] { CheckCompared(); });
    if (!beside.empty() && !rows_.empty() && !rows_.front().comparedFitted) {
        std::vector<MonthRow> rows = rows_;
        {
            const DisabledWhile commands = form_.DisableCommands();
            LongWork work(this, OverviewWindow::tr("Сравнение с формами"));
            const LoadedStation* loaded = computedStation_.get();
            ComputeComparison(
                {loaded ? &loaded->station : nullptr, loaded ? &loaded->starts : nullptr}, step_,
                rows);
        }
        rows_ = std::move(rows);
    }
    beside_ = std::move(beside);
    FillTable();
}

} // namespace ui::overview
