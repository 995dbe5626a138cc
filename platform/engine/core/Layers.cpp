/*
 * Keeps one process-wide table of 32 layer names, built on first use and searched in order to turn
 * names into numbers and masks, beside a change counter that callers bump themselves.
 */
#include "engine/core/Layers.h"

#include <array>

namespace engine::Layers {
namespace {
std::array<std::string, 32>& names() {
    static std::array<std::string, 32> n = [] {
        std::array<std::string, 32> a;
        a[0] = "Default";
        a[1] = "TransparentFX";
        a[2] = "Ignore Raycast";
        a[4] = "Water";
        a[5] = "UI";
        a[8] = "Ground";
        return a;
    }();
    return n;
}
}  // namespace

int NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this test an empty name would match slot 3.
    if (name.empty()) return -1;
    auto& n = names();
    for (int i = 0; i < 32; ++i)
        if (n[i] == name) return i;
    return -1;
}

const std::string& LayerToName(int layer) {
    static const std::string empty;
    return layer >= 0 && layer < 32 ? names()[layer] : empty;
}

void SetName(int layer, std::string name) {
    if (layer >= 0 && layer < 32) names()[layer] = std::move(name);
}

namespace {
uint64_t g_changes = 0;
}

uint64_t ChangeCount() { return g_changes; }
void NoteChange() { ++g_changes; }

LayerMask GetMask(std::initializer_list<std::string_view> list) {
    LayerMask m = 0;
    // An unknown name gives -1, which Bit turns into 0.
    for (auto n : list) m |= Bit(NameToLayer(n));
    return m;
}

}  // namespace engine::Layers
