// The tutorial's scenario fixture: a new player from the title through the opening comic into the
// school, with the real guides, overlay and HUD; taps go through the real event system.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/GraphicRaycaster.h"
#include "game/screens/main/StartUpFixture.h"
#include "game/screens/main/ToastProbe.h"
#include "guide/Guide.h"
#include "guide/GuideHighlightMask.h"
#include "guide/GuideManager.h"
#include "guide/UIDialog.h"
#include "guide/UIGuide.h"
#include "screens/main/UIMain.h"

namespace guidetest {

class GuideFixture : public startuptest::StartUpFixture {
protected:
    // Boots, taps the title, goes through the comic with its skip button and waits until the school
    // shows without the curtain.
    void EnterAsNewPlayer() {
        Boot();
        TapScreen();
        ASSERT_TRUE(StepUntil([] { return Comic() != nullptr && Comic()->IsShow(); }, 5.0f));
        ASSERT_TRUE(StepUntil([] { return Comic()->IsCanClickMask(); }, 5.0f));
        TapScreen();
        Step(1);
        ASSERT_TRUE(StepUntil([] { return Comic()->JumpBtn()->color().a >= 1.0f; }, 2.0f));
        TapOn(Comic()->JumpBtn()->sceneObject());
        EnterAsReturningPlayer();
    }
    // Waits for the school after a tap on the title (a player who has seen the comic) or the comic's end.
    void EnterAsReturningPlayer() {
        ASSERT_TRUE(StepUntil([] { return Entered() && Curtain() && !Curtain()->IsShow(); }, 8.0f));
    }

    // The run's errors.
    std::string UnexpectedErrors() const { return Errors(); }

    static GuideManager& Guides() { return GuideManager::Instance(); }
    static UIGuide* Overlay() { return Views().TryGetView<UIGuide>(); }
    static UIMain* Hud() { return Views().TryGetView<UIMain>(); }
    static const Guide* Running() { return Guides().WorkingGuide(); }
    static int32_t RunningStep() { return Running() ? Running()->StepNum : -1; }
    // True while the overlay shows a built step of that guide and step index.
    static bool ShowsStep(int32_t guideId, int32_t step) {
        const UIGuide* overlay = Overlay();
        return overlay && overlay->IsShow() && overlay->CurrentRecord() && Guides().WorkingGuideID() == guideId &&
               RunningStep() == step;
    }
    // The host's lines of a dialog step are tapped through as a player does, a tap every third of a second.
    static void TapThroughHostDialog(int& frame) {
        UIDialog* dialog = Views().TryGetView<UIDialog>();
        if (dialog && dialog->IsShow() && ++frame % 10 == 0) engine::PointerInput::Tap({375.0f, 1100.0f});
    }
    template <class F>
    bool StepThroughDialogsUntil(F done, float seconds) {
        int frame = 0;
        return StepUntil([&] { TapThroughHostDialog(frame); return done(); }, seconds);
    }
    // Steps until the overlay shows that step, tapping through host dialogs on the way; fails the test
    // when it never does.
    void AwaitStep(int32_t guideId, int32_t step, float seconds) {
        ASSERT_TRUE(StepThroughDialogsUntil([&] { return ShowsStep(guideId, step); }, seconds))
            << "guide " << Guides().WorkingGuideID() << " at step " << RunningStep() << "\n" << Errors();
    }
    // The step on screen lifts its target above the dimming and limits touches to it.
    static void ExpectHighlighted(const engine::Transform* target) {
        ASSERT_NE(target, nullptr);
        const UIGuide::GuideShowData* record = Overlay()->CurrentRecord();
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->HighlightTrans.Get(), target);
        const engine::Canvas* canvas = target->sceneObject()->GetComponent<engine::Canvas>();
        ASSERT_NE(canvas, nullptr) << "the target is lifted by a canvas of its own";
        EXPECT_TRUE(canvas->overrideSorting());
        EXPECT_EQ(canvas->sortingLayerName(), UIGuide::UI_LAYER_NAME);
        EXPECT_EQ(canvas->sortingOrder(), UIGuide::kLiftedOrder);
        EXPECT_NE(target->sceneObject()->GetComponent<engine::GraphicRaycaster>(), nullptr);
        EXPECT_EQ(Guides().LimitRaycastObj(), record->HitDownCollider->sceneObject());
    }
    // The target is back as it was: no canvas or raycaster of the overlay's left on it.
    void ExpectReleased(const engine::Transform* target) {
        Step(2);
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->sceneObject()->GetComponent<engine::Canvas>(), nullptr);
        EXPECT_EQ(target->sceneObject()->GetComponent<engine::GraphicRaycaster>(), nullptr);
    }
    void TapAt(const engine::Transform* target) {
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(target->sceneObject()->activeInHierarchy()) << target->sceneObject()->name() << " is hidden";
        TapOn(target->sceneObject());
    }
};

}  // namespace guidetest
