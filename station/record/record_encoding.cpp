// A record's bytes in any encoding turned into UTF-8 through ICU's converters, piece by piece.
#include "record_encoding.h"

#include <unicode/ucnv.h>

#include <stdexcept>

namespace station {

namespace {

constexpr int kPivotChars = 1 << 12;

} // namespace

bool EncodingKnown(const std::string& name) {
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(name.c_str(), &status);
    if (converter) ucnv_close(converter);
    return U_SUCCESS(status) && converter;
}

ToUtf8::ToUtf8(const std::string& encoding) : pivot_(new char16_t[kPivotChars]) {
    UErrorCode status = U_ZERO_ERROR;
    from_ = ucnv_open(encoding.c_str(), &status);
    if (U_FAILURE(status) || !from_) throw std::invalid_argument(encoding);
    to_ = ucnv_open("UTF-8", &status);
    if (U_FAILURE(status) || !to_) {
        ucnv_close(from_);
        throw std::invalid_argument("UTF-8");
    }
    pivotSource_ = pivotTarget_ = pivot_.get();
}

ToUtf8::~ToUtf8() {
    ucnv_close(from_);
    ucnv_close(to_);
}

void ToUtf8::Convert(std::string_view bytes, bool last, std::string& out) {
    // ICU refuses a null source, which an empty view may have.
    static const char kNothing = 0;
    const char* source = bytes.empty() ? &kNothing : bytes.data();
    const char* sourceLimit = source + bytes.size();
    char buffer[1 << 14];
    // ucnv_convertEx reports a full target as U_BUFFER_OVERFLOW_ERROR: empty it and go on.
    for (;;) {
        UErrorCode status = U_ZERO_ERROR;
        char* target = buffer;
        ucnv_convertEx(to_, from_, &target, buffer + sizeof buffer, &source, sourceLimit,
                       pivot_.get(), &pivotSource_, &pivotTarget_, pivot_.get() + kPivotChars,
                       !started_, last, &status);
        started_ = true;
        out.append(buffer, static_cast<std::size_t>(target - buffer));
        if (status == U_BUFFER_OVERFLOW_ERROR) continue;
        if (U_FAILURE(status)) throw std::runtime_error(u_errorName(status));
        break;
    }
}

} // namespace station
