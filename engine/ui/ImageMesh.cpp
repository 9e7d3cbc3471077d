// Image meshes. Fills work in the unit square of the picture and map it onto the drawing rectangle and
// its texture coordinates; a radial fill is the part of the square swept by a ray turning about the
// fill's centre, measured in the square's own angles (so half of a 90-degree fill cuts the diagonal).
#include "engine/ui/ImageMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace engine::image_mesh {

namespace {

constexpr float kPi = 3.14159265358979f;

UIVertex At(const Area& a, glm::vec2 unit, Color color) {
    const glm::vec3 pos{a.rect.x + unit.x * a.rect.width, a.rect.y + unit.y * a.rect.height, 0.0f};
    return {pos, color, a.uvMin + unit * (a.uvMax - a.uvMin)};
}

void AddUnitQuad(const Area& a, glm::vec2 lo, glm::vec2 hi, Color color, VertexHelper& mesh) {
    const UIVertex quad[4] = {At(a, lo, color), At(a, {lo.x, hi.y}, color), At(a, hi, color),
                              At(a, {hi.x, lo.y}, color)};
    mesh.AddQuad(quad);
}

// The point where a ray from `c` at `angle` leaves the unit square.
glm::vec2 Exit(glm::vec2 c, float angle) {
    const glm::vec2 d{std::cos(angle), std::sin(angle)};
    float t = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 2; ++axis) {
        if (d[axis] > 1e-6f) t = std::min(t, (1.0f - c[axis]) / d[axis]);
        if (d[axis] < -1e-6f) t = std::min(t, -c[axis] / d[axis]);
    }
    return glm::clamp(c + d * t, glm::vec2(0.0f), glm::vec2(1.0f));
}

struct Sweep {
    glm::vec2 centre;
    float start;  // radians
    float range;  // radians, full fill
};

// Centre and starting direction per method and origin; clockwise turns the other way from the
// opposite edge of the same range.
Sweep SweepOf(Fill method, int origin, bool clockwise) {
    const float q = kPi * 0.5f;
    origin = std::clamp(origin, 0, 3);
    switch (method) {
        case Fill::Radial90: {
            static constexpr glm::vec2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};  // BL, TL, TR, BR
            const float ccwStart[4] = {0.0f, -q, 2 * q, q};                             // right, down, left, up
            return {corners[origin], clockwise ? ccwStart[origin] + q : ccwStart[origin], q};
        }
        case Fill::Radial180: {
            static constexpr glm::vec2 edges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};  // B, L, T, R
            const float ccwStart[4] = {0.0f, -q, 2 * q, q};
            return {edges[origin], clockwise ? ccwStart[origin] + 2 * q : ccwStart[origin], 2 * q};
        }
        default: {
            const float toward[4] = {-q, 0.0f, q, 2 * q};  // bottom, right, top, left
            return {{0.5f, 0.5f}, toward[origin], 4 * q};
        }
    }
}

void AddRadial(const Area& a, Fill method, int origin, float amount, bool clockwise, Color color, VertexHelper& mesh) {
    const Sweep s = SweepOf(method, origin, clockwise);
    const float swept = s.range * amount;
    const float from = clockwise ? s.start - swept : s.start;
    const float to = from + swept;
    std::array<glm::vec2, 7> ring{};
    size_t n = 0;
    ring[n++] = Exit(s.centre, from);
    // Corners strictly inside the swept angles, in turning order.
    std::array<std::pair<float, glm::vec2>, 4> inside{};
    size_t k = 0;
    static constexpr glm::vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const glm::vec2& corner : corners) {
        const glm::vec2 d = corner - s.centre;
        if (glm::dot(d, d) < 1e-8f) continue;
        float angle = std::atan2(d.y, d.x);
        while (angle <= from) angle += 2 * kPi;
        while (angle > from + 2 * kPi) angle -= 2 * kPi;
        if (angle < to - 1e-6f) inside[k++] = {angle, corner};
    }
    std::sort(inside.begin(), inside.begin() + static_cast<std::ptrdiff_t>(k),
              [](const auto& x, const auto& y) { return x.first < y.first; });
    for (size_t i = 0; i < k; ++i) ring[n++] = inside[i].second;
    ring[n++] = Exit(s.centre, to);
    const auto centreIndex = static_cast<uint32_t>(mesh.currentVertCount());
    mesh.AddVert(At(a, s.centre, color));
    for (size_t i = 0; i < n; ++i) mesh.AddVert(At(a, ring[i], color));
    for (uint32_t i = 0; i + 1 < n; ++i) mesh.AddTriangle(centreIndex, centreIndex + 1 + i, centreIndex + 2 + i);
}

}  // namespace

void AddSimple(const Area& area, Color color, VertexHelper& mesh) { AddUnitQuad(area, {0, 0}, {1, 1}, color, mesh); }

void AddSliced(const Area& area, glm::vec4 border, glm::vec4 uvBorder, Color color, VertexHelper& mesh) {
    const Rect& r = area.rect;
    // Borders wider than the rectangle shrink in proportion, as the picture cannot overlap itself.
    const float sx = border.x + border.z > r.width && border.x + border.z > 0 ? r.width / (border.x + border.z) : 1.0f;
    const float sy = border.y + border.w > r.height && border.y + border.w > 0 ? r.height / (border.y + border.w) : 1.0f;
    const float xs[4] = {r.xMin(), r.xMin() + border.x * sx, r.xMax() - border.z * sx, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + border.y * sy, r.yMax() - border.w * sy, r.yMax()};
    const float us[4] = {area.uvMin.x, area.uvMin.x + uvBorder.x, area.uvMax.x - uvBorder.z, area.uvMax.x};
    const float vs[4] = {area.uvMin.y, area.uvMin.y + uvBorder.y, area.uvMax.y - uvBorder.w, area.uvMax.y};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (xs[i + 1] - xs[i] <= 0.0f || ys[j + 1] - ys[j] <= 0.0f) continue;
            const UIVertex quad[4] = {{{xs[i], ys[j], 0}, color, {us[i], vs[j]}},
                                      {{xs[i], ys[j + 1], 0}, color, {us[i], vs[j + 1]}},
                                      {{xs[i + 1], ys[j + 1], 0}, color, {us[i + 1], vs[j + 1]}},
                                      {{xs[i + 1], ys[j], 0}, color, {us[i + 1], vs[j]}}};
            mesh.AddQuad(quad);
        }
    }
}

void AddFilled(const Area& area, Fill method, int origin, float amount, bool clockwise, Color color,
               VertexHelper& mesh) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    if (method == Fill::Horizontal || method == Fill::Vertical) {
        const int axis = method == Fill::Horizontal ? 0 : 1;
        glm::vec2 lo{0.0f}, hi{1.0f};
        if (origin == 1) {
            lo[axis] = 1.0f - amount;
        } else {
            hi[axis] = amount;
        }
        AddUnitQuad(area, lo, hi, color, mesh);
        return;
    }
    if (amount >= 1.0f) {
        AddSimple(area, color, mesh);
        return;
    }
    AddRadial(area, method, origin, amount, clockwise, color, mesh);
}

Rect PreserveAspect(const Rect& rect, float aspect, glm::vec2 pivot) {
    if (aspect <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) return rect;
    Rect r = rect;
    if (aspect > rect.width / rect.height) {
        r.height = rect.width / aspect;
        r.y += (rect.height - r.height) * pivot.y;
    } else {
        r.width = rect.height * aspect;
        r.x += (rect.width - r.width) * pivot.x;
    }
    return r;
}

}  // namespace engine::image_mesh
