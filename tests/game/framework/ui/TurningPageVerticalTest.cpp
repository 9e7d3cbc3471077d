// The page-turning book on a real engine: pictures at Init and at the start of each turn, refused
// clicks, the rotations part-way and at the end, and turns cut short by hiding, disabling or Init.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "framework/app/GameComponents.h"
#include "framework/ui/TurningPageVertical.h"
#include "support/TempFolder.h"

using engine::RectTransform;
using engine::SceneObject;

namespace {

const glm::vec3 kZ{0.0f, 0.0f, 1.0f};

::testing::AssertionResult TurnedBy(const glm::quat& q, float degreesAboutZ) {
    // The check is on the angle between the two rotations and not on their components, so rounding
    // in a part-way rotation passes while an error of a hundredth of a degree or more fails. Tests
    // that need an exact end value compare the quaternions with EXPECT_EQ instead.
    const float off = engine::Quaternion::Angle(q, engine::Quaternion::AngleAxis(degreesAboutZ, kZ));
    if (off < 0.01f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rotation is " << off << " degrees away from " << degreesAboutZ;
}

// Each test gets a fresh book with a right and a left side, a picture for the page underneath and
// three small textures, but Init is left to the test. Time moves through Step, so a turn can be
// stopped at a known fraction and its rotations read.
class TurningPageVerticalTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneObject* canvas = SceneObject::Create("Canvas", nullptr, true);
        canvas->AddComponent<engine::Canvas>();
        bookObj = SceneObject::Create("Cartoon", canvas, true);
        book = bookObj->AddComponent<TurningPageVertical>();
        BuildSide(true);
        BuildSide(false);
        book->m_NextPage = SceneObject::Create("NextPage", bookObj, true)->AddComponent<engine::RawImage>();
        // With a 0.5 s turn and a straight curve, progress equals elapsed time over 0.5: two steps
        // of 0.125 s give 0.25 / 0.5 = 0.5, which is 45 of the 90 degrees.
        book->m_TurnTime = 0.5f;
        book->m_AnimCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        // The tests tell the pictures apart by texture address, so each page needs its own object.
        for (int i = 0; i < 3; ++i)
            pages.push_back(std::make_shared<engine::Texture>("page" + std::to_string(i), 4, 4));
    }

    // Root > turning mask > turning page; shadow; front mask > front page (a raw image).
    void BuildSide(bool right) {
        // Makes one side and stores its parts in the matching _R or _L fields. The nesting matters
        // to the angles checked below: a front page's local rotation adds to that of the front
        // mask above it.
        const std::string s = right ? "_R" : "_L";
        SceneObject* root = SceneObject::Create("PageRoot" + s, bookObj, true);
        SceneObject* mask = SceneObject::Create("TurningMask" + s, root, true);
        SceneObject* page = SceneObject::Create("TurningPage" + s, mask, true);
        SceneObject* shadow = SceneObject::Create("PageShadow" + s, root, true);
        SceneObject* frontMask = SceneObject::Create("FrontMask" + s, root, true);
        SceneObject* frontPage = SceneObject::Create("FrontPage" + s, frontMask, true);
        // Shown() reads this component without a null check, so each front page must have one.
        frontPage->AddComponent<engine::RawImage>();
        // The turning mask and shadow start switched off, so a test that finds them off after a
        // refused click knows that no turn has switched them on.
        mask->SetActive(false);
        shadow->SetActive(false);
        (right ? book->m_PageRoot_R : book->m_PageRoot_L) = root;
        (right ? book->m_TurningMask_R : book->m_TurningMask_L) = mask->rectTransform();
        (right ? book->m_TurningPage_R : book->m_TurningPage_L) = page->rectTransform();
        (right ? book->m_PageShadow_R : book->m_PageShadow_L) = shadow->rectTransform();
        (right ? book->m_FrontMask_R : book->m_FrontMask_L) = frontMask->rectTransform();
        (right ? book->m_FrontPage_R : book->m_FrontPage_L) = frontPage->rectTransform();
    }

    // Runs the engine for a number of frames of equal length, so the total time is seconds times
    // frames.
    void Step(float seconds = 1.0f / 30.0f, int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_.Step(seconds);
    }
    void RunOutTurn() { Step(0.125f, 5); }  // 0.625 s: past the 0.5 s turn
    std::vector<std::shared_ptr<engine::Texture>> Pages(size_t count) const {
        // Copies the first count pointers, so the book shares its textures with the fixture. A
        // count above 3 would run past the end of the vector.
        return {pages.begin(), pages.begin() + static_cast<long>(count)};
    }
    static engine::Texture* Shown(const engine::Ref<RectTransform>& front) {
        // Gives null when the image has no texture, which the unload test relies on.
        return front->sceneObject()->GetComponent<engine::RawImage>()->texture().get();
    }
    engine::Texture* NextShown() const { return book->m_NextPage->texture().get(); }
    // Reads the object's own flag and not the state inherited from its parents, so it still tells
    // what a turn left behind while the whole book is hidden.
    static bool Active(const engine::Ref<RectTransform>& t) { return t->sceneObject()->activeSelf(); }

    // Must stay above engine_, because members are built in order of declaration and the engine's
    // options read this folder's path.
    testsupport::TempFolder data_;
    engine::Engine engine_{engine::EngineOptions{.assetsDir = DS_FIXTURES_DIR, .dataDir = data_.str()}};
    SceneObject* bookObj = nullptr;
    TurningPageVertical* book = nullptr;
    std::vector<std::shared_ptr<engine::Texture>> pages;
};

TEST_F(TurningPageVerticalTest, InitShowsTheFirstPageAndTheOneUnderIt) {
    book->Init(Pages(3));
    EXPECT_EQ(book->m_CurrentPageIndex, 0);
    EXPECT_EQ(Shown(book->m_FrontPage_R), pages[0].get());
    EXPECT_EQ(NextShown(), pages[1].get());
    // The empty array must leave the earlier book in place, so the three pages of the first Init
    // are still there.
    book->Init({});  // nothing for an empty array
    EXPECT_EQ(book->m_PageTexutures.size(), 3u);
}

TEST_F(TurningPageVerticalTest, WithOnePageItShowsOnBothAndNeitherButtonTurns) {
    book->Init(Pages(1));
    EXPECT_EQ(Shown(book->m_FrontPage_R), pages[0].get());
    // There is no page 1 to put underneath, so page 0 stands in for it.
    EXPECT_EQ(NextShown(), pages[0].get());
    book->OnTurnRightClick();
    book->OnTurnLeftClick();
    EXPECT_EQ(book->m_CurrentPageIndex, 0);
    EXPECT_FALSE(book->m_isTurning);
    EXPECT_FALSE(Active(book->m_TurningMask_R));
    EXPECT_FALSE(Active(book->m_TurningMask_L));
}

TEST_F(TurningPageVerticalTest, TurnsBeforeInitDoNothing) {
    book->OnTurnRightClick();
    book->OnTurnLeftClick();
    Step();
    EXPECT_EQ(book->m_CurrentPageIndex, 0);
    EXPECT_FALSE(book->m_isTurning);
    EXPECT_FALSE(Active(book->m_TurningMask_R));
    // Both sides are still shown as they were built. A turn that had started would have hidden one
    // of them, as the forward turn does with the left.
    EXPECT_TRUE(book->m_PageRoot_L->activeSelf());
}

TEST_F(TurningPageVerticalTest, NoTurnPastEitherEnd) {
    // Two pages allow the indices 0 and 1, so the left click is refused at 0 and the right click
    // at 1.
    book->Init(Pages(2));
    book->OnTurnLeftClick();
    EXPECT_FALSE(book->m_isTurning);
    EXPECT_EQ(book->m_CurrentPageIndex, 0);
    book->OnTurnRightClick();
    RunOutTurn();
    ASSERT_EQ(book->m_CurrentPageIndex, 1);
    // Taken after the finished turn, when the front page rests at its end angle. A refused click
    // that reset the page to its start would show up in the exact comparison below.
    const glm::quat frontBefore = book->m_FrontPage_R->localRotation();
    book->OnTurnRightClick();
    EXPECT_FALSE(book->m_isTurning);
    EXPECT_EQ(book->m_CurrentPageIndex, 1);
    EXPECT_FALSE(Active(book->m_TurningMask_R));
    EXPECT_EQ(book->m_FrontPage_R->localRotation(), frontBefore);
}

TEST_F(TurningPageVerticalTest, ClicksDuringATurnAreIgnoredAndTheIndexMovesOncePerTurn) {
    book->Init(Pages(3));
    book->OnTurnRightClick();
    EXPECT_TRUE(book->m_isTurning);  // the first step ran inside the click
    book->OnTurnRightClick();
    book->OnTurnLeftClick();
    // The index moves in the click itself and not when the turn ends, so it is already 1 here, and
    // the two extra clicks must not change it.
    EXPECT_EQ(book->m_CurrentPageIndex, 1);
    // Goes on to 0.125 s, a quarter of the turn, to show that clicks are refused between frames as
    // well as right after the first one.
    Step(0.125f);
    book->OnTurnRightClick();
    EXPECT_EQ(book->m_CurrentPageIndex, 1);
    RunOutTurn();
    EXPECT_FALSE(book->m_isTurning);
    book->OnTurnRightClick();
    EXPECT_EQ(book->m_CurrentPageIndex, 2);
}

TEST_F(TurningPageVerticalTest, AForwardTurnShowsThePagesAndIsHalfWayAtAQuarterSecond) {
    book->Init(Pages(3));
    book->OnTurnRightClick();
    // The page being turned to lies underneath from the start, while the front still shows the
    // page being left.
    EXPECT_EQ(NextShown(), pages[1].get());
    EXPECT_EQ(Shown(book->m_FrontPage_R), pages[0].get());
    EXPECT_TRUE(book->m_PageRoot_R->activeSelf());
    EXPECT_FALSE(book->m_PageRoot_L->activeSelf());
    EXPECT_TRUE(Active(book->m_TurningMask_R));
    EXPECT_TRUE(Active(book->m_PageShadow_R));
    EXPECT_TRUE(TurnedBy(book->m_TurningMask_R->localRotation(), -90.0f));

    Step(0.125f, 2);
    // The front page sits inside the front mask, so its -45 degrees cancel the mask's +45 and the
    // picture stays upright while the mask cuts it away. The same holds at the end with -90 and
    // +90.
    EXPECT_TRUE(TurnedBy(book->m_FrontPage_R->localRotation(), -45.0f));
    EXPECT_TRUE(TurnedBy(book->m_FrontMask_R->localRotation(), 45.0f));
    EXPECT_TRUE(TurnedBy(book->m_TurningPage_R->localRotation(), -45.0f));
    // This is the shadow's rotation in the world and not relative to its parent, unlike the checks
    // above.
    EXPECT_TRUE(TurnedBy(book->m_PageShadow_R->rotation(), -45.0f));
    EXPECT_TRUE(book->m_isTurning);

    // Four steps of 0.125 s add up to exactly 0.5 in floating point, so the turn must end on this
    // very frame without needing time beyond its length.
    Step(0.125f, 2);
    EXPECT_FALSE(book->m_isTurning);
    EXPECT_EQ(book->m_TurningMask_R->localRotation(), engine::Quaternion::Identity());
    EXPECT_EQ(book->m_TurningPage_R->localRotation(), engine::Quaternion::Identity());
    EXPECT_TRUE(TurnedBy(book->m_FrontPage_R->localRotation(), -90.0f));
    EXPECT_TRUE(TurnedBy(book->m_FrontMask_R->localRotation(), 90.0f));
    EXPECT_FALSE(Active(book->m_TurningMask_R));
    EXPECT_FALSE(Active(book->m_PageShadow_R));
}

TEST_F(TurningPageVerticalTest, TheEndRotationsAreExactWhateverTheCurveGivesAtTheEnd) {
    // The curve stays at 0.3 for the whole turn, so it never reaches the 1 that would bring the
    // pages to their end angles.
    book->m_AnimCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 0.3f);
    book->Init(Pages(3));
    book->OnTurnRightClick();
    Step(0.125f, 2);
    // At 0.3 the front page has turned about 27 degrees, which leaves it about 63 short of -90,
    // well over the 30 asked for. This proves that the curve drives the turn before its end.
    EXPECT_GT(engine::Quaternion::Angle(book->m_FrontPage_R->localRotation(),
                                        engine::Quaternion::AngleAxis(-90.0f, kZ)),
              30.0f);
    RunOutTurn();
    // Exact equality: these values cannot come from a curve stuck at 0.3, so the end of the turn
    // has to set them itself.
    EXPECT_EQ(book->m_FrontMask_R->localRotation(), engine::Quaternion::AngleAxis(90.0f, kZ));
    EXPECT_EQ(book->m_FrontPage_R->localRotation(), engine::Quaternion::AngleAxis(-90.0f, kZ));
}

TEST_F(TurningPageVerticalTest, ABackwardTurnShowsThePagesAndEndsOnTheLeft) {
    book->Init(Pages(3));
    // Two full forward turns bring the book to index 2, the last page, and each must run out
    // before the next click is accepted.
    book->OnTurnRightClick();
    RunOutTurn();
    book->OnTurnRightClick();
    RunOutTurn();
    book->OnTurnLeftClick();
    EXPECT_EQ(book->m_CurrentPageIndex, 1);
    // A backward turn swaps the roles of the pictures: the left front shows page 1, which is
    // coming back, and page 2, which is being left, lies underneath.
    EXPECT_EQ(Shown(book->m_FrontPage_L), pages[1].get());
    EXPECT_EQ(NextShown(), pages[2].get());
    EXPECT_TRUE(book->m_PageRoot_L->activeSelf());
    EXPECT_FALSE(book->m_PageRoot_R->activeSelf());
    // The angles run the other way from a forward turn: the left front page goes from -90 to 0
    // while the turning mask ends at -90.
    EXPECT_TRUE(TurnedBy(book->m_FrontPage_L->localRotation(), -90.0f));
    Step(0.125f, 2);
    EXPECT_TRUE(TurnedBy(book->m_FrontPage_L->localRotation(), -45.0f));
    EXPECT_TRUE(TurnedBy(book->m_TurningMask_L->localRotation(), -45.0f));
    RunOutTurn();
    EXPECT_FALSE(book->m_isTurning);
    EXPECT_TRUE(TurnedBy(book->m_TurningMask_L->localRotation(), -90.0f));
    EXPECT_TRUE(TurnedBy(book->m_PageShadow_L->rotation(), -90.0f));
    EXPECT_EQ(book->m_FrontMask_L->localRotation(), engine::Quaternion::Identity());
    EXPECT_EQ(book->m_FrontPage_L->localRotation(), engine::Quaternion::Identity());
    EXPECT_FALSE(Active(book->m_TurningMask_L));
}

TEST_F(TurningPageVerticalTest, ABookHiddenMidTurnEndsTheTurnAndTurnsAgainWhenShown) {
    book->Init(Pages(3));
    book->OnTurnRightClick();
    Step(0.125f);
    bookObj->SetActive(false);
    // Hiding finishes the turn within the SetActive call, with no frame in between, and the front
    // page goes straight to its end angle and does not stay a quarter of the way.
    EXPECT_FALSE(book->m_isTurning);
    EXPECT_TRUE(TurnedBy(book->m_FrontPage_R->localRotation(), -90.0f));
    // A full second passes while the book is hidden, twice the length of a turn, so a leftover
    // turn would have had time to act.
    Step(0.125f, 8);
    bookObj->SetActive(true);
    EXPECT_FALSE(Active(book->m_TurningMask_R));
    EXPECT_FALSE(Active(book->m_PageShadow_R));
    EXPECT_FALSE(book->m_TurningMask_R->sceneObject()->activeInHierarchy());
    book->OnTurnRightClick();
    EXPECT_TRUE(book->m_isTurning);
    // The turn that was cut short still counted, so this click goes from 1 to 2.
    EXPECT_EQ(book->m_CurrentPageIndex, 2);
    RunOutTurn();
    EXPECT_FALSE(book->m_isTurning);
}

TEST_F(TurningPageVerticalTest, DisablingTheBookMidTurnEndsItAtOnce) {
    book->Init(Pages(3));
    book->OnTurnRightClick();
    Step(0.125f);
    // Disables the component while its object stays active, a different way to stop a turn from
    // hiding the book.
    book->SetEnabled(false);
    EXPECT_FALSE(book->m_isTurning);
    EXPECT_FALSE(Active(book->m_TurningMask_R));
    EXPECT_TRUE(TurnedBy(book->m_FrontPage_R->localRotation(), -90.0f));
    Step(0.125f, 2);  // the stopped routine must not move anything again
    EXPECT_TRUE(TurnedBy(book->m_FrontPage_R->localRotation(), -90.0f));
    EXPECT_FALSE(Active(book->m_TurningMask_R));
}

TEST_F(TurningPageVerticalTest, InitAndUnloadEndARunningTurn) {
    book->Init(Pages(3));
    book->OnTurnRightClick();
    Step(0.125f);
    // The new Init ends the old turn and sets the index back to 0, but does not turn the pages
    // back: the front page is still at -90 below. The two steps after it would expose an old turn
    // that was still running.
    book->Init(Pages(2));
    EXPECT_FALSE(book->m_isTurning);
    EXPECT_EQ(book->m_CurrentPageIndex, 0);
    EXPECT_FALSE(Active(book->m_TurningMask_R));
    Step(0.125f, 2);
    EXPECT_TRUE(TurnedBy(book->m_FrontPage_R->localRotation(), -90.0f));

    book->OnTurnRightClick();
    Step(0.125f);
    book->UnloadAssets();
    EXPECT_FALSE(book->m_isTurning);
    EXPECT_EQ(NextShown(), nullptr);
    EXPECT_EQ(Shown(book->m_FrontPage_R), nullptr);
    EXPECT_EQ(Shown(book->m_FrontPage_L), nullptr);
    // The index is still 1 after unloading, so being on the first page is not what refuses this
    // click. Without pages it must do nothing and leave the index alone.
    book->OnTurnLeftClick();
    EXPECT_FALSE(book->m_isTurning);
    EXPECT_EQ(book->m_CurrentPageIndex, 1);
}

TEST_F(TurningPageVerticalTest, ATurnAskedOfAHiddenBookIsAppliedAtOnce) {
    book->Init(Pages(3));
    bookObj->SetActive(false);
    // A hidden book cannot play the turn over several frames, so index, picture and end angle must
    // all be in place when the click returns.
    book->OnTurnRightClick();
    EXPECT_FALSE(book->m_isTurning);
    EXPECT_EQ(book->m_CurrentPageIndex, 1);
    EXPECT_EQ(NextShown(), pages[1].get());
    EXPECT_TRUE(TurnedBy(book->m_FrontPage_R->localRotation(), -90.0f));
    bookObj->SetActive(true);
    EXPECT_FALSE(Active(book->m_TurningMask_R));
    EXPECT_FALSE(Active(book->m_PageShadow_R));
}

TEST_F(TurningPageVerticalTest, TemplatesWireTheBookByNameAndKeepTurningStateOut) {
    // Has to come before Find, which looks the component up by its registered name.
    RegisterGameComponents();
    const engine::ComponentType* type = engine::ComponentRegistry::Find("TurningPageVertical");
    ASSERT_NE(type, nullptr);
    const engine::Json fields = type->write(*book);
    for (const char* key :
         {"m_PageRoot_R", "m_FrontPage_L", "m_NextPage", "m_TurnTime", "m_AnimCurve", "m_PageTexutures"})
        EXPECT_TRUE(fields.contains(key)) << key;
    // A running turn is a passing state. If it were written out, a book made from a template could
    // start as if in mid-turn and refuse clicks.
    EXPECT_FALSE(fields.contains("m_isTurning"));
}

}  // namespace
