#pragma once
// Draws one primitive mesh with the object's transform. Sizes at scale 1, centred on the object:
//   Box 1 x 1 x 1; Sphere diameter 1; Capsule and Cylinder radius 0.5, height 2 along Y;
//   Plane 10 x 10 in XZ facing +Y; Quad 1 x 1 in XY facing -Z (seen by a camera looking along +Z).
// With `model` set (a models/<name>.gltf, see Model.h) the model's parts are drawn instead of the
// primitive, each in its own colour times the material colour times `color`.
// The drawn colour is the material colour times `color`; alpha below 1 draws blended, after the
// opaque meshes; an additive material adds its light (flashes, fire).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/render/Material.h"
#include "engine/render/Model.h"

namespace engine {

enum class PrimitiveMesh { Box = 0, Sphere = 1, Capsule = 2, Cylinder = 3, Plane = 4, Quad = 5 };
constexpr int kPrimitiveMeshCount = 6;

class MeshRenderer : public Component {
public:
    PrimitiveMesh mesh = PrimitiveMesh::Box;
    std::string model;                         // scene data: a model name; empty: the primitive
    float rimLight = 0.0f;                     // 0..1: a bright edge against the background (figures)
    std::shared_ptr<const Material> material;  // null: `color`, lit
    Color color{1, 1, 1, 1};
    bool castShadows = true;
    bool receiveShadows = true;

    Color DrawColor() const;
    // The model named by `model` (its placeholder when the file is missing or broken); null
    // without one. Resolved when the renderer is enabled or the name changes.
    const std::shared_ptr<const Model>& ModelData();

    // Enabled renderers on active objects, every world; in no particular order.
    static const std::vector<MeshRenderer*>& Enabled();

    void OnEnable() override;
    void OnDisable() override;
    ~MeshRenderer() override;

private:
    static constexpr size_t kNoSlot = static_cast<size_t>(-1);
    void Unregister();
    size_t slot_ = kNoSlot;
    std::shared_ptr<const Model> model_;
    std::string modelName_;
};

}  // namespace engine
