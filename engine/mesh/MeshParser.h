// Private to Mesh.cpp: the checks of a mesh file, written once over either JSON reader (the DOM, or
// the fast table parse), so that both refuse the same files with the same words.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

#include <glm/geometric.hpp>

#include "engine/mesh/Mesh.h"

namespace engine {

// `Values` reads one kind of JSON value V through static functions: IsObject, IsArray, IsString,
// Member (the last value of a repeated key, or false), Size, ForEach (stops when the visitor answers
// false), Integer (a whole number that fits 64 signed bits), Number (any number, as a double), Text.
template <class Values>
class MeshParser {
public:
    using V = typename Values::Value;

    // Keeps a reference only, so the mesh must outlive the parser.
    explicit MeshParser(Mesh& mesh) : mesh_(mesh) {}

    // False with the fault in `why`; the mesh is then partly filled and must be dropped.
    bool Read(V root, std::string& why) {
        if (!Values::IsObject(root)) return Fail(why, "the file must hold one JSON object");
        // The order matters: vertex colours are checked against the sizes of the colours and
        // vertices already read, and faces against all three. The chain stops at the first fault,
        // so that is the one left in `why`.
        return ReadColors(root, why) && ReadVertices(root, why) && ReadVertexColors(root, why) &&
               ReadFaces(root, why);
    }

private:
    // Always answers false, so a check can store its message and refuse in one return statement.
    // Taking `what` by value lets a caller build the new message out of the old `why`.
    static bool Fail(std::string& why, std::string what) {
        why = std::move(what);
        return false;
    }
    // `low` is included and `end` is not: with low -1 and end 3, the values -1 to 2 pass. The size
    // is cast to signed because comparing a negative index with an unsigned size would turn it
    // into a huge number.
    static bool Index(V json, int64_t low, size_t end, int64_t& out) {
        return Values::Integer(json, out) && out >= low && out < static_cast<int64_t>(end);
    }

    bool ReadColors(V root, std::string& why) {
        V colors;
        if (!Values::Member(root, "colors", colors) || !Values::IsArray(colors) || Values::Size(colors) == 0)
            return Fail(why, "\"colors\" must be a non-empty array of \"#RRGGBB\" texts");
        // Colours share the vertex limit; the size is checked before the reserve, so an oversized
        // list allocates nothing here.
        if (Values::Size(colors) > Mesh::kMaxVertices) return Fail(why, "\"colors\" has too many entries");
        mesh_.colors_.reserve(Values::Size(colors));
        return Values::ForEach(colors, [&](size_t i, V entry) {
            Color c;
            // The type is checked first, so Text is asked only of a string.
            if (!Values::IsString(entry) || !Color::TryParseHtmlString(Values::Text(entry), c))
                return Fail(why, "colour " + std::to_string(i) + " is not a \"#RRGGBB\" text");
            mesh_.colors_.push_back(c);
            return true;
        });
    }

    bool ReadVertices(V root, std::string& why) {
        V vertices;
        if (!Values::Member(root, "vertices", vertices) || !Values::IsArray(vertices) || Values::Size(vertices) == 0)
            return Fail(why, "\"vertices\" must be a non-empty array of [x, y, z]");
        if (Values::Size(vertices) > Mesh::kMaxVertices)
            return Fail(why, "more than " + std::to_string(Mesh::kMaxVertices) + " vertices");
        mesh_.vertices_.reserve(Values::Size(vertices));
        return Values::ForEach(vertices, [&](size_t i, V v) {
            glm::vec3 p{0.0f};
            if (!ReadPoint(v, p))
                return Fail(why, "vertex " + std::to_string(i) + " is not [x, y, z] of finite numbers");
            mesh_.vertices_.push_back(p);
            return true;
        });
    }

    static bool ReadPoint(V v, glm::vec3& p) {
        if (!Values::IsArray(v) || Values::Size(v) != 3) return false;
        return Values::ForEach(v, [&](size_t axis, V coordinate) {
            double d = 0.0;
            if (!Values::Number(coordinate, d) || !std::isfinite(d)) return false;
            p[static_cast<int>(axis)] = static_cast<float>(d);
            // Tested again after narrowing: 1e300 is finite as a double but too large for a float.
            return std::isfinite(p[static_cast<int>(axis)]);
        });
    }

    bool ReadVertexColors(V root, std::string& why) {
        V colors;
        // The list is optional. Without it vertexColors_ stays empty, which ReadFace takes as the
        // sign that colour -1 can't be used.
        if (!Values::Member(root, "vertexColors", colors)) return true;
        // ReadVertices has refused an empty vertex list, so a list accepted here has at least one
        // entry and can't be mistaken for a missing one.
        if (!Values::IsArray(colors) || Values::Size(colors) != mesh_.vertices_.size())
            return Fail(why, "\"vertexColors\" must give one colour index per vertex");
        mesh_.vertexColors_.reserve(Values::Size(colors));
        return Values::ForEach(colors, [&](size_t i, V entry) {
            int64_t c = 0;
            if (!Index(entry, 0, mesh_.colors_.size(), c))
                return Fail(why, "vertex colour " + std::to_string(i) + " is not an index into \"colors\"");
            mesh_.vertexColors_.push_back(static_cast<uint32_t>(c));
            return true;
        });
    }

    bool ReadFaces(V root, std::string& why) {
        V faces;
        if (!Values::Member(root, "faces", faces) || !Values::IsArray(faces) || Values::Size(faces) == 0)
            return Fail(why, "\"faces\" must be a non-empty array of [colour, v0, v1, v2, ...]");
        if (Values::Size(faces) > Mesh::kMaxFaces)
            return Fail(why, "more than " + std::to_string(Mesh::kMaxFaces) + " faces");
        mesh_.faces_.reserve(Values::Size(faces));
        return Values::ForEach(faces, [&](size_t i, V face) {
            // ReadFace leaves its own fault in `why`; the face number is put in front, as in "face
            // 7: corner 2 is not a vertex index".
            if (!ReadFace(face, why)) return Fail(why, "face " + std::to_string(i) + ": " + why);
            return true;
        });
    }

    bool ReadFace(V face, std::string& why) {
        // The size counts the leading colour, so 4 to 65 entries mean 3 to 64 corners.
        if (!Values::IsArray(face) || Values::Size(face) < 4 || Values::Size(face) > Mesh::kMaxCorners + 1)
            return Fail(why, "must be [colour, v0, v1, v2, ...] with 3 to " + std::to_string(Mesh::kMaxCorners) +
                                 " corners");
        Mesh::Face out;
        // Taken before this face's corners are appended, so it marks where they begin: after a
        // first face of four corners, the second starts at 4.
        out.firstCorner = static_cast<uint32_t>(mesh_.corners_.size());
        out.cornerCount = static_cast<uint32_t>(Values::Size(face) - 1);
        // Item 0 is the colour and item k is corner k - 1, which is also the number used in the
        // message.
        const bool ok = Values::ForEach(face, [&](size_t k, V item) {
            int64_t at = 0;
            if (k == 0) {
                if (!Index(item, Mesh::kVertexColors, mesh_.colors_.size(), at))
                    return Fail(why, "the colour is not an index into \"colors\" (or -1)");
                // Refused here because Mesh::CornerColor looks into vertexColors_ for such a face
                // without a bounds check.
                if (at == Mesh::kVertexColors && mesh_.vertexColors_.empty())
                    return Fail(why, "colour -1 needs \"vertexColors\"");
                out.color = static_cast<int32_t>(at);
                return true;
            }
            if (!Index(item, 0, mesh_.vertices_.size(), at))
                return Fail(why, "corner " + std::to_string(k - 1) + " is not a vertex index");
            mesh_.corners_.push_back(static_cast<uint32_t>(at));
            return true;
        });
        // Corners already appended stay in corners_ without a face, which is harmless only because
        // a failed mesh is dropped whole.
        if (!ok) return false;
        // Must follow the loop, since NormalOf reads this face's corners back from corners_.
        out.normal = NormalOf(out);
        mesh_.faces_.push_back(out);
        // A polygon of n corners splits into n - 2 triangles, so a quad adds 2. At least three
        // corners are ensured above, so the unsigned subtraction can't wrap.
        mesh_.triangleCount_ += out.cornerCount - 2;
        return true;
    }

    // Newell's normal: the polygon's area-weighted normal, so slightly bent faces still shade sensibly.
    glm::vec3 NormalOf(const Mesh::Face& face) const {
        // Sums one term per edge; the result is twice the area long. The unit square (0,0,0),
        // (1,0,0), (1,1,0), (0,1,0) gives (0,0,2), which becomes (0,0,1): toward the side from
        // which the corners run counter-clockwise.
        glm::vec3 n{0.0f};
        for (uint32_t k = 0; k < face.cornerCount; ++k) {
            const glm::vec3& a = mesh_.vertices_[mesh_.corners_[face.firstCorner + k]];
            // The remainder wraps the last corner's partner back to the first, closing the
            // outline.
            const glm::vec3& b = mesh_.vertices_[mesh_.corners_[face.firstCorner + (k + 1) % face.cornerCount]];
            n += glm::vec3((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
        }
        const float length = glm::length(n);
        // Corners all on one line or all equal sum to about zero; they get a zero normal instead
        // of a division by zero.
        return length > 1e-12f ? n / length : glm::vec3(0.0f);
    }

    Mesh& mesh_;
};

}  // namespace engine
