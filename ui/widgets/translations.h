#pragma once
// The window in the user's language. Its texts are written in Russian and shown as written
// unless a translation into a language the user prefers is built into the program.

#include <QLocale>
#include <QString>
#include <QStringList>

class QCoreApplication;

namespace ui {

// Installs the program's translation for the first of `uiLanguages` (most wanted first, as
// QLocale::uiLanguages gives them: "en-US", "en-Latn-US", "en") that it has one for, and Qt's
// own translation of its standard texts (buttons, the fields' context menu) into the same
// language. Russian, the language the texts are written in, or "C" ends the search: the window
// then stays as written, and Qt's Russian translation is installed for its standard texts (file
// dialogs, the progress dialog). A list without any of these installs nothing. Translations
// installed by an earlier call are removed first. Returns the name of the language installed
// ("en"), or "" when the texts stay as written. Call it before the window is created: the window
// takes its texts once.
QString InstallTranslations(QCoreApplication& app,
                            const QStringList& uiLanguages = QLocale::system().uiLanguages());

} // namespace ui
