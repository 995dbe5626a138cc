#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace engine::Log {
namespace {
struct State {
    LogLevel printLevel = LogLevel::Info;
    bool capture = false;
    std::vector<LogLine> lines;
    std::shared_ptr<spdlog::logger> logger;
};

State& state() {
    static State* s = [] {
        auto* st = new State();
        st->logger = spdlog::stderr_color_mt("sniper");
        st->logger->set_pattern("[%l] %v");
        st->logger->set_level(spdlog::level::trace);
        return st;
    }();
    return *s;
}

constexpr size_t kMaxCaptured = 20000;
}  // namespace

void Write(LogLevel level, std::string_view text) {
    State& s = state();
    if (s.capture) {
        if (s.lines.size() >= kMaxCaptured) s.lines.erase(s.lines.begin(), s.lines.begin() + kMaxCaptured / 2);
        s.lines.push_back({level, std::string(text)});
    }
    if (level < s.printLevel) return;
    switch (level) {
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

void SetPrintLevel(LogLevel level) { state().printLevel = level; }
void SetCapture(bool on) { state().capture = on; }
const std::vector<LogLine>& Captured() { return state().lines; }
void ClearCaptured() { state().lines.clear(); }
bool CapturedContains(std::string_view needle) {
    for (const auto& l : state().lines)
        if (l.text.find(needle) != std::string::npos) return true;
    return false;
}

}  // namespace engine::Log
