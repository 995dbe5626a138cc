/*
 * Prints log lines to a stderr logger and, while capture is on, also keeps them in memory for
 * later lookup. The level helpers go through Write, which stores a line before it applies the
 * print level. Settings, captured lines and the logger share one state, and its mutex is held
 * while writing, changing settings and searching.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <mutex>

namespace engine::Log {
namespace {
struct State {
    LogLevel printLevel = LogLevel::Info;
    bool capture = false;
    std::vector<LogLine> lines;
    std::shared_ptr<spdlog::logger> logger;
    std::mutex mutex;  // lines may come from worker threads (SDK callbacks)
};

State& state() {
    // Allocated once and never deleted, so the state still exists when static destructors log.
    static State* s = [] {
        auto* st = new State();
        st->logger = spdlog::stderr_color_mt("sniper");
        st->logger->set_pattern("[%l] %v");
        // The logger itself lets each level through, because Write filters by printLevel.
        st->logger->set_level(spdlog::level::trace);
        return st;
    }();
    return *s;
}

constexpr size_t kMaxCaptured = 20000;
}  // namespace

void Write(LogLevel level, std::string_view text) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (s.capture) {
        // At 20000 lines the oldest 10000 go in one step, so the cost of shifting the rest is not
        // paid on each write.
        if (s.lines.size() >= kMaxCaptured) s.lines.erase(s.lines.begin(), s.lines.begin() + kMaxCaptured / 2);
        s.lines.push_back({level, std::string(text)});
    }
    if (level < s.printLevel) return;
    switch (level) {
        // The text is an argument, not the format string, so braces in it are printed unchanged.
        case LogLevel::Debug: s.logger->debug("{}", text); break;
        case LogLevel::Info: s.logger->info("{}", text); break;
        case LogLevel::Warning: s.logger->warn("{}", text); break;
        case LogLevel::Error: s.logger->error("{}", text); break;
    }
}

void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
void Info(std::string_view text) { Write(LogLevel::Info, text); }
void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Error(std::string_view text) { Write(LogLevel::Error, text); }

void SetPrintLevel(LogLevel level) {
    std::lock_guard lock(state().mutex);
    state().printLevel = level;
}
void SetCapture(bool on) {
    std::lock_guard lock(state().mutex);
    state().capture = on;
}
// Read from the main thread once workers are quiet (tests).
const std::vector<LogLine>& Captured() { return state().lines; }
void ClearCaptured() {
    std::lock_guard lock(state().mutex);
    state().lines.clear();
}
bool CapturedContains(std::string_view needle) {
    std::lock_guard lock(state().mutex);
    for (const auto& l : state().lines)
        if (l.text.find(needle) != std::string::npos) return true;
    return false;
}

}  // namespace engine::Log
