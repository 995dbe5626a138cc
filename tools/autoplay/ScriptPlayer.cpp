/*
 * Parses a timed input script, replays it against the engine's input and interface, and afterwards
 * explains the clicks that missed. Load checks each action and returns the list sorted by time;
 * the constructor then gives clicks on the same path one shared record. Drive walks the sorted
 * list with a cursor that only moves forward, noting along the way when each click path first
 * exists. Finish needs those notes, so it belongs after the last Drive, when it can tell a click
 * that came too early from a path that never existed.
 */
#include "ScriptPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/UI.h"

namespace autoplay {
namespace {

// Run times in messages, to the hundredth.
std::string Seconds(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", s);
    return buf;
}

// Ten significant digits keep the limits in plain form: 1e7 prints as 10000000, where the default
// six digits would give 1e+07.
std::string Limit(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return buf;
}

// Whether any object, active or not, stands at `path` (World::Find's paths: "Root/Child/..."
// from a root, or a bare name anywhere).
bool Exists(const engine::World& world, std::string_view path) {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    const size_t slash = path.find('/');
    for (const engine::SceneInfo& s : world.scenes()) {
        for (engine::GameObject* r : s.roots) {
            if (r->destroying()) continue;
            // With a slash, the first piece must name a root and the rest is looked up beneath it:
            // "Controller/MainMenu/StartBtn" asks the root "Controller" for "MainMenu/StartBtn".
            // Without one, the whole tree under each root is searched by name.
            if (slash != std::string_view::npos) {
                if (r->name() == path.substr(0, slash) && r->transform()->Find(path.substr(slash + 1))) return true;
                continue;
            }
            std::vector<engine::Transform*> stack{r->transform()};
            while (!stack.empty()) {
                engine::Transform* t = stack.back();
                stack.pop_back();
                if (t->gameObject()->name() == path) return true;
                for (size_t i = 0; i < t->childCount(); ++i) stack.push_back(t->GetChild(i));
            }
        }
    }
    return false;
}

}  // namespace

std::vector<ScriptAction> ScriptPlayer::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot open the script");
    std::stringstream text;
    text << in.rdbuf();
    // Which action and key the parser is in, so that a number it cannot hold is named.
    size_t parsing = 0;
    std::string key;
    // The outer list is at depth 0, so each action object starts at depth 1 and its keys arrive at
    // depth 2. Deeper objects and keys are ignored, which keeps the count in step with the list.
    auto where = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        if (event == nlohmann::json::parse_event_t::object_start && depth == 1) {
            ++parsing;
            key.clear();
        } else if (event == nlohmann::json::parse_event_t::key && depth == 2) {
            key = parsed.get<std::string>();
        }
        // Returning false would drop the value from the parsed result.
        return true;
    };
    nlohmann::json j;
    try {
        // The parser throws out_of_range for a number too large for a double, such as 1e999, and
        // its message quotes that number. This type derives from the general JSON exception, so it
        // has to be caught first.
        j = nlohmann::json::parse(text.str(), where);
    } catch (const nlohmann::json::out_of_range& e) {
        std::string what = e.what();
        const size_t q = what.find('\'');
        const std::string number = q == std::string::npos ? what : what.substr(q);
        throw std::runtime_error(file.string() + ": action " + std::to_string(parsing) +
                                 (key.empty() ? std::string() : ": '" + key + "'") + ": the number " + number +
                                 " is out of range");
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(file.string() + ": malformed JSON: " + e.what());
    }
    if (!j.is_array()) throw std::runtime_error(file.string() + ": a script is a JSON list of actions");
    std::vector<ScriptAction> out;
    for (size_t i = 0; i < j.size(); ++i) {
        const auto& e = j[i];
        const std::string action = "action " + std::to_string(i + 1);
        // Always throws, so the code after a failed check can rely on the value being good.
        auto fail = [&](const std::string& why) { throw std::runtime_error(file.string() + ": " + action + ": " + why); };
        if (!e.is_object()) fail("an action is a JSON object");
        ScriptAction a;
        a.index = i + 1;
        auto seconds = [&](const char* field) {
            const auto& v = e.at(field);
            // The -1 only stands in for a value that is not a number; the check below then refuses
            // it.
            const double s = v.is_number() ? v.get<double>() : -1;
            if (!v.is_number() || !std::isfinite(s) || s < 0 || s > kMaxSeconds)
                fail(std::string("'") + field + "' must be a number of seconds from 0 to " + Limit(kMaxSeconds) +
                     ", not " + v.dump());
            return s;
        };
        if (!e.contains("at")) fail("'at' is missing: the seconds of the run at which the action happens");
        a.at = seconds("at");
        auto str = [&](const char* field) -> std::string {
            const auto& v = e.at(field);
            if (!v.is_string()) fail(std::string("'") + field + "' must be a string");
            return v.get<std::string>();
        };
        // The first key found in this order decides the kind, so an object with both 'press' and
        // 'axis' is a press. For 'wait' and 'quit' only the key's presence counts, not its value.
        if (e.contains("press")) {
            a.kind = ScriptAction::Kind::Press;
            a.name = str("press");
        } else if (e.contains("release")) {
            a.kind = ScriptAction::Kind::Release;
            a.name = str("release");
        } else if (e.contains("axis")) {
            a.kind = ScriptAction::Kind::Axis;
            a.name = str("axis");
            const auto v = e.find("value");
            if (v == e.end() || !v->is_number()) fail("an axis action needs a numeric 'value'");
            const double value = v->get<double>();
            if (!std::isfinite(value) || std::fabs(value) > kMaxAxis)
                fail("axis '" + a.name + "': 'value' must be from -" + Limit(kMaxAxis) + " to " + Limit(kMaxAxis) +
                     ", not " + v->dump());
            a.value = static_cast<float>(value);
            if (e.contains("for")) a.span = seconds("for");
        } else if (e.contains("click")) {
            a.kind = ScriptAction::Kind::Click;
            a.name = str("click");
            if (a.name.empty()) fail("'click' names no widget path");
        } else if (e.contains("wait")) {
            a.kind = ScriptAction::Kind::Wait;
        } else if (e.contains("quit")) {
            a.kind = ScriptAction::Kind::Quit;
        } else {
            fail("unknown action (press, release, axis, click, wait or quit)");
        }
        out.push_back(std::move(a));
    }
    // Stable, so actions with equal times run in file order. Each index was set before sorting and
    // still gives the position in the file.
    std::stable_sort(out.begin(), out.end(), [](const ScriptAction& a, const ScriptAction& b) { return a.at < b.at; });
    return out;
}

ScriptPlayer::ScriptPlayer(std::vector<ScriptAction> actions) : actions_(std::move(actions)) {
    // Runs parallel to the actions; the 0 left for other kinds is never read, since only clicks
    // look up their target.
    targetOf_.assign(actions_.size(), 0);
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (actions_[i].kind != ScriptAction::Kind::Click) continue;
        auto it = std::find_if(targets_.begin(), targets_.end(),
                               [&](const ClickTarget& t) { return t.path == actions_[i].name; });
        if (it == targets_.end()) it = targets_.insert(targets_.end(), ClickTarget{actions_[i].name});
        // Kept as an index because the list may move its elements as it grows.
        targetOf_[i] = static_cast<size_t>(it - targets_.begin());
    }
}

void ScriptPlayer::Watch(engine::World& world) {
    // A target already seen keeps its first time and is not searched for again.
    for (ClickTarget& t : targets_)
        if (t.firstSeen < 0 && Exists(world, t.path)) t.firstSeen = world.time().unscaledTime;
}

void ScriptPlayer::Drive(engine::World& world) {
    double now = world.time().unscaledTime;
    Watch(world);
    // Holds end before new actions start. If one hold ends at 3.0 and another action sets the same
    // axis at 3.0, the reverse order would wipe the new value to 0.
    for (auto it = axisEnds_.begin(); it != axisEnds_.end();) {
        // The small tolerance counts a time as reached when rounding leaves the clock a hair short
        // of it.
        if (now + 1e-9 >= it->first) {
            engine::Input::SetAxis(it->second, 0);
            it = axisEnds_.erase(it);
        } else {
            ++it;
        }
    }
    // A long frame can make several actions due; all of them run here in order, each once.
    while (next_ < actions_.size() && actions_[next_].at <= now + 1e-9) {
        const size_t i = next_++;
        const ScriptAction& a = actions_[i];
        switch (a.kind) {
            case ScriptAction::Kind::Press: engine::Input::SetButton(a.name, true); break;
            case ScriptAction::Kind::Release: engine::Input::SetButton(a.name, false); break;
            case ScriptAction::Kind::Axis:
                engine::Input::SetAxis(a.name, a.value);
                // The hold is counted from this frame, not from the scheduled time: an action at
                // 2.5 for 0.5 applied at 2.51 ends on the first frame from 3.01. With no span, no
                // reset is queued.
                if (a.span > 0) axisEnds_.emplace_back(now + a.span, a.name);
                break;
            case ScriptAction::Kind::Click:
                // The click runs the widget's listeners at once: objects that joined at the end
                // of the last frame start first, as they do before a touch's input phase.
                world.StartPending();
                if (!engine::UI::Click(world, a.name)) {
                    engine::Log::Warning("script: action " + std::to_string(a.index) + " at " + Seconds(a.at) +
                                         " s: could not click '" + a.name + "'");
                    // Only recorded here, because whether the path ever exists is not known until
                    // the run ends.
                    missed_.push_back({a.index, a.at, targetOf_[i]});
                }
                break;
            case ScriptAction::Kind::Wait: break;
            case ScriptAction::Kind::Quit: quit_ = true; break;
        }
    }
}

bool ScriptPlayer::Finish(engine::World& world) {
    // One last look catches objects that appeared after the final Drive.
    Watch(world);
    bool ok = true;
    for (const MissedClick& m : missed_) {
        const ClickTarget& t = targets_[m.target];
        const std::string action = "script: action " + std::to_string(m.action) + " (click at " + Seconds(m.at) + " s)";
        if (t.firstSeen < 0) {
            engine::Log::Error(action + ": no object '" + t.path + "' existed at any time of the run; is the path right?");
            ok = false;
        } else if (t.firstSeen > m.at) {
            // Coming too early does not fail the run. A path already seen by the scheduled time
            // adds no message here, as Drive has logged the miss.
            engine::Log::Warning(action + ": '" + t.path + "' appeared only at " + Seconds(t.firstSeen) +
                                 " s: the click came too early");
        }
    }
    return ok;
}

}  // namespace autoplay
