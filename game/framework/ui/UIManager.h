// The registry of panels on the 2D interface canvas: loads each panel on first request from "View/",
// keeps fixed bottom and top panels in their draw places, and owns the screen measurements the
// interface is laid out in (design size, safe size) and the scene-to-interface position conversion.
// Deliberate: screens between the design aspect and 0.6 get a design height below 1334, and the
// measurements are taken once (later screen changes are not followed).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "framework/core/Singleton.h"
#include "framework/core/TypeName.h"
#include "framework/scene/ECameraType.h"

class BaseUI;

class UIManager : public Singleton<UIManager> {
public:
    static constexpr int32_t SCREEN_BASE_WIDTH = 750;
    static constexpr int32_t SCREEN_BASE_HEIGHT = 1334;
    // At or above this width-to-height ratio the design height is kept, below it the design width.
    static constexpr float kKeepHeightAspect = 0.6f;

    // The design size fitted to a screen of that many pixels (single-precision, like the layout).
    static glm::vec2 DesignSizeFor(float width, float height);

    const glm::vec2& SCREEN_SIZE() const { return mScreenSize; }
    const glm::vec2& SCREEN_SAFE_SIZE() const { return mScreenSafeSize; }
    engine::RectTransform* Canvas2D() const { return mCanvas2D.Get(); }
    engine::RectTransform* AssistRt() const { return mAssistRt.Get(); }

    // The loaded panel of that name, loading it (hidden) when absent or destroyed; re-orders the canvas
    // every time. Null when the template is missing or carries no panel.
    BaseUI* AddView(std::string_view name);
    template <class T>
    T* AddView() {
        return dynamic_cast<T*>(AddView(TypeName<T>()));
    }
    // Never loads, never re-orders.
    BaseUI* TryGetView(std::string_view name) const;
    template <class T>
    T* TryGetView() const {
        return dynamic_cast<T*>(TryGetView(TypeName<T>()));
    }
    // Also true for a destroyed panel whose entry is still in the map.
    bool ContainsView(std::string_view name) const { return mViewMap.contains(name); }
    template <class T>
    bool ContainsView() const {
        return ContainsView(TypeName<T>());
    }
    void DestroyView(std::string_view name);
    template <class T>
    void DestroyView() {
        DestroyView(TypeName<T>());
    }
    void RemoveViewFromMap(std::string_view name);
    // Every loaded panel but the top ones (bottom panels included).
    void DestroyAllView();
    // Hides every loaded panel but the top ones, the bottom ones and those in extraList (may be null).
    void HideAllView(const std::vector<std::string>* extraList = nullptr);
    // The shown panel drawn frontmost, leaving out the excepted names. A null list with
    // bNoneToUseInside leaves out the top panels; a null list without it leaves out nothing.
    BaseUI* GetTopUI(const std::vector<std::string>* exceptedUIs, bool bNoneToUseInside);

    // A scene point (plus offset) seen through `camera` (or the camera of a role), as a local point of
    // the assist rectangle under the 2D camera. False when a camera or the rectangle is missing or the
    // point does not reach the rectangle's plane.
    bool TryConvertToLocalPosition(const engine::Transform* target, const glm::vec3& offset,
                                   const engine::Camera* camera, glm::vec2& localPoint) const;
    bool TryConvertToLocalPosition(const engine::Transform* target, const glm::vec3& offset,
                                   ECameraType cameraType, glm::vec2& localPoint) const;
    bool TryConvertToLocalPosition(const glm::vec3& worldPosition, const glm::vec3& offset,
                                   const engine::Camera* camera, glm::vec2& localPoint) const;
    bool TryConvertToLocalPosition(const glm::vec3& worldPosition, const glm::vec3& offset,
                                   ECameraType cameraType, glm::vec2& localPoint) const;

    // While the in-game log viewer is up the canvas takes no touches.
    void OnLogViewerVisibilityChanged(bool visible);

    const std::vector<std::string>& ViewList() const { return mViewList; }
    const std::vector<std::string>& TopUIs() const { return mTopUIs; }
    const std::vector<std::string>& BottomUIs() const { return mBottomUIs; }

protected:
    void OnInit() override;
    void OnDispose() override;

private:
    friend class Singleton<UIManager>;
    UIManager() = default;

    void MeasureScreen();
    void FitAssistRect();
    void RegisterUICamera(engine::SceneObject& canvas);
    void HookLogViewer();
    BaseUI* LoadView(const std::string& name);
    void ReorderCanvas(BaseUI& requested);
    BaseUI* LiveView(std::string_view name) const;

    glm::vec2 mScreenSize{0.0f};
    glm::vec2 mScreenSafeSize{0.0f};
    std::vector<std::string> mViewList;
    std::map<std::string, engine::Ref<BaseUI>, std::less<>> mViewMap;
    engine::Ref<engine::RectTransform> mCanvas2D;
    engine::Ref<engine::RectTransform> mAssistRt;
    const std::vector<std::string> mTopUIs{"UIMovie",      "UIWoodenMan", "UIQAndA",
                                           "UIGameNotice", "UILoading",   "UIToast"};
    const std::vector<std::string> mBottomUIs{"UIMain", "UIAssetsBounds"};
    int mLogViewerListenerId = 0;
};
