#pragma once

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace engine {

// A decimal number through strtod, held to the texts from_chars takes: for a standard library
// without floating-point from_chars (the browser build's). Both round correctly, so a text reads
// as the same number either way.
inline bool parseDecimalByStrtod(std::string_view text, double& out) {
    const std::size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
    if (text.size() == sign) return false;
    const char first = text[sign];
    if (!(first == '.' || (first >= '0' && first <= '9') || first == 'i' || first == 'I' || first == 'n' ||
          first == 'N'))
        return false;
    if (text.size() > sign + 1 && first == '0' && (text[sign + 1] == 'x' || text[sign + 1] == 'X'))
        return false;
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || errno == ERANGE) return false;
    out = value;
    return true;
}

// A number written as text (settings, scripts, command lines): the whole text must be the number,
// in decimal, with no spaces, no '+' and nothing after it; a value out of the type's range is
// refused. The same text gives the same number on every platform.
template <class T>
bool parseNumber(std::string_view text, T& out) {
    if (text.empty()) return false;
#if !defined(__cpp_lib_to_chars)
    if constexpr (std::is_floating_point_v<T>) {
        double value = 0;
        if (!parseDecimalByStrtod(text, value)) return false;
        out = static_cast<T>(value);
        return true;
    } else
#endif
    {
        auto result = std::from_chars(text.data(), text.data() + text.size(), out);
        return result.ec == std::errc() && result.ptr == text.data() + text.size();
    }
}

}  // namespace engine
