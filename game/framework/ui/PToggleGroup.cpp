// A tab bar of toggles with one selected index.
#include "framework/ui/PToggleGroup.h"

// Keeps a tab bar consistent by pushing one index through every toggle in the list. A tap comes in
// through a toggle's onClick; OnToggleTapped sends interactable ones to Select, which sets the
// looks, then mCurIndex, then calls onValueChanged. Toggles are shared with callers, so either
// side may outlive the other, and the owner token and the destructor cut the links back to the
// group.
PToggleGroup::PToggleGroup(bool isRepeat) : mRepeat(isRepeat) {}

PToggleGroup::~PToggleGroup() {
    // Toggles kept elsewhere outlive the group: they stop naming it (their handler already goes quiet).
    for (const auto& toggle : mToggleList) {
        // A toggle that has since joined another group names that one, and its link must stay.
        if (toggle->group() == this) toggle->BindGroup(nullptr);
    }
}

std::shared_ptr<PToggle> PToggleGroup::AddToggle(engine::SceneObject* obj, int32_t index) {
    // With two toggles in the list, -1 gives index 2. Explicit indexes are not checked for
    // duplicates.
    auto toggle = std::make_shared<PToggle>(obj, index < 0 ? ToggleCount() : index);
    AddToggle(toggle);
    return toggle;
}

void PToggleGroup::AddToggle(const std::shared_ptr<PToggle>& toggle) {
    if (!toggle) return;
    toggle->BindGroup(this);
    toggle->onClick = PToggle::ClickCallback::Bind<&PToggleGroup::OnToggleTapped>(this, &mLife);
    mToggleList.push_back(toggle);
}

void PToggleGroup::OnToggleTapped(int32_t index, bool interactable) {
    if (interactable) {
        Select(index, true);
        return;
    }
    const IndexCallback callback = onInteractableClicked;
    callback.InvokeIfAlive(index);
}

void PToggleGroup::Select(int32_t index, bool bNeedCallBack) {
    const engine::Owner self(&mLife);
    // Walked by position: toggles appended by a callback are reached too; the walk ends when a callback
    // drops the group.
    for (size_t i = 0; i < mToggleList.size(); ++i) {
        // The shared copy keeps this toggle alive even if a callback changes the list.
        const std::shared_ptr<PToggle> toggle = mToggleList[i];
        if (!toggle->Select(index)) continue;
        // In a non-repeat group, selecting the current index refreshes the looks without a report.
        // It also limits duplicates to one report: going from 1 to 2, the first toggle of index 2
        // makes it current and a second one stops here.
        if (index == mCurIndex && !mRepeat) continue;
        mCurIndex = index;
        if (!bNeedCallBack) continue;
        const IndexCallback callback = onValueChanged;
        callback.InvokeIfAlive(index);
        if (self.Gone()) return;
    }
}

PToggle* PToggleGroup::FirstOf(int32_t index) const {
    for (const auto& toggle : mToggleList) {
        if (toggle->index() == index) return toggle.get();
    }
    return nullptr;
}

bool PToggleGroup::SetLabel(int32_t index, const std::string& text) {
    PToggle* toggle = FirstOf(index);
    return toggle && toggle->SetLabel(index, text);
}

std::string PToggleGroup::GetLabel(int32_t index) const {
    std::string text;
    if (PToggle* toggle = FirstOf(index)) toggle->GetLabel(index, text);
    return text;
}

bool PToggleGroup::SetToggleVisible(int32_t index, bool visible) {
    PToggle* toggle = FirstOf(index);
    return toggle && toggle->SetVisible(index, visible);
}

bool PToggleGroup::SetToggleGray(int32_t index, bool isGray, bool canClick) {
    PToggle* toggle = FirstOf(index);
    return toggle && toggle->SetGray(index, isGray, canClick);
}

bool PToggleGroup::SetToggleInteractable(int32_t index, bool interactable) {
    PToggle* toggle = FirstOf(index);
    return toggle && toggle->SetInteractable(index, interactable);
}

void PToggleGroup::Reset() {
    // With -1 as current, the next Select of any non-negative index that a toggle has counts as a
    // change, even the one selected before.
    mCurIndex = -1;
    for (const auto& toggle : mToggleList) toggle->ShowSelected(false);
}
