// A tab of a panel with a selected and an unselected look.
#include "framework/ui/PToggle.h"

#include "engine/ui/Outline.h"
#include "framework/ui/input/ClickEventTriggerListener.h"
#include "framework/util/GameUtils.h"

namespace {

// Drives one tab by switching two child objects, so the active flag of "Down" is itself the
// selected state and no second flag can drift from it. Taps from the listener and from code meet
// in Tap, which reports to onClick first and flips the look itself only for a toggle outside a
// group; in a group the handler behind onClick does the selecting. Children are held as Refs and
// checked at use, so a missing one is skipped.
constexpr const char* kGreyOpen = "<color=#808080FF>";
constexpr const char* kGreyClose = "</color>";

engine::Text* TextAt(engine::Transform& root, std::string_view path) {
    return GameUtils::GetComponentByName<engine::Text>(path, &root);
}

void SetActiveIfDifferent(engine::SceneObject* obj, bool active) {
    if (obj && obj->activeSelf() != active) obj->SetActive(active);
}

}  // namespace

PToggle::PToggle(engine::SceneObject* obj, int32_t index) : mIndex(index) {
    if (!obj) return;
    mSceneObject = obj;
    mTransform = &obj->transform();
    mSelfImg = obj->GetComponent<engine::Image>();
    mDownObj = GameUtils::GetSceneObjectByName("Down", &obj->transform());
    mUnDownObj = GameUtils::GetSceneObjectByName("UnDown", &obj->transform());
    mLabel = TextAt(obj->transform(), "Label");
    mUnDownLabel = TextAt(obj->transform(), "UnDown/Value");
    mDownLabel = TextAt(obj->transform(), "Down/Value");
    // Only "Down" is touched here; "UnDown" keeps the state it came with until the first
    // ShowSelected or flip.
    if (mDownObj && mDownObj->activeSelf()) mDownObj->SetActive(false);

    ClickEventTriggerListener* listener = ClickEventTriggerListener::Get(obj, "click", false);
    // Kept as a member so that the destructor can tell its own action from one set on the listener
    // later.
    mTapAction = engine::Action::Bind<&PToggle::Tap>(this, &mLife);
    listener->onClick = mTapAction;
    mListener = listener;
}

PToggle::~PToggle() {
    // A click on the object then plays no sound for a toggle that is gone; a callback set since stays.
    ClickEventTriggerListener* listener = mListener.Get();
    if (listener && listener->onClick == mTapAction) listener->onClick = nullptr;
}

// Without a "Down" child this stays false, even right after Select has answered true for the
// toggle's own index.
bool PToggle::IsOn() const {
    engine::SceneObject* down = mDownObj.Get();
    return down && down->activeSelf();
}

bool PToggle::Select(int32_t targetIndex) {
    const bool own = targetIndex == mIndex;
    ShowSelected(own);
    return own;
}

void PToggle::ShowSelected(bool on) {
    SetActiveIfDifferent(mDownObj.Get(), on);
    SetActiveIfDifferent(mUnDownObj.Get(), !on);
}

bool PToggle::SetLabel(int32_t index, const std::string& text) {
    if (index != mIndex) return false;
    if (auto* t = mDownLabel.Get()) t->SetText(text);
    if (auto* t = mUnDownLabel.Get()) t->SetText(text);
    if (auto* t = mLabel.Get()) t->SetText(text);
    return true;
}

// The answer tells only whether the index matched: with no label at all it is still true and text
// keeps what the caller passed in.
bool PToggle::GetLabel(int32_t index, std::string& text) const {
    if (index != mIndex) return false;
    for (const engine::Ref<engine::Text>& label : {mLabel, mDownLabel, mUnDownLabel}) {
        if (auto* t = label.Get()) {
            text = t->text();
            break;
        }
    }
    return true;
}

bool PToggle::SetVisible(int32_t index, bool visible) {
    if (index != mIndex) return false;
    if (auto* obj = mSceneObject.Get()) obj->SetActive(visible);
    return true;
}

// Lifting the grey makes the toggle interactable again, whatever SetInteractable had set before.
// canClick is independent of it: a grey toggle with canClick true can still be tapped and passes
// interactable as false to onClick, which a group turns into onInteractableClicked.
bool PToggle::SetGray(int32_t index, bool isGray, bool canClick) {
    if (index != mIndex) return false;
    mInteractable = !isGray;
    GameUtils::SetImageGray(mUnDownObj.Get(), isGray, false);
    engine::Text* unDownLabel = mUnDownLabel.Get();
    if (unDownLabel) {
        // Copied from the selected label, which keeps the plain text, so greying twice wraps once.
        if (engine::Text* downLabel = mDownLabel.Get()) {
            const std::string& plain = downLabel->text();
            // With "Bag" on the selected label, greying gives "<color=#808080FF>Bag</color>" and
            // lifting the grey gives "Bag" again.
            unDownLabel->SetText(isGray ? kGreyOpen + plain + kGreyClose : plain);
        }
        auto* outline = unDownLabel->sceneObject()->GetComponent<engine::Outline>();
        if (outline) outline->SetEnabled(!isGray);
    }
    if (auto* img = mSelfImg.Get()) img->SetRaycastTarget(canClick);
    return true;
}

bool PToggle::SetInteractable(int32_t index, bool interactable) {
    if (index != mIndex) return false;
    mInteractable = interactable;
    return true;
}

void PToggle::Invoke() { Tap(); }

void PToggle::Tap() {
    const engine::Owner self(&mLife);
    const ClickCallback callback = onClick;  // the callback may replace onClick or drop this toggle
    callback.InvokeIfAlive(mIndex, mInteractable);
    if (self.Gone()) return;
    // Reached only while the toggle still exists, and mInteractable is read anew because the
    // callback may have changed it. In a group, Select has already set both looks, so a flip here
    // would undo the selection.
    if (mInteractable && !mGroup) FlipLook();
}

void PToggle::FlipLook() {
    engine::SceneObject* down = mDownObj.Get();
    engine::SceneObject* unDown = mUnDownObj.Get();
    if (!down || !unDown) return;
    const bool wasOn = down->activeSelf();
    down->SetActive(!wasOn);
    unDown->SetActive(wasOn);
}
