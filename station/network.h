#pragma once
// A network of stations fitted in one go: every month of every station, a row per station and
// month, several stations at a time. The command line's `network` and the Python module share it.

#include "message.h"
#include "shapes/shape_fit.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace station {

// The program's fits keep their state in the model's variables, so one such fit runs at a time:
// every caller that selects a month into the model and fits holds this lock. Loading a station
// (FitMonths) and the network's fits have states of their own and need no lock.
std::mutex& ModelMutex();

enum class FitMethod { Auto, LeastSquares };

struct NetworkOptions {
    FitMethod method = FitMethod::LeastSquares;
    bool freeKNight = false;         // least squares only
    std::optional<std::string> step; // minutes, as typed into the step field; default 10
    // The extended model (extended_model.h) fitted by least squares instead of the model.
    bool extended = false;
    // An empirical shape (shape_fit.h) fitted instead of the model.
    std::optional<model::ShapeMethod> shape;
};

// One row of the network table. Numbers that do not exist for the row are NaN.
struct NetworkRow {
    std::string station; // the station file as given
    std::string name;
    double latitude = 0;
    double longitude = 0;
    int month = 0; // 0: the row of a station that could not be read
    int bins = 0;
    double observedMean = 0;  // °C, mean of the bins' means
    double observedRange = 0; // °C, largest minus smallest bin mean
    // "auto" or "least-squares"; "extended" for the extended model, a shape's name for a shape
    std::string method;
    double kDay = 0, TGround = 0, kNight = 0, T0 = 0, Rms = 0, MaxDev = 0;
    bool kNightAtEdge = false;
    // ";"-separated: "no_data" for a month without data; "ill_conditioned;<why>" for numbers
    // the observations cannot determine (why: flat_response, non_positive_kday,
    // ground_out_of_range).
    std::string warnings;
    std::string error; // why the station or month could not be fitted; empty when it was
    // With the extended model or a shape: the parameters that the model's columns do not hold,
    // "name=value" joined by ";" (kMix; a shape's Tmin, Tmax, TminNext or its harmonics' terms).
    std::string parameters;
    // The error as a message, for a front end that shows it in the user's language; nothing for
    // an error formed as text.
    std::optional<model::Message> errorMessage;
};

// The columns of the table, in order.
const std::vector<std::string>& NetworkColumns();
// The columns for `options`: with the extended model or a shape, "parameters" after them.
std::vector<std::string> NetworkColumns(const NetworkOptions& options);

// The rows of one station: twelve, one a month, each fitted as the `fit` command fits it with
// --station (the start values of a station load, then the chosen fit); or one row with month 0
// and the error when the station cannot be read. `stop`, when set, ends the work between months
// with model::Cancelled.
std::vector<NetworkRow> FitStationRows(const std::string& path, const NetworkOptions& options,
                                       const std::atomic<bool>* stop = nullptr);

// Whether a row says that something failed (a station not read, a month's fit refused).
inline bool Failed(const NetworkRow& row) {
    return !row.error.empty();
}

// FitStationRows for every path on `jobs` threads (at least 1). `deliver` is called on the
// calling thread with each station's index and rows, in the order of `paths` whatever the jobs.
// `poll` is called on the calling thread now and then with the fraction of stations done; an
// exception from it (or from `deliver`) stops the workers after their current month and goes on
// to the caller.
void FitNetwork(const std::vector<std::string>& paths, const NetworkOptions& options, int jobs,
                const std::function<void(std::size_t, std::vector<NetworkRow>&)>& deliver,
                const std::function<void(double)>& poll = nullptr);

} // namespace station
