#pragma once
// The daily course of Cesaraccio et al.: a quarter sine up to the maximum four hours before
// sunset, another down to sunset, and a square-root fall through the night.
//
//   C. Cesaraccio, D. Spano, P. Duce and R. L. Snyder (2001). An improved model for determining
//   degree-day values from daily temperature data. International Journal of Biometeorology 45,
//   161–169.
//
// With the minimum Tn at sunrise Hn, the maximum Tx at Hx = sunset − 4 h, the sunset temperature
// To = Tx − c·(Tx − Tp) at Ho = sunset (c = 0.39) and the next day's minimum Tp at the next
// sunrise Hp = Hn + 24:
//   Hn ≤ t ≤ Hx:  T = Tn + (Tx − Tn)·sin((t − Hn)/(Hx − Hn)·π/2)
//   Hx < t ≤ Ho:  T = To + (Tx − To)·sin(π/2 + (t − Hx)/4·π/2)
//   Ho < t ≤ Hp:  T = To + (Tp − To)·√((t − Ho)/(Hp − Ho))
// The hours before sunrise are the end of the previous night, with the previous day's To.

#include "shapes/shape_day.h"

namespace model {

inline constexpr double kCesaraccioSunsetFactor = 0.39;

// T (°C) at `hour` (0..24 of the day's clock).
double Cesaraccio(const ShapeDay& day, double hour, double c = kCesaraccioSunsetFactor);

} // namespace model
