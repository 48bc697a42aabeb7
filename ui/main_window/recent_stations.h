#pragma once
// The station files opened last, most recent first, kept in the user's settings so that they are
// there at the next start: the month list's context menu offers them under "Недавние станции".

#include <QStringList>

#include <functional>
#include <string>

class QMenu;

namespace ui {

// At most this many are kept.
inline constexpr int kRecentStationCount = 8;

// The files as saved, most recent first, at most kRecentStationCount; a list that is missing or
// not a list of texts is an empty one.
QStringList RecentStations();

// Puts `path` (the system's bytes, as TForm1::OpenStation takes them), made absolute, first and
// once, and drops the oldest beyond kRecentStationCount. A name that does not read back as the
// same bytes is not kept: choosing it later would open another file or none.
void AddRecentStation(const std::string& path);

// Makes `menu` one command per recent station, its path as its text, which calls `open` with the
// path's bytes. With none, the menu holds one disabled line that says so.
void FillRecentStationsMenu(QMenu& menu, const std::function<void(const std::string&)>& open);

} // namespace ui
