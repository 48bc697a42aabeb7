// The start-up that brings the window and the model into their working state: January
// selected, its picture loaded from the directory the program was started in.

#include "form1.h"

#include "list_box.h"
#include "month_items.h"
#include "param_fields.h"
#include "state.h"
#include "tables.h"

#include <filesystem>
#include <system_error>

void TForm1::FormCreate() {
    constexpr int kJanuary = 1;
    model::BuildTables();

    ListBox1->addItem(ui::MonthListHeading());
    for (int m = 1; m <= 12; ++m)
        ListBox1->addItem(ui::DayAndMonthText(ui::DateOfSerial(model::Date15[m])));
    ListBox1->setCurrentRow(kJanuary);
    model::MonthNo = kJanuary;
    // The pictures are read where the program was started, not where its file lies. The
    // directory's name is kept as the system's bytes: a name that is no valid UTF-8 would not
    // survive a QString.
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    model::StartDir = error ? std::string() : current.string();

    WriteFittedValues(kJanuary);
    model::ReadReal(fields_, model::Field::edT, model::T);
    model::CurDate = model::Date15[kJanuary];
    ListBox1Click();
    model::t = 0;
    ResetResultLabels();
    Form1->move(0, 0);
}
