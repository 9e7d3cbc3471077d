// Canvas lookups, sorting and the layout of root canvases over the screen.
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Screen.h"
#include "engine/ui/CanvasScaler.h"

namespace engine {

namespace {

// Enabled canvases in order of enabling; OnDisable always runs before a canvas is freed.
std::vector<Canvas*>& EnabledCanvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

// Gives each enabling a new, higher serial, so a canvas that is disabled and enabled again moves
// behind its ties in the sort order of GetSortingRoots and is drawn after them.
int64_t& EnableCounter() {
    static int64_t counter = 0;
    return counter;
}

Canvas* EnabledCanvasOn(const SceneObject& obj) {
    for (const auto& c : obj.components()) {
        // A component waiting for destruction can still be in the list, so it is skipped like a
        // disabled one.
        if (c->IsDestroyRequested() || !c->enabled()) continue;
        if (auto* canvas = ComponentCast<Canvas>(c.get())) return canvas;
    }
    return nullptr;
}

// Sorting roots drawn through a camera come first (by camera depth), overlays last.
struct DrawPlace {
    int pass;      // 0 camera, 1 overlay
    float depth;   // camera depth
    SortingKey key;
};

// eventCamera decides the pass, not the render mode: a camera canvas without a camera sorts among
// the overlays. Overlays share depth 0, so only the sorting key and the enabling order separate
// them.
DrawPlace PlaceOf(const Canvas& c) {
    const Camera* cam = c.eventCamera();
    return {cam ? 0 : 1, cam ? cam->depth() : 0.0f, c.sortingKey()};
}

}  // namespace

Canvas::RenderMode Canvas::renderMode() const {
    // The recursion is at most one step deep, because the root finds itself as its own root and
    // answers from its field.
    const Canvas* root = rootCanvas();
    return root == this ? renderMode_ : root->renderMode();
}

Canvas* Canvas::parentCanvas() const {
    const SceneObject* obj = sceneObject();
    // The walk starts at the parent, so a canvas never finds itself or another canvas on its own
    // object.
    for (const SceneObject* p = obj ? obj->parent() : nullptr; p; p = p->parent()) {
        if (Canvas* c = EnabledCanvasOn(*p)) return c;
    }
    return nullptr;
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (Canvas* p = parentCanvas(); p; p = p->parentCanvas()) root = p;
    return root;
}

// Climbs to the first canvas that overrides sorting, or to the root if none does. A nested canvas
// without the override therefore shares its parent's key and is left out of GetSortingRoots.
Canvas* Canvas::sortingRoot() const {
    if (overrideSorting_) return const_cast<Canvas*>(this);
    Canvas* parent = parentCanvas();
    return parent ? parent->sortingRoot() : const_cast<Canvas*>(this);
}

SortingKey Canvas::sortingKey() const {
    const Canvas* root = sortingRoot();
    return SortingKey::Of(root->sortingLayerName_, root->sortingOrder_);
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    return root == this ? scaleFactor_ : root->scaleFactor();
}

const Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    if (root != this) return root->eventCamera();
    // Only the overlay mode ignores the camera field; a world space canvas still answers with its
    // camera, although Refresh does not lay it out by one.
    if (renderMode_ == RenderMode::ScreenSpaceOverlay) return nullptr;
    return worldCamera_.Get();
}

Canvas* Canvas::Of(const SceneObject& obj) {
    if (!obj.activeInHierarchy()) return nullptr;
    for (const SceneObject* o = &obj; o; o = o->parent()) {
        if (Canvas* c = EnabledCanvasOn(*o)) return c;
    }
    return nullptr;
}

void Canvas::Refresh() {
    RectTransform* rect = sceneObject() ? sceneObject()->rectTransform() : nullptr;
    if (!rect || !isRootCanvas()) return;
    const Camera* camera = renderMode_ == RenderMode::WorldSpace ? nullptr : worldCamera_.Get();
    const glm::vec2 pixels = camera ? glm::vec2(camera->pixelSize()) : Screen::size();
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    // Set before the world space return below, so such a canvas still gets its scaler's factor
    // while its transform stays untouched.
    scaleFactor_ = scaler ? scaler->ComputeScaleFactor(pixels) : 1.0f;
    if (renderMode_ == RenderMode::WorldSpace) return;
    // InputsNow reads the scaleFactor_ just computed, so a changed scaler setting also leads to a
    // new layout.
    if (laidOut_ && InputsNow(*rect, camera, pixels) == laidOutFrom_) return;
    if (camera) {
        LayInFrontOfCamera(*rect, *camera, pixels, scaleFactor_);
    } else {
        LayOverScreen(*rect, pixels, scaleFactor_);
    }
    // Taken again after the layout, because the layout itself moves the rect, and the camera too
    // when it sits inside the canvas. Keeping the inputs from before would make the next
    // comparison see the canvas's own changes as new ones.
    laidOutFrom_ = InputsNow(*rect, camera, pixels);
    laidOut_ = true;
}

Canvas::LayoutInputs Canvas::InputsNow(const RectTransform& rect, const Camera* camera, glm::vec2 pixels) const {
    LayoutInputs in{.pixels = pixels, .scale = scaleFactor_, .mode = renderMode_, .planeDistance = planeDistance_,
                    .rectVersion = rect.worldVersion()};
    // Without a camera these fields keep their defaults, so camera data cannot cause a new layout
    // of an overlay.
    if (camera) {
        in.camera = camera->GetInstanceID();
        in.cameraVersion = camera->transform().worldVersion();
        in.orthographic = camera->orthographic();
        in.orthographicSize = camera->orthographicSize();
        in.fieldOfView = camera->fieldOfView();
    }
    return in;
}

// World units are pixels: the canvas covers the screen from (0, 0) to its size.
void Canvas::LayOverScreen(RectTransform& rect, glm::vec2 pixels, float scale) {
    // The size is in design units: 1500 pixels at scale 2 give 750 units.
    rect.SetRootSize(pixels / scale);
    rect.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    const Transform* parent = rect.parent();
    const glm::vec3 parentScale = parent ? parent->lossyScale() : glm::vec3(1.0f);
    // Dividing by the parent's scale cancels it, so the canvas ends up at the wanted world scale.
    // A parent scale of zero cannot be cancelled, and the value is then used undivided.
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : a; };
    rect.SetLocalScale({safeDiv(scale, parentScale.x), safeDiv(scale, parentScale.y), 1.0f});
    // The position is that of the pivot, not of a corner: on a 1000 x 2000 screen a pivot of (0.5,
    // 0.5) goes to (500, 1000), which puts the lower left corner at (0, 0).
    rect.SetPosition(glm::vec3(pixels * rect.pivot(), 0.0f));
}

namespace {

// An object does not count as below itself.
bool IsBelow(const Transform& t, const Transform& ancestor) {
    for (const Transform* p = t.parent(); p; p = p->parent()) {
        if (p == &ancestor) return true;
    }
    return false;
}

}  // namespace

// The canvas faces the camera at planeDistance and fills its view. A camera inside the canvas's own
// subtree is put back where it was in the world afterwards: otherwise moving and scaling the canvas
// would carry the camera along, and each refresh would move the pair further.
void Canvas::LayInFrontOfCamera(RectTransform& rect, const Camera& camera, glm::vec2 pixels, float scale) {
    Transform& eye = camera.sceneObject()->transform();
    const bool eyeInside = IsBelow(eye, rect);
    // Copied before the rect is touched, since every step below may move a camera that hangs under
    // the canvas.
    const glm::vec3 eyePosition = eye.position();
    const glm::quat eyeRotation = eye.rotation();
    const glm::vec2 units = pixels / scale;
    rect.SetRootSize(units);
    // The height of the view at the canvas's distance. The orthographic size is half of it; in
    // perspective, distance 100 and a 90 degree field of view give 2 * 100 * tan(45) = 200.
    const float viewHeight = camera.orthographic()
                                 ? 2.0f * camera.orthographicSize()
                                 : 2.0f * planeDistance_ * std::tan(glm::radians(camera.fieldOfView()) * 0.5f);
    // One scale serves both axes: a view 200 high over 2000 units gives 0.1 world units per design
    // unit, and the width follows from the pixel proportions. A canvas of no height falls back to
    // 1 instead of dividing by zero.
    const float worldPerUnit = units.y > 0.0f ? viewHeight / units.y : 1.0f;
    const glm::quat rotation = eyeRotation;
    rect.SetRotation(rotation);
    const Transform* parent = rect.parent();
    const glm::vec3 parentScale = parent ? parent->lossyScale() : glm::vec3(1.0f);
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : a; };
    rect.SetLocalScale({safeDiv(worldPerUnit, parentScale.x), safeDiv(worldPerUnit, parentScale.y),
                        safeDiv(worldPerUnit, parentScale.z)});
    const glm::vec3 viewCentre = eyePosition + rotation * glm::vec3(0.0f, 0.0f, 1.0f) * planeDistance_;
    // Offset of the pivot from the view centre, in world units: with 1000 x 2000 units at 0.1, a
    // pivot of (0, 0) gives (-50, -100). It is turned with the camera before it is added.
    const glm::vec2 pivotFromCentre = (rect.pivot() - glm::vec2(0.5f)) * units * worldPerUnit;
    rect.SetPosition(viewCentre + rotation * glm::vec3(pivotFromCentre, 0.0f));
    if (eyeInside) {
        eye.SetPosition(eyePosition);
        eye.SetRotation(eyeRotation);
    }
}

void Canvas::UpdateCanvases() {
    for (Canvas* c : EnabledCanvases()) {
        if (c->isActiveAndEnabled()) c->Refresh();
    }
}

void Canvas::GetSortingRoots(std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : EnabledCanvases()) {
        // The list can hold canvases whose objects are no longer active, so that is asked here.
        if (c->isActiveAndEnabled() && c->isSortingRoot()) out.push_back(c);
    }
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        const DrawPlace pa = PlaceOf(*a);
        const DrawPlace pb = PlaceOf(*b);
        if (pa.pass != pb.pass) return pa.pass < pb.pass;
        if (pa.depth != pb.depth) return pa.depth < pb.depth;
        if (pa.key != pb.key) return pa.key < pb.key;
        // Serials differ between canvases, so no two compare equal and std::sort, which is not
        // stable, still gives the same order every frame.
        return a->enableSerial_ < b->enableSerial_;
    });
}

void Canvas::OnEnable() {
    enableSerial_ = ++EnableCounter();
    // Forces the Refresh below to lay the canvas out, even if nothing seems to have changed since
    // it was last enabled.
    laidOut_ = false;
    EnabledCanvases().push_back(this);
    Refresh();
}

void Canvas::OnDisable() { std::erase(EnabledCanvases(), this); }

}  // namespace engine
