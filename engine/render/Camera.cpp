// Camera projections between world, camera, viewport and screen space, and the list of enabled cameras.
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/texture/Texture.h"

namespace engine {

namespace {

// Enabled cameras in order of enabling; OnDisable always runs before a camera is freed.
std::vector<Camera*>& EnabledCameras() {
    // Built on the first call, so the list exists however early the first camera is enabled. It
    // holds plain pointers and owns none of them.
    static std::vector<Camera*> cameras;
    return cameras;
}

// Keeps a perspective division finite for points on the camera's plane.
float AwayFromZero(float z) {
    // The sign survives, so a point just behind the camera stays behind; exactly zero counts as in
    // front.
    constexpr float kMin = 1e-6f;
    if (std::fabs(z) >= kMin) return z;
    return z < 0.0f ? -kMin : kMin;
}

}  // namespace

float Camera::aspect() const {
    if (aspect_) return *aspect_;
    const glm::ivec2 px = pixelSize();
    // A target without height gives a square view instead of a division by zero. The default 750 x
    // 1334 screen gives about 0.56.
    return px.y > 0 ? static_cast<float>(px.x) / static_cast<float>(px.y) : 1.0f;
}

bool Camera::Sees(int layer) const {
    // Shifting a 32-bit value by 32 or more, or by a negative count, is undefined, so such layers
    // are simply not seen.
    if (layer < 0 || layer >= 32) return false;
    return (static_cast<uint32_t>(cullingMask_) >> layer) & 1u;
}

glm::ivec2 Camera::pixelSize() const {
    return targetTexture_ ? targetTexture_->size() : sScreenSize;
}

glm::vec2 Camera::HalfExtentAt(float z) const {
    // An orthographic view has the same extent at any z. In perspective it grows with z: 60
    // degrees at distance 10 gives 10 * tan(30°), about 5.77.
    const float halfHeight =
        orthographic_ ? orthographicSize_ : AwayFromZero(z) * std::tan(glm::radians(fieldOfView_) * 0.5f);
    return {halfHeight * aspect(), halfHeight};
}

// Rotation and position only: the camera's scale does not stretch its view.
glm::vec3 Camera::ToCameraSpace(const glm::vec3& world) const {
    return glm::inverse(transform().rotation()) * (world - transform().position());
}

glm::vec3 Camera::FromCameraSpace(const glm::vec3& local) const {
    return transform().position() + transform().rotation() * local;
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec3 local = ToCameraSpace(world);
    const glm::vec2 half = HalfExtentAt(local.z);
    // With half extents of 5, a local point (2.5, 0, 10) lands at (0.75, 0.5, 10). Keeping z as
    // the distance lets ViewportToWorldPoint undo the projection.
    return {0.5f + 0.5f * local.x / half.x, 0.5f + 0.5f * local.y / half.y, local.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    const glm::vec2 half = HalfExtentAt(viewport.z);
    const glm::vec3 local{(viewport.x * 2.0f - 1.0f) * half.x, (viewport.y * 2.0f - 1.0f) * half.y,
                          viewport.z};
    return FromCameraSpace(local);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec3 vp = WorldToViewportPoint(world);
    const glm::vec2 px(pixelSize());
    return {vp.x * px.x, vp.y * px.y, vp.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    const glm::vec2 px(pixelSize());
    const glm::vec2 vp{px.x > 0 ? screen.x / px.x : 0.0f, px.y > 0 ? screen.y / px.y : 0.0f};
    return ViewportToWorldPoint({vp, screen.z});
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    const glm::vec3 onNear = ScreenToWorldPoint({screen, nearClipPlane_});
    if (orthographic_) return Ray{onNear, transform().forward()};
    // The second point is taken at distance 1, not on the near plane, so the direction keeps its
    // length even when the near plane is at 0.
    const glm::vec3 direction = ScreenToWorldPoint({screen, 1.0f}) - transform().position();
    return Ray{onNear, glm::normalize(direction)};
}

void Camera::GetAllCameras(std::vector<Camera*>& out) {
    // The caller gets a copy, so sorting it leaves the enabling order intact for the next call.
    out = EnabledCameras();
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth_ < b->depth_; });
}

void Camera::OnEnable() {
    EnabledCameras().push_back(this);
}

void Camera::OnDisable() {
    std::erase(EnabledCameras(), this);
}

}  // namespace engine
