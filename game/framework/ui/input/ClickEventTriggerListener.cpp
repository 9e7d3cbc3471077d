// The click listener of buttons.
#include "framework/ui/input/ClickEventTriggerListener.h"

#include "framework/scene/AudioManager.h"
#include "framework/ui/input/PointerPressReset.h"
#include "framework/ui/input/TouchGate.h"

// Keeps at most one added listener on an object and sends each pointer event down one path: its
// record is noted in a static shared by the whole class, the touch filter is asked, then the
// matching callback runs. Clicks must also come without a drag and find a callback set, and they
// alone play the sound. Calling Get again reconfigures the listener, so the last sound and
// exemption win.
ClickEventTriggerListener* ClickEventTriggerListener::Get(engine::SceneObject* obj, const std::string& sound,
                                                          bool isIgnoreGuideCheck) {
    if (!obj) return nullptr;
    auto* listener = obj->GetComponent<ClickEventTriggerListener>();
    if (!listener) listener = obj->AddComponent<ClickEventTriggerListener>();
    listener->mSoundName = sound;
    listener->IsIgnoreGuideCheck = isIgnoreGuideCheck;
    return listener;
}

ClickEventTriggerListener* ClickEventTriggerListener::Get(engine::Transform* t, const std::string& sound,
                                                          bool isIgnoreGuideCheck) {
    return t ? Get(t->sceneObject(), sound, isIgnoreGuideCheck) : nullptr;
}

// Acts on the record this class saw last; once the event system has dropped it, the lock fails and
// nothing happens.
void ClickEventTriggerListener::ClearEvent() {
    if (auto e = sCurrent.lock()) ResetPointerPress(*e);
}

// Notes the record before the filter answers, so even a refused event becomes the current one. An
// exempt listener does not ask the filter at all.
bool ClickEventTriggerListener::Passes(engine::PointerEventData& e) {
    sCurrent = e.weak_from_this();
    return IsIgnoreGuideCheck || touchgate::MayTouch(sceneObject());
}

void ClickEventTriggerListener::PlayClickSound() const {
    if (mSoundName.empty()) return;
    AudioManager::Instance()->PlayAudio(mSoundName, AudioManager::SoundType::Normal, 1.0f, 1.0f, false);
}

void ClickEventTriggerListener::OnPointerClick(engine::PointerEventData& e) {
    sCurrent = e.weak_from_this();
    if (e.dragging) return;
    if (!Passes(e)) return;
    // Tested before the sound, so a button without a click callback stays silent.
    if (onClick.IsNull()) return;
    PlayClickSound();
    onClick.InvokeIfAlive();
}

void ClickEventTriggerListener::OnPointerDown(engine::PointerEventData& e) {
    if (Passes(e)) onDown.InvokeIfAlive();
}

void ClickEventTriggerListener::OnPointerUp(engine::PointerEventData& e) {
    if (Passes(e)) onUp.InvokeIfAlive();
}

void ClickEventTriggerListener::OnPointerEnter(engine::PointerEventData& e) {
    if (Passes(e)) onEnter.InvokeIfAlive();
}

void ClickEventTriggerListener::OnPointerExit(engine::PointerEventData& e) {
    if (Passes(e)) onExit.InvokeIfAlive();
}
