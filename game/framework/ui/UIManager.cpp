// The registry of panels on the 2D interface canvas and the screen measurements.
#include "framework/ui/UIManager.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/logviewer/LogViewer.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Template.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Screen.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/log/LogTag.h"
#include "framework/log/LogUtil.h"
#include "framework/scene/CameraManager.h"
#include "framework/scene/ResourceManager.h"
#include "framework/ui/BaseUI.h"
#include "framework/util/BehaviourExtend.h"

namespace {

// Panels are loaded by name under the canvas, recorded in a map of weak references plus a list in
// load order, and re-stacked at every request. Start-up finds the canvas first, then measures the
// screen, because the assist rectangle and later position conversions depend on those results. A
// destroyed panel can leave its map entry behind, so lookups go through LiveView, which reports it
// as absent and lets AddView load it again. Bulk operations work on copies of the name list, since
// panels may change the registry while being hidden or destroyed.
constexpr std::string_view kViewFolder = "View/";

// Null when the engine is not running, or when the root "App" or its "Canvas2D" is not in the
// scene.
engine::SceneObject* FindCanvasObject() {
    if (!engine::Engine::HasInstance()) return nullptr;
    engine::SceneObject* app = engine::Engine::Instance().FindRootObject("App");
    return app ? app->FindPath("Canvas2D") : nullptr;
}

bool Contains(const std::vector<std::string>& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

glm::vec2 UIManager::DesignSizeFor(float width, float height) {
    const float baseW = static_cast<float>(SCREEN_BASE_WIDTH);
    const float baseH = static_cast<float>(SCREEN_BASE_HEIGHT);
    // A 1536 by 2048 screen (0.75) gives 1000.5 by 1334; a 1080 by 2400 screen (0.45) gives 750 by
    // about 1666.7.
    if (width / height >= kKeepHeightAspect) return {width * baseH / height, baseH};
    return {baseW, height * baseW / width};
}

void UIManager::OnInit() {
    engine::SceneObject* canvas = FindCanvasObject();
    // Without a canvas both sizes stay zero, which UIOrthoCamera takes as the sign to fall back on
    // the raw screen aspect.
    if (!canvas) return;
    mCanvas2D = canvas->rectTransform();
    if (engine::SceneObject* assist = canvas->FindChild("AssistRt")) mAssistRt = assist->rectTransform();
    MeasureScreen();
    FitAssistRect();
    RegisterUICamera(*canvas);
    HookLogViewer();
}

void UIManager::OnDispose() {
    // Zero means no listener was added, as after an OnInit that found no canvas.
    if (mLogViewerListenerId != 0) engine::LogViewer::RemoveVisibilityListener(mLogViewerListenerId);
    mLogViewerListenerId = 0;
}

void UIManager::MeasureScreen() {
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    mScreenSize = DesignSizeFor(width, height);
    const engine::Rect safe = engine::Screen::safeArea();
    // Converts safe-area pixels to design units by their share of the screen: on 1080 by 2400 with
    // a safe height of 2250, 0.9375 of 1666.7 gives 1562.5.
    mScreenSafeSize = {safe.width / width * mScreenSize.x, safe.height / height * mScreenSize.y};
}

// The inset's first read: it needs this manager's design size, which Instance cannot give yet.
void UIManager::FitAssistRect() {
    const glm::vec4& inset = BaseUI::SafeInsetFor(mScreenSize);
    engine::RectTransform* assist = mAssistRt.Get();
    if (!assist) return;
    // The inset is ordered top, bottom, right, left in x, y, z, w. The values are used as offsets
    // unchanged, so their signs must already suit the corner they move.
    assist->SetOffsetMin({inset.w, inset.y});
    assist->SetOffsetMax({inset.z, inset.x});
}

void UIManager::RegisterUICamera(engine::SceneObject& canvas) {
    if (auto* camera = canvas.GetComponentInChildren<engine::Camera>()) {
        // TryConvertToLocalPosition later asks for the camera under this same role.
        CameraManager::Instance().RegisterCamera(camera, ECameraType::e2D);
    }
}

// Reached through Instance when told, so a listener never outlives the manager it would call.
void UIManager::HookLogViewer() {
    mLogViewerListenerId = engine::LogViewer::AddVisibilityListener([](bool visible) {
        if (HasInstance()) Instance().OnLogViewerVisibilityChanged(visible);
    });
}

void UIManager::OnLogViewerVisibilityChanged(bool visible) {
    engine::RectTransform* canvas = mCanvas2D.Get();
    if (!canvas) return;
    if (auto* raycaster = canvas->sceneObject()->GetComponent<engine::GraphicRaycaster>()) {
        raycaster->SetEnabled(!visible);
    }
}

// Null both for a name never loaded and for a panel destroyed since; the stale entry is left in
// the map.
BaseUI* UIManager::LiveView(std::string_view name) const {
    auto it = mViewMap.find(name);
    return it == mViewMap.end() ? nullptr : it->second.Get();
}

// A freshly loaded panel comes back inactive, while one already loaded keeps its shown or hidden
// state, so showing it is up to the caller.
BaseUI* UIManager::AddView(std::string_view name) {
    BaseUI* ui = LiveView(name);
    if (!ui) ui = LoadView(std::string(name));
    if (!ui) return nullptr;
    ReorderCanvas(*ui);
    return ui;
}

BaseUI* UIManager::LoadView(const std::string& name) {
    auto source = ResourceManager::Instance().LoadAsset<engine::Template>(std::string(kViewFolder) + name);
    // A failed load leaves the map and the list untouched, so the next request tries again.
    if (!source) {
        LogUtil::LogError(LogType::UI, "Can't get ui source:{0}", name);
        return nullptr;
    }
    engine::RectTransform* canvas = mCanvas2D.Get();
    engine::SceneObject* instance = engine::Instantiate(*source, canvas ? canvas->sceneObject() : nullptr);
    if (!instance) return nullptr;
    auto* ui = instance->GetComponent<BaseUI>();
    if (!ui) {
        LogUtil::LogError(LogType::UI, "UI hasn't attach UIBase Component:{0}", name);
        // Not left in the scene: every retry of a broken template would add another stray copy.
        engine::Object::Destroy(instance);
        return nullptr;
    }
    instance->SetName(name);
    BehaviourExtend::Reset(&instance->transform());
    instance->SetActive(false);
    // Overwrites the dead reference when a destroyed panel is loaded again; a plain insert would
    // keep it, and LiveView would go on returning null.
    auto [it, added] = mViewMap.insert_or_assign(name, engine::Ref<BaseUI>(ui));
    // A reloaded panel keeps its place in the load order.
    if (added) mViewList.push_back(name);
    return ui;
}

// Back to front: the canvas's own first children, the bottom panels at their fixed places, the other
// panels by latest request, then the loaded top panels in the top list's order.
void UIManager::ReorderCanvas(BaseUI& requested) {
    // Moved to the front first, whatever kind it is; the loops below then pull a bottom panel back
    // to its place and lift the top panels over the rest.
    requested.sceneObject()->SetAsLastSibling();
    for (size_t i = 0; i < mBottomUIs.size(); ++i) {
        BaseUI* bottom = LiveView(mBottomUIs[i]);
        // Gives UIMain index 2 and UIAssetsBounds index 3, even when the other one is not loaded.
        const int place = 2 + static_cast<int>(i);
        if (!bottom || bottom->sceneObject()->GetSiblingIndex() == place) continue;
        bottom->sceneObject()->SetSiblingIndex(place);
    }
    for (const std::string& name : mTopUIs) {
        // Each one passes those before it, so the last loaded name in the list ends up frontmost:
        // UIToast covers UILoading.
        if (BaseUI* top = LiveView(name)) top->sceneObject()->SetAsLastSibling();
    }
}

BaseUI* UIManager::TryGetView(std::string_view name) const { return LiveView(name); }

// Only asks a live panel to destroy itself; the registry entry is not erased here, that is
// RemoveViewFromMap's work.
void UIManager::DestroyView(std::string_view name) {
    if (BaseUI* ui = LiveView(name)) ui->DestroySelf();
}

// Drops the bookkeeping without touching the panel. Both containers are cleared together, or a
// later load would push the name into the list a second time.
void UIManager::RemoveViewFromMap(std::string_view name) {
    if (auto it = mViewMap.find(name); it != mViewMap.end()) mViewMap.erase(it);
    auto listed = std::find(mViewList.begin(), mViewList.end(), name);
    if (listed != mViewList.end()) mViewList.erase(listed);
}

void UIManager::DestroyAllView() {
    // Names are gathered before anything is destroyed, so a removal from mViewList along the way
    // cannot upset the iteration.
    std::vector<std::string> doomed;
    for (const std::string& name : mViewList) {
        if (!Contains(mTopUIs, name)) doomed.push_back(name);
    }
    for (const std::string& name : doomed) DestroyView(name);
}

void UIManager::HideAllView(const std::vector<std::string>* extraList) {
    // A snapshot: a panel's hide hook may load or remove panels.
    const std::vector<std::string> names = mViewList;
    for (const std::string& name : names) {
        if (Contains(mTopUIs, name) || Contains(mBottomUIs, name)) continue;
        if (extraList && Contains(*extraList, name)) continue;
        // Looked up again for each name, because an earlier panel's hook may have destroyed this
        // one.
        if (BaseUI* ui = LiveView(name)) ui->Hide({});
    }
}

BaseUI* UIManager::GetTopUI(const std::vector<std::string>* exceptedUIs, bool bNoneToUseInside) {
    // The top list is only a substitute for a missing list; a caller's own list is used alone, so
    // top panels it does not name can be returned.
    if (!exceptedUIs && bNoneToUseInside) exceptedUIs = &mTopUIs;
    BaseUI* kept = nullptr;
    int keptIndex = -1;
    for (const std::string& name : mViewList) {
        if (exceptedUIs && Contains(*exceptedUIs, name)) continue;
        BaseUI* ui = LiveView(name);
        if (!ui || !ui->IsShow()) continue;
        // The list is in load order, not draw order, so the sibling index decides: of two shown
        // panels at 4 and 6, the one at 6 wins.
        const int index = ui->sceneObject()->GetSiblingIndex();
        if (index > keptIndex) {
            kept = ui;
            keptIndex = index;
        }
    }
    return kept;
}

bool UIManager::TryConvertToLocalPosition(const glm::vec3& worldPosition, const glm::vec3& offset,
                                          const engine::Camera* camera, glm::vec2& localPoint) const {
    const engine::RectTransform* assist = mAssistRt.Get();
    if (!camera || !assist) return false;
    // The offset is added in world space before projection, so its effect on screen varies with
    // the camera. Only the screen x and y are used afterwards.
    const glm::vec3 screen = camera->WorldToScreenPoint(worldPosition + offset);
    const engine::Camera* uiCamera = CameraManager::Instance().GetCamera(ECameraType::e2D);
    return engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*assist, glm::vec2(screen),
                                                                            uiCamera, localPoint);
}

bool UIManager::TryConvertToLocalPosition(const glm::vec3& worldPosition, const glm::vec3& offset,
                                          ECameraType cameraType, glm::vec2& localPoint) const {
    // A role without a camera yields null here, which the overload above answers with false.
    return TryConvertToLocalPosition(worldPosition, offset, CameraManager::Instance().GetCamera(cameraType),
                                     localPoint);
}

bool UIManager::TryConvertToLocalPosition(const engine::Transform* target, const glm::vec3& offset,
                                          const engine::Camera* camera, glm::vec2& localPoint) const {
    // Checked before the position is read; everything else is left to the world-position
    // overloads.
    if (!target) return false;
    return TryConvertToLocalPosition(target->position(), offset, camera, localPoint);
}

bool UIManager::TryConvertToLocalPosition(const engine::Transform* target, const glm::vec3& offset,
                                          ECameraType cameraType, glm::vec2& localPoint) const {
    if (!target) return false;
    return TryConvertToLocalPosition(target->position(), offset, cameraType, localPoint);
}
