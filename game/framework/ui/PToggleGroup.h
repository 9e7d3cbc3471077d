// A tab bar: toggles bound into a group in which one index is selected; taps on non-interactable
// toggles are reported apart so that the screen can explain why the tab is closed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/OwnerToken.h"
#include "engine/core/SceneObject.h"
#include "framework/ui/PToggle.h"

// A plain object, neither copied nor moved: its toggles call back into it through delegates owned by its
// owner token, which go quiet with the group.
// Indexes are the toggles' own, not positions in the list; operations by index act on the first
// toggle of that index in the list.
class PToggleGroup {
public:
    using IndexCallback = engine::Delegate<void(int32_t index)>;

    explicit PToggleGroup(bool isRepeat);
    ~PToggleGroup();
    PToggleGroup(const PToggleGroup&) = delete;
    PToggleGroup& operator=(const PToggleGroup&) = delete;

    // A new toggle for the object; a negative index means the number of toggles so far.
    std::shared_ptr<PToggle> AddToggle(engine::SceneObject* obj, int32_t index);
    // Joins the group: its group is set, its onClick replaced by the group's tap handler; appended.
    void AddToggle(const std::shared_ptr<PToggle>& toggle);

    // Every toggle shows the look for index, in list order; a toggle of that index makes it current when
    // it differs from the current one (or always, in a repeat group) and then reports it when
    // bNeedCallBack. An index no toggle has leaves every toggle unselected and the current index as it is.
    void Select(int32_t index, bool bNeedCallBack);
    bool SetLabel(int32_t index, const std::string& text);
    // Empty text when no toggle has the index.
    std::string GetLabel(int32_t index) const;
    bool SetToggleVisible(int32_t index, bool visible);
    bool SetToggleGray(int32_t index, bool isGray, bool canClick);
    bool SetToggleInteractable(int32_t index, bool interactable);
    // No selection and every toggle unselected; no callbacks.
    void Reset();

    int32_t CurIndex() const { return mCurIndex; }
    int32_t ToggleCount() const { return static_cast<int32_t>(mToggleList.size()); }
    bool isRepeat() const { return mRepeat; }
    const std::vector<std::shared_ptr<PToggle>>& toggles() const { return mToggleList; }

    // The selected index has been set.
    IndexCallback onValueChanged;
    // A non-interactable toggle was tapped.
    IndexCallback onInteractableClicked;

private:
    void OnToggleTapped(int32_t index, bool interactable);
    PToggle* FirstOf(int32_t index) const;

    std::vector<std::shared_ptr<PToggle>> mToggleList;
    bool mRepeat = false;
    int32_t mCurIndex = -1;
    engine::OwnerToken mLife;
};
