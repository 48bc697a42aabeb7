#pragma once
// What an empirical shape of the day's temperature needs: the extremes of the day and of its
// neighbours, and the day's sunrise and sunset. The shapes join the nights: the hours before the
// day's minimum are the end of the previous night, which started from the previous day's
// temperatures, and the hours after sunset fall toward the next day's minimum.

namespace model {

struct ShapeDay {
    double tminPrev = 0; // °C, the previous day's minimum
    double tmaxPrev = 0; // °C, the previous day's maximum
    double tmin = 0;     // °C
    double tmax = 0;     // °C
    double tminNext = 0; // °C, the next day's minimum
    double sunrise = 6;  // clock hours of the station's standard time
    double sunset = 18;  // clock hours, after sunrise
};

// A day whose neighbours have the same extremes: the periodic day that a month's mean day is.
inline ShapeDay PeriodicShapeDay(double tmin, double tmax, double sunrise, double sunset) {
    return {tmin, tmax, tmin, tmax, tmin, sunrise, sunset};
}

} // namespace model
