// A tab of a panel: a scene object with a selected look (child "Down") and an unselected look ("UnDown"),
// tapped through its click listener; it can be greyed out or made non-interactable.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Delegate.h"
#include "engine/core/OwnerToken.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class ClickEventTriggerListener;
class PToggleGroup;

// A plain object, neither copied nor moved: its tap on the click listener is a delegate owned by the
// toggle's owner token, so it goes quiet with the toggle, and a toggle that goes away takes it off.
class PToggle {
public:
    using ClickCallback = engine::Delegate<void(int32_t index, bool interactable)>;

    // Takes the children, hides "Down" when it is active, and taps through the object's click listener
    // (sound "click", tutorial check on). A null object gives a toggle that shows and taps nothing.
    PToggle(engine::SceneObject* obj, int32_t index);
    ~PToggle();
    PToggle(const PToggle&) = delete;
    PToggle& operator=(const PToggle&) = delete;

    engine::SceneObject* sceneObject() const { return mSceneObject.Get(); }
    engine::Transform* tranform() const { return mTransform.Get(); }
    engine::Image* selfImage() const { return mSelfImg.Get(); }
    int32_t index() const { return mIndex; }
    bool interactable() const { return mInteractable; }
    const std::string& LabelContent() const { return mLabelContent; }
    PToggleGroup* group() const { return mGroup; }

    void BindGroup(PToggleGroup* group) { mGroup = group; }
    // Whether "Down" exists and is active.
    bool IsOn() const;
    // The selected look when target is this toggle's index, else the unselected one; answers whether
    // it is its own.
    bool Select(int32_t targetIndex);
    // "Down" active and "UnDown" inactive when on, the reverse when off; only what differs is switched.
    void ShowSelected(bool on);
    // The operations below act only when index is the toggle's own, and answer whether it was.
    // The same text on "Down/Value", "UnDown/Value" and "Label" (those that exist).
    bool SetLabel(int32_t index, const std::string& text);
    // The text of "Label", else of "Down/Value", else of "UnDown/Value" (the first that exists).
    bool GetLabel(int32_t index, std::string& text) const;
    bool SetVisible(int32_t index, bool visible);
    // Grey look: not interactable while grey; "UnDown" tinted and deaf to touches; "UnDown/Value" takes
    // the text of "Down/Value", colour-wrapped while grey, its outline off while grey; the toggle's own
    // image takes touches only when canClick.
    bool SetGray(int32_t index, bool isGray, bool canClick);
    bool SetInteractable(int32_t index, bool interactable);
    // Runs the tap from code: no sound and no tutorial check.
    void Invoke();

    // Run by every tap with (index, interactable); in a group, the group's handler.
    ClickCallback onClick;

private:
    void Tap();
    void FlipLook();

    engine::Ref<engine::SceneObject> mSceneObject;
    engine::Ref<engine::Transform> mTransform;
    engine::Ref<engine::Image> mSelfImg;
    int32_t mIndex = 0;
    bool mInteractable = true;
    engine::Ref<engine::SceneObject> mDownObj;
    engine::Ref<engine::SceneObject> mUnDownObj;
    engine::Ref<engine::Text> mLabel;
    engine::Ref<engine::Text> mUnDownLabel;
    engine::Ref<engine::Text> mDownLabel;
    std::string mLabelContent;  // stays empty
    PToggleGroup* mGroup = nullptr;
    engine::OwnerToken mLife;  // owns the tap delegate: gone with the toggle
    engine::Ref<ClickEventTriggerListener> mListener;
    engine::Action mTapAction;
};
