/*
 * Records SDK calls, callbacks and analytics events in bounded memory lists and, when a directory
 * is given, as JSON lines. Each recording method takes the lock, scrubs its JSON payload, rounds
 * the time, writes the line, then trims the list and appends. Since one mutex covers all of these
 * steps, file order matches memory order. A secret affects only what is recorded after it was
 * added.
 */
#include "sdk/EventLog.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "engine/core/Log.h"

namespace sdk {
namespace {

// Rounds to whole microseconds: 1.23456789 becomes 1.234568.
double RoundedTime(double t) { return std::round(t * 1e6) / 1e6; }

void ReplaceAll(std::string& text, const std::string& what) {
    static const std::string kRedacted = "<redacted>";
    std::size_t pos = text.find(what);
    while (pos != std::string::npos) {
        text.replace(pos, what.size(), kRedacted);
        // Resume after the inserted marker; rescanning it would loop forever for a text that
        // occurs inside the marker itself.
        pos = text.find(what, pos + kRedacted.size());
    }
}

template <class T>
void Cap(std::vector<T>& records) {
    // Runs before each append, so a list never exceeds kMaxRecords: at 2048 the oldest 1024 go and
    // the append makes 1025.
    if (records.size() >= EventLog::kMaxRecords)
        records.erase(records.begin(), records.begin() + EventLog::kMaxRecords / 2);
}

}  // namespace

EventLog::EventLog(const std::filesystem::path& dataDir) {
    // Both files stay closed here, which Write treats as nothing to do.
    if (dataDir.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    const bool events = eventsFile_.Open(dataDir / "sdk-events.jsonl");
    const bool analytics = analyticsFile_.Open(dataDir / "analytics.jsonl");
    if (!events || !analytics)
        engine::Log::Error("sdk: cannot write the event logs in " + dataDir.string() + "; keeping them in memory only");
}

void EventLog::AddSecret(std::string secret) {
    // This also keeps empty strings out of ReplaceAll, where find would match at every position
    // and the loop would never end.
    if (secret.size() < 4) return;
    std::lock_guard lock(mutex_);
    if (std::find(secrets_.begin(), secrets_.end(), secret) != secrets_.end()) return;
    secrets_.push_back(std::move(secret));
    // Longest first, so a secret containing another is replaced whole.
    std::sort(secrets_.begin(), secrets_.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
}

// Recurses through objects and arrays; numbers, booleans and null pass unchanged. The caller must
// hold mutex_, as secrets_ is read here.
void EventLog::Scrub(Json& value) const {
    if (secrets_.empty()) return;
    if (value.is_string()) {
        auto& s = value.get_ref<std::string&>();
        for (const auto& secret : secrets_) ReplaceAll(s, secret);
    } else if (value.is_object()) {
        // Keys can't be edited in place, so the object is rebuilt with scrubbed keys and values.
        Json scrubbed = Json::object();
        for (auto it = value.begin(); it != value.end(); ++it) {
            std::string key = it.key();
            for (const auto& secret : secrets_) ReplaceAll(key, secret);
            Json v = it.value();
            Scrub(v);
            scrubbed[key] = std::move(v);
        }
        value = std::move(scrubbed);
    } else if (value.is_array()) {
        for (auto& e : value) Scrub(e);
    }
}

void EventLog::Write(engine::JsonLinesFile& file, const Json& line) {
    if (!file.is_open()) return;
    // The replace handler substitutes invalid UTF-8; the default one would throw.
    file.Write(line.dump(-1, ' ', false, Json::error_handler_t::replace));  // written at once: a crash loses nothing logged
}

void EventLog::Call(double t, std::string_view sdk, std::string_view name, Json args) {
    std::lock_guard lock(mutex_);
    Scrub(args);
    t = RoundedTime(t);
    // The line copies args, leaving the original to be moved into the record below.
    Json line = {{"t", t}, {"sdk", sdk}, {"call", name}, {"args", args}};
    Write(eventsFile_, line);
    Cap(events_);
    events_.push_back({t, std::string(sdk), false, std::string(name), std::move(args)});
}

void EventLog::Callback(double t, std::string_view sdk, std::string_view name, Json args) {
    std::lock_guard lock(mutex_);
    Scrub(args);
    t = RoundedTime(t);
    Json line = {{"t", t}, {"sdk", sdk}, {"callback", name}, {"args", args}};
    Write(eventsFile_, line);
    Cap(events_);
    events_.push_back({t, std::string(sdk), true, std::string(name), std::move(args)});
}

void EventLog::Analytics(double t, std::string_view service, std::string_view event, Json params) {
    std::lock_guard lock(mutex_);
    Scrub(params);
    t = RoundedTime(t);
    Json line = {{"t", t}, {"service", service}, {"event", event}, {"params", params}};
    Write(analyticsFile_, line);
    Cap(analytics_);
    analytics_.push_back({t, std::string(service), std::string(event), std::move(params)});
}

// Returns a copy, since a reference would be read after the lock is released.
std::vector<SdkEventRecord> EventLog::Events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

std::vector<AnalyticsRecord> EventLog::AnalyticsEvents() const {
    std::lock_guard lock(mutex_);
    return analytics_;
}

// Empties only the memory lists; the files and registered secrets stay.
void EventLog::Clear() {
    std::lock_guard lock(mutex_);
    events_.clear();
    analytics_.clear();
}

}  // namespace sdk
