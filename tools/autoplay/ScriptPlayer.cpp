/*
 * Turns a JSON list into actions sorted by time and applies them to the input layer and the
 * interface as the clock passes them. Load checks each entry up front, so Drive can use the fields
 * without further tests. Drive moves an index through the list and keeps the axes that must return
 * to zero in a separate list.
 */
#include "ScriptPlayer.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/UI.h"

namespace autoplay {

std::vector<ScriptAction> ScriptPlayer::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot open the script");
    nlohmann::json j;
    try {
        in >> j;
    } catch (const nlohmann::json::parse_error& e) {
        // Rethrown so that callers see one exception type and the message names the file.
        throw std::runtime_error(file.string() + ": malformed JSON: " + e.what());
    }
    if (!j.is_array()) throw std::runtime_error(file.string() + ": a script is a JSON list of actions");
    std::vector<ScriptAction> out;
    for (size_t i = 0; i < j.size(); ++i) {
        const auto& e = j[i];
        // This always throws, so the code after a failed check can rely on the value being valid.
        auto fail = [&](const std::string& why) {
            throw std::runtime_error(file.string() + ": action " + std::to_string(i) + ": " + why);
        };
        if (!e.is_object()) fail("an action is a JSON object");
        ScriptAction a;
        auto at = e.find("at");
        if (at == e.end() || !at->is_number() || at->get<double>() < 0) fail("'at' must be a number of seconds >= 0");
        a.at = at->get<double>();
        auto str = [&](const char* key) -> std::string {
            const auto& v = e.at(key);
            if (!v.is_string()) fail(std::string("'") + key + "' must be a string");
            return v.get<std::string>();
        };
        // Keys are tested in a fixed order, so an entry with both "press" and "click" becomes a
        // press.
        if (e.contains("press")) {
            a.kind = ScriptAction::Kind::Press;
            a.name = str("press");
        } else if (e.contains("release")) {
            a.kind = ScriptAction::Kind::Release;
            a.name = str("release");
        } else if (e.contains("axis")) {
            a.kind = ScriptAction::Kind::Axis;
            a.name = str("axis");
            if (!e.contains("value") || !e["value"].is_number()) fail("an axis action needs a numeric 'value'");
            a.value = e["value"].get<float>();
            if (e.contains("for")) {
                if (!e["for"].is_number() || e["for"].get<double>() < 0) fail("'for' must be seconds >= 0");
                a.span = e["for"].get<double>();
            }
        } else if (e.contains("click")) {
            a.kind = ScriptAction::Kind::Click;
            a.name = str("click");
        } else if (e.contains("wait")) {
            a.kind = ScriptAction::Kind::Wait;
        } else if (e.contains("quit")) {
            a.kind = ScriptAction::Kind::Quit;
        } else {
            fail("unknown action (press, release, axis, click, wait or quit)");
        }
        out.push_back(std::move(a));
    }
    // Entries may be written in any order; those with equal times keep their order in the file.
    std::stable_sort(out.begin(), out.end(), [](const ScriptAction& a, const ScriptAction& b) { return a.at < b.at; });
    return out;
}

void ScriptPlayer::Drive(engine::World& world) {
    double now = world.time().unscaledTime;
    // Ended holds are cleared before new actions run. If a hold ends at 3.0 and another action
    // sets the same axis at 3.0, the new value stays.
    for (auto it = axisEnds_.begin(); it != axisEnds_.end();) {
        if (now + 1e-9 >= it->first) {
            engine::Input::SetAxis(it->second, 0);
            it = axisEnds_.erase(it);
        } else {
            ++it;
        }
    }
    // A long frame can make several actions due, and they all run now in order. Quit only sets a
    // flag, so later actions due in the same frame still run.
    while (next_ < actions_.size() && actions_[next_].at <= now + 1e-9) {
        const ScriptAction& a = actions_[next_++];
        switch (a.kind) {
            case ScriptAction::Kind::Press: engine::Input::SetButton(a.name, true); break;
            case ScriptAction::Kind::Release: engine::Input::SetButton(a.name, false); break;
            case ScriptAction::Kind::Axis:
                engine::Input::SetAxis(a.name, a.value);
                // The hold counts from the frame that applied it: due at 2.5 but applied at 2.51,
                // a span of 0.5 ends at 3.01. Without a span the value stays until another action
                // changes it.
                if (a.span > 0) axisEnds_.emplace_back(now + a.span, a.name);
                break;
            case ScriptAction::Kind::Click:
                if (!engine::UI::Click(world, a.name)) engine::Log::Error("script: could not click '" + a.name + "'");
                break;
            case ScriptAction::Kind::Wait: break;
            case ScriptAction::Kind::Quit: quit_ = true; break;
        }
    }
}

}  // namespace autoplay
