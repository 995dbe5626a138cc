#pragma once
// The record of what the stand-ins were asked and what they answered, in memory for tests and,
// with a data dir, as JSON lines: sdk-events.jsonl (calls and callbacks) and analytics.jsonl
// (events reported to analytics services), each capped (engine::JsonLinesFile: past 8 MB the file
// becomes <name>.1). Thread-safe: the Firebase worker writes here too.
// Registered secrets are replaced by "<redacted>" wherever they would appear.
#include <cstddef>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/JsonLines.h"
#include "sdk/Json.h"

namespace sdk {

struct SdkEventRecord {
    double t = 0;
    std::string sdk;
    bool callback = false;  // false: a call into the SDK
    std::string name;
    Json args;
};

struct AnalyticsRecord {
    double t = 0;
    std::string service;
    std::string event;
    Json params;
};

class EventLog {
public:
    // An empty dataDir keeps the records in memory only.
    explicit EventLog(const std::filesystem::path& dataDir);

    void Call(double t, std::string_view sdk, std::string_view name, Json args);
    void Callback(double t, std::string_view sdk, std::string_view name, Json args);
    void Analytics(double t, std::string_view service, std::string_view event, Json params);

    // Texts that must never reach a log (keys, tokens). Texts shorter than 4 characters are ignored.
    void AddSecret(std::string secret);

    std::vector<SdkEventRecord> Events() const;
    std::vector<AnalyticsRecord> AnalyticsEvents() const;
    void Clear();

    // In memory (the latest half kept past it, so that a long run's memory stays flat); the files
    // keep everything.
    static constexpr std::size_t kMaxRecords = 2048;

private:
    void Scrub(Json& value) const;
    void Write(engine::JsonLinesFile& file, const Json& line);

    mutable std::mutex mutex_;
    std::vector<std::string> secrets_;
    std::vector<SdkEventRecord> events_;
    std::vector<AnalyticsRecord> analytics_;
    engine::JsonLinesFile eventsFile_;
    engine::JsonLinesFile analyticsFile_;
};

// The value to log in place of a secret.
inline const char* PresentOrAbsent(std::string_view secret) { return secret.empty() ? "absent" : "present"; }

}  // namespace sdk
