#pragma once
// Draws one primitive mesh with the object's transform. Sizes at scale 1, centred on the object:
//   Box 1 x 1 x 1; Sphere diameter 1; Capsule and Cylinder radius 0.5, height 2 along Y;
//   Plane 10 x 10 in XZ facing +Y; Quad 1 x 1 in XY facing -Z (seen by a camera looking along +Z).
// The drawn colour is the material colour times `color`; alpha below 1 draws blended, after the
// opaque meshes.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/render/Material.h"

namespace engine {

enum class PrimitiveMesh { Box = 0, Sphere = 1, Capsule = 2, Cylinder = 3, Plane = 4, Quad = 5 };
constexpr int kPrimitiveMeshCount = 6;

class MeshRenderer : public Component {
public:
    PrimitiveMesh mesh = PrimitiveMesh::Box;
    std::shared_ptr<const Material> material;  // null: `color`, lit
    Color color{1, 1, 1, 1};
    bool castShadows = true;   // accepted, not drawn
    bool receiveShadows = true;

    Color DrawColor() const;

    // Enabled renderers on active objects, every world; in no particular order.
    static const std::vector<MeshRenderer*>& Enabled();

    void OnEnable() override;
    void OnDisable() override;
    ~MeshRenderer() override;

private:
    static constexpr size_t kNoSlot = static_cast<size_t>(-1);
    void Unregister();
    size_t slot_ = kNoSlot;
};

}  // namespace engine
