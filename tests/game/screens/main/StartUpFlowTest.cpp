// The start-up through the real screens: the title's tap starts the curtain, a new player sees the
// opening comic under it and taps through or skips it, the comic's end is saved, and a player who has
// seen it goes straight to the school.
#include <gtest/gtest.h>

#include "StartUpFixture.h"
#include "framework/scene/SceneObjectManager.h"

namespace startuptest {
namespace {

class StartUpFlowTest : public StartUpFixture {
protected:
    // Taps the title and steps until the comic shows (the end of the curtain's hold).
    void OpenComic() {
        TapScreen();
        ASSERT_TRUE(StepUntil([] { return Comic() != nullptr && Comic()->IsShow(); }, 5.0f));
    }
    // Steps until the comic waits for a tap on its current page.
    void AwaitTapOnPage() { ASSERT_TRUE(StepUntil([] { return Comic()->IsCanClickMask(); }, 5.0f)); }
    // Index of the one active page, or -1 when none or several are active.
    static int ActivePage() {
        int found = -1;
        for (size_t i = 0; i < Comic()->PageCount(); ++i) {
            if (!Comic()->Page(i)->activeSelf()) continue;
            if (found >= 0) return -1;
            found = static_cast<int>(i);
        }
        return found;
    }
};

TEST_F(StartUpFlowTest, TheTitleComesUpAndWaitsWithoutEnteringTheSchool) {
    Boot();
    ASSERT_NE(Title(), nullptr);
    EXPECT_TRUE(Title()->IsShow());
    ASSERT_NE(Title()->StartBtn(), nullptr);
    ASSERT_NE(Title()->TitleFigure(), nullptr);
    ASSERT_NE(Title()->BackgroundFigure(), nullptr);
    EXPECT_EQ(Title()->TitleFigure()->animation().lastAnimationName(), "newAnimation_08_da");
    // The button is drawn over both figures, the background figure behind the title figure.
    const engine::SceneObject* panel = Title()->sceneObject();
    EXPECT_EQ(Title()->StartBtn()->sceneObject(), panel->GetChild(panel->childCount() - 1));
    EXPECT_LT(Title()->BackgroundFigure()->sceneObject()->GetSiblingIndex(),
              Title()->TitleFigure()->sceneObject()->GetSiblingIndex());
    StepSeconds(5.0f);
    EXPECT_FALSE(Entered());
    EXPECT_TRUE(Title()->IsShow());
    EXPECT_EQ(Curtain(), nullptr) << "no curtain before the tap";
    EXPECT_EQ(Errors(), "");
}

TEST_F(StartUpFlowTest, ANewPlayersTapRunsTheCurtainAndOpensTheComicAtTheEndOfItsHold) {
    Boot();
    TapScreen();
    EXPECT_TRUE(Title()->IsClickBlackMask());
    ASSERT_NE(Curtain(), nullptr);
    EXPECT_TRUE(Curtain()->IsShow());
    EXPECT_TRUE(Curtain()->IsPreLoadStarted());
    const float startX = Curtain()->BlackMask()->rectTransform()->offsetMin().x;
    EXPECT_GT(startX, 600.0f) << "the curtain starts at the right edge";

    Step(2);
    TapScreen();  // a second tap restarts nothing: the curtain slides on
    EXPECT_LT(Curtain()->BlackMask()->rectTransform()->offsetMin().x, startX);

    StepSeconds(0.5f);
    EXPECT_EQ(Title(), nullptr) << "the title is gone half a second after the tap";
    EXPECT_FALSE(Entered()) << "a new player enters only after the comic";
    EXPECT_TRUE(CurtainCovers());

    // The comic opens in the frame the hold ends, while the curtain still covers the screen.
    ASSERT_TRUE(StepUntil([] { return Comic() != nullptr; }, 4.0f));
    EXPECT_TRUE(CurtainCovers());
    EXPECT_TRUE(Comic()->IsShow());
    StepSeconds(UILoading::TWEEN_TIME + 0.1f);
    EXPECT_FALSE(Curtain()->IsShow());
    EXPECT_EQ(ActivePage(), 0);
    EXPECT_FALSE(Entered());
}

TEST_F(StartUpFlowTest, APlayerWhoSawTheComicEntersTheSchoolUnderTheCurtain) {
    WriteSave({{"FinishStartCG", true}});
    Boot();
    ASSERT_TRUE(Info().FinishStartCG);
    TapScreen();
    StepSeconds(UIStartUp::kEnterLoadingDelay - 2 * kFrame);
    EXPECT_FALSE(Entered());
    StepSeconds(3 * kFrame);
    EXPECT_TRUE(Entered()) << "entered half a second after the tap";
    EXPECT_EQ(Title(), nullptr);
    EXPECT_TRUE(CurtainCovers());
    ASSERT_TRUE(StepUntil([] { return !Curtain()->IsShow(); }, 4.0f));
    EXPECT_EQ(Comic(), nullptr) << "no comic for a player who has seen it";
}

TEST_F(StartUpFlowTest, TheComicIsTappedThroughPageByPageAndItsEndEntersTheSchool) {
    Boot();
    OpenComic();
    ASSERT_GE(Comic()->PageCount(), 2u);
    EXPECT_FALSE(Comic()->JumpBtn()->sceneObject()->activeSelf()) << "no skip on the first page";
    for (size_t page = 0; page < Comic()->PageCount(); ++page) {
        EXPECT_EQ(ActivePage(), static_cast<int>(page));
        EXPECT_FALSE(Comic()->Tips()->sceneObject()->activeSelf());
        const auto* anim = Comic()->Page(page)->GetComponent<engine::Animator>();
        ASSERT_NE(anim, nullptr);
        const engine::AnimatorStateInfo playing = anim->GetCurrentAnimatorStateInfo(0);
        EXPECT_TRUE(playing.IsName("page" + std::to_string(page + 1))) << page;
        EXPECT_LT(playing.normalizedTime, 1.0f) << page;
        TapScreen();  // during the page's animation: ignored
        EXPECT_EQ(ActivePage(), static_cast<int>(page));
        AwaitTapOnPage();
        EXPECT_TRUE(Comic()->Tips()->sceneObject()->activeSelf());
        EXPECT_EQ(Comic()->JumpBtn()->sceneObject()->activeSelf(), page > 0);
        if (page + 1 == Comic()->PageCount()) break;
        TapScreen();
        Step(1);
        EXPECT_EQ(ActivePage(), static_cast<int>(page + 1)) << "one tap, one page";
    }
    EXPECT_FALSE(Info().FinishStartCG);
    TapScreen();
    EXPECT_TRUE(Comic()->IsEnded());
    EXPECT_TRUE(Info().FinishStartCG);
    EXPECT_EQ(Comic()->PageCount(), 0u) << "the comic is given back";
    EXPECT_TRUE(Curtain()->IsShow());
    EXPECT_FALSE(Entered());

    Step(13);
    EXPECT_FALSE(Entered());
    ASSERT_TRUE(StepUntil(Entered, 0.2f)) << "entered half a second after the end, under the curtain";
    EXPECT_EQ(Comic(), nullptr);
    EXPECT_TRUE(CurtainCovers());
    ASSERT_TRUE(StepUntil([] { return !Curtain()->IsShow(); }, 2.0f));
    // The after-loading chain ends in the sign-in check, which opens nothing while the sign-in is locked.
    EXPECT_TRUE(errors_.empty()) << Errors();
    const BaseUI* signIn = UIManager::Instance().TryGetView("UISignIn");
    EXPECT_TRUE(signIn == nullptr || !signIn->IsShow());
}

TEST_F(StartUpFlowTest, SkippingEndsTheComicOnceAndTheFlagIsSaved) {
    Boot();
    OpenComic();
    AwaitTapOnPage();
    TapScreen();
    Step(1);
    ASSERT_EQ(ActivePage(), 1);
    ASSERT_TRUE(StepUntil([] { return Comic()->JumpBtn()->color().a >= 1.0f; }, 2.0f));
    engine::SceneObject* jump = Comic()->JumpBtn()->sceneObject();
    TapOn(jump);
    EXPECT_TRUE(Comic()->IsEnded());
    EXPECT_TRUE(Info().FinishStartCG);
    Step(1);
    const float slide = Curtain()->BlackMask()->rectTransform()->offsetMin().x;
    engine::PointerInput::Tap(engine::RectTransformUtility::ScreenCenter(*jump->rectTransform()));
    Step(1);
    EXPECT_LT(Curtain()->BlackMask()->rectTransform()->offsetMin().x, slide) << "no second curtain";

    StepSeconds(UIStartCG::kEnterLoadingDelay);
    EXPECT_TRUE(Entered());
    engine_->NotifyQuit();
    EXPECT_EQ(SavedRecord().value("FinishStartCG", false), true) << SavedRecord().dump();
}

TEST_F(StartUpFlowTest, TheTitlesTapPoolsTheSchoolsFiguresOnce) {
    Boot();
    SceneObjectManager& objects = SceneObjectManager::Instance();
    EXPECT_EQ(objects.FindPool("DB_role_1"), nullptr);
    TapScreen();
    StepSeconds(0.4f);
    EXPECT_EQ(objects.FindPool("DB_role_1"), nullptr) << "the pooling waits half a second";
    ASSERT_TRUE(StepUntil([&] { return objects.FindPool("DB_role_1") != nullptr; }, 1.0f));
    EXPECT_EQ(objects.FindPool("DB_role_3"), nullptr) << "one role number a frame";
    StepSeconds(3.0f);
    // Every role number has both figures, the ones no table uses too, so none is logged as missing.
    for (const char* key : {"DB_role_9", "DB_role_41", "DB_role_55", "DB_UIX_role_9", "DB_UIX_role_41", "DB_UIX_role_55"})
        EXPECT_NE(objects.FindPool(key), nullptr) << key;
    EXPECT_EQ(Errors(), "");
    Curtain()->PreLoadSkelvane();
    EXPECT_TRUE(Curtain()->IsPreLoadStarted());
}

}  // namespace
}  // namespace startuptest
