#pragma once
// The module's messages in the user's language: the model's and the station's messages, and the
// module's own.

#include "message.h"

#include <exception>
#include <string>

namespace diurnal {

// Chooses the user's language once, from the environment, as the command line does.
void InstallUserLanguage();

// A message, or an error's message, in the user's language.
std::string UserText(const model::Message& message);
std::string UserText(const std::exception& error);

// A month of a station without data, refused as the command line refuses it.
model::Message MonthWithoutData(int month, const std::string& station);

} // namespace diurnal
