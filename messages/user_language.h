#pragma once
// The model's and the stations' messages in the user's language, for the programs without a
// window (the command line, the Python module). The messages are written in Russian and shown as
// written unless the program's translations hold one into a language the user prefers; the
// language is chosen as the window chooses it. Qt's core library only: no application object is
// needed, nothing is installed into one.

#include "message.h"

#include <exception>
#include <string>
#include <vector>

namespace messages {

// Chooses the translation for the first of `languages` (most wanted first, as QLocale's
// uiLanguages gives them: "en-US", "en") that the program has one for. Russian, "C" or "POSIX"
// ends the search: the messages then stay as written. Replaces the choice of an earlier call.
// Returns the language chosen ("en"), or "" when the messages stay as written.
std::string InstallLanguage(const std::vector<std::string>& languages);

// InstallLanguage for the user's languages as the system gives them: LANGUAGE, else LC_ALL,
// LC_MESSAGES or LANG, as Qt reads them.
std::string InstallUserLanguage();

// The user's languages as the system gives them, most wanted first.
std::vector<std::string> UserLanguages();

// `text` of `context` in the chosen language; as written when there is no translation.
std::string Translate(const char* context, const char* text);

// The message in the chosen language, the messages among its arguments as well.
std::string UserText(const model::Message& message);

// An error's text in the chosen language: a model::UserError's message translated, any other
// error's what() as it stands.
std::string UserText(const std::exception& error);

} // namespace messages
