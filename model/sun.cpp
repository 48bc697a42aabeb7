#include "sun.h"

#include "float_error.h"
#include "state.h"
#include "tables.h"

namespace model {

void Refresh_abd(int m) {
    const double D = Date15[m];
    for (int i = 0; i <= 12; ++i) {
        if (Date22[i] <= D && D < Date22[i + 1]) {
            const double w1 = D - Date22[i]; // days since the earlier node
            const double w0 = Date22[i + 1] - D; // days to the later node
            const long double sum = static_cast<long double>(w1) + w0;
            a = Checked((static_cast<long double>(Tab_a[i + 1]) * w1 +
                         static_cast<long double>(Tab_a[i]) * w0) / sum);
            b = Checked((static_cast<long double>(Tab_b[i + 1]) * w1 +
                         static_cast<long double>(Tab_b[i]) * w0) / sum);
            d = Checked((static_cast<long double>(Tab_d[i + 1]) * w1 +
                         static_cast<long double>(Tab_d[i]) * w0) / sum);
            return;
        }
    }
    // Cannot happen with the built-in tables: every month's 15th lies between two nodes.
    throw UserError(Message("Sun", QT_TRANSLATE_NOOP("Sun", "Непредусмотренный случай.")));
}

double Fi(double x) {
    const double h = 24.0 * x;
    // Summer time moves the sun's noon by one hour on the clock.
    const long double noon = (SummerBegin < CurDate && CurDate < SummerEnd) ? 13.5L : 12.5L;
    const long double ratio = Divide(d, a);
    const long double half = b * Sqrt(ratio * ratio - 1.0L); // half the day length, hours
    const double sunrise = Checked(noon - half);
    const double sunset = Checked(noon + half);
    if (h <= sunrise || h >= sunset)
        return 0.0;
    const long double q = Divide(h - noon, b);
    const double height = Checked(d - a * Sqrt(q * q + 1.0L));
    // 3.14158 rather than pi: the sun-height tables were fitted with this factor.
    return Checked(height / 180.0L * 3.14158L);
}

} // namespace model
