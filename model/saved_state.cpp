// Everything the model holds, taken aside and put back.
#include "saved_state.h"

#include "day_run.h"
#include "state.h"

namespace model {

// Takes the model's working variables aside and writes them back later. The constructor copies the
// namespace variables and the selected station month, if there is one. Restore only reads those
// copies, so it can run more than once.
SavedState::SavedState()
    : TGround(model::TGround), kNight(model::kNight), kDay(model::kDay), dt(model::dt),
      t(model::t), T(model::T), a(model::a), b(model::b), d(model::d), MonthNo(model::MonthNo),
      CurDate(model::CurDate), Ti(model::Ti), DayStart(model::DayStart), DayEnd(model::DayEnd),
      Tbeg(model::Tbeg), Tmax(model::Tmax), Tmin(model::Tmin), Rms(model::Rms),
      MaxDev(model::MaxDev), station(SelectedStationMonth()) {}

void SavedState::Restore() const {
    // The station is selected first, so the saved values below overwrite whatever that selection
    // may set.
    if (station)
        SelectStationMonth(*station);
    else
        SelectBuiltInStation();
    // Inside the class the plain name means the saved member, hence the qualifier.
    model::TGround = TGround;
    model::kNight = kNight;
    model::kDay = kDay;
    model::dt = dt;
    model::t = t;
    model::T = T;
    model::a = a;
    model::b = b;
    model::d = d;
    model::MonthNo = MonthNo;
    model::CurDate = CurDate;
    model::Ti = Ti;
    model::DayStart = DayStart;
    model::DayEnd = DayEnd;
    model::Tbeg = Tbeg;
    model::Tmax = Tmax;
    model::Tmin = Tmin;
    model::Rms = Rms;
    model::MaxDev = MaxDev;
}

} // namespace model
