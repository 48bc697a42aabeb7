#pragma once
// The model state. The window's handlers and the command line share one instance of each
// variable for the whole program (the names below); a fit that runs on its own thread keeps a
// ModelState of its own and hands it to the functions that take one. Times are day serials or
// fractions of a day throughout.

#include <string>
#include <vector>

namespace model {

// The variables that a day's run and a fit read and write.
struct ModelState {
    double TGround = 0; // °C, temperature the air relaxes to while the sun is down
    double kNight = 0;  // 1/day, rate of that relaxation
    double kDay = 0;    // °C/day, coefficient of the solar term sin(Fi)
    double dt = 0;      // day, integration step (the step field shows minutes)
    double t = 0;       // day, model time since the last reset
    double T = 0;       // °C, model temperature
    // °C, T sampled at the sample hours of the current day: 0, 6, 12 and 18 h for the built-in
    // station, one per clock-time bin for a user's (observed_day.h).
    std::vector<double> Ti = std::vector<double>(4, 0.0);
    // Quantities of the current or last run (day_run.h).
    double DayStart = 0; // day, t at the start of the day
    double DayEnd = 0;   // day, DayStart + 1
    double Tbeg = 0;     // °C, T at the start of the run
    double Tmax = 0;     // °C, largest T after any step of the run
    double Tmin = 0;     // °C, smallest T after any step of the run
    double Rms = 0;      // °C, root mean square of Ti − the observed values
    double MaxDev = 0;   // °C, largest |Ti − the observed values|
};

// The program's own state, which the names below stand for.
inline ModelState State;

inline double& TGround = State.TGround;
inline double& kNight = State.kNight;
inline double& kDay = State.kDay;
inline double& dt = State.dt;
inline double& t = State.t;
inline double& T = State.T;
inline std::vector<double>& Ti = State.Ti;

inline double a = 0;         // degree, sun-height coefficients of the selected month
inline double b = 0;         // hour
inline double d = 0;         // degree
inline int MonthNo = 0;      // 1 = January … 12 = December once start-up has finished
inline double CurDate = 0;   // day serial of the modelled date, Date15[MonthNo]
inline std::string StartDir; // working directory at start-up; the pictures are read there

// Puts every variable back to its value at load. Tests and the command line use it to start
// from a known state.
void ResetState();

} // namespace model
