// libFuzzer target for the parameter fields' number reader. It must never crash, must accept
// exactly its grammar, and an accepted text must read as the double that the C library's own
// conversion (in the "C" locale) gives for it.

#include "float_error.h"
#include "number_text.h"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <regex>
#include <string>

namespace {

const std::regex& Grammar() {
    static const std::regex grammar(R"( *[+-]?(?=.)[0-9]*(\.[0-9]*)?([eE][+-]?[0-9]+)?)",
                                    std::regex::ECMAScript | std::regex::optimize);
    return grammar;
}

[[noreturn]] void Fail(const char* what, const std::string& text) {
    std::fprintf(stderr, "%s: [%s]\n", what, text.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 400)
        return 0; // the regex engine recurses per character
    const std::string text(reinterpret_cast<const char*>(data), size);
    const bool inGrammar = text.find('\0') == std::string::npos &&
                           std::regex_match(text, Grammar());

    std::optional<double> value;
    bool overflow = false;
    try {
        value = model::ParseReal(text);
    } catch (const model::FloatError&) {
        overflow = true;
    }
    if ((value.has_value() || overflow) != inGrammar)
        Fail(inGrammar ? "rejected a text of the grammar" : "accepted a text outside the grammar",
             text);
    if (!inGrammar)
        return 0;

    // The C library reads a mantissa without digits as "no number"; the fields read it as 0.
    const std::size_t mantissaBegin = text.find_first_not_of(" +-");
    const std::size_t mantissaEnd = text.find_first_of("eE", mantissaBegin);
    const std::string mantissa = text.substr(mantissaBegin, mantissaEnd - mantissaBegin);
    if (mantissa.find_first_of("0123456789") == std::string::npos) {
        if (overflow || *value != 0)
            Fail("a mantissa without digits did not read as 0", text);
        return 0;
    }

    static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", nullptr);
    errno = 0;
    const double expected = strtod_l(text.c_str(), nullptr, c_locale);
    const bool expectedOverflow = errno == ERANGE && std::isinf(expected);
    if (overflow != expectedOverflow)
        Fail("overflow differs from strtod", text);
    if (!overflow && std::memcmp(&*value, &expected, sizeof expected) != 0 &&
        !(*value == 0 && expected == 0))
        Fail("value differs from strtod", text);
    return 0;
}
