#pragma once
// The least-squares fit of many cells of a grid at once: each cell an observed day at the same
// clock hours, its own place and month, fitted on C++ threads. No Python here.

#include <cstdint>
#include <vector>

namespace grid {

// What became of a cell.
enum class CellStatus : std::int8_t {
    Fitted = 0,
    MissingValues = 1, // a bin of the cell is NaN or infinite
    NoSun = 2,         // the sun stays below the horizon all day at the place on the 15th
    Refused = 3,       // the fit has no unique answer (or stopped on an arithmetic error)
    KNightAtEdge = 4,  // fitted, but a free kNight ended at the edge of the stable range
    BadPlace = 5,      // latitude, longitude, clock offset, month or kNight out of range
    // Fitted, but the numbers are no answer (the model's determinability rule):
    FlatResponse = 6,     // the response too flat for the observations to decide
    NonPositiveKDay = 7,  // kDay ≤ 0
    GroundOutOfRange = 8, // TGround far outside the observed range
};

// A cell that is not fitted has NaN results; a fitted one keeps its numbers whatever its status.

// One cell's place, month and kNight.
struct CellInput {
    double latitude;  // degrees north
    double longitude; // degrees east
    double utcOffset; // hours, the clock of `hours` is UTC + utcOffset
    double month;     // 1..12, a whole number
    double kNight;    // 1/day, the fixed kNight or where a free one is not needed
};

struct CellResults {
    std::vector<double> kDay, TGround, kNight, T0, Rms, MaxDev;
    std::vector<std::int8_t> status;
};

// Fits cells 0..count-1: cell i's observed means are observed[i*hours.size() …], its place
// cells[i]. `hours` are the bins' clock hours, ascending in [0, 24). `threads` 0 means the
// machine's cores. `stepMinutes` is the step as the step field reads it.
CellResults FitCells(const std::vector<double>& hours, const double* observed,
                     const std::vector<CellInput>& cells, bool freeKNight, double stepMinutes,
                     int threads);

} // namespace grid
