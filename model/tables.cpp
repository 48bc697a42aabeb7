// Built-in climate and sun tables.
#include "tables.h"

#include <chrono>

namespace model {

double DaySerial(int year, unsigned month, unsigned day) {
    using namespace std::chrono;
    const sys_days date{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}};
    const sys_days epoch{std::chrono::year{1899} / December / 30};
    return static_cast<double>((date - epoch).count());
}

namespace {

// Sun-height coefficients on the 22nd of each month, December 2004 to January 2006; the yearly
// cycle closes with entries 12 and 13 repeating 0 and 1.
constexpr double kTabA[14] = {60.0, 45.0, 35.0, 25.0, 17.0, 13.0, 10.0,
                              13.0, 17.0, 25.0, 35.0, 45.0, 60.0, 45.0};
constexpr double kTabB[14] = {5.3, 4.5, 3.7, 2.8, 2.0, 1.6, 1.3, 1.6, 2.0, 2.8, 3.7, 4.5, 5.3, 4.5};
constexpr double kTabD[14] = {71.0, 59.0, 58.0, 60.0, 63.0, 68.0, 68.0,
                              68.0, 63.0, 60.0, 58.0, 59.0, 71.0, 59.0};

constexpr const char* kAverName[13] = {"",         "Aver_Jan", "Aver_Feb", "Aver_Mar", "Aver_Apr",
                                       "Aver_May", "Aver_Jun", "Aver_Jul", "Aver_Aug", "Aver_Sep",
                                       "Aver_Okt", "Aver_Nov", "Aver_Dec"};

// Observed month averages of 2007 at 0, 6, 12 and 18 h.
constexpr double kAverT[13][4] = {
    {0, 0, 0, 0},
    {0.2706, -0.568, 0.249, 0.408},
    {-10.38, -11.44, -8.55, -7.665},
    {3.6, 2.354, 6.1, 7.47},
    {5.36, 3.29, 7.35, 9.2},
    {13.33, 10.63, 16.4, 18.9},
    {17.15, 14.1, 19.0, 21.75},
    {17.7, 15.5, 21.4, 22.26},
    {19.4, 16.94, 22.67, 24.6},
    {11.45, 9.52, 14.33, 16.2},
    {7.04, 6.54, 7.93, 8.42},
    {-1.626, -2.0, -0.725, -0.948},
    {-1.25, -1.368, -1.01, -1.26},
};

// TGround, T0, kNight and kDay fitted for each month.
constexpr double kFit[13][4] = {
    {0, 0, 0, 0},
    {-0.566, -0.054, 3.0, 42.0},
    {-12.554, -10.182, 3.0, 102.6},
    {0.744, 3.99, 3.0, 76.6},
    {1.751, 5.894, 3.0, 57.2},
    {7.775, 14.399, 3.0, 67.6},
    {10.907, 17.698, 3.0, 59.4},
    {13.173, 18.917, 3.0, 54.0},
    {14.721, 20.432, 3.0, 68.0},
    {7.866, 12.357, 3.0, 74.8},
    {6.225, 7.329, 3.0, 31.2},
    {-2.245, -1.528, 3.0, 46.0},
    {-1.337, -1.243, 3.0, 9.6},
};

// Writes only a value that differs: a second BuildTables (a month selection makes one) then
// writes nothing, so fits reading the tables on other threads meanwhile see no change at all.
template <typename T, typename V> void Put(T& slot, const V& value) {
    if (!(slot == value)) slot = value;
}

} // namespace

void BuildTables() {
    for (int i = 0; i < 14; ++i) {
        if (i == 0)
            Put(Date22[i], DaySerial(2004, 12, 22));
        else if (i == 13)
            Put(Date22[i], DaySerial(2006, 1, 22));
        else
            Put(Date22[i], DaySerial(2005, static_cast<unsigned>(i), 22));
        Put(Tab_a[i], kTabA[i]);
        Put(Tab_b[i], kTabB[i]);
        Put(Tab_d[i], kTabD[i]);
    }
    for (unsigned m = 1; m <= 12; ++m)
        Put(Date15[m], DaySerial(2005, m, 15));
    Put(SummerBegin, DaySerial(2005, 3, 27));
    Put(SummerEnd, DaySerial(2005, 10, 27));
    for (int m = 1; m <= 12; ++m) {
        Put(AverName[m], kAverName[m]);
        for (int k = 0; k < 4; ++k)
            Put(AverT[m][k], kAverT[m][k]);
        Put(Fit_TGround[m], kFit[m][0]);
        Put(Fit_T0[m], kFit[m][1]);
        Put(Fit_kNight[m], kFit[m][2]);
        Put(Fit_kDay[m], kFit[m][3]);
    }
}

} // namespace model
