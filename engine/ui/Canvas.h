// A canvas: the root of an interface drawn in design units. A root canvas is laid over the whole
// screen (directly, or in front of its camera) and scaled by its CanvasScaler; a nested canvas lives in
// its parent's layout and, with overrideSorting, draws and takes touches in a sorting place of its own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingKey.h"
#include "engine/serial/Fields.h"

namespace engine {

class RectTransform;
class SceneObject;

class Canvas : public Component {
public:
    enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

    // The mode of the root canvas counts for the canvases nested in it.
    RenderMode renderMode() const;
    void SetRenderMode(RenderMode mode) { renderMode_ = mode; }
    Camera* worldCamera() const { return worldCamera_.Get(); }
    void SetWorldCamera(Camera* camera) { worldCamera_ = camera; }
    // Distance of a camera canvas in front of its camera, in world units.
    float planeDistance() const { return planeDistance_; }
    void SetPlaneDistance(float d) { planeDistance_ = d; }

    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
    int32_t sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int32_t order) { sortingOrder_ = order; }
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool on) { overrideSorting_ = on; }

    bool isRootCanvas() const { return parentCanvas() == nullptr; }
    // The nearest enabled canvas above this one, and the outermost.
    Canvas* parentCanvas() const;
    Canvas* rootCanvas() const;
    // The canvas whose sorting place this one draws in: itself when it is a root or overrides sorting.
    Canvas* sortingRoot() const;
    bool isSortingRoot() const { return sortingRoot() == this; }
    SortingKey sortingKey() const;

    // Design units to pixels (the root's scaler); 1 without a scaler.
    float scaleFactor() const;
    // The camera that shows this canvas and through which touches are converted: nullptr for an
    // overlay canvas (and for a camera canvas without camera, which then draws as an overlay).
    const Camera* eventCamera() const;

    // Lays a root canvas over the screen: its size, position, rotation and scale. Nested canvases
    // have nothing to do. Runs when enabled and for every canvas in UpdateCanvases, and does nothing
    // while the screen, the scale, the camera and the canvas's own transform are as it left them.
    void Refresh();

    // The nearest enabled canvas of an active object: on the object itself or above it.
    static Canvas* Of(const SceneObject& obj);
    // Refreshes every enabled root canvas (before input and before drawing; no allocation).
    static void UpdateCanvases();
    // The enabled sorting roots in draw order, back to front: camera canvases by camera depth, then
    // overlay canvases; inside each, by sorting layer and order, then in order of enabling. `out` is
    // reused, so a caller that keeps it allocates nothing per frame.
    static void GetSortingRoots(std::vector<Canvas*>& out);

    friend struct ::engine::FieldAccess;
    static constexpr auto EngineFieldList() {
        return std::tuple{
                   Field("renderMode", &Canvas::renderMode_),
                   Field("worldCamera", &Canvas::worldCamera_),
                   Field("planeDistance", &Canvas::planeDistance_),
                   Field("sortingLayerName", &Canvas::sortingLayerName_),
                   Field("sortingOrder", &Canvas::sortingOrder_),
                   Field("overrideSorting", &Canvas::overrideSorting_)};
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void LayOverScreen(RectTransform& rect, glm::vec2 pixels, float scale);
    void LayInFrontOfCamera(RectTransform& rect, const Camera& camera, glm::vec2 pixels, float scale);

    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera_;
    float planeDistance_ = 100.0f;
    std::string sortingLayerName_{"Default"};
    int32_t sortingOrder_ = 0;
    bool overrideSorting_ = false;
    // What the last layout was made from.
    struct LayoutInputs {
        glm::vec2 pixels{0.0f};
        float scale = 0.0f;
        RenderMode mode = RenderMode::ScreenSpaceOverlay;
        InstanceId camera = 0;
        uint32_t cameraVersion = 0;
        bool orthographic = false;
        float orthographicSize = 0.0f;
        float fieldOfView = 0.0f;
        float planeDistance = 0.0f;
        uint32_t rectVersion = 0;
        bool operator==(const LayoutInputs&) const = default;
    };
    LayoutInputs InputsNow(const RectTransform& rect, const Camera* camera, glm::vec2 pixels) const;

    float scaleFactor_ = 1.0f;
    int64_t enableSerial_ = 0;
    LayoutInputs laidOutFrom_;
    bool laidOut_ = false;
};

}  // namespace engine
