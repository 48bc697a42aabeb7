/*
 * Describes the table's columns as data and turns a month's row into cells and messages. Two
 * static lists hold the descriptions, one for the model's own columns and one for the fits beside
 * it; the Columns overloads copy out those wanted for a place, and a number column carries the
 * function that reads its value from a MonthRow. Messages come in two parallel forms, translated
 * text from Warnings and fixed keys from WarningKeys, which have to be changed together. The last
 * two functions write numbers for a given locale.
 */
#include "table_columns.h"

#include "number_text.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>

namespace ui::overview {
namespace {

// Reads one member of a fit's result through a pointer to member, or gives nothing where the fit
// has no result. Only the result is tested, so a fit that is flagged but has numbers still shows
// them.
template <typename Outcome, typename Value>
std::optional<double> Of(const Outcome& outcome, Value value) {
    if (!outcome.result) return std::nullopt;
    return (*outcome.result).*value;
}

// True also for a month without sunrise, as long as it has observed bins: its mean and range are
// shown although it has no fit.
bool HasData(const MonthRow& row) {
    return row.status != MonthStatus::NoData && !row.observed.empty();
}

// The fit and the choice of value are template arguments because Column::number is a plain
// function pointer and cannot carry captured values. M is the index in row.compared.
template <std::size_t M, bool MaxDev> std::optional<double> ComparedValue(const MonthRow& row) {
    const auto& result = row.compared[M].result;
    if (!result) return std::nullopt;
    return MaxDev ? result->MaxDev : result->Rms;
}

} // namespace

// The list is built on the first call and shared afterwards. Its order is the order of the cells
// wherever the columns are used, so moving an entry moves it in the files too.
const std::vector<Column>& Columns() {
    using K = Column::Kind;
    // QT_TRANSLATE_NOOP only marks a title for the translators; the source text is what is stored,
    // and it must be translated where it is displayed. The lambdas capture nothing, so they
    // convert to the function pointer, and those that don't return Of's optional name their return
    // type because the pointer requires exactly that type. Kinds other than Number have a null
    // function, so the kind must be checked before calling it.
    static const std::vector<Column> columns{
        {"flag", QT_TRANSLATE_NOOP("Overview", "!"), K::Alert, nullptr, Column::Screen},
        {"month", QT_TRANSLATE_NOOP("Overview", "Месяц"), K::Month, nullptr},
        {"bins", QT_TRANSLATE_NOOP("Overview", "Интервалов"), K::Number,
         [](const MonthRow& r) -> std::optional<double> { return r.Bins(); }},
        {"observed_mean", QT_TRANSLATE_NOOP("Overview", "Среднее, °C"), K::Number,
         [](const MonthRow& r) -> std::optional<double> {
             if (!HasData(r)) return std::nullopt;
             return r.ObservedMean();
         }},
        {"observed_range", QT_TRANSLATE_NOOP("Overview", "Размах, °C"), K::Number,
         [](const MonthRow& r) -> std::optional<double> {
             if (!HasData(r)) return std::nullopt;
             return r.ObservedRange();
         }},
        {"kNight", QT_TRANSLATE_NOOP("Overview", "kNight месяца, 1/сут"), K::Number,
         [](const MonthRow& r) -> std::optional<double> {
             // For a month that was not fitted the cell stays empty instead of showing whatever
             // the field holds.
             if (r.status != MonthStatus::Fitted) return std::nullopt;
             return r.kNight;
         }},
        {"auto_kDay", QT_TRANSLATE_NOOP("Overview", "Авто: kDay, °C/сут"), K::Number,
         [](const MonthRow& r) { return Of(r.automatic, &AutoResult::kDay); }},
        {"auto_Rms", QT_TRANSLATE_NOOP("Overview", "Авто: Rms, °C"), K::Number,
         [](const MonthRow& r) { return Of(r.automatic, &AutoResult::Rms); }},
        {"auto_MaxDev", QT_TRANSLATE_NOOP("Overview", "Авто: MaxDev, °C"), K::Number,
         [](const MonthRow& r) { return Of(r.automatic, &AutoResult::MaxDev); }},
        {"ls_kDay", QT_TRANSLATE_NOOP("Overview", "МНК: kDay, °C/сут"), K::Number,
         [](const MonthRow& r) { return Of(r.leastSquares, &LeastSquaresResult::kDay); }},
        {"ls_TGround", QT_TRANSLATE_NOOP("Overview", "МНК: TGround, °C"), K::Number,
         [](const MonthRow& r) { return Of(r.leastSquares, &LeastSquaresResult::TGround); }},
        {"ls_Rms", QT_TRANSLATE_NOOP("Overview", "МНК: Rms, °C"), K::Number,
         [](const MonthRow& r) { return Of(r.leastSquares, &LeastSquaresResult::Rms); }},
        {"free_kDay", QT_TRANSLATE_NOOP("Overview", "МНК, kNight свободен: kDay, °C/сут"),
         K::Number, [](const MonthRow& r) { return Of(r.freeKNight, &LeastSquaresResult::kDay); }},
        {"free_kNight", QT_TRANSLATE_NOOP("Overview", "МНК, kNight свободен: kNight, 1/сут"),
         K::Number,
         [](const MonthRow& r) { return Of(r.freeKNight, &LeastSquaresResult::kNight); }},
        {"free_TGround", QT_TRANSLATE_NOOP("Overview", "МНК, kNight свободен: TGround, °C"),
         K::Number,
         [](const MonthRow& r) { return Of(r.freeKNight, &LeastSquaresResult::TGround); }},
        {"free_T0", QT_TRANSLATE_NOOP("Overview", "МНК, kNight свободен: T0, °C"), K::Number,
         [](const MonthRow& r) { return Of(r.freeKNight, &LeastSquaresResult::T0); }},
        {"free_Rms", QT_TRANSLATE_NOOP("Overview", "МНК, kNight свободен: Rms, °C"), K::Number,
         [](const MonthRow& r) { return Of(r.freeKNight, &LeastSquaresResult::Rms); }},
        {"free_kNight_at_edge", QT_TRANSLATE_NOOP("Overview", "kNight на краю"), K::Flag, nullptr},
        {"warnings", QT_TRANSLATE_NOOP("Overview", "Предупреждения"), K::Warning, nullptr},
        {"station", "", K::Station, nullptr, Column::Script},
        {"step_minutes", "", K::Step, nullptr, Column::Script},
    };
    return columns;
}

const std::vector<Column>& ComparedColumns() {
    using K = Column::Kind;
    // Three things in an entry must agree: the key, the first argument of ComparedValue and the
    // last number, which is the index in kCompared. "wave_MaxDev", for instance, reads compared[3]
    // and carries 3. A mismatch would compile and show one fit's numbers under another's heading.
    static const std::vector<Column> columns{
        {"extended_Rms", QT_TRANSLATE_NOOP("Overview", "Расширенная модель: Rms, °C"), K::Number,
         ComparedValue<0, false>, Column::All, 0},
        {"extended_MaxDev", QT_TRANSLATE_NOOP("Overview", "Расширенная модель: MaxDev, °C"),
         K::Number, ComparedValue<0, true>, Column::All, 0},
        {"parton_logan_Rms", QT_TRANSLATE_NOOP("Overview", "Партон — Логан: Rms, °C"), K::Number,
         ComparedValue<1, false>, Column::All, 1},
        {"parton_logan_MaxDev", QT_TRANSLATE_NOOP("Overview", "Партон — Логан: MaxDev, °C"),
         K::Number, ComparedValue<1, true>, Column::All, 1},
        {"linvill_Rms", QT_TRANSLATE_NOOP("Overview", "Линвилл: Rms, °C"), K::Number,
         ComparedValue<2, false>, Column::All, 2},
        {"linvill_MaxDev", QT_TRANSLATE_NOOP("Overview", "Линвилл: MaxDev, °C"), K::Number,
         ComparedValue<2, true>, Column::All, 2},
        {"wave_Rms", QT_TRANSLATE_NOOP("Overview", "WAVE: Rms, °C"), K::Number,
         ComparedValue<3, false>, Column::All, 3},
        {"wave_MaxDev", QT_TRANSLATE_NOOP("Overview", "WAVE: MaxDev, °C"), K::Number,
         ComparedValue<3, true>, Column::All, 3},
        {"cesaraccio_Rms", QT_TRANSLATE_NOOP("Overview", "Чезараччо: Rms, °C"), K::Number,
         ComparedValue<4, false>, Column::All, 4},
        {"cesaraccio_MaxDev", QT_TRANSLATE_NOOP("Overview", "Чезараччо: MaxDev, °C"), K::Number,
         ComparedValue<4, true>, Column::All, 4},
        {"harmonic_Rms", QT_TRANSLATE_NOOP("Overview", "Одна гармоника: Rms, °C"), K::Number,
         ComparedValue<5, false>, Column::All, 5},
        {"harmonic_MaxDev", QT_TRANSLATE_NOOP("Overview", "Одна гармоника: MaxDev, °C"), K::Number,
         ComparedValue<5, true>, Column::All, 5},
        {"harmonic2_Rms", QT_TRANSLATE_NOOP("Overview", "Две гармоники: Rms, °C"), K::Number,
         ComparedValue<6, false>, Column::All, 6},
        {"harmonic2_MaxDev", QT_TRANSLATE_NOOP("Overview", "Две гармоники: MaxDev, °C"), K::Number,
         ComparedValue<6, true>, Column::All, 6},
    };
    return columns;
}

QString ComparedName(Compared method) {
    // There is no default label, so a compiler that checks switches over enums can point out a new
    // Compared value without a name here.
    switch (method) {
    case Compared::Extended:
        return QCoreApplication::translate("Overview", "Расширенная модель");
    case Compared::PartonLogan:
        return QCoreApplication::translate("Overview", "Партон — Логан");
    case Compared::Linvill:
        return QCoreApplication::translate("Overview", "Линвилл");
    case Compared::Wave:
        return QCoreApplication::translate("Overview", "WAVE");
    case Compared::Cesaraccio:
        return QCoreApplication::translate("Overview", "Чезараччо");
    case Compared::Harmonic:
        return QCoreApplication::translate("Overview", "Одна гармоника");
    case Compared::Harmonic2:
        return QCoreApplication::translate("Overview", "Две гармоники");
    }
    return {};
}

const FitOutcome<ComparedResult>* ComparedOutcome(const Column& column, const MonthRow& row) {
    // The model's own columns keep compared at -1 and give null here. Otherwise the pointer leads
    // into row itself and is valid only as long as the row is.
    if (column.compared < 0 || column.compared >= static_cast<int>(kComparedCount)) return nullptr;
    return &row.compared[static_cast<std::size_t>(column.compared)];
}

std::vector<Column> Columns(Column::Place place, std::span<const Compared> beside) {
    std::vector<Column> columns = Columns(place);
    // The outer loop runs over the columns, not over `beside`, so the order and any repeats in
    // `beside` do not matter: {Wave, Extended} gives the two extended columns, then the two of
    // WAVE. The place is not tested, since every one of these columns is declared for All. They
    // follow "station" and "step_minutes" in the script's CSV, which leaves the earlier columns
    // where they were.
    for (const Column& column : ComparedColumns())
        if (std::find(beside.begin(), beside.end(), kCompared[column.compared]) != beside.end())
            columns.push_back(column);
    return columns;
}

// Places are bits, and a column is kept when it shares one with `place`: "flag" has 1 and
// "station" has 2, so Screen (1) keeps the first and drops the second, while Script (2) does the
// reverse.
std::vector<Column> Columns(Column::Place place) {
    std::vector<Column> columns;
    for (const Column& column : Columns())
        if (column.places & place) columns.push_back(column);
    return columns;
}

QString Warnings(const MonthRow& row) {
    QStringList messages;
    if (row.status == MonthStatus::NoData)
        messages << QCoreApplication::translate("Overview", "нет данных");
    if (row.status == MonthStatus::NoSun)
        messages << QCoreApplication::translate("Overview", "Солнце не восходит");
    // The fit's name arrives as marked source text and is translated here; a fit with an empty
    // warning adds nothing.
    const auto add = [&](const char* fit, const QString& warning) {
        if (!warning.isEmpty())
            messages << QStringLiteral("%1: %2").arg(QCoreApplication::translate("Overview", fit),
                                                     warning);
    };
    add(QT_TRANSLATE_NOOP("Overview", "Авто"), row.automatic.warning);
    add(QT_TRANSLATE_NOOP("Overview", "МНК"), row.leastSquares.warning);
    add(QT_TRANSLATE_NOOP("Overview", "МНК, kNight свободен"), row.freeKNight.warning);
    // The edge is a property of the result and not part of the fit's warning, so it is added
    // separately and only where there is a result to ask.
    if (row.freeKNight.result && row.freeKNight.result->kNightAtEdge)
        messages << QCoreApplication::translate(
            "Overview", "МНК, kNight свободен: наименьшее отклонение на краю области "
                        "устойчивости, kNight не минимум");
    // Empty when the month has nothing to report.
    return messages.join(QStringLiteral("; "));
}

QString WarningKeys(const MonthRow& row) {
    QStringList keys;
    if (row.status == MonthStatus::NoData) keys << QStringLiteral("no_data");
    if (row.status == MonthStatus::NoSun) keys << QStringLiteral("no_sun");
    // Generic because the automatic fit and the least squares fits have different result types.
    // Stopped and Flagged are asked of the outcome itself, not of the warning's text, so the keys
    // do not depend on the language.
    const auto add = [&](const char* fit, const auto& outcome) {
        const QString prefix = QString::fromLatin1(fit) + u':';
        if (outcome.Stopped()) keys << prefix + QStringLiteral("stopped");
        if (!outcome.Flagged()) return;
        keys << prefix + QStringLiteral("ill_conditioned:") +
                    QString::fromLatin1(model::StatusKey(outcome.status));
    };
    add("auto", row.automatic);
    add("ls", row.leastSquares);
    add("free", row.freeKNight);
    // The same condition as in Warnings. A flagged free fit at the edge gives, for example,
    // "free:ill_conditioned:flat_response;free:kNight_at_edge".
    if (row.freeKNight.result && row.freeKNight.result->kNightAtEdge)
        keys << QStringLiteral("free:kNight_at_edge");
    return keys.join(u';');
}

QString FixedText(double value, int decimals, const QLocale& locale) {
    QLocale plain = locale;
    // Set on a copy, as the caller's locale is const. The call replaces the whole set of number
    // options, so others the locale had do not apply: 1234.5 with one decimal is "1234,5" in a
    // Russian locale.
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return plain.toString(value, 'f', decimals);
}

QString ExactText(double value, const QLocale& locale) {
    QString text = QString::fromStdString(model::FormatShortest(value));
    // Only the point is exchanged, "-0.25" becoming "-0,25" for a decimal comma; unlike in
    // FixedText, the minus sign and the digits are not taken from the locale.
    text.replace(u'.', locale.decimalPoint());
    return text;
}

} // namespace ui::overview
