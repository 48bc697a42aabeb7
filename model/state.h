#pragma once
// The model state: one instance of each variable for the whole program, shared by the model
// and by the window's handlers. Times are day serials or fractions of a day throughout.

#include <string>
#include <vector>

namespace model {

inline double TGround = 0; // °C, temperature the air relaxes to while the sun is down
inline double kNight = 0;  // 1/day, rate of that relaxation
inline double kDay = 0;    // °C/day, coefficient of the solar term sin(Fi)
inline double dt = 0;      // day, integration step (the step field shows minutes)
inline double t = 0;       // day, model time since the last reset
inline double T = 0;       // °C, model temperature
inline double a = 0;       // degree, sun-height coefficients of the selected month
inline double b = 0;       // hour
inline double d = 0;       // degree
inline int MonthNo = 0;    // 1 = January … 12 = December once start-up has finished
inline double CurDate = 0; // day serial of the modelled date, Date15[MonthNo]
inline std::string StartDir;   // working directory at start-up; the pictures are read there
// °C, T sampled at the sample hours of the current day: 0, 6, 12 and 18 h for the built-in
// station, one per clock-time bin for a user's (observed_day.h).
inline std::vector<double> Ti = std::vector<double>(4, 0.0);

// Puts every variable back to its value at load. Tests and the command line use it to start
// from a known state.
void ResetState();

} // namespace model
