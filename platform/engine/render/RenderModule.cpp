/*
 * Binds text names to the render components, their fields, their enums and the material loader, so
 * that scene data can refer to them by string. One function does it all in a single pass: the
 * water types through their own registration call, then the enums, then one chain of field
 * bindings per component, then the loader. It keeps no state of its own; what it registers goes to
 * the scene registry and to Assets.
 */
#include "engine/render/RenderModule.h"

#include "engine/render/Camera.h"
#include "engine/render/HorizonGround.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ScopeOverlay.h"
#include "engine/render/WaterSurface.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Register.h"

namespace engine {

// Each field is a name paired with a member pointer, so renaming a C++ member leaves the text name
// as it was, while changing the string changes what data must say.
void RegisterRenderTypes() {
    RegisterWaterTypes();
    // The numbers here are plain integers that must match the enumerators' values: renumbering
    // CameraClearFlags alone would make "Depth" (2) select another mode. The same holds for the
    // two enums below.
    RegisterEnum<CameraClearFlags>({{"Skybox", 0}, {"SolidColor", 1}, {"Depth", 2}, {"Nothing", 3}});
    RegisterEnum<LightType>({{"Directional", 0}, {"Point", 1}, {"Spot", 2}});
    // "Box" and "Cube" share the value 0, so either name gives the same mesh and the number alone
    // cannot tell which was written.
    RegisterEnum<PrimitiveMesh>(
        {{"Box", 0}, {"Cube", 0}, {"Sphere", 1}, {"Capsule", 2}, {"Cylinder", 3}, {"Plane", 4}, {"Quad", 5}});

    RegisterComponent<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("depth", &Camera::depth)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("rect", &Camera::rect)
        .Field("cullingMask", &Camera::cullingMask);

    // The text name is "lightType" although the member is `type`.
    RegisterComponent<Light>("Light")
        .Field("lightType", &Light::type)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("shadows", &Light::shadows);

    RegisterComponent<MeshRenderer>("MeshRenderer")
        .Field("mesh", &MeshRenderer::mesh)
        .Field("model", &MeshRenderer::model)
        .Field("rimLight", &MeshRenderer::rimLight)
        .Field("material", &MeshRenderer::material)
        .Field("color", &MeshRenderer::color)
        .Field("castShadows", &MeshRenderer::castShadows)
        .Field("receiveShadows", &MeshRenderer::receiveShadows);

    // "shadows" is also a field name of Light; each chain binds it to its own class's member, so
    // the two are set separately.
    RegisterComponent<RenderSettings>("RenderSettings")
        .Field("ambientLight", &RenderSettings::ambientLight)
        .Field("ambientIntensity", &RenderSettings::ambientIntensity)
        .Field("fog", &RenderSettings::fog)
        .Field("fogColor", &RenderSettings::fogColor)
        .Field("fogStartDistance", &RenderSettings::fogStartDistance)
        .Field("fogEndDistance", &RenderSettings::fogEndDistance)
        .Field("skybox", &RenderSettings::skybox)
        .Field("skyTopColor", &RenderSettings::skyTopColor)
        .Field("skyBottomColor", &RenderSettings::skyBottomColor)
        .Field("toneMapping", &RenderSettings::toneMapping)
        .Field("exposure", &RenderSettings::exposure)
        .Field("shadows", &RenderSettings::shadows)
        .Field("shadowDistance", &RenderSettings::shadowDistance);

    RegisterComponent<HorizonGround>("HorizonGround")
        .Field("color", &HorizonGround::color)
        .Field("detail", &HorizonGround::detail)
        .Field("detailScale", &HorizonGround::detailScale);

    RegisterComponent<ScopeOverlay>("ScopeOverlay")
        .Field("radius", &ScopeOverlay::radius)
        .Field("maskColor", &ScopeOverlay::maskColor)
        .Field("reticleColor", &ScopeOverlay::reticleColor)
        .Field("lineWidth", &ScopeOverlay::lineWidth)
        .Field("rangeMarks", &ScopeOverlay::rangeMarks);

    // Material::Load is passed as a function pointer, not called here.
    Assets::RegisterLoader<Material>("materials", ".json", &Material::Load);
}

}  // namespace engine
