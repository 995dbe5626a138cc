// Frame cost of the renderer at 1280 x 720 on this machine's GL (software llvmpipe here): a heavy
// outdoor scene of 2,000 boxes (buildings, crates, walls), 300 capsules (soldiers), 200 spheres,
// 100 cylinders (barrels), a ground plane, fog, three suns and a HUD canvas. Each iteration is one
// World::Frame plus glFinish, so the GPU's work is inside the measured time. Counters: fps, the
// milliseconds spent rendering (submission + finish) and their share of the frame.
//   --dump FILE   also write one frame of each view as FILE_<view>.png (for a look at it)
//   --mission N   the mission BM_HeaviestMission draws (1-45; default 30, the heaviest to draw
//                 here wide, 24 the heaviest scoped)
//   --screenshot-memory   also render 120 and 1,200 frames of a mission offscreen and report
//                 the resident memory after each (it should be the same)
//   --quality TIER  the tier BM_HeaviestMission draws at (low, medium, high; default high)
//   --msaa N, --shadow-texels N, --scale S   override that tier's samples, shadow map and scale
//   --sweep [TIERS] instead of the benchmarks: every mission wide and scoped at each tier (a
//                 comma list, default low,medium,high,auto), the worst view of each tier and
//                 every view's milliseconds; Auto is given the frames' own times to settle first
// With SNIPER_BENCH_WITH_APP (the app library linked) it also plays mission 1 of the real content
// with the autoplay bot: the share of those frames spent rendering, game logic included.
// With no GL context the benchmark says it is skipped and exits 0.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#include <sys/resource.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Quality.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderService.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ScopeOverlay.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIService.h"
#include "engine/ui/UiModule.h"

#ifdef SNIPER_BENCH_WITH_APP
#include "AutoplayBot.h"
#include "app/EngineSetup.h"
#include "app/Registration.h"
#include "mission/SavedProgress.h"
#include "engine/input/Input.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UI.h"
#include "mission/GameSceneData_Script.h"
#include <fstream>
#endif

using namespace engine;

namespace {

constexpr int kWidth = 1280, kHeight = 720;
std::string g_dump;
int g_mission = 30;
QualityTier g_quality = QualityTier::High;
int g_msaa = -1, g_shadow = -1;  // overrides of the tier's settings (--msaa, --shadow-texels); -1: the tier's
float g_scale = -1;              // --scale

// Deterministic pseudo-random numbers, independent of the engine's generator.
struct Lcg {
    uint32_t s = 12345;
    float Next() {
        // The multiplication wraps modulo 2^32, which is well defined for an unsigned type.
        s = s * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves a 24-bit number, which a float holds exactly. The largest
        // result is (2^24 - 1) / 2^24, so 1 is not reached.
        return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }
};

MeshRenderer* Add(World& w, PrimitiveMesh mesh, Vec3 pos, Vec3 scale, Color c, float yaw = 0) {
    GameObject* o = w.CreateObject("Prop");
    o->transform()->setPosition(pos);
    o->transform()->setEulerAngles({0, yaw, 0});
    o->transform()->setLocalScale(scale);
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->color = c;
    return r;
}

GameObject* Widget(World& w, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    GameObject* o = w.CreateObject("Widget", parent->transform());
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return o;
}

void BuildHud(World& w) {
    GameObject* canvas = w.CreateObject("HUD");
    canvas->AddComponent<Canvas>();
    for (int i = 0; i < 12; ++i) {
        auto* img = Widget(w, canvas, {0, 1}, {80.0f + i * 90.0f, -50}, {70, 70})->AddComponent<Image>();
        img->color = {0.1f, 0.1f, 0.1f, 0.6f};
        if (i % 3 == 0) {
            img->type = ImageType::Filled;
            img->fillAmount = 0.1f * static_cast<float>(i);
        }
    }
    auto* bar = Widget(w, canvas, {0.5f, 0}, {0, 40}, {600, 24})->AddComponent<Image>();
    bar->color = {0.9f, 0.2f, 0.2f, 0.9f};
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    bar->fillAmount = 0.7f;
    const char* labels[] = {"x12", "MISSISON 17", "KILL ALL", "HEADSHOT", "$ 2400", "7 / 7"};
    for (int i = 0; i < 6; ++i) {
        auto* t = Widget(w, canvas, {1, 1}, {-180, -60.0f - i * 60.0f}, {300, 50})->AddComponent<Text>();
        t->text = labels[i];
        t->fontSize = 36;
        t->color = {1, 1, 1, 1};
        t->alignment = TextAnchor::MiddleRight;
    }
    auto* aim = Widget(w, canvas, {1, 0}, {-140, 140}, {160, 160})->AddComponent<Image>();
    aim->color = {1, 1, 1, 0.5f};
}

struct HeavyScene {
    std::unique_ptr<World> world;
    RenderService* render = nullptr;
    Camera* camera = nullptr;
    std::string error;

    HeavyScene(bool scoped, bool hud) {
        RegisterRenderTypes();
        World::Config config;
        world = std::make_unique<World>(config);
        World& w = *world;
        RegisterUiTypes();
        w.AddService(std::make_unique<UIService>(kWidth, kHeight));
        auto made = RenderService::CreateOffscreen(kWidth, kHeight, &error);
        if (!made) return;
        render = w.AddService(std::move(made));

        auto* env = w.CreateObject("Lighting")->AddComponent<RenderSettings>();
        env->fog = true;
        env->fogColor = {0.72f, 0.76f, 0.8f, 1};
        env->fogStartDistance = 40;
        env->fogEndDistance = 260;
        env->skyTopColor = {0.3f, 0.5f, 0.85f, 1};
        env->skyBottomColor = {0.72f, 0.76f, 0.8f, 1};
        env->ambientLight = {0.35f, 0.35f, 0.4f, 1};
        const Color suns[3] = {{1, 0.8f, 0.7f, 1}, {0.4f, 0.5f, 0.8f, 1}, {1, 0.95f, 0.6f, 1}};
        const Vec3 dirs[3] = {{50, 30, 0}, {30, 200, 0}, {70, 120, 0}};
        for (int i = 0; i < 3; ++i) {
            GameObject* s = w.CreateObject("Sun");
            s->transform()->setEulerAngles(dirs[i]);
            auto* l = s->AddComponent<Light>();
            l->color = suns[i];
            l->intensity = i == 0 ? 0.9f : 0.35f;
            l->shadows = i == 0;  // the sun's shadow map, as the game's environments ask for
        }
        Add(w, PrimitiveMesh::Plane, {0, 0, 100}, {40, 1, 40}, {0.45f, 0.5f, 0.35f, 1});

        Lcg rng;
        for (int i = 0; i < 2000; ++i) {
            float x = rng.Range(-180, 180), z = rng.Range(10, 320);
            float h = rng.Range(0.5f, 12), sx = rng.Range(0.5f, 8), sz = rng.Range(0.5f, 8);
            float g = rng.Range(0.4f, 0.8f);
            Add(w, PrimitiveMesh::Box, {x, h * 0.5f, z}, {sx, h, sz}, {g, g * 0.95f, g * 0.85f, 1}, rng.Range(0, 90));
        }
        for (int i = 0; i < 300; ++i)
            Add(w, PrimitiveMesh::Capsule, {rng.Range(-80, 80), 0.9f, rng.Range(15, 200)}, {0.5f, 0.9f, 0.5f},
                {0.3f, 0.35f, 0.2f, 1});
        for (int i = 0; i < 200; ++i)
            Add(w, PrimitiveMesh::Sphere, {rng.Range(-80, 80), 1.7f, rng.Range(15, 200)}, Vec3(0.35f),
                {0.85f, 0.7f, 0.55f, 1});
        for (int i = 0; i < 100; ++i)
            Add(w, PrimitiveMesh::Cylinder, {rng.Range(-60, 60), 0.6f, rng.Range(15, 150)}, {0.6f, 0.6f, 0.6f},
                {0.8f, 0.15f, 0.1f, 1});
        if (hud) BuildHud(w);
        GameObject* cam = w.CreateObject("Main Camera");
        cam->setTag("MainCamera");
        cam->transform()->setPosition({0, 14, -20});
        cam->transform()->setEulerAngles({8, 0, 0});
        camera = cam->AddComponent<Camera>();
        camera->farClipPlane = 600;
        if (scoped) {
            camera->fieldOfView = 12;
            cam->AddComponent<ScopeOverlay>();
        }
    }
};

// Rendering time over the whole loop's time (0..1).
double RenderShare(double renderMs, std::chrono::steady_clock::time_point loopStart) {
    // The clock is read here, so call this right after the loop. With 1,200 ms of rendering in a
    // loop of 1,600 ms the share is 0.75.
    double totalMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - loopStart).count();
    return totalMs > 0 ? renderMs / totalMs : 0;
}

void Frame(benchmark::State& state, bool scoped, bool hud) {
    HeavyScene scene(scoped, hud);
    if (!scene.render) {
        // Everything after this uses render and camera, which are null here, so the function has
        // to return as well.
        state.SkipWithError(("skipped: no GL context: " + scene.error).c_str());
        return;
    }
    World& w = *scene.world;
    for (int i = 0; i < 3; ++i) w.Frame(1.0f / 60.0f);  // warm up: shaders, glyphs, buffers
    // With --dump out, the files are out_wide.png, out_wide_hud.png, out_scope.png and
    // out_scope_hud.png. The library may call this function several times while it settles on an
    // iteration count, and a later call then writes the same file again.
    if (!g_dump.empty()) {
        std::vector<uint8_t> px;
        int pw = 0, ph = 0;
        w.Frame(1.0f / 60.0f);
        if (scene.render->ReadPixels(px, pw, ph))
            WritePng(g_dump + (scoped ? "_scope" : "_wide") + (hud ? "_hud.png" : ".png"), pw, ph, px);
    }
    double renderMs = 0;
    int64_t frames = 0;
    float yaw = 0;
    const auto loopStart = std::chrono::steady_clock::now();
    for (auto _ : state) {
        yaw += 0.2f;
        // The sine's argument grows by 0.2 * 0.05 = 0.01 a frame, so the camera swings 20 degrees
        // to each side and back in about 628 frames. The set of visible props thus changes during
        // the measurement.
        scene.camera->transform()->setEulerAngles({8, std::sin(yaw * 0.05f) * 20, 0});
        w.Frame(1.0f / 60.0f);
        auto t0 = std::chrono::steady_clock::now();
        scene.render->Finish();
        double finishMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        // Submission time comes from the service's own statistics and the wait for the GPU from
        // the timer around Finish; the rest of the frame counts only towards the total.
        renderMs += scene.render->stats().cpuMilliseconds + finishMs;
        ++frames;
    }
    // These are the figures of the latest frame, not averages over the loop as render_ms is.
    const RenderStats& s = scene.render->stats();
    // kIsRate divides the count by the measured time, which turns the number of frames into frames
    // per second.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["render_ms"] = frames ? renderMs / static_cast<double>(frames) : 0;
    state.counters["draws"] = s.drawCalls;
    state.counters["instances"] = s.instancesDrawn;
    state.counters["culled"] = s.instancesCulled;
    state.SetLabel(scene.render->window().glDescription());
    state.counters["render_share"] = RenderShare(renderMs, loopStart);
}

// Arg: 1 with the HUD canvas, 0 without (the cost of the interface pass).
void BM_HeavySceneWide(benchmark::State& state) { Frame(state, false, state.range(0) != 0); }
void BM_HeavySceneScoped(benchmark::State& state) { Frame(state, true, state.range(0) != 0); }
BENCHMARK(BM_HeavySceneWide)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HeavySceneScoped)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

#ifdef SNIPER_BENCH_WITH_APP
double ProcessCpuMilliseconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_usec) / 1000.0; };
    return ms(u.ru_utime) + ms(u.ru_stime);
}

double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// Mission 1 of the shipped content, as the game runs it (physics, animation, AI, interface),
// driven by the autoplay bot so that the frames include zooming in and shooting.
void BM_MissionContent(benchmark::State& state) {
    app::RegisterAllTypes();
    World::Config config;
    config.contentDir = SNIPER_CONTENT_DIR;
    World w(config);
    app::Options o;
    o.headless = true;  // silent audio; the window is ours
    app::AddEngineServices(w, o);
    SavedProgress::RunFirstLaunchAndCounters();
    std::string why;
    auto made = RenderService::CreateOffscreen(kWidth, kHeight, &why);
    if (!made) {
        state.SkipWithError(("skipped: no GL context: " + why).c_str());
        return;
    }
    RenderService* render = w.AddService(std::move(made));
    if (!w.LoadSceneNow("All_Evns")) {
        state.SkipWithError("skipped: the content's level scene does not load");
        return;
    }
    autoplay::AutoplayBot bot(1000);
    for (int i = 0; i < 120; ++i) {
        bot.Drive(w);
        w.Frame(1.0f / 60.0f);
    }
    double renderMs = 0;
    int64_t frames = 0;
    const auto loopStart = std::chrono::steady_clock::now();
    for (auto _ : state) {
        bot.Drive(w);
        w.Frame(1.0f / 60.0f);
        auto t0 = std::chrono::steady_clock::now();
        render->Finish();
        renderMs += render->stats().cpuMilliseconds +
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        ++frames;
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["render_ms"] = frames ? renderMs / static_cast<double>(frames) : 0;
    state.counters["render_share"] = RenderShare(renderMs, loopStart);
    state.counters["instances"] = render->stats().instancesDrawn;
}
BENCHMARK(BM_MissionContent)->Unit(benchmark::kMillisecond)->UseRealTime();

// From the loaded level scene to the mission's wide start view: the menu up, START, the
// interface faded in.
void StartMission(World& w) {
    for (int i = 0; i < 600 && !GameSceneData_Script::instance; ++i) w.Frame(1.0f / 60.0f);
    for (int i = 0; i < 90; ++i) w.Frame(1.0f / 60.0f);
    UI::Click(w, "MenuCanvas/MainMenu/Panel/StartButton");
    for (int i = 0; i < 60; ++i) w.Frame(1.0f / 60.0f);
}

// Aim and fire held until the scope is up; false if it does not come up.
bool RaiseScope(World& w) {
    Input::SetButton("Aim", true);
    w.Frame(1.0f / 60.0f);
    Input::SetButton("Fire", true);
    for (int i = 0; i < 120 && !ScopeOverlay::Visible(w); ++i) w.Frame(1.0f / 60.0f);
    return ScopeOverlay::Visible(w);
}

// The heaviest mission to draw (--mission; a sweep of all 45 found 30 the worst wide, 24 scoped)
// at 1280 x 720 with shadows and 4x MSAA, after start: first Arg 0 the wide view, 1 through the scope (aim held, fire held);
// second Arg what is left out, to see what each costs: 0 nothing, 1 the shadows, 2 the MSAA.
void BM_HeaviestMission(benchmark::State& state) {
    const bool scoped = state.range(0) != 0;
    const int without = static_cast<int>(state.range(1));
    app::RegisterAllTypes();
    World::Config config;
    config.contentDir = SNIPER_CONTENT_DIR;
    World w(config);
    app::Options o;
    o.headless = true;
    app::AddEngineServices(w, o);
    SavedProgress::RunFirstLaunchAndCounters();
    Prefs::SetInt("Level", g_mission - 1);
    std::string why;
    RenderServiceOptions ro;
    if (without == 2) ro.msaaSamples = 0;
    auto made = RenderService::CreateOffscreen(kWidth, kHeight, &why, ro);
    if (!made) {
        state.SkipWithError(("skipped: no GL context: " + why).c_str());
        return;
    }
    RenderService* render = w.AddService(std::move(made));
    RenderQuality quality = QualityOf(g_quality);
    if (g_msaa >= 0) quality.msaaSamples = g_msaa;
    if (g_shadow >= 0) quality.shadowTexels = g_shadow;
    if (g_scale > 0) quality.resolutionScale = g_scale;
    if (without == 2) quality.msaaSamples = 0;
    render->SetQuality(quality);
    if (!w.LoadSceneNow("All_Evns")) {
        state.SkipWithError("skipped: the content's level scene does not load");
        return;
    }
    StartMission(w);
    if (scoped && !RaiseScope(w)) {
        state.SkipWithError("the scope did not come up");
        return;
    }
    if (without == 1) RenderSettings::Active(w).shadows = false;
    w.Frame(1.0f / 60.0f);
    render->Finish();
    if (!g_dump.empty() && without == 0) {
        std::vector<uint8_t> px;
        int pw = 0, ph = 0;
        if (render->ReadPixels(px, pw, ph)) WritePng(g_dump + (scoped ? "_mission_scope.png" : "_mission_wide.png"), pw, ph, px);
    }
    double renderMs = 0;
    int64_t frames = 0;
    const double cpuStart = ProcessCpuMilliseconds();
    // The world holds still while it is drawn, so every iteration draws the same picture and
    // runs compare (BM_MissionContent has the game running).
    for (auto _ : state) {
        render->OnRender(w);
        auto t0 = std::chrono::steady_clock::now();
        render->Finish();
        renderMs += render->stats().cpuMilliseconds +
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        ++frames;
    }
    Input::SetButton("Fire", false);
    Input::SetButton("Aim", false);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["render_ms"] = frames ? renderMs / static_cast<double>(frames) : 0;
    state.counters["instances"] = render->stats().instancesDrawn;
    state.counters["scoped"] = ScopeOverlay::Visible(w) ? 1 : 0;
    state.counters["draws"] = render->stats().drawCalls;
    state.counters["shadow_casters"] = render->stats().shadowCasters;
    state.counters["triangles"] = render->stats().triangles;
    state.SetLabel(QualityName(g_quality));
    // CPU time of every thread (the software GL's too) per frame: steadier than the wall clock
    // on a machine that other work keeps busy.
    state.counters["cpu_ms_all_threads"] = frames ? (ProcessCpuMilliseconds() - cpuStart) / static_cast<double>(frames) : 0;
}
BENCHMARK(BM_HeaviestMission)->ArgsProduct({{0, 1}, {0, 1, 2}})->Unit(benchmark::kMillisecond)->UseRealTime();

// Memory of offscreen rendering: N frames of a mission into one screenshot, as --screenshot does.
// The resident set after the frames should not grow with N. Minutes of frames: only with
// --screenshot-memory (not in the ctest smoke run).
void BM_ScreenshotMemory(benchmark::State& state) {
    const int frames = static_cast<int>(state.range(0));
    app::RegisterAllTypes();
    World::Config config;
    config.contentDir = SNIPER_CONTENT_DIR;
    World w(config);
    app::Options o;
    o.headless = true;
    app::AddEngineServices(w, o);
    SavedProgress::RunFirstLaunchAndCounters();
    if (!w.LoadSceneNow("All_Evns")) {
        state.SkipWithError("skipped: the content's level scene does not load");
        return;
    }
    const auto file = std::filesystem::temp_directory_path() / "sniper-bench-shot.png";
    for (auto _ : state) {
        std::string why;
        if (!RenderScreenshot(w, file, frames, kWidth, kHeight, nullptr, &why)) {
            state.SkipWithError(("skipped: " + why).c_str());
            return;
        }
    }
    std::filesystem::remove(file);
    state.counters["rss_mb"] = ResidentMegabytes();
}

// One view's median frame (OnRender + glFinish), milliseconds, over `frames` frames; `cpuMs`, if
// given, gets the CPU time of all threads per frame (steadier on a busy machine).
double MedianFrameMs(World& w, RenderService& render, int frames, AutoQuality* automatic, double* cpuMs = nullptr) {
    const double cpuStart = ProcessCpuMilliseconds();
    std::vector<double> ms;
    for (int i = 0; i < frames; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        render.OnRender(w);
        render.Finish();
        const double took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        ms.push_back(took);
        if (automatic && automatic->Observe(took / 1000.0, false)) render.SetQuality(automatic->quality());
    }
    if (cpuMs) *cpuMs = (ProcessCpuMilliseconds() - cpuStart) / frames;
    std::nth_element(ms.begin(), ms.begin() + static_cast<std::ptrdiff_t>(ms.size() / 2), ms.end());
    return ms[ms.size() / 2];
}

struct SweepView {
    int mission = 0;
    bool scoped = false;
    double ms = 0;
    double cpuMs = 0;    // all threads
    std::string chosen;  // what Auto settled on
};

// Every mission wide and scoped at each tier: the worst view per tier and every view's time.
int RunQualitySweep(const std::vector<QualityTier>& tiers) {
    constexpr int kFrames = 15;       // measured per view and tier
    constexpr int kAutoFrames = 200;  // Auto settles over these first
    std::vector<std::vector<SweepView>> views(tiers.size());
    app::RegisterAllTypes();
    for (int mission = 1; mission <= 45; ++mission) {
        World::Config config;
        config.contentDir = SNIPER_CONTENT_DIR;
        World w(config);
        app::Options o;
        o.headless = true;
        app::AddEngineServices(w, o);
        SavedProgress::RunFirstLaunchAndCounters();
        Prefs::SetInt("Level", mission - 1);
        if (!w.LoadSceneNow("All_Evns")) {
            std::cerr << "mission " << mission << ": the level scene does not load\n";
            return 1;
        }
        // Up to the wide start view headless; the renderer joins once the mission has started.
        StartMission(w);
        std::string why;
        auto made = RenderService::CreateOffscreen(kWidth, kHeight, &why);
        if (!made) {
            std::cout << "render_bench: skipped: no GL context (" << why << ")\n";
            return 0;
        }
        RenderService* render = w.AddService(std::move(made));
        for (int view = 0; view < 2; ++view) {
            if (view == 1 && !RaiseScope(w)) std::cerr << "mission " << mission << ": the scope did not come up\n";
            for (size_t t = 0; t < tiers.size(); ++t) {
                SweepView v{mission, view == 1, 0, 0, {}};
                if (tiers[t] == QualityTier::Auto) {
                    AutoQuality automatic;
                    render->SetQuality(automatic.quality());
                    MedianFrameMs(w, *render, kAutoFrames, &automatic);
                    v.ms = MedianFrameMs(w, *render, kFrames, nullptr, &v.cpuMs);
                    v.chosen = QualityReadout(v.ms / 1000.0, true, automatic.tier(), automatic.quality());
                } else {
                    render->SetQuality(QualityOf(tiers[t]));
                    MedianFrameMs(w, *render, 3, nullptr);  // buffers made at this tier's size
                    v.ms = MedianFrameMs(w, *render, kFrames, nullptr, &v.cpuMs);
                }
                views[t].push_back(v);
                std::cout << "mission " << mission << (v.scoped ? " scoped " : " wide   ") << QualityName(tiers[t]) << " "
                          << v.ms << " ms (cpu " << v.cpuMs << ")" << (v.chosen.empty() ? "" : "  (" + v.chosen + ")") << "\n"
                          << std::flush;
            }
        }
        Input::SetButton("Fire", false);
        Input::SetButton("Aim", false);
    }
    std::cout << "\n| tier | worst view | ms | fps | views under 60 fps | under 30 fps |\n|---|---|---|---|---|---|\n";
    for (size_t t = 0; t < tiers.size(); ++t) {
        const auto& vs = views[t];
        const auto worst = std::max_element(vs.begin(), vs.end(), [](const SweepView& a, const SweepView& b) { return a.ms < b.ms; });
        const auto under = [&](double fps) {
            return std::count_if(vs.begin(), vs.end(), [&](const SweepView& v) { return v.ms > 1000.0 / fps; });
        };
        char row[200];
        std::snprintf(row, sizeof row, "| %s | %d %s | %.1f | %.0f | %ld | %ld |\n", QualityName(tiers[t]), worst->mission,
                      worst->scoped ? "scoped" : "wide", worst->ms, 1000.0 / worst->ms, static_cast<long>(under(60)),
                      static_cast<long>(under(30)));
        std::cout << row;
    }
    return 0;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i + 1 < argc;) {
        if (std::strcmp(argv[i], "--dump") == 0) g_dump = argv[i + 1];
        else if (std::strcmp(argv[i], "--mission") == 0) g_mission = std::clamp(std::atoi(argv[i + 1]), 1, 45);
        else if (std::strcmp(argv[i], "--msaa") == 0) g_msaa = std::max(0, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--shadow-texels") == 0) g_shadow = std::max(0, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--scale") == 0) g_scale = std::clamp(static_cast<float>(std::atof(argv[i + 1])), 0.5f, 1.0f);
        else if (std::strcmp(argv[i], "--quality") == 0) {
            const auto q = ParseQuality(argv[i + 1]);
            if (!q || *q == QualityTier::Auto) {
                std::cerr << "render_bench: --quality takes low, medium or high\n";
                return 2;
            }
            g_quality = *q;
        }
        else {
            ++i;
            continue;
        }
        for (int k = i; k + 2 <= argc; ++k) argv[k] = argv[k + 2];
        argc -= 2;
    }
    Log::SetPrintLevel(LogLevel::Warning);
    {
        // Say so plainly when this machine has no GL at all, instead of failing.
        RenderWindowOptions probe;
        probe.width = probe.height = 16;
        probe.hidden = true;
        std::string why;
        if (!RenderWindow::Create(probe, &why)) {
            std::cout << "render_bench: skipped: no GL context (" << why << ")\n";
            return 0;
        }
    }
#ifdef SNIPER_BENCH_WITH_APP
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--sweep") == 0) {
            std::vector<QualityTier> tiers;
            std::string list = i + 1 < argc ? argv[i + 1] : "low,medium,high,auto";
            for (size_t at = 0; at <= list.size();) {
                const size_t end = std::min(list.find(',', at), list.size());
                const auto q = ParseQuality(list.substr(at, end - at));
                if (!q) {
                    std::cerr << "render_bench: --sweep takes a comma list of low, medium, high, auto\n";
                    return 2;
                }
                tiers.push_back(*q);
                at = end + 1;
            }
            return RunQualitySweep(tiers);
        }
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--screenshot-memory") == 0) {
            for (int k = i; k + 1 <= argc; ++k) argv[k] = argv[k + 1];
            --argc;
            benchmark::RegisterBenchmark("BM_ScreenshotMemory", BM_ScreenshotMemory)
                ->Arg(120)
                ->Arg(1200)
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
            break;
        }
#endif
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
