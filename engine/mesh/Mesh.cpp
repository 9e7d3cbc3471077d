// Mesh loading: the JSON read and checked in full before anything is kept, so a broken file draws nothing.
#include "engine/mesh/Mesh.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/serial/Json.h"

namespace engine {

// Fills a mesh from its JSON; each Read answers false with the fault in `why`.
class MeshParser {
public:
    explicit MeshParser(Mesh& mesh) : mesh_(mesh) {}

    bool Read(const Json& root, std::string& why) {
        if (!root.is_object()) return Fail(why, "the file must hold one JSON object");
        return ReadColors(root, why) && ReadVertices(root, why) && ReadVertexColors(root, why) &&
               ReadFaces(root, why);
    }

private:
    static bool Fail(std::string& why, std::string what) {
        why = std::move(what);
        return false;
    }
    static const Json* Member(const Json& root, const char* key) {
        auto it = root.find(key);
        return it == root.end() ? nullptr : &*it;
    }
    static bool Index(const Json& json, int64_t low, size_t end, int64_t& out) {
        if (!json.is_number_integer()) return false;
        out = json.get<int64_t>();
        return out >= low && out < static_cast<int64_t>(end);
    }

    bool ReadColors(const Json& root, std::string& why) {
        const Json* colors = Member(root, "colors");
        if (!colors || !colors->is_array() || colors->empty())
            return Fail(why, "\"colors\" must be a non-empty array of \"#RRGGBB\" texts");
        if (colors->size() > Mesh::kMaxVertices) return Fail(why, "\"colors\" has too many entries");
        for (size_t i = 0; i < colors->size(); ++i) {
            Color c;
            const Json& entry = (*colors)[i];
            if (!entry.is_string() || !Color::TryParseHtmlString(entry.get_ref<const std::string&>(), c))
                return Fail(why, "colour " + std::to_string(i) + " is not a \"#RRGGBB\" text");
            mesh_.colors_.push_back(c);
        }
        return true;
    }

    bool ReadVertices(const Json& root, std::string& why) {
        const Json* vertices = Member(root, "vertices");
        if (!vertices || !vertices->is_array() || vertices->empty())
            return Fail(why, "\"vertices\" must be a non-empty array of [x, y, z]");
        if (vertices->size() > Mesh::kMaxVertices)
            return Fail(why, "more than " + std::to_string(Mesh::kMaxVertices) + " vertices");
        mesh_.vertices_.reserve(vertices->size());
        for (size_t i = 0; i < vertices->size(); ++i) {
            const Json& v = (*vertices)[i];
            glm::vec3 p{0.0f};
            bool ok = v.is_array() && v.size() == 3;
            for (int axis = 0; ok && axis < 3; ++axis) {
                ok = v[axis].is_number() && std::isfinite(v[axis].get<double>());
                if (ok) p[axis] = static_cast<float>(v[axis].get<double>());
                ok = ok && std::isfinite(p[axis]);
            }
            if (!ok) return Fail(why, "vertex " + std::to_string(i) + " is not [x, y, z] of finite numbers");
            mesh_.vertices_.push_back(p);
        }
        return true;
    }

    bool ReadVertexColors(const Json& root, std::string& why) {
        const Json* colors = Member(root, "vertexColors");
        if (!colors) return true;
        if (!colors->is_array() || colors->size() != mesh_.vertices_.size())
            return Fail(why, "\"vertexColors\" must give one colour index per vertex");
        for (size_t i = 0; i < colors->size(); ++i) {
            int64_t c = 0;
            if (!Index((*colors)[i], 0, mesh_.colors_.size(), c))
                return Fail(why, "vertex colour " + std::to_string(i) + " is not an index into \"colors\"");
            mesh_.vertexColors_.push_back(static_cast<uint32_t>(c));
        }
        return true;
    }

    bool ReadFaces(const Json& root, std::string& why) {
        const Json* faces = Member(root, "faces");
        if (!faces || !faces->is_array() || faces->empty())
            return Fail(why, "\"faces\" must be a non-empty array of [colour, v0, v1, v2, ...]");
        if (faces->size() > Mesh::kMaxFaces)
            return Fail(why, "more than " + std::to_string(Mesh::kMaxFaces) + " faces");
        for (size_t i = 0; i < faces->size(); ++i) {
            if (!ReadFace((*faces)[i], why)) return Fail(why, "face " + std::to_string(i) + ": " + why);
        }
        return true;
    }

    bool ReadFace(const Json& face, std::string& why) {
        if (!face.is_array() || face.size() < 4 || face.size() > Mesh::kMaxCorners + 1)
            return Fail(why, "must be [colour, v0, v1, v2, ...] with 3 to " + std::to_string(Mesh::kMaxCorners) +
                                 " corners");
        int64_t color = 0;
        if (!Index(face[0], Mesh::kVertexColors, mesh_.colors_.size(), color))
            return Fail(why, "the colour is not an index into \"colors\" (or -1)");
        if (color == Mesh::kVertexColors && mesh_.vertexColors_.empty())
            return Fail(why, "colour -1 needs \"vertexColors\"");
        Mesh::Face out;
        out.firstCorner = static_cast<uint32_t>(mesh_.corners_.size());
        out.cornerCount = static_cast<uint32_t>(face.size() - 1);
        out.color = static_cast<int32_t>(color);
        for (size_t k = 1; k < face.size(); ++k) {
            int64_t v = 0;
            if (!Index(face[k], 0, mesh_.vertices_.size(), v))
                return Fail(why, "corner " + std::to_string(k - 1) + " is not a vertex index");
            mesh_.corners_.push_back(static_cast<uint32_t>(v));
        }
        out.normal = NormalOf(out);
        mesh_.faces_.push_back(out);
        mesh_.triangleCount_ += out.cornerCount - 2;
        return true;
    }

    // Newell's normal: the polygon's area-weighted normal, so slightly bent faces still shade sensibly.
    glm::vec3 NormalOf(const Mesh::Face& face) const {
        glm::vec3 n{0.0f};
        for (uint32_t k = 0; k < face.cornerCount; ++k) {
            const glm::vec3& a = mesh_.vertices_[mesh_.corners_[face.firstCorner + k]];
            const glm::vec3& b = mesh_.vertices_[mesh_.corners_[face.firstCorner + (k + 1) % face.cornerCount]];
            n += glm::vec3((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
        }
        const float length = glm::length(n);
        return length > 1e-12f ? n / length : glm::vec3(0.0f);
    }

    Mesh& mesh_;
};

std::shared_ptr<Mesh> Mesh::FromText(std::string_view text, std::string path, std::string_view source) {
    Json root;
    std::string why;
    if (!ParseJson(text, root, &why)) {
        Log::Warning("mesh " + std::string(source) + ": malformed JSON: " + why + "; nothing is drawn");
        return nullptr;
    }
    auto mesh = std::make_shared<Mesh>(std::move(path));
    if (!MeshParser(*mesh).Read(root, why)) {
        Log::Warning("mesh " + std::string(source) + ": " + why + "; nothing is drawn");
        return nullptr;
    }
    return mesh;
}

void Mesh::RegisterLoader() {
    Resources::RegisterType<Mesh>({".mesh.json"}, [](const AssetFile& file) -> std::shared_ptr<Mesh> {
        std::string text, why;
        if (!file.Read(text, &why)) {
            Log::Warning("mesh " + file.source() + ": cannot be read: " + why);
            return nullptr;
        }
        return FromText(text, file.path, file.source());
    });
}

}  // namespace engine
