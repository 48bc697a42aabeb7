#pragma once
// The fit of many cells of a grid at once: each cell an observed day at the same clock hours,
// its own place, clock and month, fitted on C++ threads. No Python here.

#include <atomic>
#include <cstdint>
#include <vector>

namespace grid {

// What became of a cell.
enum class CellStatus : std::int8_t {
    Fitted = 0,
    MissingValues = 1, // fewer than three bins of the cell have a value (NaN bins are dropped)
    NoSun = 2,         // the sun stays below the horizon all day at the place on the 15th
    Refused = 3,       // the fit has no unique answer (or stopped on an arithmetic error)
    KNightAtEdge = 4,  // fitted, but a free kNight ended at the edge of the stable range
    BadPlace = 5,      // latitude, longitude, clock offset, month or kNight out of range
    // Fitted, but the numbers are no answer (the model's determinability rule):
    FlatResponse = 6,     // the response too flat for the observations to decide
    NonPositiveKDay = 7,  // kDay ≤ 0
    GroundOutOfRange = 8, // TGround far outside the observed range
};

enum class CellMethod { LeastSquares, Auto };

// A cell that is not fitted has NaN results; a fitted one keeps its numbers whatever its status.

// One cell's place, month and kNight.
struct CellInput {
    double latitude;  // degrees north, -90..90
    double longitude; // degrees east, -180..360 (0..360 as well as -180..180)
    double utcOffset; // hours, the clock of `hours` is UTC + utcOffset, -14..14
    double month;     // 1..12, a whole number
    double kNight;    // 1/day, the fixed kNight, or the start of the automatic fit
};

struct CellResults {
    std::vector<double> kDay, TGround, kNight, T0, Rms, MaxDev;
    std::vector<std::int8_t> status;
    std::vector<std::int16_t> bins; // bins with a value, the ones fitted
};

// Refuses, with a model::UserError and before any cell, a step (minutes) that the fit refuses
// for every cell.
void CheckCellStep(CellMethod method, double stepMinutes);

// Fits cells 0..count-1: cell i's observed means are observed[i*hours.size() …] (NaN where a
// bin has no value), its place cells[i]. `hours` are the bins' clock hours, ascending in
// [0, 24). `threads` (at least 1) threads fit side by side. `stepMinutes` is the step as the step
// field reads it. The least-squares fit takes each cell's kNight as fixed, or fits it with
// `freeKNight`; the automatic fit starts as a station load does (kDay 50, TGround and T0 the
// cell's mean). Once `stop` is set, the work ends within a cell's step loop with
// model::Cancelled.
CellResults FitCells(const std::vector<double>& hours, const double* observed,
                     const std::vector<CellInput>& cells, CellMethod method, bool freeKNight,
                     double stepMinutes, int threads, const std::atomic<bool>& stop);

} // namespace grid
