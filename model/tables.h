#pragma once
// Built-in climate and sun tables. Filled once by BuildTables() and read-only afterwards.
// Month-indexed tables use 1..12 (January = 1); their entry 0 stays empty.

#include <string>

namespace model {

inline double Date22[14]; // day serials of the 22nd: Dec 2004, each month of 2005, Jan 2006
inline double Tab_a[14];  // degree, sun-height coefficient a on Date22[i]
inline double Tab_b[14];  // hour, time scale b on Date22[i]
inline double Tab_d[14];  // degree, coefficient d on Date22[i]
inline double Date15[13]; // day serial of the 15th of month m of 2005
inline double SummerBegin; // 27 March 2005
inline double SummerEnd;   // 27 October 2005
inline std::string AverName[13]; // base name of month m's background picture
inline double AverT[13][4];      // °C, observed month average at 0, 6, 12 and 18 h
inline double Fit_TGround[13];   // °C, fitted parameters by month
inline double Fit_T0[13];        // °C
inline double Fit_kNight[13];    // 1/day
inline double Fit_kDay[13];      // °C/day

// Days since 30 December 1899 of a calendar date. The serials are constants of the calendar and
// do not depend on the user's locale.
double DaySerial(int year, unsigned month, unsigned day);

void BuildTables();

} // namespace model
