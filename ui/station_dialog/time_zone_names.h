#pragma once
// The clocks a record may be written in, for the dialog's list: the system's time-zone
// database as ICU knows it.

#include <QStringList>

#include <optional>

namespace ui {

// "UTC", then every canonical IANA zone of a place ("Europe/Moscow", "America/New_York"),
// sorted. Legacy aliases ("US/Eastern", "W-SU") are left out of the list; they may still be typed.
QStringList TimeZoneNames();

// The standard (winter) offset of the IANA zone `name` from UTC in hours as the zone keeps it
// today, or nothing when ICU knows no such zone.
std::optional<double> StandardOffsetHours(const QString& name);

} // namespace ui
