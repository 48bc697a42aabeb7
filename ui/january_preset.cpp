/*
 * Carries January's fitted values from the model's tables into the window's fields and reads them
 * back from there, so that what the fields show and what the model uses agree.
 */
#include "january_preset.h"

#include "form1.h"
#include "param_fields.h"
#include "state.h"
#include "sun.h"
#include "tables.h"

void StartWithJanuary(TForm1& form) {
    using model::Field;
    constexpr int kJanuary = 1;
    // Must come first: the lookups below read these tables.
    model::BuildTables();
    model::MonthNo = kJanuary;
    model::CurDate = model::Date15[kJanuary];
    model::FieldSet& fields = form.Fields();
    model::WriteReal(fields, Field::edT0, model::Fit_TGround[kJanuary]);
    model::WriteReal(fields, Field::edT, model::Fit_T0[kJanuary]);
    model::WriteReal(fields, Field::edNight, model::Fit_kNight[kJanuary]);
    model::WriteReal(fields, Field::edDay, model::Fit_kDay[kJanuary]);
    model::ReadParams(fields);
    model::ReadReal(fields, Field::edT, model::T);
    model::Refresh_abd(kJanuary);
    model::t = 0;
    form.ResetResultLabels();
}
