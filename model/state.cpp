// The model state.
#include "state.h"

#include "observed_day.h"

namespace model {

void ResetState() {
    TGround = kNight = kDay = dt = t = T = 0;
    a = b = d = 0;
    MonthNo = 0;
    CurDate = 0;
    StartDir.clear();
    SelectBuiltInStation();
}

} // namespace model
