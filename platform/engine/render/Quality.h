#pragma once
// Graphics quality: what the 3D pass costs. The interface and texts are always drawn at the full
// size of the target; only the 3D pass is scaled.
//
// Tiers as a player picks them (the "Quality" setting): Low, Medium, High, or Auto, which watches
// the real frame time and walks a ladder of settings (the High tier's resolution scale from 1.0
// down to 0.5, then Medium, then Low) to keep the frame under its budget.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class QualityTier : int { Auto = 0, Low = 1, Medium = 2, High = 3 };

struct RenderQuality {
    float resolutionScale = 1.0f;  // of the 3D pass, 0.5-1
    int msaaSamples = 4;           // 0 or 1: none
    int shadowTexels = 2048;       // of the shadow map's side drawn; 0: no shadows
    int waterGrid = 96;            // quads per side of a water surface
    bool simpleWater = false;      // no highlights or sky reflection on water

    bool operator==(const RenderQuality&) const = default;
};

// The settings of a fixed tier (Auto reads as High, where its ladder starts).
RenderQuality QualityOf(QualityTier tier);
// "auto", "low", "medium", "high".
const char* QualityName(QualityTier tier);
// The tier named (any case), or none.
std::optional<QualityTier> ParseQuality(std::string_view name);
// A stored tier: anything outside 0-3 reads as Auto.
QualityTier QualityFromStored(int value);

// Auto: fed the real duration of every frame, it moves one step down the ladder when the frames of
// a window run over the budget and one step up when they run well under it, with hysteresis: a
// step back up to a level it left waits, and each time that level is left again after a return the
// wait doubles, so a frame time on the edge never makes the picture flicker between two levels. Nothing moves while
// `hold` is set (the scope zooming), and those frames are not counted.
class AutoQuality {
public:
    static constexpr double kBudget = 1.0 / 60.0;  // seconds: 60 fps where it can be had
    static constexpr int kWindow = 20;             // frames judged together
    static constexpr double kSlower = 1.08;        // over budget by this much: a step down
    static constexpr double kFaster = 0.7;         // under budget by this much: a step up
    static constexpr double kFirstWait = 4.0;      // seconds before returning to a level left

    AutoQuality();
    // True when the settings changed with this frame.
    bool Observe(double frameSeconds, bool hold);
    const RenderQuality& quality() const { return quality_; }
    QualityTier tier() const;  // the tier of the current level
    int level() const { return level_; }
    static constexpr int Levels() { return kLevels; }

private:
    static constexpr int kLevels = 8;

    void Move(int to);

    int level_ = 0;        // 0 is the best
    int frames_ = 0;       // counted in window_
    std::array<double, kWindow> window_{};
    double clock_ = 0;     // seconds of frames counted
    bool cameUp_ = false;  // the current level was reached by a step up
    std::array<double, kLevels> wait_;       // before a step back up to each level once left
    std::array<double, kLevels> openFrom_{};  // clock_ from which a step up to each level may come
    RenderQuality quality_;
};

// A readout line: "16.4 ms  61 fps  High 0.80x", or "... Auto High 0.80x" when Auto chose it.
std::string QualityReadout(double frameSeconds, bool automatic, QualityTier tier, const RenderQuality& q);

}  // namespace engine
