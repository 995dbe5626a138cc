/*
 * Converts text to finite floats or whole numbers and floats back to text. Both public parsers
 * share the Parse template, which trims, converts through FromChars and accepts the result only if
 * the whole text was used. FromChars and ToChars have a web variant and a standard one with the
 * same signatures, so the code below them is identical on both.
 */
#include "mediation/RemoteText.h"

#include <charconv>
#include <cmath>
#ifdef __EMSCRIPTEN__
#include <cstdio>
#include <cstdlib>
#include <string>
#endif

namespace {

#ifdef __EMSCRIPTEN__
// The web build's C++ library has std::from_chars and std::to_chars for integers only. These read
// and write floats the same way through the C library, whose locale there is always "C".
std::from_chars_result FromChars(const char* first, const char* last, float& value) {
    // A string_view need not end in a null character, which strtof relies on, hence the copy.
    const std::string text(first, last);
    // strtof also reads hexadecimal and leading blanks, which from_chars refuses.
    if (text.empty() || text[0] == '+' || text.find_first_of("xX \t\n\r\f\v") != std::string::npos) return {first, std::errc::invalid_argument};
    char* end = nullptr;
    const float v = std::strtof(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    value = v;
    // The length used in the copy is applied to the caller's pointer, so Parse can compare it with
    // its own end.
    return {first + (end - text.c_str()), std::errc()};
}
std::from_chars_result FromChars(const char* first, const char* last, int& value) {
    return std::from_chars(first, last, value);
}
// The shortest text that reads back as the same float.
std::to_chars_result ToChars(char* first, char* last, float value) {
    // For 0.25 one digit gives "0.2", which reads back differently; two digits give "0.25" and the
    // loop stops. Nine significant digits are enough to identify any float.
    for (int precision = 1; precision <= 9; ++precision) {
        const int n = std::snprintf(first, static_cast<size_t>(last - first), "%.*g", precision, static_cast<double>(value));
        if (n < 0 || n >= last - first) return {last, std::errc::value_too_large};
        if (std::strtof(first, nullptr) == value || precision == 9) return {first + n, std::errc()};
    }
    return {last, std::errc::value_too_large};
}
#else
template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
    return std::from_chars(first, last, value);
}
std::to_chars_result ToChars(char* first, char* last, float value) { return std::to_chars(first, last, value); }
#endif

std::string_view Trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

std::string Quoted(std::string_view text) {
    std::string out(1, '\'');
    out.append(text);
    out.push_back('\'');
    return out;
}

// On failure the reason, if wanted, quotes the text as received, before trimming; on success it is
// left untouched.
template <class T>
std::optional<T> Parse(std::string_view text, std::string* reason, const char* what) {
    std::string_view s = Trim(text);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    T value{};
    const char* end = s.data() + s.size();
    auto [ptr, ec] = FromChars(s.data(), end, value);
    // Comparing ptr with end refuses partial matches: as an int, "3.5" stops at the point and is
    // rejected.
    if (s.empty() || ec != std::errc() || ptr != end) {
        if (reason) *reason = Quoted(text) + " is not " + what;
        return std::nullopt;
    }
    if constexpr (std::is_floating_point_v<T>) {
        // Spellings such as "inf" and "nan" convert without an error, so they are refused here.
        if (!std::isfinite(value)) {
            if (reason) *reason = Quoted(text) + " is not " + what;
            return std::nullopt;
        }
    }
    return value;
}

}  // namespace

std::optional<float> ParseRemoteFloat(std::string_view text, std::string* reason) {
    return Parse<float>(text, reason, "a finite decimal number");
}

std::optional<int> ParseRemoteInt(std::string_view text, std::string* reason) {
    return Parse<int>(text, reason, "a whole number");
}

std::string RemoteText(float value) {
    char buf[64];
    auto [ptr, ec] = ToChars(buf, buf + sizeof buf, value);
    if (ec != std::errc()) return "0";
    // std::to_chars writes no terminator, so ptr marks where the text ends.
    return std::string(buf, ptr);
}
