#include "mediation/RemoteText.h"

#include <charconv>
#include <cmath>

namespace {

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

template <class T>
std::optional<T> Parse(std::string_view text, std::string* reason, const char* what) {
    std::string_view s = Trim(text);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    T value{};
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, value);
    if (s.empty() || ec != std::errc() || ptr != end) {
        if (reason) *reason = Quoted(text) + " is not " + what;
        return std::nullopt;
    }
    if constexpr (std::is_floating_point_v<T>) {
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
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc()) return "0";
    return std::string(buf, ptr);
}
