// Whether a fitted month is an answer.
#include "fits/determinability.h"

#include <algorithm>
#include <cmath>

namespace model {

// Judges a fit's numbers and puts the verdict into words. Judge runs its tests from the response,
// through kDay, to TGround and stops at the first that fails, so a later status implies that the
// earlier tests passed. Reason and StatusKey then map the status to a sentence for the user and to
// a fixed key.
Determinability Judge(double conditionNumber, double kDay, double TGround,
                      std::span<const double> observed) {
    Determinability judged;
    judged.conditionNumber = conditionNumber;
    // Written as a negated ≤ so that a NaN, which fails every comparison, is flagged along with an
    // infinite κ. The two tests below are negated for the same reason.
    if (!(conditionNumber <= kMaxConditionNumber)) {
        judged.status = FitStatus::FlatResponse;
    } else if (!(kDay > 0)) {
        judged.status = FitStatus::NonPositiveKDay;
    } else if (!observed.empty()) {
        const auto [lowest, highest] = std::minmax_element(observed.begin(), observed.end());
        const double amplitude = *highest - *lowest;
        // With observed values from 10 to 18 °C the amplitude is 8, so a TGround from 2 to 26 °C
        // passes.
        if (!(TGround >= *lowest - amplitude && TGround <= *highest + amplitude))
            judged.status = FitStatus::GroundOutOfRange;
    }
    return judged;
}

Message Reason(FitStatus status) {
    switch (status) {
    case FitStatus::Determined:
        // Leaves the switch for the return after it, which also covers a number that is no
        // enumerator.
        break;
    case FitStatus::NoSun:
        return Message("Determinability",
                       QT_TRANSLATE_NOOP("Determinability",
                                         "солнце весь день под горизонтом, температура от kDay "
                                         "не зависит"));
    case FitStatus::FlatResponse:
        return Message("Determinability",
                       QT_TRANSLATE_NOOP("Determinability",
                                         "отклик модели на солнце почти одинаков во все сроки "
                                         "наблюдений, и погрешности наблюдений решают, каковы "
                                         "kDay и TGround"));
    case FitStatus::NonPositiveKDay:
        return Message("Determinability",
                       QT_TRANSLATE_NOOP("Determinability",
                                         "kDay не больше нуля: солнце охлаждало бы воздух"));
    case FitStatus::GroundOutOfRange:
        return Message("Determinability",
                       QT_TRANSLATE_NOOP("Determinability",
                                         "TGround далеко за пределами наблюдённых температур"));
    }
    return Message("Determinability", QT_TRANSLATE_NOOP("Determinability", "ответ определён"));
}

const char* StatusKey(FitStatus status) {
    switch (status) {
    case FitStatus::Determined:
        break;
    case FitStatus::NoSun:
        return "no_sun";
    case FitStatus::FlatResponse:
        return "flat_response";
    case FitStatus::NonPositiveKDay:
        return "non_positive_kday";
    case FitStatus::GroundOutOfRange:
        return "ground_out_of_range";
    }
    return "determined";
}

} // namespace model
