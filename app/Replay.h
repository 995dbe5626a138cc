#pragma once
// Recording and replaying a game: the frame times and every write made to the touch-control
// layer between frames (the player's devices, the bot and --script all act through it), in a
// line-based file (docs/replay.md). Played back with the same seed and content, a recording
// reaches the same state; a checksum of the objects every second of game time finds where a
// replay leaves the recorded game.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/Options.h"
#include "engine/core/MathTypes.h"
#include "engine/input/InputService.h"

namespace engine {
class World;
class GameObject;
class OverlayLayer;
}

namespace app {

// The exit code of a replay that left the recorded game (it still plays to its end).
constexpr int kReplayDivergedExit = 5;

struct ReplayHeader {
    std::string build;      // the game's git hash ("unknown" outside a checkout)
    std::string content;    // ContentHash of the content folder
    uint64_t seed = 1;
    int width = 1280, height = 720;
    std::string scene = "Splash";
    std::string sdkProfile;  // empty: the content's sdk/default.json
    bool overlays = false;   // the window's ad and dialog screens were up (closed by the player)
    bool freshStore = true;  // the data folder had no saved progress at the start
};

std::string BuildVersion();
// A hash of every file's relative path and bytes under `dir`, in path order: 16 hex digits.
std::string ContentHash(const std::filesystem::path& dir);

// One object of the state checksum: a hash of its path (with its rank among same-named
// siblings) and one of its state (active, world position, rotation).
struct ObjectSum {
    uint32_t key = 0, state = 0;
    engine::GameObject* object = nullptr;
};
void StateSums(engine::World& world, std::vector<ObjectSum>& out);

// Writes a recording as the game goes: header at Open, then per frame its events and frame
// time, flushed per frame. Keeps the whole recording in memory too (SaveCopy: F9, a crash).
class ReplayRecorder : public engine::InputTap {
public:
    // `file` may be empty: memory only. False with `error` when the file cannot be written.
    bool Open(engine::World& world, const std::filesystem::path& file, const ReplayHeader& header,
              std::string* error);
    ~ReplayRecorder() override;

    // Runs one frame of `world` and records it. Writes made during the frame are not kept.
    void Frame(engine::World& world, float dt);
    // Overlay (ad screen) pointer events in the window: kind "down", "move", "up" or "back".
    void NoteOverlay(const char* kind, engine::Vec2 pos);

    // Stops looking at the world (before it is torn down); the recording stays.
    void Detach();

    // Writes the recording so far to `file`; false when it cannot.
    bool SaveCopy(const std::filesystem::path& file) const;
    const std::string& text() const { return text_; }
    long frames() const { return frames_; }

    void OnSetButton(std::string_view name, bool held) override;
    void OnPressFor(std::string_view name, float seconds) override;
    void OnSetAxis(std::string_view name, float value) override;
    void OnAddAxisInput(std::string_view name, float delta) override;
    void OnSetTouchPad(std::string_view name, bool pressed) override;
    void OnAddTouchPadDelta(std::string_view name, engine::Vec2 pixels) override;
    void OnQueuePointer(const engine::PointerEvent& e) override;
    void OnClick(engine::Vec2 pos, bool startsPending) override;

private:
    void Event(const std::string& line);
    void NoteQueries();
    void Checksum(engine::World& world);

    engine::World* world_ = nullptr;
    uint64_t queries_ = 0;  // the physics queries made when last looked
    std::ofstream out_;
    std::string text_;
    std::string pending_;  // this frame's lines, written with its frame line
    bool inFrame_ = false;
    long frames_ = 0;
    engine::Vec2 size_{1280, 720};
    struct Sum {
        uint32_t state = 0;
        uint64_t generation = 0;  // the checksum that last saw the object
    };
    std::unordered_map<uint32_t, Sum> sums_;  // as last written
    uint64_t generation_ = 0;
    std::vector<ObjectSum> scratch_;
};

// The recorder of this process (null: none); the front ends run their frames through RunFrame.
ReplayRecorder* ActiveRecorder();
void SetActiveRecorder(ReplayRecorder* recorder);
void RunFrame(engine::World& world, float dt);
// Writes the active recording next to the logs as `name` and says where; empty when none.
std::string SaveRecordingNextToLogs(const std::filesystem::path& dataDir, const std::string& name);
// From now on a crash (SIGSEGV, SIGABRT, ...) writes the active recording to dataDir/crash.replay.
void WriteRecordingOnCrash(const std::filesystem::path& dataDir);
// Before the game opens its store: true when `dataDir` has no saved progress; otherwise the
// progress is copied next to `recording` (as RECORDING.store) for the replay to start from.
bool PrepareRecordedStore(const std::filesystem::path& dataDir, const std::filesystem::path& recording);

// A recording read back. Load throws std::runtime_error naming the line of a malformed file.
class ReplayPlayer {
public:
    static ReplayPlayer Load(const std::filesystem::path& file);
    const ReplayHeader& header() const { return header_; }
    long frameCount() const { return static_cast<long>(frames_.size()); }

    // Sets the options the recorded game ran with (seed, scene, SDK profile, window size) and
    // warns of a build or content that differs ("may diverge"). The store is prepared in
    // `options.dataDir` (the recorded one copied in when there was one).
    void Configure(Options& options) const;
    // Applies frame `next()`'s events; its frame time. Call only while !done().
    float ApplyNext(engine::World& world, engine::OverlayLayer* overlays);
    // After the frame: compares the checksum recorded there, if any.
    void AfterFrame(engine::World& world);
    bool done() const { return next_ >= frames_.size(); }
    long next() const { return static_cast<long>(next_); }
    bool diverged() const { return diverged_; }
    const std::string& divergence() const { return divergence_; }

private:
    struct Frame {
        float dt = 0;
        std::vector<std::string> events;
        std::string sum;  // the checksum line after it, if any
    };
    void CompareSum(engine::World& world, const std::string& line);

    std::filesystem::path file_;
    ReplayHeader header_;
    std::vector<Frame> frames_;
    size_t next_ = 0;
    engine::Vec2 size_{1280, 720};
    std::unordered_map<uint32_t, uint32_t> recorded_;
    std::vector<ObjectSum> scratch_;
    bool diverged_ = false;
    std::string divergence_;
};

// Plays `player` to its end headless (or `frames` frames); 0, kReplayDivergedExit or
// kContentErrorExit.
int RunReplayHeadless(engine::World& world, ReplayPlayer& player, const Options& options);

}  // namespace app
