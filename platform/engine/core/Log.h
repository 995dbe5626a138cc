#pragma once
// The one logger. Game and engine texts are printed exactly as given.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

struct LogLine {
    LogLevel level;
    std::string text;
};

namespace Log {
void Debug(std::string_view text);
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Write(LogLevel level, std::string_view text);

// Lines below this level are not printed (they are still captured).
void SetPrintLevel(LogLevel level);
// Tests read what was logged; capture keeps the most recent lines.
void SetCapture(bool on);
const std::vector<LogLine>& Captured();
void ClearCaptured();
// True when any captured line contains `needle`.
bool CapturedContains(std::string_view needle);
}  // namespace Log

}  // namespace engine
