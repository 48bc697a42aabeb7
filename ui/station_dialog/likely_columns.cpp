/*
 * Guesses two columns of a CSV from its header alone, in two passes: the time first, then the
 * temperature among the columns left.
 */
#include "likely_columns.h"

#include <QString>
#include <QStringList>

#include <initializer_list>

namespace ui {

namespace {

bool Names(const QString& name, std::initializer_list<const char16_t*> words) {
    for (const char16_t* word : words)
        if (name.contains(QString::fromUtf16(word), Qt::CaseInsensitive)) return true;
    return false;
}

} // namespace

LikelyColumns GuessColumns(const std::vector<std::string>& header) {
    LikelyColumns guess;
    const int count = static_cast<int>(header.size());
    if (count == 0) return guess;
    QStringList names;
    for (const std::string& column : header)
        names << QString::fromStdString(column).trimmed();
    guess.time = 0;
    for (int c = 0; c < count; ++c)
        if (Names(names[c], {u"date", u"time", u"valid", u"дата", u"время"})) {
            guess.time = c;
            break;
        }
    for (int c = 0; c < count; ++c) {
        if (c == guess.time) continue;
        // The lone letter, Latin or Cyrillic, must be the whole name: sought as a part, it would
        // match "station".
        const bool named = Names(names[c], {u"temp", u"темп"}) ||
                           names[c].compare(u"T", Qt::CaseInsensitive) == 0 ||
                           names[c].compare(u"Т", Qt::CaseInsensitive) == 0;
        if (named) {
            guess.temperature = c;
            return guess;
        }
        // Kept as a fallback while the search goes on. With "id", "Date", "Temp" it becomes 0,
        // then the named column 2 replaces it.
        if (guess.temperature < 0) guess.temperature = c;
    }
    return guess;
}

} // namespace ui
