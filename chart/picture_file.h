#pragma once
// Opening a background picture's file before anything decodes it: only a regular file of a
// sane size is read as a picture. Errors are model::UserError with the text the user sees.

#include <cstdio>
#include <string>

namespace ui {

// No chart background comes near this; a larger "picture" is refused before a byte of it is
// decoded (a file that starts like a JPEG and then holds gigabytes of nothing would otherwise
// be scanned to its end).
inline constexpr long long kMaxPictureFileBytes = 64LL * 1024 * 1024;

// `path` as a message shows it: made absolute, with control characters and bytes that are no
// UTF-8 written as \xNN.
std::string PathForMessage(const std::string& path);

// The file opened for reading. Throws model::UserError with
// - "Cannot open file "<full path>". <system error text>" when it cannot be opened, and with
//   the system's text for EISDIR when it is a directory,
// - a Russian text naming the file when it is no regular file (a named pipe, a device: opened
//   without waiting for a writer, then refused) or when it is larger than kMaxPictureFileBytes.
std::FILE* OpenPictureFile(const std::string& path);

} // namespace ui
