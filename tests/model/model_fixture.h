#pragma once
// Puts the model into the state a month selection leaves: the month's tables, sun coefficients
// and fitted parameters, a step of `minutes`, and t = 0.

#include "state.h"
#include "sun.h"
#include "tables.h"

inline void SelectMonthState(int month, double minutes = 10) {
    model::ResetState();
    model::BuildTables();
    model::MonthNo = month;
    model::CurDate = model::Date15[month];
    model::TGround = model::Fit_TGround[month];
    model::T = model::Fit_T0[month];
    model::kNight = model::Fit_kNight[month];
    model::kDay = model::Fit_kDay[month];
    model::dt = static_cast<double>(minutes / 60.0L / 24.0L);
    model::Refresh_abd(month);
    model::t = 0;
}
