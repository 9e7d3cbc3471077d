// The click listener of buttons: plays the control's sound and runs plain callbacks, each event first
// passing the tutorial's touch filter unless the listener is exempt; a click during a drag is dropped.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Delegate.h"
#include "engine/ui/EventHandlers.h"
#include "framework/core/PBehaviour.h"

class ClickEventTriggerListener : public PBehaviour,
                                  public engine::IPointerClickHandler,
                                  public engine::IPointerDownHandler,
                                  public engine::IPointerUpHandler,
                                  public engine::IPointerEnterHandler,
                                  public engine::IPointerExitHandler {
public:
    // The object's listener, added when missing; sound and flag are overwritten, callbacks kept.
    static ClickEventTriggerListener* Get(engine::SceneObject* obj, const std::string& sound, bool isIgnoreGuideCheck);
    static ClickEventTriggerListener* Get(engine::Transform* t, const std::string& sound, bool isIgnoreGuideCheck);
    // Makes the event system forget the press under way: no click, up or drag end for it.
    static void ClearEvent();
    static engine::PointerEventData* current() { return sCurrent.lock().get(); }

    engine::Action onClick;
    engine::Action onDown;
    engine::Action onEnter;
    engine::Action onExit;
    engine::Action onUp;
    bool IsIgnoreGuideCheck = false;

    const std::string& soundName() const { return mSoundName; }

    void OnPointerClick(engine::PointerEventData& e) override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;

private:
    bool Passes(engine::PointerEventData& e);
    void PlayClickSound() const;

    std::string mSoundName;
    // Weak: the event system owns the record and may outlive or drop it.
    static inline std::weak_ptr<engine::PointerEventData> sCurrent;
};
