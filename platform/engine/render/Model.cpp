#include "engine/render/Model.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <map>
#include <mutex>

#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneError.h"

namespace engine {
namespace {

[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& msg) {
    throw SceneError(file.string(), "", "", msg);
}

// Reads accessor `index` as floats, `comps` per element (normalised integers are scaled to 0..1).
std::vector<float> ReadFloats(const tinygltf::Model& m, int index, int comps, const std::filesystem::path& file,
                              const std::string& what) {
    if (index < 0 || index >= static_cast<int>(m.accessors.size())) Fail(file, what + ": no such accessor");
    const tinygltf::Accessor& a = m.accessors[static_cast<size_t>(index)];
    const int have = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type));
    if (have < comps - 1 || have > 4) Fail(file, what + ": unexpected accessor type");
    if (a.bufferView < 0 || a.bufferView >= static_cast<int>(m.bufferViews.size())) Fail(file, what + ": no buffer view");
    const tinygltf::BufferView& v = m.bufferViews[static_cast<size_t>(a.bufferView)];
    if (v.buffer < 0 || v.buffer >= static_cast<int>(m.buffers.size())) Fail(file, what + ": no buffer");
    const std::vector<unsigned char>& data = m.buffers[static_cast<size_t>(v.buffer)].data;
    const int compSize = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
    if (compSize <= 0) Fail(file, what + ": unknown component type");
    const size_t stride = v.byteStride ? v.byteStride : static_cast<size_t>(compSize * have);
    const size_t start = v.byteOffset + a.byteOffset;
    if (a.count > 0 && start + stride * (a.count - 1) + static_cast<size_t>(compSize * have) > data.size())
        Fail(file, what + ": accessor runs past the end of its buffer");
    std::vector<float> out(a.count * static_cast<size_t>(comps), 1.0f);
    for (size_t i = 0; i < a.count; ++i) {
        const unsigned char* p = data.data() + start + stride * i;
        for (int c = 0; c < std::min(have, comps); ++c) {
            const unsigned char* q = p + c * compSize;
            float f = 0;
            switch (a.componentType) {
                case TINYGLTF_COMPONENT_TYPE_FLOAT: std::memcpy(&f, q, 4); break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: f = *q / 255.0f; break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    uint16_t s;
                    std::memcpy(&s, q, 2);
                    f = s / 65535.0f;
                    break;
                }
                default: Fail(file, what + ": unsupported component type");
            }
            out[i * static_cast<size_t>(comps) + static_cast<size_t>(c)] = f;
        }
    }
    return out;
}

std::vector<uint32_t> ReadIndices(const tinygltf::Model& m, int index, const std::filesystem::path& file) {
    const tinygltf::Accessor& a = m.accessors.at(static_cast<size_t>(index));
    if (a.bufferView < 0 || a.bufferView >= static_cast<int>(m.bufferViews.size())) Fail(file, "indices: no buffer view");
    const tinygltf::BufferView& v = m.bufferViews[static_cast<size_t>(a.bufferView)];
    const std::vector<unsigned char>& data = m.buffers.at(static_cast<size_t>(v.buffer)).data;
    const int size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
    const size_t stride = v.byteStride ? v.byteStride : static_cast<size_t>(size);
    const size_t start = v.byteOffset + a.byteOffset;
    if (size <= 0 || (a.count > 0 && start + stride * (a.count - 1) + static_cast<size_t>(size) > data.size()))
        Fail(file, "indices run past the end of their buffer");
    std::vector<uint32_t> out(a.count);
    for (size_t i = 0; i < a.count; ++i) {
        const unsigned char* p = data.data() + start + stride * i;
        uint32_t x = 0;
        if (size == 1) x = *p;
        else if (size == 2) { uint16_t s; std::memcpy(&s, p, 2); x = s; }
        else std::memcpy(&x, p, 4);
        out[i] = x;
    }
    return out;
}

Mat4 NodeMatrix(const tinygltf::Node& n) {
    if (n.matrix.size() == 16) {
        Mat4 m;
        for (int i = 0; i < 16; ++i) glm::value_ptr(m)[i] = static_cast<float>(n.matrix[static_cast<size_t>(i)]);
        return m;
    }
    Mat4 m(1.0f);
    if (n.translation.size() == 3)
        m = glm::translate(m, Vec3(static_cast<float>(n.translation[0]), static_cast<float>(n.translation[1]),
                                   static_cast<float>(n.translation[2])));
    if (n.rotation.size() == 4)
        m *= glm::mat4_cast(glm::quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                                      static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2])));
    if (n.scale.size() == 3)
        m = glm::scale(m, Vec3(static_cast<float>(n.scale[0]), static_cast<float>(n.scale[1]), static_cast<float>(n.scale[2])));
    return m;
}

void AddMesh(const tinygltf::Model& m, const tinygltf::Node& node, const Mat4& world, Model& out,
             const std::filesystem::path& file) {
    const tinygltf::Mesh& mesh = m.meshes.at(static_cast<size_t>(node.mesh));
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(world)));
    for (const tinygltf::Primitive& prim : mesh.primitives) {
        if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1) continue;
        auto pos = prim.attributes.find("POSITION");
        if (pos == prim.attributes.end()) Fail(file, "mesh '" + mesh.name + "': a primitive without POSITION");
        ModelPart part;
        part.name = !node.name.empty() ? node.name : mesh.name;
        std::vector<float> p = ReadFloats(m, pos->second, 3, file, part.name + " POSITION");
        const size_t n = p.size() / 3;
        std::vector<float> nor, uv, col;
        if (auto it = prim.attributes.find("NORMAL"); it != prim.attributes.end())
            nor = ReadFloats(m, it->second, 3, file, part.name + " NORMAL");
        if (auto it = prim.attributes.find("TEXCOORD_0"); it != prim.attributes.end())
            uv = ReadFloats(m, it->second, 2, file, part.name + " TEXCOORD_0");
        if (auto it = prim.attributes.find("COLOR_0"); it != prim.attributes.end())
            col = ReadFloats(m, it->second, 4, file, part.name + " COLOR_0");
        if ((!nor.empty() && nor.size() != n * 3) || (!uv.empty() && uv.size() != n * 2) || (!col.empty() && col.size() != n * 4))
            Fail(file, "mesh '" + mesh.name + "': attributes of different lengths");
        part.vertices.resize(n);
        for (size_t i = 0; i < n; ++i) {
            ModelVertex& v = part.vertices[i];
            v.position = Vec3(world * Vec4(p[3 * i], p[3 * i + 1], p[3 * i + 2], 1.0f));
            v.normal = nor.empty() ? Vec3(0, 1, 0) : glm::normalize(normalMatrix * Vec3(nor[3 * i], nor[3 * i + 1], nor[3 * i + 2]));
            if (!uv.empty()) v.uv = {uv[2 * i], uv[2 * i + 1]};
            if (!col.empty()) v.color = {col[4 * i], col[4 * i + 1], col[4 * i + 2], col[4 * i + 3]};
        }
        if (prim.indices >= 0) {
            part.indices = ReadIndices(m, prim.indices, file);
        } else {
            part.indices.resize(n);
            for (size_t i = 0; i < n; ++i) part.indices[i] = static_cast<uint32_t>(i);
        }
        if (part.indices.size() % 3 != 0) Fail(file, "mesh '" + mesh.name + "': index count is not a multiple of 3");
        for (uint32_t i : part.indices)
            if (i >= n) Fail(file, "mesh '" + mesh.name + "': index " + std::to_string(i) + " past the vertices");
        // A mirroring node turns faces inside out unless the winding turns with it.
        if (glm::determinant(glm::mat3(world)) < 0)
            for (size_t i = 0; i + 2 < part.indices.size(); i += 3) std::swap(part.indices[i + 1], part.indices[i + 2]);
        if (prim.material >= 0 && prim.material < static_cast<int>(m.materials.size())) {
            const tinygltf::Material& mat = m.materials[static_cast<size_t>(prim.material)];
            part.material = mat.name;
            const auto& bc = mat.pbrMetallicRoughness.baseColorFactor;
            if (bc.size() == 4)
                part.baseColor = {static_cast<float>(bc[0]), static_cast<float>(bc[1]), static_cast<float>(bc[2]),
                                  static_cast<float>(bc[3])};
            part.roughness = static_cast<float>(mat.pbrMetallicRoughness.roughnessFactor);
        }
        out.parts.push_back(std::move(part));
    }
}

void Walk(const tinygltf::Model& m, int index, const Mat4& parent, Model& out, const std::filesystem::path& file, int depth) {
    if (index < 0 || index >= static_cast<int>(m.nodes.size()) || depth > 64) Fail(file, "a broken node hierarchy");
    const tinygltf::Node& node = m.nodes[static_cast<size_t>(index)];
    const Mat4 world = parent * NodeMatrix(node);
    if (node.mesh >= 0) AddMesh(m, node, world, out, file);
    for (int c : node.children) Walk(m, c, world, out, file, depth + 1);
}

void ComputeBounds(Model& model) {
    bool first = true;
    for (const ModelPart& p : model.parts)
        for (const ModelVertex& v : p.vertices) {
            model.boundsMin = first ? v.position : glm::min(model.boundsMin, v.position);
            model.boundsMax = first ? v.position : glm::max(model.boundsMax, v.position);
            model.boundingRadius = std::max(model.boundingRadius, glm::length(v.position));
            first = false;
        }
}

}  // namespace

std::shared_ptr<const Model> Model::Load(const std::filesystem::path& path, const std::string& name) {
    tinygltf::TinyGLTF loader;
    tinygltf::Model m;
    std::string err, warn;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) Fail(path, "no such model file");
    const bool binary = path.extension() == ".glb";
    const bool ok = binary ? loader.LoadBinaryFromFile(&m, &err, &warn, path.string())
                           : loader.LoadASCIIFromFile(&m, &err, &warn, path.string());
    if (!ok) Fail(path, "not a readable glTF 2.0 file: " + (err.empty() ? std::string("unknown error") : err));
    auto model = std::make_shared<Model>();
    model->name = name;
    const int scene = m.defaultScene >= 0 ? m.defaultScene : 0;
    if (m.scenes.empty()) {
        for (size_t i = 0; i < m.nodes.size(); ++i) Walk(m, static_cast<int>(i), Mat4(1.0f), *model, path, 0);
    } else {
        if (scene >= static_cast<int>(m.scenes.size())) Fail(path, "the default scene does not exist");
        for (int n : m.scenes[static_cast<size_t>(scene)].nodes) Walk(m, n, Mat4(1.0f), *model, path, 0);
    }
    if (model->parts.empty()) Fail(path, "the model has no triangles");
    ComputeBounds(*model);
    return model;
}

std::shared_ptr<const Model> Model::Placeholder() {
    static const std::shared_ptr<const Model> box = [] {
        auto m = std::make_shared<Model>();
        m->name = "placeholder";
        m->placeholder = true;
        ModelPart p;
        p.name = "placeholder";
        p.baseColor = {1.0f, 0.0f, 1.0f, 1.0f};
        const Vec3 n[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
        for (const Vec3& f : n) {
            Vec3 u = std::abs(f.y) > 0.5f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
            Vec3 v = glm::cross(f, u);
            const uint32_t base = static_cast<uint32_t>(p.vertices.size());
            const float s[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (auto& c : s) p.vertices.push_back({0.5f * (f + c[0] * u + c[1] * v), f, {0, 0}, {1, 1, 1, 1}});
            // (b - a) x (c - a) along f, outward as the primitive meshes wind.
            const bool out = glm::dot(glm::cross(u, v), f) > 0;
            const uint32_t tri[6] = {0, 1, 2, 0, 2, 3};
            for (int k = 0; k < 6; k += 3) {
                p.indices.push_back(base + tri[k]);
                p.indices.push_back(base + (out ? tri[k + 1] : tri[k + 2]));
                p.indices.push_back(base + (out ? tri[k + 2] : tri[k + 1]));
            }
        }
        m->parts.push_back(std::move(p));
        ComputeBounds(*m);
        return m;
    }();
    return box;
}

std::shared_ptr<const Model> Model::Get(const std::string& name, const std::string& user) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const Model>> cache;
    std::lock_guard lock(mutex);
    std::filesystem::path file = Assets::Locate("models", name, ".gltf");
    if (file.empty()) file = Assets::Locate("models", name, ".glb");
    // Keyed by file: tests switch content folders between worlds.
    const std::string key = file.empty() ? "?" + name : file.string();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::shared_ptr<const Model> model;
    try {
        if (file.empty()) {
            const auto& roots = Assets::SearchPath();
            file = (roots.empty() ? std::filesystem::path("models") : roots.front() / "models") / (name + ".gltf");
            Fail(file, "no such model file");
        }
        model = Load(file, name);
    } catch (const std::exception& e) {
        Log::Error(std::string(e.what()) + (user.empty() ? "" : " (used by " + user + ")") + "; drawing a placeholder");
        model = Placeholder();
    }
    cache[key] = model;
    return model;
}

}  // namespace engine
