// The start-up that brings the window and the model into their working state: January
// selected, its picture loaded from the directory the program was started in.

#include "form1.h"

#include "list_box.h"
#include "month_items.h"
#include "param_fields.h"
#include "state.h"
#include "tables.h"

#include <QDir>

void TForm1::FormCreate() {
    using model::Field;
    constexpr int kJanuary = 1;
    model::BuildTables();

    ListBox1->addItem(ui::kMonthListHeading);
    for (int m = 1; m <= 12; ++m)
        ListBox1->addItem(ui::DayAndMonthText(ui::DateOfSerial(model::Date15[m])));
    ListBox1->setCurrentRow(kJanuary);
    model::MonthNo = kJanuary;
    // The pictures are read where the program was started, not where its file lies.
    model::StartDir = QDir::toNativeSeparators(QDir::currentPath()).toStdString();

    model::WriteReal(fields_, Field::edT0, model::Fit_TGround[kJanuary]);
    model::WriteReal(fields_, Field::edT, model::Fit_T0[kJanuary]);
    model::WriteReal(fields_, Field::edNight, model::Fit_kNight[kJanuary]);
    model::WriteReal(fields_, Field::edDay, model::Fit_kDay[kJanuary]);
    model::ReadReal(fields_, Field::edT, model::T);
    model::CurDate = model::Date15[kJanuary];
    ListBox1Click();
    model::t = 0;
    ResetResultLabels();
    Form1->move(0, 0);
}
