// Base of every panel: the shown state with its show, hide and destroy hooks, an optional dimming mask
// behind the content that can close the panel, and the safe-area inset that keeps content clear of the
// screen's notch and cut-out corners.
#pragma once

#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Delegate.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "framework/core/BaseBehaviour.h"
#include "framework/core/ObjectArray.h"
#include "framework/ui/ShownState.h"

class BaseUI : public BaseBehaviour {
public:
    bool IsShow() const { return mShown.value(); }

    // Re-sync with the active flag, then, unless shown: shown and OnShown.
    void Show(const ObjectArray& parameters = {});
    // Re-sync with the active flag, then, if shown: hidden and OnHide.
    void Hide(const ObjectArray& parameters = {});
    // Gives the panel's object to the scene-object manager (a panel is not pooled, so it is
    // destroyed) and takes the panel out of the view manager's map.
    virtual void DestroySelf();

    // Adds the black mask "BlackMask" (alpha-scaled) as the first child, once: later calls do nothing.
    // With isClose a tap on it runs onClose, or this panel's DestroySelf when onClose is null.
    void AddBlackMask(bool isClose, float alpha, engine::Action onClose = {});
    // Stretches the mask past the safe-area fit to the screen's edges; nothing without a mask.
    void BlackMaskFullScreen();
    // Fits this panel's rectangle inside the safe area; nothing without a rectangle.
    void CheckBangs();
    // A click listener (with the tutorial check) on `obj` that plays `soundName` and runs `callback`.
    void AddClick(engine::SceneObject* obj, engine::Action callback, const std::string& soundName);

    engine::SceneObject* BlackMask() const { return mBlackMask.Get(); }
    engine::Image* BlackMaskImage() const { return mBlackMaskImg.Get(); }

    // (-top, bottom, -right, left) in interface units, computed on first read for the whole run from
    // the view manager's design size.
    static const glm::vec4& SCREEN_SAFE_INSET();
    // Forgets the inset computed for the run (the process-wide state reset calls it).
    static void ResetSafeInset();
    // The same first read with the design size given: the view manager passes its own while it is
    // being initialised (it cannot be reached through its Instance yet).
    static const glm::vec4& SafeInsetFor(const glm::vec2& designSize);
    // The inset itself, uncached: the engine's safe area, or the host's ScreenInfo answer when the
    // engine reports no cut-out at all.
    static glm::vec4 ComputeSafeInset(const glm::vec2& designSize);
    // Applies a host ScreenInfo answer (JSON array of pixel insets: top, bottom, left, right) to the
    // insets it has elements for. Empty text changes nothing; text that is not such an array is
    // ignored with one warning.
    static void ApplyHostScreenInfo(std::string_view answer, float& top, float& bottom, float& left,
                                    float& right);

protected:
    virtual void OnShown(const ObjectArray& parameters);
    virtual void OnHide(const ObjectArray& parameters);
    void SetIsShow(bool shown) { mShown.Set(shown); }

    engine::Ref<engine::SceneObject> mBlackMask;
    engine::Ref<engine::Image> mBlackMaskImg;
    engine::Ref<engine::RectTransform> mBlackMaskRt;

private:
    ShownState mShown;
    static inline bool INITED_SCREEN_SAFE_INSET = false;
    static inline glm::vec4 _SCREEN_SAFE_INSET{0.0f};
};
