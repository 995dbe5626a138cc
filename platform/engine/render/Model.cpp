/*
 * Turns a glTF file into a Model whose triangle parts have their node transforms baked in, and
 * shares the result by name. Get finds the file and calls Load, which parses it with tinygltf,
 * runs Validator, walks the node tree and measures the bounds last. Walk hands nodes with a mesh
 * to AddMesh, which pulls arrays out through ReadFloats and ReadIndices; those two do no range
 * checks, so Validator has to run before them. Faults leave as a SceneError thrown by Fail, and
 * Get is where they become a logged error and the placeholder. The cache in Get is guarded by a
 * mutex.
 */
#include "engine/render/Model.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>

#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneError.h"

namespace engine {
namespace {

// Does not return, so code after a failed check can use the checked value without an else branch.
[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& msg) {
    throw SceneError(file.string(), "", "", msg);
}

[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& field, const std::string& msg) {
    throw SceneError(file.string(), "", field, msg);
}

// Builds the field names used in errors: At("meshes", 3) gives "meshes[3]".
std::string At(const char* list, size_t i) { return std::string(list) + "[" + std::to_string(i) + "]"; }

// Every reference and byte range of the file, checked before anything is read from it: an index
// past its list, or an offset, length, stride or count that puts an element past the end of its
// buffer (sizes near 2^64 included, which wrap naive sums), is an error naming the field. The
// readers below rely on it.
class Validator {
public:
    Validator(const tinygltf::Model& m, const std::filesystem::path& file) : m_(m), file_(file) {}

    // The order matters: Accessor reads the stride and length of its view, and Attribute reads
    // accessors, so each list is checked before the lists that refer to it.
    void Run() {
        for (size_t i = 0; i < m_.bufferViews.size(); ++i) View(i);
        for (size_t i = 0; i < m_.accessors.size(); ++i) Accessor(i);
        for (size_t i = 0; i < m_.meshes.size(); ++i) Mesh(i);
        for (size_t i = 0; i < m_.nodes.size(); ++i) Node(i);
        for (size_t i = 0; i < m_.scenes.size(); ++i)
            for (size_t k = 0; k < m_.scenes[i].nodes.size(); ++k)
                Index(m_.scenes[i].nodes[k], m_.nodes.size(), At("scenes", i) + ".nodes[" + std::to_string(k) + "]", "node");
        // A negative default scene means the file names none. It passes here, and Load then takes
        // scene 0.
        if (m_.defaultScene >= 0 && !m_.scenes.empty() && static_cast<size_t>(m_.defaultScene) >= m_.scenes.size())
            Fail(file_, "scene", "the default scene " + std::to_string(m_.defaultScene) + " does not exist (the file has " +
                                     std::to_string(m_.scenes.size()) + ")");
    }

private:
    // A negative index fails as well, and is caught before the cast could turn it into a huge
    // size. Callers whose reference is optional test for "none" before they call.
    void Index(int index, size_t size, const std::string& field, const char* what) const {
        if (index < 0 || static_cast<size_t>(index) >= size)
            Fail(file_, field, std::string("refers to ") + what + " " + std::to_string(index) + ", but the file has " +
                                   std::to_string(size));
    }

    void View(size_t i) const {
        const tinygltf::BufferView& v = m_.bufferViews[i];
        const std::string f = At("bufferViews", i);
        Index(v.buffer, m_.buffers.size(), f + ".buffer", "buffer");
        const size_t size = m_.buffers[static_cast<size_t>(v.buffer)].data.size();
        if (v.byteLength == 0) Fail(file_, f + ".byteLength", "a buffer view of no bytes");
        // The offset is compared first, so size - byteOffset cannot wrap. In a buffer of 100
        // bytes, offset 40 leaves 60: a length of 60 passes and 61 fails.
        if (v.byteOffset > size || v.byteLength > size - v.byteOffset)
            Fail(file_, f + ".byteOffset", "bytes " + std::to_string(v.byteOffset) + " + " + std::to_string(v.byteLength) +
                                               " run past the end of buffer " + std::to_string(v.buffer) + " (" +
                                               std::to_string(size) + " bytes)");
        // A stride of 0 means the elements are packed tightly; Accessor and the readers then use
        // the element size instead.
        if (v.byteStride != 0 && (v.byteStride < 4 || v.byteStride > 252 || v.byteStride % 4 != 0))
            Fail(file_, f + ".byteStride", std::to_string(v.byteStride) + " is not a multiple of 4 from 4 to 252");
    }

    void Accessor(size_t i) const {
        const tinygltf::Accessor& a = m_.accessors[i];
        const std::string f = At("accessors", i);
        // The readers walk one plain run of elements and do not apply the replacement values a
        // sparse accessor carries.
        if (a.sparse.isSparse) Fail(file_, f + ".sparse", "sparse accessors are not supported");
        Index(a.bufferView, m_.bufferViews.size(), f + ".bufferView", "buffer view");
        const int comps = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type));
        if (comps <= 0) Fail(file_, f + ".type", "unknown accessor type");
        const int compSize = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
        // Doubles have a size tinygltf knows, so the size test alone would let them through to
        // readers that have no case for them.
        if (compSize <= 0 || a.componentType == TINYGLTF_COMPONENT_TYPE_DOUBLE)
            Fail(file_, f + ".componentType", "unknown component type " + std::to_string(a.componentType));
        // With zero elements ruled out here, count - 1 in the range check below cannot wrap.
        if (a.count == 0) Fail(file_, f + ".count", "an accessor of no elements");
        if (a.byteOffset % static_cast<size_t>(compSize) != 0)
            Fail(file_, f + ".byteOffset", std::to_string(a.byteOffset) + " is not a multiple of the component size");
        const tinygltf::BufferView& v = m_.bufferViews[static_cast<size_t>(a.bufferView)];
        const size_t element = static_cast<size_t>(comps) * static_cast<size_t>(compSize);
        // The element size is at least one byte by now, and the next check keeps the stride from
        // being shorter, so the division by stride below has a nonzero divisor.
        const size_t stride = v.byteStride ? v.byteStride : element;
        if (stride < element)
            Fail(file_, At("bufferViews", static_cast<size_t>(a.bufferView)) + ".byteStride",
                 std::to_string(stride) + " is shorter than the " + std::to_string(element) + "-byte elements of " + f);
        // The last element ends at byteOffset + stride * (count - 1) + element, within the view:
        // compared step by step, so that no sum wraps.
        const size_t room = v.byteLength;
        // Example: three floats make an element of 12 bytes. With stride 16, offset 0 and a view
        // of 60 bytes, (60 - 0 - 12) / 16 = 3, so count - 1 may be at most 3. Four elements pass,
        // the last one ending at 3 * 16 + 12 = 60, and five fail.
        if (a.byteOffset > room || element > room - a.byteOffset ||
            (a.count - 1) > (room - a.byteOffset - element) / stride)
            Fail(file_, f + ".byteOffset",
                 std::to_string(a.count) + " elements from byte " + std::to_string(a.byteOffset) +
                     " run past the end of buffer view " + std::to_string(a.bufferView) + " (" + std::to_string(room) +
                     " bytes)");
    }

    // An attribute's accessor, of one of the shapes the reader takes.
    void Attribute(const tinygltf::Primitive& p, const char* name, const std::string& f, std::initializer_list<int> types,
                   bool integersToo) const {
        // A missing attribute is accepted here, as AddMesh has a default for it. Mesh has already
        // insisted on POSITION.
        auto it = p.attributes.find(name);
        if (it == p.attributes.end()) return;
        const std::string field = f + ".attributes." + name;
        Index(it->second, m_.accessors.size(), field, "accessor");
        const tinygltf::Accessor& a = m_.accessors[static_cast<size_t>(it->second)];
        if (std::find(types.begin(), types.end(), a.type) == types.end()) Fail(file_, field, "an accessor of the wrong type");
        const bool flt = a.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT;
        // Integers count only with the normalized flag set, because ReadFloats scales them to 0..1
        // whatever the flag says.
        const bool normalisedInt = a.normalized && (a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE ||
                                                    a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT);
        if (!flt && !(integersToo && normalisedInt))
            Fail(file_, field, "components of type " + std::to_string(a.componentType) + " are not supported here");
        // AddMesh runs through the normals, texture coordinates and colours with the vertex count
        // taken from POSITION, so a shorter list would be read past its end.
        const auto pos = p.attributes.find("POSITION");
        if (pos != p.attributes.end() && pos->second >= 0 && static_cast<size_t>(pos->second) < m_.accessors.size() &&
            a.count != m_.accessors[static_cast<size_t>(pos->second)].count)
            Fail(file_, field, std::to_string(a.count) + " elements for " +
                                   std::to_string(m_.accessors[static_cast<size_t>(pos->second)].count) + " positions");
    }

    void Mesh(size_t i) const {
        const tinygltf::Mesh& mesh = m_.meshes[i];
        for (size_t k = 0; k < mesh.primitives.size(); ++k) {
            const tinygltf::Primitive& p = mesh.primitives[k];
            const std::string f = At("meshes", i) + ".primitives[" + std::to_string(k) + "]";
            if (p.attributes.find("POSITION") == p.attributes.end())
                Fail(file_, f + ".attributes", "a primitive without POSITION");
            // POSITION goes first, so a bad position accessor is reported under its own name
            // before the other attributes compare their counts with it. Positions and normals must
            // be floats; the other two may also be normalised integers.
            Attribute(p, "POSITION", f, {TINYGLTF_TYPE_VEC3}, false);
            Attribute(p, "NORMAL", f, {TINYGLTF_TYPE_VEC3}, false);
            Attribute(p, "TEXCOORD_0", f, {TINYGLTF_TYPE_VEC2}, true);
            Attribute(p, "COLOR_0", f, {TINYGLTF_TYPE_VEC3, TINYGLTF_TYPE_VEC4}, true);
            // A negative value means the primitive has no index list, and AddMesh makes the same
            // test before it numbers the vertices itself.
            if (p.indices >= 0) {
                Index(p.indices, m_.accessors.size(), f + ".indices", "accessor");
                const tinygltf::Accessor& a = m_.accessors[static_cast<size_t>(p.indices)];
                // Only the format is settled here. The index values are not known until they are
                // read, so AddMesh compares them with the vertex count.
                if (a.type != TINYGLTF_TYPE_SCALAR ||
                    (a.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
                     a.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
                     a.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT))
                    Fail(file_, f + ".indices", "indices must be unsigned integer scalars");
            }
            // Just -1 stands for no material; any other negative number goes to Index and fails
            // there.
            if (p.material != -1) Index(p.material, m_.materials.size(), f + ".material", "material");
        }
    }

    void Node(size_t i) const {
        const tinygltf::Node& n = m_.nodes[i];
        const std::string f = At("nodes", i);
        if (n.mesh != -1) Index(n.mesh, m_.meshes.size(), f + ".mesh", "mesh");
        // This proves that the children exist, not that the nodes form a tree. A loop among them
        // is stopped by the depth limit in Walk.
        for (size_t k = 0; k < n.children.size(); ++k)
            Index(n.children[k], m_.nodes.size(), f + ".children[" + std::to_string(k) + "]", "node");
        // An empty list means the file does not give that transform, and NodeMatrix goes by the
        // same sizes. The 1e30 limit lies inside the range of a float (about 3.4e38), so the later
        // casts from double stay finite. Products of several such numbers can still overflow,
        // which AddMesh checks per vertex.
        auto finite = [&](const std::vector<double>& v, size_t want, const char* field) {
            if (!v.empty() && v.size() != want)
                Fail(file_, f + "." + field, "expected " + std::to_string(want) + " numbers");
            for (double d : v)
                if (!std::isfinite(d) || std::fabs(d) > 1e30) Fail(file_, f + "." + field, "a number out of range");
        };
        finite(n.matrix, 16, "matrix");
        finite(n.translation, 3, "translation");
        finite(n.rotation, 4, "rotation");
        finite(n.scale, 3, "scale");
    }

    // Both members are references, so a Validator must not outlive the model or the path it was
    // given. Load uses it as a temporary within one statement.
    const tinygltf::Model& m_;
    const std::filesystem::path& file_;
};

// Reads accessor `index` (validated) as floats, `comps` per element (normalised integers are
// scaled to 0..1).
std::vector<float> ReadFloats(const tinygltf::Model& m, int index, int comps, const std::filesystem::path& file,
                              const std::string& what) {
    const tinygltf::Accessor& a = m.accessors[static_cast<size_t>(index)];
    const int have = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type));
    const tinygltf::BufferView& v = m.bufferViews[static_cast<size_t>(a.bufferView)];
    // The two offsets add up: the view starts inside the buffer, and the accessor starts inside
    // the view.
    const unsigned char* base = m.buffers[static_cast<size_t>(v.buffer)].data.data() + v.byteOffset + a.byteOffset;
    const int compSize = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
    const size_t stride = v.byteStride ? v.byteStride : static_cast<size_t>(compSize * have);
    // Starting from 1 fills the components the file lacks. A COLOR_0 of three components read with
    // comps = 4 turns (0.2, 0.4, 0.6) into (0.2, 0.4, 0.6, 1), which is opaque.
    std::vector<float> out(a.count * static_cast<size_t>(comps), 1.0f);
    for (size_t i = 0; i < a.count; ++i) {
        const unsigned char* p = base + stride * i;
        // The smaller of the two counts keeps the loop inside both the source element and the
        // output slot.
        for (int c = 0; c < std::min(have, comps); ++c) {
            const unsigned char* q = p + c * compSize;
            float f = 0;
            switch (a.componentType) {
                // Copied byte by byte because the view's offset is not checked for alignment, so
                // the address may not suit a float.
                case TINYGLTF_COMPONENT_TYPE_FLOAT: std::memcpy(&f, q, 4); break;
                // The full byte range maps onto 0..1: 0 gives 0, 51 gives 0.2 and 255 gives 1.
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: f = *q / 255.0f; break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    uint16_t s;
                    std::memcpy(&s, q, 2);
                    f = s / 65535.0f;
                    break;
                }
                default: Fail(file, what + ": unsupported component type");
            }
            // A float in the file can hold NaN or infinity, which the range checks of Validator do
            // not look for, since they never read the bytes themselves.
            if (!std::isfinite(f)) Fail(file, what + ": element " + std::to_string(i) + " is not a finite number");
            out[i * static_cast<size_t>(comps) + static_cast<size_t>(c)] = f;
        }
    }
    return out;
}

// Widens indices of 1, 2 or 4 bytes to 32 bits. The size alone tells the types apart because
// Validator has let only the three unsigned ones through.
std::vector<uint32_t> ReadIndices(const tinygltf::Model& m, int index) {
    const tinygltf::Accessor& a = m.accessors[static_cast<size_t>(index)];
    const tinygltf::BufferView& v = m.bufferViews[static_cast<size_t>(a.bufferView)];
    const unsigned char* base = m.buffers[static_cast<size_t>(v.buffer)].data.data() + v.byteOffset + a.byteOffset;
    const int size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
    const size_t stride = v.byteStride ? v.byteStride : static_cast<size_t>(size);
    std::vector<uint32_t> out(a.count);
    for (size_t i = 0; i < a.count; ++i) {
        const unsigned char* p = base + stride * i;
        uint32_t x = 0;
        if (size == 1) x = *p;
        else if (size == 2) { uint16_t s; std::memcpy(&s, p, 2); x = s; }
        else std::memcpy(&x, p, 4);
        out[i] = x;
    }
    return out;
}

// Buffers a model names are read only from regular files in its own folder (or below), of a
// bounded size: a URI of "/dev/stdin", "../../secrets" or a 100 GB file is an error, not a read.
constexpr std::uintmax_t kMaxBufferFileBytes = 256u << 20;

// The file reader handed to tinygltf, with `folder` being the pointer Load stored in the
// callbacks. tinygltf reads the model file itself through it too, so the same size limit holds
// there. A refusal adds its reason to `err` and returns false, which makes the load fail.
bool ReadBesideModel(std::vector<unsigned char>* out, std::string* err, const std::string& path, void* folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Resolving both paths first removes ".." steps and follows links, so a link inside the folder
    // that points elsewhere is judged by its target.
    const fs::path root = fs::weakly_canonical(*static_cast<const fs::path*>(folder), ec);
    const fs::path file = fs::weakly_canonical(fs::path(path), ec);
    const auto rel = file.lexically_relative(root);
    // Example: with the root /a/models, the path /a/models/../x.bin resolves to /a/x.bin. Relative
    // to the root that is ../x.bin, whose first step is "..", so it is refused.
    if (ec || rel.empty() || *rel.begin() == "..") {
        if (err) *err += "buffer file '" + path + "' is outside the model's folder\n";
        return false;
    }
    // The file type is tested before anything is opened, because reading a pipe or a device could
    // block or go on without end.
    if (!fs::is_regular_file(file, ec) || fs::file_size(file, ec) > kMaxBufferFileBytes || ec) {
        if (err) *err += "buffer file '" + path + "' is not a regular file of at most 256 MB\n";
        return false;
    }
    return tinygltf::ReadWholeFile(out, err, file.string(), nullptr);
}

// Textures are not drawn from models: their images are neither read nor decoded.
bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
    // False would tell tinygltf that the image failed and make the whole load fail.
    return true;
}

// The node's transform relative to its parent. A full matrix wins over separate parts, and a node
// with neither gets the identity.
Mat4 NodeMatrix(const tinygltf::Node& n) {
    if (n.matrix.size() == 16) {
        Mat4 m;
        // glTF and glm both store matrices column by column, so the numbers are copied in order
        // without a transpose.
        for (int i = 0; i < 16; ++i) glm::value_ptr(m)[i] = static_cast<float>(n.matrix[static_cast<size_t>(i)]);
        return m;
    }
    // Built as translation * rotation * scale, so a point is scaled first and moved last. With
    // scale 2 and a translation of (5, 0, 0), the point (1, 0, 0) lands at (7, 0, 0).
    Mat4 m(1.0f);
    if (n.translation.size() == 3)
        m = glm::translate(m, Vec3(static_cast<float>(n.translation[0]), static_cast<float>(n.translation[1]),
                                   static_cast<float>(n.translation[2])));
    // glTF stores a quaternion as x, y, z, w, while the glm constructor takes w first, hence index
    // 3 in front.
    if (n.rotation.size() == 4)
        m *= glm::mat4_cast(glm::quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                                      static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2])));
    if (n.scale.size() == 3)
        m = glm::scale(m, Vec3(static_cast<float>(n.scale[0]), static_cast<float>(n.scale[1]), static_cast<float>(n.scale[2])));
    return m;
}

// Appends one part for each triangle primitive of the node's mesh, with positions and normals
// already moved by `world`. A mesh used by two nodes is therefore read and stored twice, once per
// placement.
void AddMesh(const tinygltf::Model& m, const tinygltf::Node& node, const Mat4& world, Model& out,
             const std::filesystem::path& file) {
    const tinygltf::Mesh& mesh = m.meshes[static_cast<size_t>(node.mesh)];
    // The inverse transpose keeps normals at right angles to their surface under uneven scale.
    // With scale (2, 1, 1), the surface direction (1, -1, 0) becomes (2, -1, 0) and the normal (1,
    // 1, 0) becomes (0.5, 1, 0): their dot product is still 0.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(world)));
    for (size_t k = 0; k < mesh.primitives.size(); ++k) {
        const tinygltf::Primitive& prim = mesh.primitives[k];
        // Points, lines, strips and fans are passed over without an error. A mode of -1 is the
        // value of a tinygltf primitive whose mode was not set, and counts as triangles.
        if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1) continue;
        const std::string field = At("meshes", static_cast<size_t>(node.mesh)) + ".primitives[" + std::to_string(k) + "]";
        auto pos = prim.attributes.find("POSITION");
        ModelPart part;
        part.name = !node.name.empty() ? node.name : mesh.name;
        // `pos` is used without a test for end(), because Validator has refused primitives without
        // POSITION.
        std::vector<float> p = ReadFloats(m, pos->second, 3, file, part.name + " POSITION");
        const size_t n = p.size() / 3;
        std::vector<float> nor, uv, col;
        if (auto it = prim.attributes.find("NORMAL"); it != prim.attributes.end())
            nor = ReadFloats(m, it->second, 3, file, part.name + " NORMAL");
        if (auto it = prim.attributes.find("TEXCOORD_0"); it != prim.attributes.end())
            uv = ReadFloats(m, it->second, 2, file, part.name + " TEXCOORD_0");
        if (auto it = prim.attributes.find("COLOR_0"); it != prim.attributes.end())
            col = ReadFloats(m, it->second, 4, file, part.name + " COLOR_0");
        part.vertices.resize(n);
        for (size_t i = 0; i < n; ++i) {
            ModelVertex& v = part.vertices[i];
            v.position = Vec3(world * Vec4(p[3 * i], p[3 * i + 1], p[3 * i + 2], 1.0f));
            // Each number in the file is finite, but multiplying large scales down a chain of
            // nodes can overflow a float. Catching it here keeps infinity out of the bounds as
            // well.
            if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y) || !std::isfinite(v.position.z))
                Fail(file, field + ".attributes.POSITION",
                     "vertex " + std::to_string(i) + " is not finite once its nodes' transforms are applied");
            v.normal = nor.empty() ? Vec3(0, 1, 0) : glm::normalize(normalMatrix * Vec3(nor[3 * i], nor[3 * i + 1], nor[3 * i + 2]));
            // A normal of zero length, or a node scaled to zero on an axis, gives NaN or infinity
            // above. Unlike a bad position this is not an error: the normal simply points up.
            if (!std::isfinite(v.normal.x) || !std::isfinite(v.normal.y) || !std::isfinite(v.normal.z)) v.normal = Vec3(0, 1, 0);
            if (!uv.empty()) v.uv = {uv[2 * i], uv[2 * i + 1]};
            if (!col.empty()) v.color = {col[4 * i], col[4 * i + 1], col[4 * i + 2], col[4 * i + 3]};
        }
        if (prim.indices >= 0) {
            part.indices = ReadIndices(m, prim.indices);
        } else {
            // Without an index list the vertices are taken in file order, three to a triangle: 0,
            // 1, 2, then 3, 4, 5.
            part.indices.resize(n);
            for (size_t i = 0; i < n; ++i) part.indices[i] = static_cast<uint32_t>(i);
        }
        if (part.indices.size() % 3 != 0)
            Fail(file, field + ".indices", "mesh '" + mesh.name + "': index count is not a multiple of 3");
        // With 24 vertices the highest index that passes is 23.
        for (uint32_t i : part.indices)
            if (i >= n)
                Fail(file, field + ".indices",
                     "mesh '" + mesh.name + "': index " + std::to_string(i) + " past the vertices (" + std::to_string(n) + ")");
        // A mirroring node turns faces inside out unless the winding turns with it.
        if (glm::determinant(glm::mat3(world)) < 0)
            for (size_t i = 0; i + 2 < part.indices.size(); i += 3) std::swap(part.indices[i + 1], part.indices[i + 2]);
        // A primitive without a material keeps the defaults of ModelPart: an empty name, white,
        // and roughness 1.
        if (prim.material >= 0) {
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

// Goes down the tree depth first and passes the combined transform along. A node that is its own
// ancestor would recurse until the stack ran out, so the depth limit turns that into an error.
// Roots start at depth 0, so a chain of 65 nodes is the longest accepted.
void Walk(const tinygltf::Model& m, int index, const Mat4& parent, Model& out, const std::filesystem::path& file, int depth) {
    if (index < 0 || index >= static_cast<int>(m.nodes.size()) || depth > 64) Fail(file, "a broken node hierarchy");
    const tinygltf::Node& node = m.nodes[static_cast<size_t>(index)];
    // The parent stands on the left, so a vertex goes through its own node's transform first and
    // the root's last.
    const Mat4 world = parent * NodeMatrix(node);
    if (node.mesh >= 0) AddMesh(m, node, world, out, file);
    for (int c : node.children) Walk(m, c, world, out, file, depth + 1);
}

// Needs the baked positions, so it runs after the last part is added.
void ComputeBounds(Model& model) {
    bool first = true;
    for (const ModelPart& p : model.parts)
        for (const ModelVertex& v : p.vertices) {
            // The first vertex replaces the initial zeros. Taking the minimum against them would
            // pull the origin into the box of a model that lies away from it.
            model.boundsMin = first ? v.position : glm::min(model.boundsMin, v.position);
            model.boundsMax = first ? v.position : glm::max(model.boundsMax, v.position);
            // Measured from the origin, not from the middle of the box: vertices on the X axis at
            // 9 and 11 give a box 2 wide but a radius of 11.
            model.boundingRadius = std::max(model.boundingRadius, glm::length(v.position));
            first = false;
        }
}

}  // namespace

// Returns a complete model or throws; a half-built one is not handed out. It does not touch the
// cache, so each call reads the file again.
std::shared_ptr<const Model> Model::Load(const std::filesystem::path& path, const std::string& name) {
    tinygltf::TinyGLTF loader;
    tinygltf::Model m;
    std::string err, warn;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) Fail(path, "no such model file");
    const bool binary = path.extension() == ".glb";
    // A bare file name has an empty parent path. "." gives ReadBesideModel a real folder to
    // compare with.
    const std::filesystem::path folder = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
    // The callbacks hold a plain pointer to `folder`, which must stay alive as long as the loader
    // uses it; both are locals of this call. The cast drops const only because the user data is a
    // void pointer, and ReadBesideModel puts it back.
    tinygltf::FsCallbacks fs{&tinygltf::FileExists, &tinygltf::ExpandFilePath, &ReadBesideModel, &tinygltf::WriteWholeFile,
                             const_cast<std::filesystem::path*>(&folder)};
    loader.SetFsCallbacks(fs);
    loader.SetImageLoader(&SkipImage, nullptr);
    const bool ok = binary ? loader.LoadBinaryFromFile(&m, &err, &warn, path.string())
                           : loader.LoadASCIIFromFile(&m, &err, &warn, path.string());
    if (!ok) Fail(path, "not a readable glTF 2.0 file: " + (err.empty() ? std::string("unknown error") : err));
    Validator(m, path).Run();
    auto model = std::make_shared<Model>();
    model->name = name;
    const int scene = m.defaultScene >= 0 ? m.defaultScene : 0;
    if (m.scenes.empty()) {
        for (size_t i = 0; i < m.nodes.size(); ++i) Walk(m, static_cast<int>(i), Mat4(1.0f), *model, path, 0);
    } else {
        if (scene >= static_cast<int>(m.scenes.size())) Fail(path, "the default scene does not exist");
        for (int n : m.scenes[static_cast<size_t>(scene)].nodes) Walk(m, n, Mat4(1.0f), *model, path, 0);
    }
    // Reached when no walked node has a mesh, or when the primitives found were all of other modes
    // and were skipped.
    if (model->parts.empty()) Fail(path, "the model has no triangles");
    ComputeBounds(*model);
    return model;
}

std::shared_ptr<const Model> Model::Placeholder() {
    // A function-local static is built on the first call, once even when several threads arrive
    // together, and every caller shares that one box.
    static const std::shared_ptr<const Model> box = [] {
        auto m = std::make_shared<Model>();
        m->name = "placeholder";
        m->placeholder = true;
        ModelPart p;
        p.name = "placeholder";
        p.baseColor = {1.0f, 0.0f, 1.0f, 1.0f};
        // One face per direction, each with four vertices of its own so that its normal stays
        // flat: 24 vertices and 36 indices in all.
        const Vec3 n[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
        for (const Vec3& f : n) {
            // `u` has to be at right angles to the face normal, or the cross product below would
            // be zero. X serves the top and bottom faces, Y the four sides.
            Vec3 u = std::abs(f.y) > 0.5f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
            Vec3 v = glm::cross(f, u);
            const uint32_t base = static_cast<uint32_t>(p.vertices.size());
            const float s[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            // For the face (1, 0, 0), u is (0, 1, 0) and v is (0, 0, 1), so the corner (-1, -1)
            // lands at (0.5, -0.5, -0.5).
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
    // Held during the load too, so two threads asking for the same model cause one read. Callers
    // asking for other models wait meanwhile.
    std::lock_guard lock(mutex);
    std::filesystem::path file = Assets::Locate("models", name, ".gltf");
    if (file.empty()) file = Assets::Locate("models", name, ".glb");
    // Keyed by file: tests switch content folders between worlds.
    const std::string key = file.empty() ? "?" + name : file.string();
    // A name without a file is kept under "?" plus the name. If the file turns up later, its path
    // makes a different key and it is loaded then.
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::shared_ptr<const Model> model;
    try {
        if (file.empty()) {
            const auto& roots = Assets::SearchPath();
            // This path only serves the error message: it shows where the file was expected, under
            // the first search folder.
            file = (roots.empty() ? std::filesystem::path("models") : roots.front() / "models") / (name + ".gltf");
            // Thrown inside the try, so a missing file takes the same way out as a broken one.
            Fail(file, "no such model file");
        }
        model = Load(file, name);
    } catch (const std::exception& e) {
        Log::Error(std::string(e.what()) + (user.empty() ? "" : " (used by " + user + ")") + "; drawing a placeholder");
        model = Placeholder();
    }
    // A placeholder is stored as well, so a broken file is read and logged once, not at each
    // request. A file repaired while the program runs is not read again under the same key.
    cache[key] = model;
    return model;
}

}  // namespace engine
