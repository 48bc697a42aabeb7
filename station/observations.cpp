// A station's record read into each month's mean day: the record layer hands over each value on
// the station's standard time, and here it goes into its month's clock-time bin.
#include "observations.h"

#include "number_text.h"
#include "record/record.h"
#include "record/record_clock.h"
#include "station_error.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace station {

namespace {

// A month's mean at one clock time, °C.
constexpr double kLowestMean = -90;
// Both limits are also written out in the text of the error in Fill, so a change here needs the
// same change there.
constexpr double kHighestMean = 60;
constexpr long long kDay = 86400;
// The range of a month's mean day, °C, from which its warmest hour says something of its clock.
constexpr double kTimedRange = 3;

// A bin's start as a clock time, for messages: 90 gives "01:30". The remainder by 100 keeps the
// hours to two digits, so the text fits the buffer.
std::string HourText(int minutes) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes / 60 % 100, minutes % 60);
    return text;
}

// The values of a record summed into the clock-time bins of their calendar months.
class MonthBinner {
public:
    // The station file is kept by reference and must outlive the binner. Its bin_minutes must be
    // above zero, since the bin width divides the day here and each time in Bin.
    MonthBinner(const StationFile& file, Binning binning)
        : file_(file), path_(file.observations), binning_(binning) {
        binSeconds_ = file.bin_minutes * 60;
        // Rounded up, so a width that does not divide the day leaves a shorter last bin: 50
        // minutes are 3000 s, which gives 29 bins, the last from 23:20 to midnight.
        bins_ = static_cast<int>((kDay + binSeconds_ - 1) / binSeconds_);
        // Thirteen rows of bins let the month number 1..12 serve as the row directly; row 0 stays
        // empty.
        sums_.assign(static_cast<std::size_t>(13 * bins_), 0.0);
        counts_.assign(static_cast<std::size_t>(13 * bins_), 0);
        offsets_.assign(static_cast<std::size_t>(13 * bins_), 0);
    }

    // Splits the time into a day number and a second of that day, rounding the day down for times
    // before 1970 too. Second -1 gives day -1 and second 86399; plain division would give day 0
    // and a negative second.
    void Bin(long long stationSeconds, double value) {
        long long day =
            stationSeconds >= 0 ? stationSeconds / kDay : -((-stationSeconds + kDay - 1) / kDay);
        long long second = stationSeconds - day * kDay;
        long long bin = second / binSeconds_;
        long long offset = second - bin * binSeconds_;
        if (binning_ == Binning::nearest) {
            // The last bin ends at midnight even when it is shorter than the others. With
            // 50-minute bins the one from 23:20 has its halfway point at 23:40, not at 23:45.
            const long long next = std::min((bin + 1) * binSeconds_, kDay);
            // Halfway goes to the later start, as a report at hh:30 rounds up.
            if (2 * offset >= next - bin * binSeconds_) {
                ++bin;
                // Rounding up past the last bin lands on 00:00 of the next day, and the day has to
                // move with it because the month is taken from it below. With hourly bins, a value
                // at 23:30 on 31 January counts for 00:00 in February.
                if (bin * binSeconds_ >= kDay) {
                    bin = 0;
                    ++day;
                }
            }
            offset = 0;
        }
        using namespace std::chrono;
        // The date is worked out after any rounding to the next day. Its year is dropped, so the
        // same month of different years adds up in one row.
        const year_month_day date{sys_days{days{day}}};
        const int month = static_cast<int>(static_cast<unsigned>(date.month()));
        const std::size_t index = static_cast<std::size_t>(month * bins_ + bin);
        sums_[index] += value;
        ++counts_[index];
        offsets_[index] += offset;
    }

    // Each month's bins that hold at least the station's min_count values, into `record`.
    void Fill(Record& record) const {
        for (int month = 1; month <= 12; ++month) {
            MonthBins& bins = record.months[static_cast<std::size_t>(month)];
            for (int bin = 0; bin < bins_; ++bin) {
                const std::size_t index = static_cast<std::size_t>(month * bins_ + bin);
                const long long count = counts_[index];
                // Bins below the threshold are left out, not filled with a placeholder, so a
                // month's vectors can be shorter than bins_ and a position in them is not a bin
                // number. min_count has to be at least 1, or an empty bin would reach the division
                // by zero.
                if (count < file_.min_count) continue;
                const double mean = sums_[index] / static_cast<double>(count);
                // Tested before the limits, which an infinite mean would also fail: a sum that
                // overflowed gets its own message instead of advice about the unit.
                if (!std::isfinite(mean))
                    FailFile(path_,
                             QT_TRANSLATE_NOOP("Station",
                                               "Файл наблюдений \"%1\": сумма температур месяца "
                                               "%2 в интервале с %3 вне диапазона чисел с "
                                               "плавающей точкой (double)"),
                             std::to_string(month), HourText(bin * file_.bin_minutes));
                // The limits themselves are accepted. A mean of 77, as a summer month in °F read
                // as °C would give, is refused here.
                if (!(mean >= kLowestMean && mean <= kHighestMean))
                    FailFile(path_,
                             QT_TRANSLATE_NOOP("Station",
                                               "Файл наблюдений \"%1\": средняя температура "
                                               "месяца %2 в интервале с %3 = %4 °C вне пределов "
                                               "от -90 до 60 °C; проверьте единицу "
                                               "(\"temperature_unit\") и множитель "
                                               "(\"temperature_scale\")"),
                             std::to_string(month), HourText(bin * file_.bin_minutes),
                             model::FormatShortest(mean));
                const double start = bin * binSeconds_;
                // With "start" the values may lie anywhere in the bin, so the model is compared at
                // their mean time. Hourly reports at 14:50 have a mean offset of 3000 s in the
                // 14:00 bin, and the time becomes 53400 / 3600 = 14.83 h.
                const double meanOffset =
                    binning_ == Binning::start
                        ? static_cast<double>(offsets_[index]) / static_cast<double>(count)
                        : 0.0;
                // The four vectors grow together, so one index means the same bin in each, and the
                // loop's order keeps the hours ascending.
                bins.hours.push_back(bin * file_.bin_minutes / 60.0);
                bins.times.push_back(meanOffset == 0 ? bins.hours.back()
                                                     : (start + meanOffset) / 3600.0);
                bins.means.push_back(mean);
                bins.counts.push_back(count);
            }
        }
    }

private:
    const StationFile& file_;
    const std::string& path_;
    Binning binning_;
    long long binSeconds_ = 3600;
    int bins_ = 24;
    std::vector<double> sums_;       // [month * bins + bin]
    std::vector<long long> counts_;  // [month * bins + bin]
    std::vector<long long> offsets_; // seconds of the values after their bin's start
};

// The hour of the warmest bin of a month, in local solar time.
double WarmestSolarHour(const MonthBins& bins, const StationFile& file) {
    // The month must have at least one bin. Of equally warm bins the earliest is taken.
    const std::size_t warmest = static_cast<std::size_t>(
        std::max_element(bins.means.begin(), bins.means.end()) - bins.means.begin());
    // The sun moves 15° of longitude an hour, east positive. At 37.5° with an offset of 3 h, 15:00
    // becomes 15 + 2.5 - 3 = 14.5.
    const double solar = bins.times[warmest] + file.longitude / 15 - file.utc_offset;
    // The inner remainder keeps the sign, so -1 becomes 23 after adding 24; the outer one brings
    // sums of 24 and more back below 24.
    return std::fmod(std::fmod(solar, 24) + 24, 24);
}

} // namespace

std::string ClockText(const RecordSettings& settings, const StationFile& file) {
    const std::string origin = settings.clockOrigin.empty() ? "utc_offset" : settings.clockOrigin;
    // Without a zone the times are on the station's standard time, so the text comes from its
    // offset, rounded to whole seconds: 5.75 h is 20700 s.
    if (settings.time_zone.empty())
        return "UTC" + OffsetText(std::llround(file.utc_offset * 3600)) + " (" + origin + ")";
    return settings.time_zone + " (" + origin + ")";
}

bool ZoneAgreesWithClock(const RecordSettings& settings, const StationFile& file) {
    if (settings.zoneWithPreset.empty()) return true;
    const std::optional<std::chrono::seconds> given = FixedOffset(settings.zoneWithPreset);
    if (!given) return true;
    const std::optional<std::chrono::seconds> own =
        settings.time_zone.empty()
            ? std::optional<std::chrono::seconds>(std::llround(file.utc_offset * 3600))
            : FixedOffset(settings.time_zone);
    // Offsets are compared in seconds, so "+03:00" agrees with a utc_offset of 3. A source clock
    // without a fixed offset cannot match a fixed one and counts as a disagreement.
    return own && *own == *given;
}

namespace {

// A time_zone given with a source whose times keep their own clock: an IANA zone gave the
// station's standard time only; a fixed offset must be the source's clock.
void CheckZoneWithPreset(const RecordSettings& settings, const StationFile& file) {
    if (ZoneAgreesWithClock(settings, file)) return;
    throw StationError(model::Message(
        kMessageContext,
        QT_TRANSLATE_NOOP("Station",
                          "Файл станции \"%1\": время записи %2 идёт по её собственным часам "
                          "(%3), и \"time_zone\" = \"%4\" их не меняет; поясное время станции "
                          "задаётся ключом \"utc_offset\" (часы) или \"time_zone\" с именем "
                          "пояса вида \"Europe/Berlin\""),
        PathArg(file.path), settings.format, ClockText(settings, file),
        EscapeForMessage(settings.zoneWithPreset, 100)));
}

} // namespace

Record ReadObservations(const StationFile& file, const std::function<void(double)>& progress) {
    return ReadObservations(file, progress, nullptr);
}

Record ReadObservations(const StationFile& file, const std::function<void(double)>& progress,
                        const ValueFilter& each) {
    // Outside the try on purpose: an error from here passes on unchanged, while one from the
    // settings below is given the station file's name.
    const RecordHead head = RecogniseSource(file.observations);
    RecordSettings settings;
    try {
        settings = ResolveSettings(file.record, head);
    } catch (const StationError& error) {
        // The keys are the station file's: the message names it.
        const model::Message reason =
            error.Format() ? *error.Format() : model::Message(kMessageContext, "%1", error.what());
        throw StationError(model::Message(kMessageContext,
                                          QT_TRANSLATE_NOOP("Station", "Файл станции \"%1\": %2"),
                                          PathArg(file.path), reason));
    }
    // Done before the values are read, so a contradictory clock is refused without going through
    // the whole file.
    CheckZoneWithPreset(settings, file);
    MonthBinner binner(file, settings.binning);
    const RecordReading reading = ReadValues(
        file.observations, settings, std::llround(file.utc_offset * 3600),
        [&](long long stationSeconds, double celsius) {
            // The filter sees the time before it is rounded to a bin. The counts copied below come
            // from the reading itself, so a value held back here does not lower them.
            if (each && !each(stationSeconds, celsius)) return;
            binner.Bin(stationSeconds, celsius);
        },
        progress);
    Record record;
    record.rows = reading.rows;
    record.flagged = reading.flagged;
    record.suspect = reading.suspect;
    record.nonexistent = reading.nonexistent;
    record.stations = reading.stations;
    record.skipped = reading.skipped;
    record.duplicates = reading.duplicates;
    record.firstSkipped = reading.firstSkipped;
    record.firstSkippedLine = reading.firstSkippedLine;
    record.settings = reading.settings;
    // Means exist only once the whole record has been summed, so this follows the reading; the
    // check of the clock below needs the filled months.
    binner.Fill(record);
    record.recognised = settings.detected;
    // Formed from the settings the reading returned, not from those resolved before it, so
    // record.settings must be set first.
    record.clock = ClockText(record.settings, file);

    // The warmest hour of a day is in the afternoon; far from it, the record's clock is likely
    // not the one declared. A day whose range is small times its maximum by chance.
    std::string months;
    for (int month = 1; month <= 12; ++month) {
        const MonthBins& bins = record.months[static_cast<std::size_t>(month)];
        if (!bins.HasData()) continue;
        const auto [low, high] = std::minmax_element(bins.means.begin(), bins.means.end());
        if (*high - *low < kTimedRange) continue;
        const double hour = WarmestSolarHour(bins, file);
        // Warmest hours from 9 to 21 pass; 8.5 is 6.5 h away and is reported. That window does not
        // touch midnight, so the plain difference gives the same verdict as the distance around
        // the clock.
        if (std::abs(hour - 15) > 6) months += (months.empty() ? "" : ", ") + std::to_string(month);
    }
    if (!months.empty())
        record.warnings.emplace_back(
            kMessageContext,
            QT_TRANSLATE_NOOP("Station",
                              "Месяцы %1: самое тёплое время суток дальше 6 ч от 15:00 по "
                              "местному солнечному времени; вероятно, часы записи не те: время "
                              "UTC объявлено местным (\"time_zone\"), или неверен знак "
                              "\"utc_offset\" или долготы"),
            months);
    return record;
}

RecordSummary SummariseRecord(const StationFile& file) {
    RecordSummary summary;
    try {
        // The fields are copied only after the reading has succeeded, so a fault leaves the counts
        // at 0.
        const Record record = ReadObservations(file);
        summary.rows = record.rows;
        summary.skipped = record.skipped;
        summary.duplicates = record.duplicates;
        summary.flagged = record.flagged;
        summary.suspect = record.suspect;
        summary.nonexistent = record.nonexistent;
        summary.clock = record.clock;
        summary.detected = record.recognised;
        summary.format = record.settings.format;
        summary.stations = record.stations;
        summary.warnings = record.warnings;
        // Starts after entry 0, which belongs to no month.
        summary.monthsWithData =
            static_cast<int>(std::count_if(record.months.begin() + 1, record.months.end(),
                                           [](const MonthBins& month) { return month.HasData(); }));
    } catch (const SeveralStations& error) {
        // The stations found are kept although the reading was refused, so that the user can be
        // offered a choice among them.
        summary.stations = error.Stations();
        summary.problem = RecordProblem{*error.Format(), error.Line()};
    } catch (const RecordError& error) {
        summary.problem = RecordProblem{*error.Format(), error.Line()};
    } catch (const StationError& error) {
        summary.problem = RecordProblem{
            error.Format() ? *error.Format() : model::Message(kMessageContext, "%1", error.what()),
            0};
    }
    return summary;
}

} // namespace station
