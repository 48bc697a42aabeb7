// The way into the overview from the main window: Ctrl+T anywhere in it, and "Обзор станции" in
// the month list's and the chart's context menus.

#include "form1.h"

#include "chart_export.h"
#include "error_dialog.h"
#include "list_box.h"
#include "overview_window.h"

#include <QAction>
#include <QMenu>

void TForm1::CreateOverviewAction() {
    actOverview = new QAction(tr("Обзор станции"), this);
    actOverview->setObjectName("actOverview");
    actOverview->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    addAction(actOverview);
    ListBox1->addAction(actOverview);
    Export->Menu()->addAction(actOverview);
    connect(actOverview, &QAction::triggered, this,
            [this] { ui::RunHandler([this] { actOverviewExecute(); }); });
}

void TForm1::actOverviewExecute() {
    if (!Overview) Overview = new ui::overview::OverviewWindow(*this);
    Overview->Open();
}
