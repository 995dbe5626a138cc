/*
 * Turns the JSON text of a profile into a Profile, starting from the built-in defaults and
 * replacing what the text gives. Load reads a file and hands its text to Parse, which builds a
 * JSON tree and passes it to ParseTop. There a Reader is opened per section; the Read functions
 * take the current plan by value, overwrite the fields they find and return it for assignment.
 * Readers point into the parsed tree and share the source name by reference, so both must outlive
 * them. Each Reader records the keys asked for, and Finish, called after the last read, rejects
 * the others. Problems surface as a ProfileError, and no partly filled profile is returned.
 */
#include "sdk/Profile.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

namespace sdk {
namespace {

// Reads one object of the profile, remembering which fields it read so that a misspelt field is
// reported instead of silently ignored. Fields whose name starts with "_" are comments.
class Reader {
public:
    // A null node stands for an absent section: lookups then find nothing and the typed getters
    // return their defaults. The file name is kept as a reference, so it must not be a temporary.
    Reader(const Json* node, std::string path, const std::string& file) : node_(node), path_(std::move(path)), file_(file) {}

    const Json* Get(const std::string& key) {
        // The key is recorded even when it is absent or its value later proves wrong; asking twice
        // is harmless because this is a set. The returned pointer aims into the tree and lasts
        // only as long as that tree.
        seen_.insert(key);
        if (!node_) return nullptr;
        auto it = node_->find(key);
        return it == node_->end() ? nullptr : &*it;
    }

    // Being noreturn, this lets the getters go on to use the value after a failed check without an
    // else branch.
    [[noreturn]] void Fail(const std::string& key, const std::string& problem) const {
        throw ProfileError("sdk profile '" + file_ + "': field '" + Field(key) + "': " + problem);
    }

    // Builds the dotted path level by level: the top path is empty, so "admob" stays "admob", its
    // child "startup" becomes "admob.startup", and a bad delay there is reported as
    // "admob.startup.delay".
    std::string Field(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }

    Reader Child(const std::string& key) {
        const Json* v = Get(key);
        // Only an absent key falls back to defaults. An explicit null is not an object and fails
        // here.
        if (v && !v->is_object()) Fail(key, "expected an object");
        return Reader(v, Field(key), file_);
    }

    bool Bool(const std::string& key, bool def) {
        const Json* v = Get(key);
        if (!v) return def;
        if (!v->is_boolean()) Fail(key, "expected true or false");
        return v->get<bool>();
    }

    double Seconds(const std::string& key, double def) {
        const Json* v = Get(key);
        if (!v) return def;
        // The type test must come first: get on a text value would throw the JSON library's own
        // type error, which is not a ProfileError and would name no field.
        if (!v->is_number() || !std::isfinite(v->get<double>()) || v->get<double>() < 0)
            Fail(key, "expected a number of seconds, 0 or more");
        return v->get<double>();
    }

    std::int64_t Int(const std::string& key, std::int64_t def, std::int64_t min) {
        const Json* v = Get(key);
        if (!v) return def;
        // A float such as 5.0 does not count as whole. With a minimum of 0, an unsigned value too
        // large for 64 signed bits is refused too: 18446744073709551615 converts to -1, which is
        // below the minimum.
        if (!v->is_number_integer() || v->get<std::int64_t>() < min)
            Fail(key, "expected a whole number, " + std::to_string(min) + " or more");
        return v->get<std::int64_t>();
    }

    double Number(const std::string& key, double def) {
        const Json* v = Get(key);
        if (!v) return def;
        if (!v->is_number() || !std::isfinite(v->get<double>())) Fail(key, "expected a number");
        return v->get<double>();
    }

    std::string String(const std::string& key, const std::string& def) {
        const Json* v = Get(key);
        if (!v) return def;
        if (!v->is_string()) Fail(key, "expected a text");
        return v->get<std::string>();
    }

    Plan<bool> BoolPlan(const std::string& key, Plan<bool> def) {
        const Json* v = Get(key);
        if (!v) return def;
        // A given plan replaces the default list as a whole; the two are never merged. A lone true
        // becomes a one-value plan, which Plan::At repeats for later uses.
        Plan<bool> plan;
        if (v->is_boolean()) {
            plan.values.push_back(v->get<bool>());
            return plan;
        }
        // An empty array is refused because Plan::At would answer false for an empty plan, quietly
        // turning "fill" into "never fill".
        if (!v->is_array() || v->empty()) Fail(key, "expected true, false or a non-empty array of them");
        for (const auto& e : *v) {
            if (!e.is_boolean()) Fail(key, "expected true, false or a non-empty array of them");
            plan.values.push_back(e.get<bool>());
        }
        return plan;
    }

    Plan<int> IntPlan(const std::string& key, Plan<int> def, int min, int max) {
        const Json* v = Get(key);
        if (!v) return def;
        auto ok = [&](const Json& e) {
            // The range is checked in 64 bits before the value is narrowed to int; otherwise
            // 4294967296 could narrow to 0 and pass as a valid number.
            return e.is_number_integer() && e.get<std::int64_t>() >= min && e.get<std::int64_t>() <= max;
        };
        const std::string want = "expected a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
                                 " or a non-empty array of them";
        Plan<int> plan;
        if (v->is_array()) {
            if (v->empty()) Fail(key, want);
            for (const auto& e : *v) {
                if (!ok(e)) Fail(key, want);
                plan.values.push_back(e.get<int>());
            }
            return plan;
        }
        if (!ok(*v)) Fail(key, want);
        plan.values.push_back(v->get<int>());
        return plan;
    }

    // Call this after the last read of the object, since a key not yet asked for counts as
    // unknown. It looks at this level only; nested objects need their own Reader and Finish.
    void Finish() const {
        if (!node_) return;
        for (auto it = node_->begin(); it != node_->end(); ++it) {
            const std::string& key = it.key();
            if (!key.empty() && key[0] == '_') continue;
            if (!seen_.count(key)) Fail(key, "unknown field");
        }
    }

private:
    const Json* node_;
    std::string path_;
    const std::string& file_;
    std::set<std::string> seen_;
};

Outcome ParseOutcome(Reader& r, const std::string& key, const Json& v, bool allowNever) {
    const std::string want = allowNever ? "expected \"success\", \"failure\" or \"never\"" : "expected \"success\" or \"failure\"";
    if (!v.is_string()) r.Fail(key, want);
    const auto s = v.get<std::string>();
    if (s == "success") return Outcome::Success;
    if (s == "failure") return Outcome::Failure;
    // Where "never" is not allowed it falls through to the same failure as a misspelt word, and
    // the message lists only the words valid there.
    if (s == "never" && allowNever) return Outcome::Never;
    r.Fail(key, want);
}

// A step is either an outcome text ("failure") or {"outcome", "delay", "error"}. Synchronous
// steps (an SDK's Initialize that returns or throws) take neither "never" nor a delay.
StepPlan ReadStep(Reader& parent, const std::string& key, StepPlan def, bool async) {
    const Json* v = parent.Get(key);
    if (!v) return def;
    // The short form changes the outcome alone. "failure" for AdMob's startup keeps the default
    // delay of 0.3 seconds and the default error text.
    if (v->is_string()) {
        def.outcome = ParseOutcome(parent, key, *v, async);
        return def;
    }
    if (!v->is_object()) parent.Fail(key, "expected an outcome text or an object");
    Reader r = parent.Child(key);
    if (const Json* o = r.Get("outcome")) def.outcome = ParseOutcome(r, "outcome", *o, async);
    // For a synchronous step the key is not even looked up, so a "delay" in the profile is left
    // for Finish to reject as unknown.
    if (async) def.delay = r.Seconds("delay", def.delay);
    def.error = r.String("error", def.error);
    r.Finish();
    return def;
}

ump::ConsentStatus ReadConsentStatus(Reader& r, const std::string& key, ump::ConsentStatus def) {
    const Json* v = r.Get(key);
    if (!v) return def;
    // A value of the wrong type and an unrecognised name both end as nullopt, so one check below
    // covers them.
    auto s = v->is_string() ? ump::ParseConsentStatus(v->get<std::string>()) : std::nullopt;
    if (!s) r.Fail(key, "expected \"Unknown\", \"NotRequired\", \"Required\" or \"Obtained\"");
    return *s;
}

// Reads only the fields that apply to this network and format; Finish then rejects the rest. For
// example, "currency" under MAX or "watchedToEnd" on a format other than rewarded is an unknown
// field, not a setting without effect. A new field must therefore be read in the right branch.
AdFormatPlan ReadFormat(Reader& r, AdFormat format, bool isMax, AdFormatPlan p) {
    p.fill = r.BoolPlan("fill", p.fill);
    p.loadLatency = r.Seconds("loadLatency", p.loadLatency);
    p.paidMicros = r.Int("paidMicros", p.paidMicros, 0);
    if (isMax) {
        p.networkName = r.String("networkName", p.networkName);
    } else {
        p.currency = r.String("currency", p.currency);
    }
    if (IsFullscreen(format)) {
        p.showFailure = r.BoolPlan("showFailure", p.showFailure);
        if (!isMax) p.canShow = r.Bool("canShow", p.canShow);
    } else if (isMax) {
        p.retryAfterFailure = r.Seconds("retryAfterFailure", p.retryAfterFailure);
    }
    if (format == AdFormat::Rewarded) {
        p.watchedToEnd = r.BoolPlan("watchedToEnd", p.watchedToEnd);
        p.rewardLabel = r.String("rewardLabel", p.rewardLabel);
        p.rewardAmount = r.Number("rewardAmount", p.rewardAmount);
        // Both ends are allowed: 0 and 1000000000 pass. The check also covers the default when the
        // field is absent.
        if (p.rewardAmount < 0 || p.rewardAmount > 1e9) r.Fail("rewardAmount", "expected a number from 0 to 1000000000");
    }
    r.Finish();
    return p;
}

AdNetworkPlan ReadNetwork(Reader& parent, const std::string& key, AdNetworkPlan p, bool isMax) {
    Reader r = parent.Child(key);
    p.startup = ReadStep(r, "startup", p.startup, true);
    for (AdFormat f : kAllAdFormats) {
        // Skipping the lookup also means that an app-open entry under MAX, even an empty one, is
        // rejected by Finish below.
        if (isMax && f == AdFormat::AppOpen) continue;  // MAX serves no app-open ads here
        Reader fr = r.Child(std::string(AdFormatName(f)));
        p.Format(f) = ReadFormat(fr, f, isMax, p.Format(f));
    }
    r.Finish();
    return p;
}

Profile ParseTop(const Json& root, const std::string& source) {
    Profile p = Profile::Defaults();
    // The source takes part in Profile's comparison, so equal settings loaded under two different
    // names do not compare equal.
    p.source = source;
    if (!root.is_object()) throw ProfileError("sdk profile '" + source + "': expected a JSON object at the top");
    Reader top(&root, "", source);

    p.admob = ReadNetwork(top, "admob", p.admob, false);
    p.max = ReadNetwork(top, "max", p.max, true);

    {
        Reader r = top.Child("gameanalytics");
        p.gameAnalytics.startup = ReadStep(r, "startup", p.gameAnalytics.startup, false);
        // Three cases: an absent key keeps the default of 1.5 seconds, null clears the value so
        // the configs are never ready, and a number sets the wait. The 0 passed to Seconds is
        // never used, because the key is known to exist there.
        if (const Json* v = r.Get("remoteConfigsReadyAfter")) {
            if (v->is_null()) {
                p.gameAnalytics.remoteConfigsReadyAfter.reset();
            } else {
                p.gameAnalytics.remoteConfigsReadyAfter = r.Seconds("remoteConfigsReadyAfter", 0);
            }
        }
        if (const Json* v = r.Get("remoteConfigs")) {
            if (!v->is_object()) r.Fail("remoteConfigs", "expected an object of key -> value");
            // The given object replaces the whole list, so {} leaves no configs. Keys starting
            // with "_" are not comments in here; they are stored like the others.
            p.gameAnalytics.remoteConfigs.clear();
            for (auto it = v->begin(); it != v->end(); ++it) {
                const Json& val = it.value();
                std::string text;
                if (val.is_string()) {
                    text = val.get<std::string>();
                } else if (val.is_number() || val.is_boolean()) {
                    // Numbers and booleans are stored as their JSON text: 3 becomes "3" and true
                    // becomes "true".
                    text = val.dump();
                } else {
                    r.Fail("remoteConfigs." + it.key(), "expected a text, a number or true/false");
                }
                p.gameAnalytics.remoteConfigs.emplace_back(it.key(), std::move(text));
            }
        }
        r.Finish();
    }
    {
        Reader r = top.Child("firebase");
        p.firebase = ReadStep(r, "dependencyCheck", p.firebase, true);
        r.Finish();
    }
    {
        Reader r = top.Child("appmetrica");
        // The false marks a synchronous step, so "never" and a delay are refused here, unlike in
        // the Firebase section above.
        p.appMetrica = ReadStep(r, "startup", p.appMetrica, false);
        r.Finish();
    }
    {
        Reader r = top.Child("adjust");
        p.adjust = ReadStep(r, "startup", p.adjust, false);
        r.Finish();
    }
    {
        Reader r = top.Child("remoteconfig");
        p.remoteConfig.initialize = ReadStep(r, "initialize", p.remoteConfig.initialize, true);
        p.remoteConfig.signIn = ReadStep(r, "signIn", p.remoteConfig.signIn, true);
        p.remoteConfig.fetch = ReadStep(r, "fetch", p.remoteConfig.fetch, true);
        if (const Json* v = r.Get("values")) {
            if (!v->is_object()) r.Fail("values", "expected an object of key -> value");
            // A deep copy, so the profile does not depend on the parsed tree. The values inside
            // are not checked here, and their JSON types are kept.
            p.remoteConfig.values = *v;
        }
        r.Finish();
    }
    {
        Reader r = top.Child("consent");
        p.consent.update = ReadStep(r, "update", p.consent.update, true);
        p.consent.load = ReadStep(r, "load", p.consent.load, true);
        p.consent.show = ReadStep(r, "show", p.consent.show, true);
        // The consent fields are checked one by one and not against each other: status "Required"
        // with formAvailable false is accepted as given.
        p.consent.status = ReadConsentStatus(r, "status", p.consent.status);
        p.consent.formAvailable = r.Bool("formAvailable", p.consent.formAvailable);
        p.consent.statusAfterShow = ReadConsentStatus(r, "statusAfterShow", p.consent.statusAfterShow);
        r.Finish();
    }
    {
        Reader r = top.Child("network");
        if (const Json* v = r.Get("reachability")) {
            auto reach = v->is_string() ? ParseReachability(v->get<std::string>()) : std::nullopt;
            if (!reach)
                r.Fail("reachability",
                       "expected \"NotReachable\", \"ReachableViaCarrierDataNetwork\" or \"ReachableViaLocalAreaNetwork\"");
            p.network.reachability = *reach;
        }
        // With [20, 40] the first ping takes 20 ms, and the second and later ones 40, because
        // Plan::At stops at the last index.
        p.network.pingMs = r.IntPlan("pingMs", p.network.pingMs, 0, 60000);
        p.network.pingFails = r.BoolPlan("pingFails", p.network.pingFails);
        r.Finish();
    }
    {
        Reader r = top.Child("android");
        p.android.available = r.Bool("available", p.android.available);
        p.android.advertisingId = r.String("advertisingId", p.android.advertisingId);
        p.android.advertisingIdFails = r.Bool("advertisingIdFails", p.android.advertisingIdFails);
        p.android.settingsReturnAfter = r.Seconds("settingsReturnAfter", p.android.settingsReturnAfter);
        p.android.settingsRestoreNetwork = r.Bool("settingsRestoreNetwork", p.android.settingsRestoreNetwork);
        r.Finish();
    }
    {
        Reader r = top.Child("overlays");
        p.overlays.adDuration = r.Seconds("adDuration", p.overlays.adDuration);
        p.overlays.pauseAppDuringFullscreen = r.Bool("pauseAppDuringFullscreen", p.overlays.pauseAppDuringFullscreen);
        r.Finish();
    }
    // Must follow all the sections: it catches a misspelt section name, and a new section has to
    // be read above this line to be accepted.
    top.Finish();
    return p;
}

}  // namespace

// Gives the same words that ParseOutcome accepts, so keep the two in step. The "?" is reached only
// by a value outside the enum.
std::string_view OutcomeName(Outcome o) {
    switch (o) {
        case Outcome::Success: return "success";
        case Outcome::Failure: return "failure";
        case Outcome::Never: return "never";
    }
    return "?";
}

Profile Profile::Defaults() {
    Profile p;
    // Typical impression values, so revenue reports carry plausible numbers.
    const std::array<std::int64_t, kAdFormatCount> micros = {200, 400, 8000, 15000, 5000};
    for (AdFormat f : kAllAdFormats) {
        p.admob.Format(f).paidMicros = micros[static_cast<std::size_t>(f)];
        p.max.Format(f).paidMicros = micros[static_cast<std::size_t>(f)];
    }
    // AdMob keeps the 0.3 seconds of AdNetworkPlan, so when both start at the same moment MAX is
    // due 0.2 seconds later.
    p.max.startup.delay = 0.5;
    return p;
}

Profile Profile::Parse(std::string_view text, const std::string& source) {
    Json root;
    // A profile nests a few levels; a bound keeps any walk over it off the end of the stack.
    constexpr int kMaxDepth = 64;
    // Runs while the parser is still working, so too deep a text is stopped before the whole tree
    // is built. Returning true keeps the element; false would drop it from the result.
    auto bounded = [&](int depth, Json::parse_event_t, Json&) {
        if (depth > kMaxDepth)
            throw ProfileError("sdk profile '" + source + "': nested deeper than " + std::to_string(kMaxDepth) + " levels");
        return true;
    };
    try {
        root = Json::parse(text.begin(), text.end(), bounded);
    } catch (const Json::exception& e) {
        // parse_error, and out_of_range for a number like 1e999.
        throw ProfileError("sdk profile '" + source + "': not valid JSON: " + e.what());
    }
    return ParseTop(root, source);
}

Profile Profile::Load(const std::filesystem::path& file) {
    // Binary mode hands the bytes to the parser without line-end translation. An empty file opens
    // normally and then fails in Parse as invalid JSON.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ProfileError("sdk profile '" + file.string() + "': cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

}  // namespace sdk
