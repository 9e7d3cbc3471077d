// The highlight mask's aiming and mesh. Corners are kept in the mask's own rectangle space; a circle
// passes through the hole's corners, starting at its top and going clockwise.
#include "guide/GuideHighlightMask.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/VertexHelper.h"
#include "framework/scene/CameraManager.h"
#include "framework/util/GameUtils.h"
#include "guide/GuideText.h"

namespace {
// Turns a scene target into a hole in the dimming mesh. SetTarget lays the Border child over the
// target by carrying its position from one camera to the other, RefreshView reads the Border's
// four corner children back as points of the mask's rectangle, and ApplyCorners stores them and
// marks the mesh dirty. OnPopulateMesh draws from that stored state: the plain graphic while all
// four corners are zero, otherwise a ring around a circle or a quadrilateral. Awake has to find
// the Border first, or SetTarget has nothing to place.
constexpr float kEpsilonSq = 1e-10f;
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// Compares the squared distance, so a limit of 1e-10 means that corners less than 1e-5 units apart
// count as the same.
bool SameCorner(glm::vec2 a, glm::vec2 b) {
    const glm::vec2 d = a - b;
    return glm::dot(d, d) < kEpsilonSq;
}

// The graphic's colour as the 8-bit channels a vertex carries.
engine::Color ToVertexColor(const engine::Color& c) {
    // Clamps, then rounds to the nearest of 256 levels: 0.5 gives 127.5, rounded to 128, so the
    // channel becomes 128/255, about 0.502.
    auto q = [](float v) { return std::round(std::clamp(v, 0.0f, 1.0f) * 255.0f) / 255.0f; };
    return engine::Color{q(c.r), q(c.g), q(c.b), q(c.a)};
}

const engine::Camera* CameraOf(ECameraType type) {
    return CameraManager::HasInstance() ? CameraManager::Instance().GetCamera(type) : nullptr;
}
}  // namespace

void GuideHighlightMask::Awake() {
    MaskableGraphic::Awake();
    FindBorder();
}

// The corner children are named "0" to "3" and must stand for left top, right top, right bottom
// and left bottom, the order in which RefreshView hands them on. A missing object leaves an empty
// reference, which the readers test for.
void GuideHighlightMask::FindBorder() {
    engine::SceneObject* border = sceneObject()->FindPath("Border");
    mBorder = engine::Ref<engine::RectTransform>(border ? border->rectTransform() : nullptr);
    for (size_t i = 0; i < mBorderVertexs.size(); ++i) {
        engine::SceneObject* corner = border ? border->FindPath(std::to_string(i)) : nullptr;
        mBorderVertexs[i] = engine::Ref<engine::RectTransform>(corner ? corner->rectTransform() : nullptr);
    }
}

void GuideHighlightMask::SetTarget(engine::RectTransform* target, ECameraType cameraType, const std::string& param) {
    mTarget = engine::Ref<engine::RectTransform>(target);
    mCanRefresh = true;
    engine::RectTransform* border = mBorder.Get();
    if (target != nullptr && border != nullptr) {
        if (param.empty()) {
            border->SetSizeDelta(target->rect().size());
        } else {
            const auto parts = guidetext::Split(param, ',');
            int32_t w = 0, h = 0;
            // Text without two whole integers keeps the size of the previous aim: "120,80" gives
            // 120 by 80, while "120" changes nothing.
            if (parts.size() >= 2 && guidetext::TryParseInt(parts[0], w) && guidetext::TryParseInt(parts[1], h))
                border->SetSizeDelta(glm::vec2(static_cast<float>(w), static_cast<float>(h)));
        }
        const engine::Camera* seen = CameraOf(cameraType);
        const engine::Camera* ui = CameraOf(ECameraType::e2D);
        if (seen != nullptr && ui != nullptr) {
            const glm::vec3 screen = seen->WorldToScreenPoint(GameUtils::GetRealWorldPosition(target));
            // The screen point is what the two cameras have in common. The target's depth is
            // dropped here and the local z zeroed below, so the Border stays in its parent's
            // plane.
            border->SetPosition(ui->ScreenToWorldPoint(glm::vec3(screen.x, screen.y, 0.0f)));
            glm::vec3 local = border->localPosition();
            local.z = 0.0f;
            border->SetLocalPosition(local);
        }
        border->SetRotation(target->rotation());
    }
    RefreshView();
}

void GuideHighlightMask::RefreshView() {
    if (!mCanRefresh) return;
    mCanRefresh = false;
    const engine::RectTransform* own = rectTransform();
    const engine::Camera* ui = CameraOf(ECameraType::e2D);
    if (!mTarget || own == nullptr) {
        ApplyCorners({}, {}, {}, {});
        // ApplyCorners returns early when the hole is already closed, so the mesh is marked dirty
        // here in either case.
        SetVerticesDirty();
        return;
    }
    std::array<glm::vec2, 4> corners{};
    for (size_t i = 0; i < corners.size(); ++i) {
        const engine::RectTransform* corner = mBorderVertexs[i].Get();
        // A missing corner child leaves its point at zero, which is the mask's pivot.
        if (corner == nullptr) continue;
        const glm::vec3 screen = ui ? ui->WorldToScreenPoint(corner->position()) : corner->position();
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*own, glm::vec2(screen), ui, corners[i]);
    }
    ApplyCorners(corners[0], corners[1], corners[2], corners[3]);
}

void GuideHighlightMask::ApplyCorners(glm::vec2 lt, glm::vec2 rt, glm::vec2 rb, glm::vec2 lb) {
    if (SameCorner(lt, mLeftTop) && SameCorner(rt, mRightTop) && SameCorner(rb, mRightBottom) &&
        SameCorner(lb, mLeftBottom))
        return;
    mLeftTop = lt;
    mRightTop = rt;
    mRightBottom = rb;
    mLeftBottom = lb;
    // Half the diagonal, so the circle encloses the hole: corners (-30, 40) and (30, -40) are 100
    // apart and give a radius of 50.
    CircleR = glm::length(mLeftTop - mRightBottom) * 0.5f;
    SetVerticesDirty();
}

void GuideHighlightMask::OnPopulateMesh(engine::VertexHelper& mesh) const {
    const glm::vec2 zero(0.0f);
    // Four zero corners are the sign for "no hole"; the base class then draws the whole area.
    if (SameCorner(mLeftTop, zero) && SameCorner(mRightTop, zero) && SameCorner(mRightBottom, zero) &&
        SameCorner(mLeftBottom, zero)) {
        MaskableGraphic::OnPopulateMesh(mesh);
        return;
    }
    mesh.Clear();
    const engine::Rect r = GetPixelAdjustedRect();
    const glm::vec2 pivot = rectTransform() ? rectTransform()->pivot() : glm::vec2(0.5f);
    // Edges are measured from the pivot: a width of 1000 with pivot x 0.5 runs from -500 to 500,
    // with pivot x 0 from 0 to 1000.
    const float l = -r.width * pivot.x, b = -r.height * pivot.y;
    const float right = (1.0f - pivot.x) * r.width, t = (1.0f - pivot.y) * r.height;
    const engine::Color c = ToVertexColor(color());
    if (IsCircle)
        PopulateCircle(mesh, c, l, b, right, t);
    else
        PopulateQuad(mesh, c, l, b, right, t);
}

void GuideHighlightMask::PopulateCircle(engine::VertexHelper& mesh, engine::Color c, float l, float b, float r,
                                        float t) const {
    if (CirclePointCount < 4) CirclePointCount = 4;
    // The quarter points n/4, n/2 and 3n/4 below must be whole indices. A count of 30 leaves 2
    // over and grows to 32; the result is stored, so later builds find it already rounded.
    if (CirclePointCount % 4 != 0) CirclePointCount += 4 - CirclePointCount % 4;
    const int n = CirclePointCount;
    glm::vec3 centre(0.0f);
    if (const engine::RectTransform* border = mBorder.Get())
        centre = glm::vec3(border->anchoredPosition(), border->localPosition().z);
    for (int i = 0; i < n; ++i) {
        // Sine on x and cosine on y put vertex 0 at the top and n/4 at the right.
        const float a = static_cast<float>(i) * (360.0f / static_cast<float>(n)) * kDegToRad;
        mesh.AddVert(glm::vec3(centre.x + CircleR * std::sin(a), centre.y + CircleR * std::cos(a), centre.z), c,
                     glm::vec2(0.0f));
    }
    // The outer corners follow the circle as vertices n to n+3: left top, right top, right bottom,
    // left bottom.
    mesh.AddVert(glm::vec3(l, t, 0.0f), c, glm::vec2(0.0f));
    mesh.AddVert(glm::vec3(r, t, 0.0f), c, glm::vec2(0.0f));
    mesh.AddVert(glm::vec3(r, b, 0.0f), c, glm::vec2(0.0f));
    mesh.AddVert(glm::vec3(l, b, 0.0f), c, glm::vec2(0.0f));
    const auto un = static_cast<uint32_t>(n);
    // Each side of the rectangle is joined to the circle point nearest to it: top 0, right n/4,
    // bottom n/2, left 3n/4.
    mesh.AddTriangle(un, un + 1, 0);
    mesh.AddTriangle(un + 1, un + 2, un / 4);
    mesh.AddTriangle(un + 2, un + 3, un / 2);
    mesh.AddTriangle(un + 3, un, 3 * un / 4);
    for (uint32_t i = 1; i < un; ++i) {
        // The gaps left at the corners are fanned from the corner of the same quarter. With n =
        // 32, segments ending at 1 to 8 use the right top, 9 to 16 the right bottom, 17 to 24 the
        // left bottom and 25 to 31 the left top.
        const uint32_t corner = i <= un / 4 ? un + 1 : i <= un / 2 ? un + 2 : i <= 3 * un / 4 ? un + 3 : un;
        mesh.AddTriangle(corner, i - 1, i);
    }
    // The last segment wraps from vertex n-1 to 0, which the loop can't reach.
    mesh.AddTriangle(un, un - 1, 0);
}

void GuideHighlightMask::PopulateQuad(engine::VertexHelper& mesh, engine::Color c, float l, float b, float r,
                                      float t) const {
    for (const glm::vec2 p : {glm::vec2(l, t), glm::vec2(r, t), glm::vec2(r, b), glm::vec2(l, b), mLeftTop, mRightTop,
                              mRightBottom, mLeftBottom})
        mesh.AddVert(glm::vec3(p, 0.0f), c, glm::vec2(0.0f));
    // Vertices 0 to 3 are the outer corners and 4 to 7 the hole's, in the same order. Two
    // triangles fill each side's strip, and none spans 4 to 7 alone, which leaves the hole open.
    static constexpr uint32_t kTriangles[8][3] = {{4, 0, 1}, {4, 1, 5}, {5, 1, 2}, {5, 2, 6},
                                                  {6, 2, 3}, {6, 3, 7}, {7, 3, 0}, {7, 0, 4}};
    for (const auto& tri : kTriangles) mesh.AddTriangle(tri[0], tri[1], tri[2]);
}
