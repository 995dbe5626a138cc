/*
 * Records a game as text and plays it back, checking that both runs reach the same state. While a
 * recorder is active, RunFrame goes through it: it writes the input gathered since the last frame,
 * the frame's time and, once a game second, a checksum of the objects. ReplayPlayer parses that
 * text, feeds each frame's events to the same services and compares the checksums. The order of
 * lines carries meaning: events, then a size change, then "f", then "s". In playback each frame
 * needs ApplyNext, RunFrame and AfterFrame, in that order.
 */
#include "app/Replay.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <stdexcept>

#include "app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Overlays.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UIService.h"

namespace app {
namespace fs = std::filesystem;

namespace {

// Load compares the whole first line with this, so a file that begins with "sniper-replay 2" is
// refused.
constexpr const char* kMagic = "sniper-replay 1";
constexpr const char* kStoreFile = "progress.db";

// Xors in a byte, then multiplies, so the order of the bytes matters. Passing an earlier result as
// h continues it: "ab" hashes like "b" started from the hash of "a". With n at 0 it returns h
// unchanged, which is how Fnv64("", 0) gives the starting value.
uint64_t Fnv64(const void* data, size_t n, uint64_t h = 1469598103934665603ull) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

uint32_t Fnv32(const void* data, size_t n, uint32_t h = 2166136261u) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 16777619u;
    return h;
}

// Pads with zeros to at least `digits`: Hex(255, 8) is "000000ff". CompareSum cuts keys and states
// apart by position, so it depends on the width of 8.
std::string Hex(uint64_t v, int digits) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%0*llx", digits, static_cast<unsigned long long>(v));
    return buf;
}

// Floats as the shortest text that reads back to the same bits.
std::string F(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}

// The same for a double, which needs 17 significant digits where a float needs 9.
std::string D(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

engine::UIService* Ui(engine::World& world) { return world.GetService<engine::UIService>(); }

// A World without a UIService counts as 1280 by 720, so positions still have a size to be divided
// by.
engine::Vec2 ScreenSize(engine::World& world) {
    engine::UIService* ui = Ui(world);
    return ui ? ui->screenSize() : engine::Vec2{1280, 720};
}

// Not owned. The recorder's destructor clears it, so that RunFrame and the crash handler do not
// reach a dead object.
ReplayRecorder* g_active = nullptr;

// A crash writes the recording so far: open and write only, as a signal handler may.
char g_crashPath[4096] = {};
// The path was put in g_crashPath beforehand by WriteRecordingOnCrash, because building one here
// could allocate memory.
void OnCrash(int sig) {
    if (g_active && g_crashPath[0]) {
        const std::string& text = g_active->text();
        const int fd = ::open(g_crashPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            size_t done = 0;
            // write may take just part of the text, so the loop goes on from `done`; an error or a
            // zero ends it and leaves what has been written.
            while (done < text.size()) {
                const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
                if (n <= 0) break;
                done += static_cast<size_t>(n);
            }
            ::close(fd);
            static const char msg[] = "\n[error] crashed: the recording so far is in ";
            (void)!::write(2, msg, sizeof msg - 1);
            (void)!::write(2, g_crashPath, std::strlen(g_crashPath));
            (void)!::write(2, "\n", 1);
        }
    }
    // The default action is restored before the signal is raised again, so the process still ends
    // by that signal and its parent sees the real cause. With the handler left in place it would
    // be entered again.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

}  // namespace

// The hash comes from the build as a macro. Two builds without it both say "unknown" and therefore
// compare as equal in Configure.
std::string BuildVersion() {
#ifdef SNIPER_GIT_HASH
    return SNIPER_GIT_HASH;
#else
    return "unknown";
#endif
}

// Hashes the names and bytes of the regular files under dir. The names are relative, so the same
// content in another folder gives the same hash. A folder that cannot be opened gives the hash of
// no files, not an error.
std::string ContentHash(const fs::path& dir) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(fs::relative(it->path(), dir, ec));
    // Directory iteration has no fixed order, so without the sort the same content could hash
    // differently on two machines.
    std::sort(files.begin(), files.end());
    uint64_t h = Fnv64("", 0);
    std::vector<char> buffer(1 << 16);
    for (const fs::path& rel : files) {
        const std::string name = rel.generic_string();
        // The + 1 takes in the name's closing zero, which parts it from the bytes: without it a
        // file "ab" holding "c" would hash like a file "a" holding "bc".
        h = Fnv64(name.data(), name.size() + 1, h);
        std::ifstream in(dir / rel, std::ios::binary);
        // The last read usually falls short and fails, yet leaves its bytes in the buffer, hence
        // the gcount test: a file of 70000 bytes comes as 65536 and then 4464.
        while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0)
            h = Fnv64(buffer.data(), static_cast<size_t>(in.gcount()), h);
    }
    return Hex(h, 16);
}

// Walks the scenes' trees depth first, a parent before its children, with a stack of its own
// instead of recursion. The order of `out` is part of the result, since Checksum and CompareSum
// chain the sums in that order.
void StateSums(engine::World& world, std::vector<ObjectSum>& out) {
    // Keys chain the parent's key, the name and the rank among same-named siblings: no strings
    // are built (this runs every second of a recorded game).
    out.clear();
    // A transform still to be visited, with its finished key, from which the keys of its children
    // are chained.
    struct Item {
        engine::Transform* t;
        uint32_t key;
    };
    std::vector<Item> stack;
    std::vector<uint32_t> names;
    auto push = [&](auto count, auto child, uint32_t parentKey) {
        const size_t n = count;
        names.resize(n);
        const size_t first = stack.size();
        for (size_t i = 0; i < n; ++i) {
            engine::Transform* c = child(i);
            const std::string& name = c->gameObject()->name();
            names[i] = Fnv32(name.data(), name.size());
            // The rank counts the earlier siblings of the same name: Crate, Lamp, Crate get 0, 0,
            // 1, so the two crates have different keys. Comparing the hashes first keeps most
            // string comparisons from running.
            uint32_t rank = 0;
            for (size_t j = 0; j < i; ++j) rank += names[j] == names[i] && child(j)->gameObject()->name() == name;
            uint32_t key = Fnv32(&names[i], sizeof names[i], parentKey);
            stack.push_back({c, Fnv32(&rank, sizeof rank, key)});
        }
        // The stack hands out the last item first, so the new part is reversed to visit the
        // siblings in child order.
        std::reverse(stack.begin() + static_cast<std::ptrdiff_t>(first), stack.end());
    };
    for (const engine::SceneInfo& s : world.scenes()) {
        const uint32_t sceneKey = Fnv32(s.name.data(), s.name.size());
        push(s.roots.size(), [&](size_t i) { return s.roots[i]->transform(); }, sceneKey);
        while (!stack.empty()) {
            const Item item = stack.back();
            stack.pop_back();
            engine::GameObject* o = item.t->gameObject();
            // This leaves out the whole subtree, since children are pushed further down. The
            // object was still counted in its siblings' ranks above.
            if (o->destroying()) continue;
            ObjectSum sum;
            sum.key = item.key;
            // Where an inactive object stands shows once it is switched on; the most of a level
            // scene is inactive (the other environments), and this keeps the checksum cheap.
            const unsigned char active = o->activeInHierarchy() ? 1 : 0;
            sum.state = Fnv32(&active, 1);
            if (active) {
                const engine::Vec3 p = item.t->position();
                const engine::Quat q = item.t->rotation();
                // Position and rotation go in as raw bytes after the active flag, so a difference
                // in the last bit of one float changes the state.
                sum.state = Fnv32(&q, sizeof q, Fnv32(&p, sizeof p, sum.state));
            }
            sum.object = o;
            out.push_back(sum);
            engine::Transform* t = item.t;
            push(t->childCount(), [t](size_t i) { return t->GetChild(i); }, item.key);
        }
    }
}

// ---- recording ----

bool ReplayRecorder::Open(engine::World& world, const fs::path& file, const ReplayHeader& h, std::string* error) {
    // With an empty path no file is opened and the recording is kept in text_ alone, where
    // SaveCopy and the crash handler can still get it.
    if (!file.empty()) {
        out_.open(file, std::ios::binary | std::ios::trunc);
        if (!out_) {
            if (error) *error = "--record " + file.string() + ": cannot write the file";
            return false;
        }
    }
    world_ = &world;
    // Counting starts from here, so queries made while the game was set up add no "q" line.
    if (auto* pw = engine::PhysicsWorld::Of(world)) queries_ = pw->queryCount();
    size_ = ScreenSize(world);
    std::ostringstream s;
    s << kMagic << "\n"
      << "build " << h.build << "\n"
      << "content " << h.content << "\n"
      << "seed " << h.seed << "\n"
      << "window " << static_cast<int>(size_.x) << " " << static_cast<int>(size_.y) << "\n"
      << "scene " << h.scene << "\n"
      << "sdk-profile " << h.sdkProfile << "\n"
      << "overlays " << (h.overlays ? "window" : "headless") << "\n"
      << "store " << (h.freshStore ? "fresh" : "copied") << "\n"
      << "start\n";
    text_ = s.str();
    // Flushed at once, so that the file has a full header even if the process is killed early.
    if (out_) out_ << text_ << std::flush;
    if (auto* in = world.GetService<engine::InputService>()) in->SetTap(this);
    return true;
}

// This clears the global alone. The tap on the InputService is taken off by Detach, which has to
// run first when the World outlives the recorder.
ReplayRecorder::~ReplayRecorder() {
    if (g_active == this) g_active = nullptr;
}

// The tap is removed if it is still this recorder, so one that was set later stays in place. A
// second call finds world_ null and does nothing.
void ReplayRecorder::Detach() {
    if (!world_) return;
    if (auto* in = world_->GetService<engine::InputService>(); in && in->tap() == this) in->SetTap(nullptr);
    world_ = nullptr;
}

// A physics query between frames (the bot's line-of-sight checks) takes moved transforms into the
// simulation then rather than at the next frame's first query: the replay does the same there.
void ReplayRecorder::NoteQueries() {
    engine::PhysicsWorld* pw = world_ ? engine::PhysicsWorld::Of(*world_) : nullptr;
    if (!pw || pw->queryCount() == queries_) return;
    // One "q" stands for however many queries ran: a count that goes from 10 to 14 adds a single
    // line.
    queries_ = pw->queryCount();
    pending_ += "q\n";
}

// Holds the line back in pending_ until the next Frame call, which writes it ahead of that frame's
// "f" line.
void ReplayRecorder::Event(const std::string& line) {
    if (inFrame_) return;  // follows from what was written before the frame
    // Queries made before this input have to come first in the file, because the player applies
    // the lines in order.
    NoteQueries();
    pending_ += line;
    pending_ += '\n';
}

// The name comes last on the line, as the player reads it up to the end of the line; this lets it
// contain spaces.
void ReplayRecorder::OnSetButton(std::string_view name, bool held) {
    Event(std::string("b ") + (held ? "1 " : "0 ") + std::string(name));
}
void ReplayRecorder::OnPressFor(std::string_view name, float seconds) { Event("p " + F(seconds) + " " + std::string(name)); }
void ReplayRecorder::OnSetAxis(std::string_view name, float value) { Event("a " + F(value) + " " + std::string(name)); }
void ReplayRecorder::OnAddAxisInput(std::string_view name, float delta) {
    Event("d " + F(delta) + " " + std::string(name));
}
void ReplayRecorder::OnSetTouchPad(std::string_view name, bool pressed) {
    Event(std::string("t ") + (pressed ? "1 " : "0 ") + std::string(name));
}
void ReplayRecorder::OnAddTouchPadDelta(std::string_view name, engine::Vec2 px) {
    Event("td " + F(px.x) + " " + F(px.y) + " " + std::string(name));
}
void ReplayRecorder::OnQueuePointer(const engine::PointerEvent& e) {
    // Indexed by the value of the event type, so the order here has to match PointerEventType.
    static const char* kinds[] = {"down", "move", "up"};
    // Positions are stored as fractions of the screen: x = 640 on a width of 1280 is written as
    // 0.5. The player multiplies by its own size_ to get pixels back.
    Event(std::string("ptr ") + kinds[static_cast<int>(e.type)] + " " + std::to_string(e.pointerId) + " " +
          D(e.position.x / size_.x) + " " + D(e.position.y / size_.y));
}
void ReplayRecorder::OnClick(engine::Vec2 pos, bool startsPending) {
    // A final 0 makes the player call StartPending before the click; a final 1 makes it leave that
    // out.
    Event("click " + D(pos.x / size_.x) + " " + D(pos.y / size_.y) + (startsPending ? " 1" : " 0"));
}
void ReplayRecorder::NoteOverlay(const char* kind, engine::Vec2 pos) {
    Event(std::string("ov ") + kind + " " + D(pos.x / size_.x) + " " + D(pos.y / size_.y));
}

void ReplayRecorder::Frame(engine::World& world, float dt) {
    // The screen the events' positions are relative to (the window sets it as it is resized).
    NoteQueries();
    const engine::Vec2 size = ScreenSize(world);
    std::string lines;
    if (size.x != size_.x || size.y != size_.y) {
        // After this frame's events: their positions were taken relative to the old size.
        lines += "size " + std::to_string(static_cast<int>(size.x)) + " " + std::to_string(static_cast<int>(size.y)) + "\n";
        size_ = size;
    }
    // Puts the events ahead of a size line, so the player still places them with the old size_.
    lines.insert(0, pending_);
    pending_.clear();
    // Input set from inside the frame comes about again when the frame is replayed, so Event drops
    // it; if it were recorded, playback would apply it twice.
    inFrame_ = true;
    const double before = world.time().unscaledTime;
    world.Frame(dt);
    inFrame_ = false;
    // Queries made inside the frame are repeated by the replayed frame itself, so the count is
    // brought up to date and they add no "q".
    if (auto* pw = engine::PhysicsWorld::Of(world)) queries_ = pw->queryCount();
    ++frames_;
    lines += "f " + F(dt) + "\n";
    text_ += lines;
    if (out_) out_ << lines;
    // A checksum is due when the whole part of the clock grows: from 1.99 to 2.01 it goes from 1
    // to 2, from 2.01 to 2.03 it does not. A long frame from 1.9 to 4.1 gives a single checksum.
    if (static_cast<long long>(world.time().unscaledTime) > static_cast<long long>(before)) Checksum(world);
    if (out_) out_.flush();
}

// Writes "s", the frame number, a total over the objects, and then just what changed since the
// last checksum: "key:state" for a new or changed object, "-key" for one that is gone. The first
// checksum therefore lists every object found, and a reader has to apply them all in order.
void ReplayRecorder::Checksum(engine::World& world) {
    StateSums(world, scratch_);
    // Each object met in this pass is stamped with the new number; an entry of sums_ that still
    // has an older one below was not met, so its object is gone.
    ++generation_;
    uint64_t total = Fnv64("", 0);
    std::string line = "s " + std::to_string(world.time().frameCount);
    std::string changes;
    for (const ObjectSum& o : scratch_) {
        total = Fnv64(&o.key, sizeof o.key, total);
        total = Fnv64(&o.state, sizeof o.state, total);
        auto [it, added] = sums_.try_emplace(o.key, Sum{o.state, generation_});
        if (added || it->second.state != o.state) changes += " " + Hex(o.key, 8) + ":" + Hex(o.state, 8);
        it->second = {o.state, generation_};
    }
    for (auto it = sums_.begin(); it != sums_.end();) {
        if (it->second.generation == generation_) {
            ++it;
            continue;
        }
        changes += " -" + Hex(it->first, 8);
        it = sums_.erase(it);
    }
    line += " " + Hex(total, 16) + changes + "\n";
    text_ += line;
    if (out_) out_ << line;
}

// Writes text_ rather than copying the file, so it also works when no file was opened. A file that
// cannot be opened leaves the stream failed, and the result is false.
bool ReplayRecorder::SaveCopy(const fs::path& file) const {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text_;
    return static_cast<bool>(out.flush());
}

ReplayRecorder* ActiveRecorder() { return g_active; }

void SetActiveRecorder(ReplayRecorder* recorder) { g_active = recorder; }

// Frame loops call this instead of World::Frame, which would leave a gap in the recording.
void RunFrame(engine::World& world, float dt) {
    if (g_active) g_active->Frame(world, dt);
    else world.Frame(dt);
}

// Returns the path written, or an empty string when no recorder is active or the write failed;
// RunHeadless then leaves the path out of its message.
std::string SaveRecordingNextToLogs(const fs::path& dataDir, const std::string& name) {
    if (!g_active) return {};
    const fs::path file = dataDir / name;
    if (!g_active->SaveCopy(file)) {
        engine::Log::Error("cannot write the recording to " + file.string());
        return {};
    }
    return file.string();
}

void WriteRecordingOnCrash(const fs::path& dataDir) {
    const std::string path = (dataDir / "crash.replay").string();
    // The path and its closing zero have to fit the buffer, so 4095 characters is the longest
    // taken. With a longer one no handler is installed and crashes end as usual.
    if (path.size() >= sizeof g_crashPath) return;
    std::memcpy(g_crashPath, path.c_str(), path.size() + 1);
    for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) std::signal(sig, OnCrash);
}

// Tells whether the game starts fresh: true when dataDir holds no progress.db. It has to run
// before the game opens its store, so that the copy holds the progress as it was at the start.
bool PrepareRecordedStore(const fs::path& dataDir, const fs::path& recording) {
    std::error_code ec;
    if (!fs::is_regular_file(dataDir / kStoreFile, ec)) return true;
    if (!recording.empty()) {
        fs::path copy = recording;
        // Appends to the full name: "game.replay" gives "game.replay.store". Configure builds the
        // same name to find the copy.
        copy += ".store";
        fs::copy_file(dataDir / kStoreFile, copy, fs::copy_options::overwrite_existing, ec);
        if (ec) engine::Log::Warning("--record: cannot keep the saved progress next to the recording: " + ec.message());
    }
    return false;
}

// ---- playback ----

ReplayPlayer ReplayPlayer::Load(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("--replay " + file.string() + ": cannot read the file");
    ReplayPlayer p;
    p.file_ = file;
    std::string line;
    int n = 0;
    auto fail = [&](const std::string& why) {
        throw std::runtime_error("--replay " + file.string() + ":" + std::to_string(n) + ": " + why);
    };
    if (!std::getline(in, line) || (++n, line != kMagic)) fail("not a replay (it does not start with \"" + std::string(kMagic) + "\")");
    bool started = false;
    while (!started && std::getline(in, line)) {
        ++n;
        const size_t sp = line.find(' ');
        const std::string key = line.substr(0, sp);
        // Splits at the first space, so "scene Level 1" gives the value "Level 1". A line with no
        // space, such as "start", is all key.
        const std::string value = sp == std::string::npos ? std::string() : line.substr(sp + 1);
        ReplayHeader& h = p.header_;
        if (key == "start") started = true;
        else if (key == "build") h.build = value;
        else if (key == "content") h.content = value;
        else if (key == "seed") h.seed = std::strtoull(value.c_str(), nullptr, 10);
        else if (key == "window") {
            if (std::sscanf(value.c_str(), "%d %d", &h.width, &h.height) != 2 || h.width <= 0 || h.height <= 0)
                fail("expected \"window WIDTH HEIGHT\"");
        } else if (key == "scene") h.scene = value;
        else if (key == "sdk-profile") h.sdkProfile = value;
        else if (key == "overlays") h.overlays = value == "window";
        else if (key == "store") h.freshStore = value != "copied";
        // Keys a later build adds are skipped.
    }
    if (!started) fail("the header has no \"start\" line");
    p.size_ = {static_cast<float>(p.header_.width), static_cast<float>(p.header_.height)};
    Frame frame;
    while (std::getline(in, line)) {
        ++n;
        if (in.eof()) break;  // a last line with no newline was cut short by a kill
        if (line.empty()) continue;
        if (line.rfind("f ", 0) == 0) {
            char* end = nullptr;
            frame.dt = std::strtof(line.c_str() + 2, &end);
            // Written as !(dt >= 0) because that also refuses a NaN, which dt < 0 would let pass.
            // A dt of zero is accepted.
            if (end == line.c_str() + 2 || !(frame.dt >= 0)) fail("expected \"f SECONDS\"");
            p.frames_.push_back(std::move(frame));
            frame = Frame{};
        } else if (line.rfind("s ", 0) == 0) {
            if (p.frames_.empty()) fail("a checksum before the first frame");
            // A checksum is written after the "f" line of its frame, so it belongs to the frame
            // already stored, not to the one being gathered.
            p.frames_.back().sum = line;
        } else {
            frame.events.push_back(line);
        }
    }
    // Events after the last frame line belong to a frame that was never run (the game was killed).
    return p;
}

// Sets the options that the recorded game ran with, and may place its progress.db in dataDir, so
// it has to run before the World is created. A build, content or store that does not match gives a
// warning and playback goes on.
void ReplayPlayer::Configure(Options& o) const {
    const ReplayHeader& h = header_;
    o.seed = h.seed;
    o.scene = h.scene;
    o.windowWidth = h.width;
    o.windowHeight = h.height;
    if (!h.sdkProfile.empty()) o.sdkProfile = h.sdkProfile;
    if (const std::string build = BuildVersion(); h.build != build)
        engine::Log::Warning("replay: recorded by build " + h.build + ", this is " + build + ": it may diverge");
    if (const std::string content = ContentHash(o.contentDir); h.content != content)
        engine::Log::Warning("replay: recorded on content " + h.content + ", this content is " + content +
                             ": it may diverge");
    std::error_code ec;
    const bool haveStore = fs::is_regular_file(o.dataDir / kStoreFile, ec);
    if (h.freshStore && haveStore) {
        engine::Log::Warning("replay: the recorded game started without saved progress but " + o.dataDir.string() +
                             " has some: it may diverge (give an empty --data-dir)");
    } else if (!h.freshStore) {
        fs::path copy = file_;
        copy += ".store";
        // Progress that is already there is not overwritten. Otherwise both calls below run, and
        // the ec tested is that of copy_file, which also fails when the folder could not be made.
        if (haveStore) {
            engine::Log::Warning("replay: " + o.dataDir.string() + " already has saved progress; the recorded game's (" +
                                 copy.string() + ") is not copied in: it may diverge");
        } else if (fs::create_directories(o.dataDir, ec), fs::copy_file(copy, o.dataDir / kStoreFile, ec); ec) {
            engine::Log::Warning("replay: the recorded game's saved progress (" + copy.string() +
                                 ") cannot be used (" + ec.message() + "): it may diverge");
        }
    }
}

// Applies the events recorded before the next frame, in order, and returns the dt to run that
// frame with. next_ is not checked here, so the caller has to test done() first.
float ReplayPlayer::ApplyNext(engine::World& world, engine::OverlayLayer* overlays) {
    const Frame& frame = frames_[next_++];
    engine::InputService* in = world.GetService<engine::InputService>();
    engine::UIService* ui = Ui(world);
    for (const std::string& e : frame.events) {
        std::istringstream s(e);
        std::string kind;
        s >> kind;
        auto rest = [&] {
            std::string name;
            std::getline(s >> std::ws, name);
            return name;
        };
        auto at = [&](double nx, double ny) {
            return engine::Vec2{static_cast<float>(nx * size_.x), static_cast<float>(ny * size_.y)};
        };
        if (kind == "size") {
            int w = 0, h = 0;
            s >> w >> h;
            // Later events are placed with the new size_, so this has to happen at its recorded
            // position among them.
            size_ = {static_cast<float>(w), static_cast<float>(h)};
            if (ui) ui->SetScreenSize(w, h);
            continue;
        }
        if (kind == "click") {
            double nx = 0, ny = 0;
            int pending = 0;
            s >> nx >> ny >> pending;
            // Objects that had started when the click landed start now too (a script runs them).
            if (!pending) world.StartPending();
            if (ui) ui->ClickAt(world, at(nx, ny));
            continue;
        }
        if (kind == "q") {
            if (auto* pw = engine::PhysicsWorld::Of(world)) {
                pw->Bind(world);
                pw->PrepareQuery();
            }
            continue;
        }
        if (kind == "ov") {
            std::string what;
            double nx = 0, ny = 0;
            s >> what >> nx >> ny;
            // A headless replay passes no overlay layer, and the overlay events are dropped.
            if (!overlays) continue;
            if (what == "down") overlays->PointerDown(at(nx, ny), size_);
            else if (what == "move") overlays->PointerMove(at(nx, ny), size_);
            else if (what == "up") overlays->PointerUp(at(nx, ny), size_);
            else if (what == "back") overlays->Back();
            continue;
        }
        if (!in) continue;
        if (kind == "b" || kind == "t") {
            int v = 0;
            s >> v;
            (kind == "b") ? in->SetButton(rest(), v != 0) : in->SetTouchPad(rest(), v != 0);
        } else if (kind == "p" || kind == "a" || kind == "d") {
            std::string v;
            s >> v;
            // Read as text and converted by strtof, which gives back the float that F wrote.
            const float value = std::strtof(v.c_str(), nullptr);
            const std::string name = rest();
            if (kind == "p") in->PressFor(name, value);
            else if (kind == "a") in->SetAxis(name, value);
            else in->AddAxisInput(name, value);
        } else if (kind == "td") {
            std::string x, y;
            s >> x >> y;
            in->AddTouchPadDelta(rest(), {std::strtof(x.c_str(), nullptr), std::strtof(y.c_str(), nullptr)});
        } else if (kind == "ptr") {
            std::string what;
            int id = 0;
            double nx = 0, ny = 0;
            s >> what >> id >> nx >> ny;
            const auto type = what == "down" ? engine::PointerEventType::Down
                              : what == "move" ? engine::PointerEventType::Move
                                               : engine::PointerEventType::Up;
            in->QueuePointer({type, id, at(nx, ny)});
        }
    }
    return frame.dt;
}

void ReplayPlayer::AfterFrame(engine::World& world) {
    // ApplyNext has already moved next_ on, so the frame just run is at next_ - 1; at least one
    // ApplyNext has to come before this.
    const std::string& line = frames_[next_ - 1].sum;
    if (!line.empty()) CompareSum(world, line);
}

void ReplayPlayer::CompareSum(engine::World& world, const std::string& line) {
    std::istringstream s(line);
    std::string tag, total;
    long frame = 0;
    s >> tag >> frame >> total;
    // Brings recorded_ up to this checksum before anything is compared, since a line holds changes
    // alone. In "0000002a:000000ff" the key takes characters 0 to 7, the colon is 8 and the state
    // starts at 9; "-0000002a" removes that key.
    for (std::string item; s >> item;) {
        if (item[0] == '-') recorded_.erase(static_cast<uint32_t>(std::strtoul(item.c_str() + 1, nullptr, 16)));
        else
            recorded_[static_cast<uint32_t>(std::strtoul(item.substr(0, 8).c_str(), nullptr, 16))] =
                static_cast<uint32_t>(std::strtoul(item.substr(9).c_str(), nullptr, 16));
    }
    if (diverged_) return;  // the first difference is the one worth reading
    std::vector<ObjectSum>& sums = scratch_;
    StateSums(world, sums);
    uint64_t now = Fnv64("", 0);
    for (const ObjectSum& o : sums) {
        now = Fnv64(&o.key, sizeof o.key, now);
        now = Fnv64(&o.state, sizeof o.state, now);
    }
    // Equal totals settle it without looking at single objects. The hashing above has to match
    // Checksum step for step, or every comparison would fail.
    if (Hex(now, 16) == total) return;
    std::string first;
    std::unordered_map<uint32_t, bool> seen;
    // Goes in the order of StateSums, so a parent is named before its children, which often differ
    // just because it moved.
    for (const ObjectSum& o : sums) {
        seen[o.key] = true;
        auto it = recorded_.find(o.key);
        if (it == recorded_.end()) first = "'" + o.object->Path() + "' is not in the recorded game";
        else if (it->second != o.state) {
            const engine::Vec3 p = o.object->transform()->position();
            char buf[96];
            std::snprintf(buf, sizeof buf, " (now at %.3f, %.3f, %.3f)", p.x, p.y, p.z);
            first = "'" + o.object->Path() + "' differs" + buf;
        }
        if (!first.empty()) break;
    }
    // Each object of this run matched its record, so the search turns round and looks for a
    // recorded key that was not seen.
    if (first.empty())
        for (const auto& [key, state] : recorded_)
            if (!seen.count(key)) {
                first = "an object of the recorded game (key " + Hex(key, 8) + ") is missing";
                break;
            }
    if (first.empty()) return;
    diverged_ = true;
    char when[64];
    std::snprintf(when, sizeof when, "%.3f", world.time().unscaledTime);
    divergence_ = "replay: diverges from the recording at frame " + std::to_string(frame) + " (" + when +
                  " s): the first object that differs: " + first;
    engine::Log::Error(divergence_);
}

// Plays the recording with the frame times it holds, not with options.dt, until it is done or the
// frame budget is spent. Without a budget the value is -1 and done() alone ends the loop, unless a
// scene fails to load.
int RunReplayHeadless(engine::World& world, ReplayPlayer& player, const Options& o) {
    long frames = 0;
    const long budget = o.frames ? *o.frames : -1;
    while (!player.done() && (budget < 0 || frames < budget)) {
        const float dt = player.ApplyNext(world, nullptr);
        RunFrame(world, dt);
        player.AfterFrame(world);
        ++frames;
        if (const std::string& error = world.sceneManager().fatalError(); !error.empty()) {
            engine::Log::Error("stopping: the game cannot go on without that scene (" + error + ")");
            return kContentErrorExit;
        }
    }
    std::printf("replay: played %ld frames (%.2f s of game)%s\n", frames, world.time().unscaledTime,
                player.diverged() ? "; it diverged from the recording" : "");
    std::fflush(stdout);
    // A divergence does not stop playback; it shows in the exit code once the frames are played.
    return player.diverged() ? kReplayDivergedExit : 0;
}

}  // namespace app
