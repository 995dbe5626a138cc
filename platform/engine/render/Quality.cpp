#include "engine/render/Quality.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>

namespace engine {
namespace {

// Auto's ladder, best first: the High tier's resolution scale first, then the cheaper tiers at
// the smallest scale.
struct Step {
    QualityTier tier;
    float scale;
};
constexpr std::array<Step, AutoQuality::Levels()> kLadder{{{QualityTier::High, 1.0f},
                                       {QualityTier::High, 0.9f},
                                       {QualityTier::High, 0.8f},
                                       {QualityTier::High, 0.7f},
                                       {QualityTier::High, 0.6f},
                                       {QualityTier::High, 0.5f},
                                       {QualityTier::Medium, 0.5f},
                                       {QualityTier::Low, 0.5f}}};

RenderQuality StepQuality(const Step& s) {
    RenderQuality q = QualityOf(s.tier);
    q.resolutionScale = s.scale;
    return q;
}

}  // namespace

RenderQuality QualityOf(QualityTier tier) {
    RenderQuality q;  // High
    switch (tier) {
    case QualityTier::Low:
        q.resolutionScale = 0.7f;
        q.msaaSamples = 0;
        q.shadowTexels = 0;
        q.waterGrid = 24;
        q.simpleWater = true;
        break;
    case QualityTier::Medium:
        // Software GL pays per sample: no MSAA is cheaper than a coarser picture with it.
        q.resolutionScale = 0.85f;
        q.msaaSamples = 0;
        q.shadowTexels = 1024;
        q.waterGrid = 48;
        break;
    case QualityTier::High:
    case QualityTier::Auto:
        break;
    }
    return q;
}

const char* QualityName(QualityTier tier) {
    switch (tier) {
    case QualityTier::Low: return "low";
    case QualityTier::Medium: return "medium";
    case QualityTier::High: return "high";
    case QualityTier::Auto: break;
    }
    return "auto";
}

std::optional<QualityTier> ParseQuality(std::string_view name) {
    std::string lower(name);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (QualityTier t : {QualityTier::Auto, QualityTier::Low, QualityTier::Medium, QualityTier::High})
        if (lower == QualityName(t)) return t;
    return std::nullopt;
}

QualityTier QualityFromStored(int value) {
    return value >= 0 && value <= 3 ? static_cast<QualityTier>(value) : QualityTier::Auto;
}

AutoQuality::AutoQuality() : quality_(StepQuality(kLadder[0])) { wait_.fill(kFirstWait); }

QualityTier AutoQuality::tier() const { return kLadder[static_cast<size_t>(level_)].tier; }

void AutoQuality::Move(int to) {
    level_ = to;
    quality_ = StepQuality(kLadder[static_cast<size_t>(to)]);
}

bool AutoQuality::Observe(double frameSeconds, bool hold) {
    if (hold || !(frameSeconds > 0)) return false;
    clock_ += frameSeconds;
    window_[static_cast<size_t>(frames_++)] = frameSeconds;
    if (frames_ < kWindow) return false;
    frames_ = 0;
    // The median, so that one hitch (a texture upload, the window dragged) moves nothing.
    std::nth_element(window_.begin(), window_.begin() + kWindow / 2, window_.end());
    const double typical = window_[kWindow / 2];
    if (typical > kBudget * kSlower && level_ + 1 < Levels()) {
        // A level left again after a step back up to it waits twice as long before the next
        // return: a frame time on the edge settles on the cheaper level.
        const auto at = static_cast<size_t>(level_);
        if (cameUp_) wait_[at] *= 2;
        openFrom_[at] = clock_ + wait_[at];
        cameUp_ = false;
        Move(level_ + 1);
        return true;
    }
    if (typical < kBudget * kFaster && level_ > 0 && clock_ >= openFrom_[static_cast<size_t>(level_ - 1)]) {
        cameUp_ = true;
        Move(level_ - 1);
        return true;
    }
    return false;
}

std::string QualityReadout(double frameSeconds, bool automatic, QualityTier tier, const RenderQuality& q) {
    char line[96];
    const double ms = frameSeconds * 1000.0;
    const double fps = frameSeconds > 0 ? 1.0 / frameSeconds : 0.0;
    std::string name = QualityName(tier);
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    std::snprintf(line, sizeof line, "%.1f ms  %.0f fps  %s%s %.2fx", ms, fps, automatic ? "Auto " : "", name.c_str(),
                  static_cast<double>(q.resolutionScale));
    return line;
}

}  // namespace engine
