#pragma once
// Remote values arrive as text. These read and write numbers the same way in every locale
// (no thousands separators, '.' as the decimal point); the whole text must be the number.
#include <optional>
#include <string>
#include <string_view>

// A finite decimal number, surrounding blanks allowed; the reason is set on failure.
std::optional<float> ParseRemoteFloat(std::string_view text, std::string* reason = nullptr);
// A whole number that fits an int.
std::optional<int> ParseRemoteInt(std::string_view text, std::string* reason = nullptr);
// The shortest text that reads back as the same value ("30", "0.5").
std::string RemoteText(float value);
