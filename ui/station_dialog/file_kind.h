#pragma once
// What a file handed to the window is: a station file, opened as it stands, or a record of
// observations, from which the dialog "Новая станция" makes a station.

#include <QString>

namespace ui {

// A station file is JSON: a name ending in ".json" (any case), or contents whose first
// character after a UTF-8 byte-order mark and blanks is "{". Anything else is taken as a record.
// Something that is not a regular file (missing, a directory, a named pipe) is never read here:
// it counts as a station file, so that opening it reports what is wrong with it.
bool IsStationFile(const QString& path);

} // namespace ui
