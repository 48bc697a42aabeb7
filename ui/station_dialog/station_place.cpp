// The part of the dialog "Новая станция" that describes the station: its name, latitude,
// longitude and standard time, and the station file they make with the record's settings.

#include "station_dialog.h"

#include "float_error.h"
#include "station_dialog_parts.h"
#include "time_zone_names.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include <cmath>

namespace ui {

void StationDialog::MakePlaceControls() {
    edName = MakeEdit(this, "edName");
    edLatitude = MakeEdit(this, "edLatitude");
    edLatitude->setToolTip(tr("Градусы северной широты, от −90 до 90"));
    edLongitude = MakeEdit(this, "edLongitude");
    edLongitude->setToolTip(tr("Градусы восточной долготы, от −180 до 180"));
    edUtcOffset = MakeEdit(this, "edUtcOffset");
    edUtcOffset->setToolTip(tr("Поясное (зимнее) время станции, часы от UTC: по нему строятся "
                               "интервалы суток, солнце и график"));
}

station::StationFile StationDialog::Station(bool forSaving) const {
    station::StationFile file;
    file.observations = record_;
    file.record = options_;
    // The columns as the user sees them marked, whatever the source would choose another time.
    const std::vector<std::string> timeColumns = TimeColumns();
    if (!timeColumns.empty()) file.record.time_column = timeColumns;
    if (cbTemperatureColumn->currentIndex() >= 0)
        file.record.temperature_column = cbTemperatureColumn->currentText().toStdString();
    if (!file.record.format) file.record.format = cbFormat->currentData().toString().toStdString();
    file.name = edName->text().trimmed().toStdString();

    // A field that is wrong keeps the focus, its text selected for typing over, when it is told.
    const auto refuse = [](QLineEdit* edit, const QString& message) {
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
        return model::UserError(message.toStdString());
    };
    if (forSaving && file.name.empty())
        throw refuse(edName, tr("Назовите станцию: название пусто"));

    // A field that does not read is an error only when the station is saved; the count goes on
    // without it. The bounds are the station file's, told here in the dialog's words.
    const auto number = [&](QLineEdit* edit, const QString& field, double low,
                            double high) -> std::optional<double> {
        const QString text = edit->text().trimmed();
        const std::optional<double> value = ReadNumber(text);
        if (!forSaving) return value;
        if (text.isEmpty())
            throw refuse(edit,
                         tr("%1: поле пусто; нужно число с точкой, например 55.75").arg(field));
        if (!value)
            throw refuse(
                edit,
                tr("%1: \"%2\" не число; нужно число с точкой, например 55.75").arg(field, text));
        if (!(*value >= low && *value <= high))
            throw refuse(edit, tr("%1: %2 вне пределов от %3 до %4")
                                   .arg(field, text, NumberText(low), NumberText(high)));
        return value;
    };
    file.latitude = number(edLatitude, tr("Широта"), -90, 90).value_or(0);
    file.longitude = number(edLongitude, tr("Долгота"), -180, 180).value_or(0);
    const std::optional<double> zoneOffset = StandardOffsetHours(cbTimeZone->currentText());
    if (edUtcOffset->text().trimmed().isEmpty() && zoneOffset) {
        file.utc_offset = *zoneOffset;
        file.utc_offset_from_zone = true;
    } else {
        if (edUtcOffset->text().trimmed().isEmpty() && forSaving)
            throw refuse(edUtcOffset,
                         tr("Укажите поясное время станции в часах от UTC: часы записи не "
                            "называют пояс, по которому его можно узнать"));
        file.utc_offset = number(edUtcOffset, tr("Поясное время"), -14, 14).value_or(0);
    }
    return file;
}

bool StationDialog::PlaceKnown() const {
    const auto within = [](QLineEdit* edit, double bound) {
        const std::optional<double> value = ReadNumber(edit->text());
        return value && std::fabs(*value) <= bound;
    };
    const bool offset = edUtcOffset->text().trimmed().isEmpty()
                            ? StandardOffsetHours(cbTimeZone->currentText()).has_value()
                            : within(edUtcOffset, 14);
    return within(edLatitude, 90) && within(edLongitude, 180) && offset;
}

} // namespace ui
