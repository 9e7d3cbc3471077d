// The templates of the store level-up, the collection book, the accident theatre and the student pop-ups
// are what tools/gen-store.py writes; every sprite they name is in its atlas, and they carry every child
// the screens and the guide table look up.
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "StoreFixture.h"
#include "framework/ui/TurningPageVertical.h"
#include "support/GeneratorCheck.h"

namespace {

// Checks the panel templates as data, without playing through any screen. One test compares the
// generated files with their generator, one looks for the sprites in their atlases, and one adds
// each view and resolves a table of child paths on it. These names are the views covered by the
// sprite test; the path test has its own table, so a new panel has to be entered in both.
constexpr const char* kViews[] = {"UIStoreLevelUp", "UIBookcase", "UITheatre", "UIStudentInfo", "UIStudentRetain"};

// Needs no booted game, so it is a plain TEST in a suite of its own; googletest does not allow
// TEST and TEST_F to share a suite name.
TEST(StoreContentTest, TheTemplatesAreWhatTheirGeneratorWrites) { testsupport::ExpectGeneratedFilesMatch("gen-store.py"); }

class StoreTemplatesTest : public storetest::StoreFixture {};

TEST_F(StoreTemplatesTest, EverySpriteOfThePanelsIsInItsAtlas) {
    Boot();
    ExpectEverySpriteInItsAtlas({std::begin(kViews), std::end(kViews)});
}

// A renamed or moved child breaks the lookups that use its path, so a path changed in a template
// has to change here too.
TEST_F(StoreTemplatesTest, TheTemplatesCarryEveryChildTheScreensLookUp) {
    Boot();
    struct Case {
        const char* view;
        std::vector<const char*> paths;
    };
    const Case cases[] = {
        {"UIStoreLevelUp",
         {"BG/LevelUp/CurrentLevel", "BG/LevelUp/NextLevel", "BG/Button", "BG/fullText", "BG/Button/PopularityText",
          "BG/Button/PopularityImage", "BG/LevelUp/CurrentLevel/CurrentLevel", "BG/LevelUp/NextLevel/NextLevel",
          "BG/LevelUp/CurrentLevel/currenteffectText1", "BG/LevelUp/CurrentLevel/currenteffectText2",
          "BG/LevelUp/NextLevel/nexteffectText1", "BG/LevelUp/NextLevel/nexteffectText2", "BG/Button/CostText",
          "BG/Button/CurrencyImage", "BG/CloseBtn"}},
        {"UIBookcase",
         {"BG/CloseBtn", "BG/SwitchZone/Student", "BG/SwitchZone/Achievement", "BG/SwitchZone/Theatre",
          "BG/ViewGroup/StudentPageItem", "BG/ViewGroup/AchievementPageItem", "BG/ViewGroup/TheatrePageItem",
          "BG/ViewGroup/StudentPageItem/Viewport/Content/BookcaseStudentItem/Icon",
          "BG/ViewGroup/StudentPageItem/Viewport/Content/BookcaseStudentItem/Name",
          "BG/ViewGroup/TheatrePageItem/Viewport/Content/BookcaseTheatretItem/Icon",
          "BG/ViewGroup/TheatrePageItem/Viewport/Content/BookcaseTheatretItem/Name",
          "BG/ViewGroup/TheatrePageItem/Viewport/Content/BookcaseTheatretItem/UnLock"}},
        {"UITheatre",
         {"BG/Cartoon", "BG/Title/Value", "BG/LastPageBtn", "BG/NextPageBtn", "BG/Slider", "BG/Slider/Value",
          "BG/Slider/Phase1/Icon", "BG/Slider/Phase1/Value", "BG/Slider/Phase2/Icon", "BG/Slider/Phase2/Value",
          "BG/Slider/Phase3/Icon", "BG/Slider/Phase3/Value", "BG/FindRepairManBtn", "BG/FindRepairManBtn/Count",
          "BG/FindRepairManBtn/TimerCounter", "BG/QuickRepairBtn", "BG/CloseBtn"}},
        {"UIStudentInfo",
         {"BG/IconBG/Icon", "BG/Name", "BG/Desc", "BG/NeedCar/Value", "BG/NeedStoreLevel/Value"}},
        {"UIStudentRetain",
         {"BG/StudentIcon", "BG/Slider", "BG/Slider/Content", "BG/IWant/Icon", "BG/IWant/Content", "BG/Need/FixedRt",
          "BG/Need/Value", "BG/GetBtn", "BG/CloseBtn"}},
    };
    for (const Case& c : cases) {
        // Adds the view's name to a failure, since the same child path, such as BG/CloseBtn,
        // occurs in several panels.
        SCOPED_TRACE(c.view);
        // AddView is not followed by Init or Show, so the children are looked up before a screen
        // is opened with data.
        BaseUI* view = UIManager::Instance().AddView(c.view);
        ASSERT_NE(view, nullptr);
        // EXPECT lets the loop go on, so one run lists all missing paths of a view.
        for (const char* path : c.paths) EXPECT_NE(view->sceneObject()->FindPath(path), nullptr) << path;
    }
    // The book's pieces are wired to its page-turning component.
    auto* theatre = UIManager::Instance().TryGetView("UITheatre");
    // Finds the view that the loop above has added; it has to run after it.
    auto* book = theatre->sceneObject()->FindPath("BG/Cartoon")->GetComponent<TurningPageVertical>();
    ASSERT_NE(book, nullptr);
    // Each reference is false when unset, so a single piece left unwired fails the whole
    // expression.
    EXPECT_TRUE(book->m_PageRoot_R && book->m_PageRoot_L && book->m_NextPage && book->m_FrontPage_R &&
                book->m_FrontPage_L && book->m_TurningPage_R && book->m_TurningMask_L && book->m_PageShadow_R);
}

}  // namespace
