#pragma once
// The help of diurnal-temp-cli in the user's language. The help is written in English and has
// translations of its own (translations/help/), made from the texts marked with HELP_TEXT: a
// language whose messages stay as written (Russian) gets its help there, a language the
// messages are translated into keeps the help as written unless the help has that language too.

#include <string>
#include <vector>

// A text of the help, written in English, for the help's translations in `context`. lupdate
// reads these only when it makes the help's translations (see cli/CMakeLists.txt), so the
// messages' translations never hold them.
#define HELP_TEXT(context, text) text

namespace cli {

// Chooses the help's translation: the one of `messagesLanguage` (the language InstallLanguage
// chose for the messages) when the messages are translated, else the first of `languages` (most
// wanted first) that the help has a translation for; "C" or "POSIX" ends the search. Replaces
// the choice of an earlier call. Returns the language chosen ("ru"), or "" for the help as written.
std::string InstallHelpLanguage(const std::vector<std::string>& languages,
                                const std::string& messagesLanguage);

// A text of the help (as marked with HELP_TEXT) in the chosen language; as written when there is
// no translation.
std::string HelpTranslated(const std::string& text);

} // namespace cli
