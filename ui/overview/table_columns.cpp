#include "table_columns.h"

#include "number_text.h"

#include <QCoreApplication>
#include <QStringList>

namespace ui::overview {
namespace {

template <typename Outcome, typename Value>
std::optional<double> Of(const Outcome& outcome, Value value) {
    if (!outcome.result) return std::nullopt;
    return (*outcome.result).*value;
}

bool HasData(const MonthRow& row) {
    return row.status != MonthStatus::NoData && !row.observed.empty();
}

} // namespace

const std::vector<Column>& Columns() {
    using K = Column::Kind;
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
    const auto add = [&](const char* fit, const QString& warning) {
        if (!warning.isEmpty())
            messages << QStringLiteral("%1: %2").arg(QCoreApplication::translate("Overview", fit),
                                                     warning);
    };
    add(QT_TRANSLATE_NOOP("Overview", "Авто"), row.automatic.warning);
    add(QT_TRANSLATE_NOOP("Overview", "МНК"), row.leastSquares.warning);
    add(QT_TRANSLATE_NOOP("Overview", "МНК, kNight свободен"), row.freeKNight.warning);
    if (row.freeKNight.result && row.freeKNight.result->kNightAtEdge)
        messages << QCoreApplication::translate(
            "Overview", "МНК, kNight свободен: наименьшее отклонение на краю области "
                        "устойчивости, kNight не минимум");
    return messages.join(QStringLiteral("; "));
}

QString WarningKeys(const MonthRow& row) {
    QStringList keys;
    if (row.status == MonthStatus::NoData) keys << QStringLiteral("no_data");
    if (row.status == MonthStatus::NoSun) keys << QStringLiteral("no_sun");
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
    if (row.freeKNight.result && row.freeKNight.result->kNightAtEdge)
        keys << QStringLiteral("free:kNight_at_edge");
    return keys.join(u';');
}

QString FixedText(double value, int decimals, const QLocale& locale) {
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return plain.toString(value, 'f', decimals);
}

QString ExactText(double value, const QLocale& locale) {
    QString text = QString::fromStdString(model::FormatShortest(value));
    text.replace(u'.', locale.decimalPoint());
    return text;
}

} // namespace ui::overview
