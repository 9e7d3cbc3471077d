// Toggles and tab groups tapped through the real event system: selection and its reports, repeat
// groups, greyed and non-interactable tabs, labels, shared indexes, and toggles outliving their group.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/Text.h"
#include "framework/ui/PToggle.h"
#include "framework/ui/PToggleGroup.h"
#include "framework/ui/input/ClickEventTriggerListener.h"
#include "guide/GuideManager.h"
#include "support/GuideRunner.h"
#include "game/framework/ui/TouchTestScene.h"

using engine::PointerInput;
using engine::SceneObject;

namespace {

// Each test builds tabs under the canvas, taps them by slot and compares the two report lists with
// the looks. The lists belong to the fixture, so they can still be read after a group is
// destroyed.
class PToggleTest : public uitest::TouchScene {
protected:
    // A tab as the panel templates lay it out: "Down" and "UnDown" looks with a "Value" text each
    // (outlined), and a "Label" text. Tab i sits at x = 150 i - 300.
    SceneObject* Tab(int slot, bool withLabel = true) {
        SceneObject* tab = SceneObject::Create("Tab" + std::to_string(slot), canvas, true);
        tab->rectTransform()->SetAnchoredPosition(Centre(slot));
        tab->rectTransform()->SetSizeDelta({100, 80});
        // This image is what a tap hits. The images and texts below it are taken out of
        // ray-casting, so switching off this one alone is enough to make the tab deaf to taps.
        tab->AddComponent<engine::Image>();
        for (const char* look : {"Down", "UnDown"}) {
            SceneObject* part = SceneObject::Create(look, tab, true);
            part->AddComponent<engine::Image>()->SetRaycastTarget(false);
            SceneObject* value = SceneObject::Create("Value", part, true);
            value->AddComponent<engine::Text>()->SetRaycastTarget(false);
            value->AddComponent<engine::Outline>();
        }
        // Leaving out the label lets a test see which text is read in its place.
        if (withLabel)
            SceneObject::Create("Label", tab, true)->AddComponent<engine::Text>()->SetRaycastTarget(false);
        return tab;
    }
    // Centres are 150 apart and tabs are 100 wide, so a tap on one centre can't touch a neighbour.
    // Slots 0 to 3 give -300, -150, 0 and 150, all within the 375 units either side of the middle.
    static glm::vec2 Centre(int slot) { return {150.0f * static_cast<float>(slot) - 300.0f, 0.0f}; }
    void TapSlot(int slot) { Tap(Centre(slot)); }
    // A group of `count` tabs in slots 0.., indexes 0.., recording its reports.
    std::unique_ptr<PToggleGroup> Group(bool repeat, int count) {
        auto group = std::make_unique<PToggleGroup>(repeat);
        for (int i = 0; i < count; ++i) group->AddToggle(Tab(i), i);
        // The handlers are set after the tabs are added, so the lists hold only what happens once
        // the group is complete.
        group->onValueChanged = PToggleGroup::IndexCallback::FromLambda(
            [this](int32_t i) { changed.push_back(i); }, engine::Owner::None());
        // Despite its name, this callback gets the taps on tabs that are greyed or not
        // interactable; such taps do not reach onValueChanged.
        group->onInteractableClicked = PToggleGroup::IndexCallback::FromLambda(
            [this](int32_t i) { refused.push_back(i); }, engine::Owner::None());
        return group;
    }
    // The result follows the order in which toggles were added, not their indexes, which matters
    // when two share an index.
    static std::vector<bool> Looks(const PToggleGroup& group) {
        std::vector<bool> on;
        for (const auto& t : group.toggles()) on.push_back(t->IsOn());
        return on;
    }
    static engine::Text* TextAt(SceneObject* tab, const char* path) {
        // The path must exist, since the found object is used without a check.
        return tab->FindPath(path)->GetComponent<engine::Text>();
    }
    std::vector<int32_t> changed;
    std::vector<int32_t> refused;
};

TEST_F(PToggleTest, ANewToggleHidesItsSelectedLookAndIsOff) {
    SceneObject* tab = Tab(0);
    // The selected look is active before the toggle is made, so the constructor must be what hides
    // it.
    ASSERT_TRUE(tab->FindChild("Down")->activeSelf());
    PToggle toggle(tab, 4);
    EXPECT_FALSE(tab->FindChild("Down")->activeSelf());
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_TRUE(toggle.interactable());
    EXPECT_EQ(toggle.index(), 4);
    EXPECT_EQ(toggle.tranform(), &tab->transform());
    EXPECT_TRUE(toggle.LabelContent().empty());
}

struct RepeatCase {
    bool repeat;
    // The full list of reports after Select(2) and one more tap on the same tab: {2} in a plain
    // group, {2, 2} in a repeat group.
    std::vector<int32_t> afterRetap;
};

// GoogleTest finds this by argument lookup and uses it to print the parameter in messages.
void PrintTo(const RepeatCase& c, std::ostream* os) {
    *os << (c.repeat ? "repeat group" : "plain group");
}

class PToggleRepeatTest : public PToggleTest, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(PToggleRepeatTest, SelectReportsOnceAndARetapReportsOnlyInARepeatGroup) {
    auto group = Group(GetParam().repeat, 3);
    EXPECT_EQ(group->CurIndex(), -1);
    group->Select(2, true);
    EXPECT_EQ(changed, std::vector<int32_t>{2});
    EXPECT_EQ(Looks(*group), (std::vector<bool>{false, false, true}));
    TapSlot(2);
    EXPECT_EQ(changed, GetParam().afterRetap);
    EXPECT_EQ(Looks(*group), (std::vector<bool>{false, false, true}));
    // Moving to another tab reports in both kinds of group; the repeat flag matters only for the
    // index already selected.
    TapSlot(0);
    EXPECT_EQ(changed.back(), 0);
    EXPECT_EQ(group->CurIndex(), 0);
    EXPECT_EQ(Looks(*group), (std::vector<bool>{true, false, false}));
}

TEST_P(PToggleRepeatTest, TwoTogglesOfOneIndexBothShowSelectedAndTheSecondReportsOnlyInARepeatGroup) {
    // The helper gives every tab its own index, so this group is built by hand.
    PToggleGroup group(GetParam().repeat);
    group.AddToggle(Tab(0), 0);
    group.AddToggle(Tab(1), 2);
    group.AddToggle(Tab(2), 2);
    group.onValueChanged = PToggleGroup::IndexCallback::FromLambda(
        [this](int32_t i) { changed.push_back(i); }, engine::Owner::None());
    group.Select(2, true);
    EXPECT_EQ(Looks(group), (std::vector<bool>{false, true, true}));
    // The walk over the toggles meets index 2 twice. The first match makes it current, so the
    // second counts as a repeat: silent in a plain group, reported again in a repeat group.
    EXPECT_EQ(changed, (GetParam().repeat ? std::vector<int32_t>{2, 2} : std::vector<int32_t>{2}));
}

INSTANTIATE_TEST_SUITE_P(PToggleGroups, PToggleRepeatTest,
                         ::testing::Values(RepeatCase{false, {2}}, RepeatCase{true, {2, 2}}),
                         [](const auto& info) { return info.param.repeat ? "Repeat" : "Plain"; });

TEST_F(PToggleTest, SelectWithoutCallbackMovesSilentlyAndAnUnknownIndexSelectsNothing) {
    auto group = Group(false, 3);
    group->Select(1, false);
    EXPECT_TRUE(changed.empty());
    EXPECT_EQ(group->CurIndex(), 1);
    // An unknown index still turns every look off, yet CurIndex stays 1. The current index alone
    // therefore doesn't prove that a tab is shown as selected.
    group->Select(7, true);
    EXPECT_TRUE(changed.empty());
    EXPECT_EQ(group->CurIndex(), 1);
    EXPECT_EQ(Looks(*group), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(group->SetToggleGray(7, true, true));
    EXPECT_FALSE(group->SetLabel(7, "x"));
    EXPECT_EQ(group->GetLabel(7), "");
}

TEST_F(PToggleTest, ATapOnAGreyedToggleIsReportedApartAndKeepsTheSelection) {
    auto group = Group(false, 3);
    group->Select(0, true);
    // The last argument keeps the greyed tab clickable, so the tap arrives and is refused by the
    // group. With false it would not arrive at all.
    group->SetToggleGray(1, true, true);
    TapSlot(1);
    EXPECT_EQ(refused, std::vector<int32_t>{1});
    EXPECT_EQ(changed, std::vector<int32_t>{0});
    EXPECT_EQ(group->CurIndex(), 0);
    EXPECT_EQ(Looks(*group), (std::vector<bool>{true, false, false}));
}

TEST_F(PToggleTest, UngreyingMakesATabInteractableAgainAfterSetInteractableFalse) {
    auto group = Group(false, 3);
    group->SetToggleInteractable(1, false);
    TapSlot(1);
    EXPECT_EQ(refused, std::vector<int32_t>{1});
    EXPECT_EQ(group->CurIndex(), -1);
    // Clearing the grey state also restores interactability, although it was SetToggleInteractable
    // that took it away. The refused list keeps just the earlier tap, and the new one selects.
    group->SetToggleGray(1, false, true);
    TapSlot(1);
    EXPECT_EQ(refused, std::vector<int32_t>{1});
    EXPECT_EQ(changed, std::vector<int32_t>{1});
    EXPECT_EQ(group->CurIndex(), 1);
}

TEST_F(PToggleTest, TheGreyLookWrapsTheLabelOnceAndUndoesEveryPart) {
    SceneObject* tab = Tab(0);
    PToggle toggle(tab, 0);
    toggle.SetLabel(0, "驾照");
    auto* unDownImage = tab->FindChild("UnDown")->GetComponent<engine::Image>();
    // The template builder turned this off, so it is turned on first to make the change by SetGray
    // visible.
    unDownImage->SetRaycastTarget(true);
    auto* outline = tab->FindPath("UnDown/Value")->GetComponent<engine::Outline>();

    toggle.SetGray(0, true, false);
    // The repeated call must not nest a second colour tag around the text. Only the unselected
    // look's text is wrapped; the selected one stays plain.
    toggle.SetGray(0, true, false);
    EXPECT_FALSE(toggle.interactable());
    EXPECT_EQ(TextAt(tab, "UnDown/Value")->text(), "<color=#808080FF>驾照</color>");
    EXPECT_EQ(TextAt(tab, "Down/Value")->text(), "驾照");
    EXPECT_EQ(unDownImage->color(), engine::Color::Grey());
    EXPECT_FALSE(unDownImage->raycastTarget());
    EXPECT_FALSE(outline->enabled());
    EXPECT_FALSE(tab->GetComponent<engine::Image>()->raycastTarget());

    toggle.SetGray(0, false, true);
    EXPECT_TRUE(toggle.interactable());
    EXPECT_EQ(TextAt(tab, "UnDown/Value")->text(), "驾照");
    EXPECT_EQ(unDownImage->color(), engine::Color::White());
    // This flag is not put back to the true it had before greying, whereas the tab's own image
    // does become a target again.
    EXPECT_FALSE(unDownImage->raycastTarget());
    EXPECT_TRUE(outline->enabled());
    EXPECT_TRUE(tab->GetComponent<engine::Image>()->raycastTarget());
}

TEST_F(PToggleTest, AGreyedTabThatCannotBeClickedTakesNoTap) {
    auto group = Group(false, 2);
    // With the last argument false the tab's image leaves ray-casting, so the tap never reaches
    // the group and even the refused list stays empty.
    group->SetToggleGray(1, true, false);
    TapSlot(1);
    EXPECT_TRUE(refused.empty());
    EXPECT_TRUE(changed.empty());
}

TEST_F(PToggleTest, LabelsAreWrittenToEveryTextAndReadFromTheFirstThatExists) {
    SceneObject* full = Tab(0);
    SceneObject* noLabel = Tab(1, false);
    PToggleGroup group(false);
    group.AddToggle(full, 0);
    group.AddToggle(noLabel, 1);
    EXPECT_TRUE(group.SetLabel(0, "科目一"));
    for (const char* path : {"Label", "Down/Value", "UnDown/Value"})
        EXPECT_EQ(TextAt(full, path)->text(), "科目一");
    // All three texts are equal after SetLabel, so one is changed to tell which is read. Reading
    // tries "Label" first and then "Down/Value"; the second tab shows the latter winning over
    // "UnDown/Value".
    TextAt(full, "Label")->SetText("label");
    EXPECT_EQ(group.GetLabel(0), "label");

    TextAt(noLabel, "Down/Value")->SetText("down");
    TextAt(noLabel, "UnDown/Value")->SetText("undown");
    EXPECT_EQ(group.GetLabel(1), "down");
}

TEST_F(PToggleTest, ANegativeIndexTakesTheNumberOfTogglesSoFar) {
    auto group = Group(false, 3);
    // Three toggles exist, so -1 becomes index 3. That is free here because the helper handed out
    // 0 to 2.
    std::shared_ptr<PToggle> added = group->AddToggle(Tab(3), -1);
    EXPECT_EQ(added->index(), 3);
    EXPECT_EQ(group->ToggleCount(), 4);
    EXPECT_EQ(added->group(), group.get());
    TapSlot(3);
    EXPECT_EQ(changed, std::vector<int32_t>{3});
}

TEST_F(PToggleTest, ResetClearsTheSelectionWithoutReports) {
    // A repeat group reports even an unchanged selection, so it is the stricter choice for showing
    // that Reset stays silent. The single entry comes from Select.
    auto group = Group(true, 3);
    group->Select(1, true);
    group->Reset();
    EXPECT_EQ(group->CurIndex(), -1);
    EXPECT_EQ(Looks(*group), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(changed, std::vector<int32_t>{1});
}

TEST_F(PToggleTest, AToggleOutsideAGroupFlipsItsOwnLookOnlyWhenInteractable) {
    PToggle toggle(Tab(0), 5);
    std::vector<std::pair<int32_t, bool>> taps;
    toggle.onClick = PToggle::ClickCallback::FromLambda([&](int32_t i, bool on) { taps.emplace_back(i, on); },
                                                        engine::Owner::None());
    TapSlot(0);
    EXPECT_TRUE(toggle.IsOn());
    TapSlot(0);
    EXPECT_FALSE(toggle.IsOn());
    toggle.SetInteractable(5, false);
    TapSlot(0);
    EXPECT_FALSE(toggle.IsOn());
    // The flag passed along is whether the toggle is interactable, not its look: the second tap
    // switches it off and still reports true. The third reports false and leaves the look alone.
    EXPECT_EQ(taps, (std::vector<std::pair<int32_t, bool>>{{5, true}, {5, true}, {5, false}}));
}

TEST_F(PToggleTest, InvokeRunsTheTapWithoutSoundOrTutorialCheck) {
    auto group = Group(false, 2);
    // Without a target every tap is refused, which the first tap confirms. Invoke then selects the
    // same tab, so it does not pass through that filter.
    guidetest::BlockTouches();
    TapSlot(1);
    EXPECT_TRUE(changed.empty());
    group->toggles()[1]->Invoke();
    EXPECT_EQ(changed, std::vector<int32_t>{1});
    EXPECT_TRUE(uitest::PlayingSounds().empty());

    guidetest::AllowTouches();
    // An ordinary tap does play "click", so the silence after Invoke was not caused by missing
    // audio.
    TapSlot(0);
    EXPECT_EQ(changed, (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(uitest::PlayingSounds(), std::vector<std::string>{"click"});
}

TEST_F(PToggleTest, TapsAfterTheGroupOrToggleIsGoneDoNothing) {
    auto group = Group(false, 2);
    // The shared pointer keeps this toggle alive past its group, while the other one is owned by
    // the group alone.
    std::shared_ptr<PToggle> kept = group->toggles()[0];
    group.reset();
    EXPECT_EQ(kept->group(), nullptr);
    TapSlot(1);  // that toggle died with the group: its tap left the listener, so no sound either
    EXPECT_TRUE(uitest::PlayingSounds().empty());
    TapSlot(0);  // the group's handler is gone: no report, no crash; the kept toggle flips alone
    EXPECT_TRUE(kept->IsOn());
    EXPECT_TRUE(changed.empty());
    kept.reset();
    TapSlot(0);
    EXPECT_TRUE(changed.empty());
}

TEST_F(PToggleTest, AToggleThatGoesAwayLeavesACallbackSetSinceOnItsObject) {
    SceneObject* tab = Tab(0);
    int clicks = 0;
    {
        PToggle toggle(tab, 0);
        // This replaces the toggle's own handler on the listener. When the scope ends the toggle
        // may remove only what it set itself, or the later callback would be lost and the tap
        // would count nothing.
        ClickEventTriggerListener::Get(tab, "click", false)->onClick =
            engine::Action::FromLambda([&clicks] { ++clicks; }, engine::Owner::None());
    }
    TapSlot(0);
    EXPECT_EQ(clicks, 1);
}

// The taps are delegates owned by the toggle and the group: copies kept anywhere go null with them.
TEST_F(PToggleTest, CopiesOfTheTapDelegatesGoNullWithTheirToggleAndGroup) {
    auto group = Group(false, 1);
    // This delegate is the one the group put on its toggle, while the one on the listener belongs
    // to the toggle. Their lifetimes differ, so they must go null one after the other.
    const PToggle::ClickCallback groupTap = group->toggles()[0]->onClick;
    std::shared_ptr<PToggle> kept = group->toggles()[0];
    const engine::Action keptTap =
        ClickEventTriggerListener::Get(kept->sceneObject(), "click", false)->onClick;
    ASSERT_FALSE(groupTap.IsNull());
    ASSERT_FALSE(keptTap.IsNull());
    group.reset();
    EXPECT_TRUE(groupTap.IsNull());
    EXPECT_FALSE(groupTap.InvokeIfAlive(0, true));
    // The kept pointer still holds the toggle, so its delegate outlives the group.
    EXPECT_FALSE(keptTap.IsNull());
    kept.reset();
    EXPECT_TRUE(keptTap.IsNull());
    EXPECT_FALSE(keptTap.InvokeIfAlive());  // never reaches the freed toggle (ASan would tell)
}

TEST_F(PToggleTest, AReportThatDropsTheGroupEndsTheWalk) {
    auto group = std::make_unique<PToggleGroup>(true);
    // Both tabs share index 1 in a repeat group, so an undisturbed tap would report twice. The
    // first report frees the group, and the walk must stop there without touching the toggles or
    // the callback again; hence one entry.
    group->AddToggle(Tab(0), 1);
    group->AddToggle(Tab(1), 1);
    group->onValueChanged = PToggleGroup::IndexCallback::FromLambda(
        [&](int32_t i) {
            changed.push_back(i);
            group.reset();
        },
        engine::Owner::None());
    TapSlot(0);
    EXPECT_EQ(changed, std::vector<int32_t>{1});
    EXPECT_EQ(group, nullptr);
}

}  // namespace
