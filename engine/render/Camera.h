// A camera: what part of the world is drawn where on the screen (or into a target texture).
// It looks along its transform's forward (+Z) with +Y up; screen points are in pixels from the lower-left
// corner, with z the distance in front of the camera. Orthographic size is half the view's height in
// world units. The aspect follows the pixel size unless set.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/math/Ray.h"
#include "engine/serial/Fields.h"

namespace engine {

class Texture;

class Camera : public Component {
public:
    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool on) { orthographic_ = on; }
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float halfHeight) { orthographicSize_ = halfHeight; }
    // Vertical, in degrees (perspective cameras).
    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    float nearClipPlane() const { return nearClipPlane_; }
    void SetNearClipPlane(float d) { nearClipPlane_ = d; }
    float farClipPlane() const { return farClipPlane_; }
    void SetFarClipPlane(float d) { farClipPlane_ = d; }

    // Width over height.
    float aspect() const;
    void SetAspect(float aspect) { aspect_ = aspect; }
    void ResetAspect() { aspect_.reset(); }

    // Cameras draw in increasing depth; later ones draw over earlier ones.
    float depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }

    // Bit n set: objects on layer n are drawn. -1 (all bits) by default.
    int32_t cullingMask() const { return cullingMask_; }
    void SetCullingMask(int32_t mask) { cullingMask_ = mask; }
    bool Sees(int layer) const;

    // With a target texture the camera draws into it, and its pixel size is the texture's.
    const std::shared_ptr<Texture>& targetTexture() const { return targetTexture_; }
    void SetTargetTexture(std::shared_ptr<Texture> texture) { targetTexture_ = std::move(texture); }
    glm::ivec2 pixelSize() const;
    // What a camera with a target texture clears it to before drawing (transparent black by default);
    // the screen is cleared by the frame renderer.
    const Color& backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(const Color& color) { backgroundColor_ = color; }

    // Placeholder until the engine has a screen service: the size of the screen in pixels, shared by
    // every camera without a target texture. The 750 x 1334 design screen by default.
    static glm::ivec2 screenSize() { return sScreenSize; }
    static void SetScreenSize(glm::ivec2 pixels) { sScreenSize = pixels; }

    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    // Viewport points run from (0, 0) at the lower-left corner to (1, 1) at the upper-right one.
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    // From the near plane through the screen point (x, y), into the view.
    Ray ScreenPointToRay(const glm::vec2& screen) const;

    // The enabled cameras of active objects, by depth (equal depths in order of enabling).
    static void GetAllCameras(std::vector<Camera*>& out);

    static constexpr auto EngineFieldList() {
        return std::tuple{Field("orthographic", &Camera::orthographic_),
                          Field("orthographicSize", &Camera::orthographicSize_),
                          Field("fieldOfView", &Camera::fieldOfView_),
                          Field("nearClipPlane", &Camera::nearClipPlane_),
                          Field("farClipPlane", &Camera::farClipPlane_),
                          Field("depth", &Camera::depth_),
                          Field("cullingMask", &Camera::cullingMask_)};
    }

protected:
    // They keep the list of enabled cameras: a derived camera calls them from its overrides.
    void OnEnable() override;
    void OnDisable() override;

private:
    // Half the view's width and height at distance `z` in front of the camera.
    glm::vec2 HalfExtentAt(float z) const;
    glm::vec3 ToCameraSpace(const glm::vec3& world) const;
    glm::vec3 FromCameraSpace(const glm::vec3& local) const;

    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    float fieldOfView_ = 60.0f;
    float nearClipPlane_ = 0.3f;
    float farClipPlane_ = 1000.0f;
    std::optional<float> aspect_;
    float depth_ = 0.0f;
    int32_t cullingMask_ = -1;
    std::shared_ptr<Texture> targetTexture_;
    Color backgroundColor_ = Color::Clear();

    static inline glm::ivec2 sScreenSize{750, 1334};
};

}  // namespace engine
