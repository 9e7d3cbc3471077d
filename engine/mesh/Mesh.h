// A mesh asset: positions, polygon faces (three or more corners, counter-clockwise seen from outside)
// and their colours, either one per face or one per corner's vertex. Loaded from "<path>.mesh.json":
//   {"colors": ["#RRGGBB", ...], "vertices": [[x, y, z], ...],
//    "faces": [[colour, v0, v1, v2, ...], ...], "vertexColors": [colour, ...]}
// where a face's colour indexes "colors", and -1 takes each corner's colour from "vertexColors".
// A file that breaks any of these rules loads as nothing, with a warning naming the file and the fault.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/resources/Asset.h"

namespace engine {

class Mesh : public Asset {
public:
    // Bounds that keep a hostile file from choosing the work of a frame.
    static constexpr size_t kMaxVertices = 65536;
    static constexpr size_t kMaxFaces = 65536;
    static constexpr size_t kMaxCorners = 64;

    struct Face {
        uint32_t firstCorner = 0;  // into corners()
        uint32_t cornerCount = 0;
        int32_t color = 0;         // into colors(); kVertexColors: per corner from vertexColors()
        glm::vec3 normal{0.0f};    // unit, local space; zero for a face without area
    };
    static constexpr int32_t kVertexColors = -1;

    // Null, with a warning naming `source` and the fault, when `text` is not a valid mesh.
    static std::shared_ptr<Mesh> FromText(std::string_view text, std::string path, std::string_view source);
    static void RegisterLoader();

    std::span<const glm::vec3> vertices() const { return vertices_; }
    std::span<const Color> colors() const { return colors_; }
    std::span<const uint32_t> vertexColors() const { return vertexColors_; }
    std::span<const Face> faces() const { return faces_; }
    std::span<const uint32_t> corners() const { return corners_; }
    // The colour of corner `corner` (an index into corners()) of `face`.
    const Color& CornerColor(const Face& face, uint32_t corner) const {
        return face.color == kVertexColors ? colors_[vertexColors_[corners_[corner]]] : colors_[face.color];
    }
    size_t triangleCount() const { return triangleCount_; }

    explicit Mesh(std::string path) : Asset(std::move(path)) {}

private:
    template <class Values>
    friend class MeshParser;

    std::vector<glm::vec3> vertices_;
    std::vector<Color> colors_;
    std::vector<uint32_t> vertexColors_;
    std::vector<Face> faces_;
    std::vector<uint32_t> corners_;
    size_t triangleCount_ = 0;
};

}  // namespace engine
