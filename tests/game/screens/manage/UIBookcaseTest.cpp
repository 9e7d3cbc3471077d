// The collection book on its real template and tables: the tab it opens on, a tab tapped twice, the
// collected counts, the student and story cells and their taps, and a story seen through an accident's
// repair that is in the book from then on, also after a restart.
#include <gtest/gtest.h>

#include <string>

#include "StoreFixture.h"
#include "data/config/ConfigManager.h"
#include "data/player/StaffType.h"
#include "engine/ui/LoopGridView.h"
#include "engine/ui/Outline.h"
#include "framework/ui/AtlasImage.h"
#include "guide/AchievementPageItem.h"
#include "screens/main/UIMovie.h"
#include "screens/manage/BookcaseGridPage.h"
#include "screens/manage/BookcaseStudentItem.h"
#include "screens/manage/BookcaseTheatretItem.h"
#include "screens/manage/UIBookcase.h"
#include "screens/manage/UIStudentInfo.h"
#include "screens/manage/UITheatre.h"
#include "simulation/cars/Car.h"
#include "simulation/cars/CarCenter.h"
#include "simulation/staff/Teacher.h"
#include "simulation/students/SchoolCenter.h"

namespace {

using EPageType = UIBookcase::EPageType;

// Opens the collection book over a booted HUD and reads its pages, tabs and cells as a player
// would see them. SetUp provides the HUD, OpenBook shows the book and lets its grid settle, and
// Cell finds a student or story by id. The longest test carries one story from an accident through
// its repair, button and movie into the book and then across a relaunch. State lives in the
// player's save, so the book has to be shown again before it reflects a change made elsewhere.
class UIBookcaseTest : public storetest::StoreFixture {
protected:
    void SetUp() override {
        hud_ = OpenHud();
        // A fatal failure in SetUp keeps googletest from running the test body, so the tests may
        // use hud_ without checking it.
        ASSERT_NE(hud_, nullptr) << Errors();
    }
    UIBookcase* OpenBook(const ObjectArray& parameters = {}) {
        auto* book = Open<UIBookcase>(parameters);
        Step(2);  // the grid lays its cells out
        return book;
    }
    // Null when the page is missing or is not a grid page; Cell relies on that to end its search
    // early.
    static BookcaseGridPage* GridPage(UIBookcase* book, EPageType type) {
        return dynamic_cast<BookcaseGridPage*>(book->Page(type));
    }
    // The shown cell of `T` for id, or null.
    template <class T>
    static T* Cell(UIBookcase* book, EPageType type, int32_t id) {
        // The page's Ids run parallel to its grid, so cell i shows Ids()[i]. Searching by id keeps
        // the tests free of the order in which cells are laid out.
        BookcaseGridPage* page = GridPage(book, type);
        engine::LoopGridView* grid = page ? page->Grid() : nullptr;
        for (int i = 0; grid && i < grid->itemCount(); ++i) {
            engine::LoopItem* item = grid->GetShownItem(i);
            // An index that is not shown has no item, and an item may lack a T; both leave the
            // cell null and are passed over.
            T* cell = item ? item->sceneObject()->GetComponent<T>() : nullptr;
            if (cell && page->Ids()[static_cast<size_t>(i)] == id) return cell;
        }
        return nullptr;
    }
    static std::string CellText(engine::Component* cell, std::string_view path) {
        return TextIn(cell->sceneObject(), path);
    }
    // The page's own flag is not enough: activeInHierarchy also turns false when a parent, such as
    // the book, is hidden.
    static bool PageShows(UIBookcase* book, EPageType type) {
        BaseItem* page = book->Page(type);
        return page && page->IsShow() && page->sceneObject()->activeInHierarchy();
    }
    // Taps the story button the repairman leaves in the school, then the movie away, as a player does.
    void CollectStoryFromItsButton() {
        engine::SceneObject* root = At(hud_, "Center/InteractiveItemRoot");
        engine::SceneObject* button = nullptr;
        // The root may hold inactive children too, so the active one is taken as the button; if
        // several were active, the last would win.
        for (size_t i = 0; root && i < root->childCount(); ++i)
            if (root->GetChild(i)->activeSelf()) button = root->GetChild(i);
        // A failed ASSERT leaves this helper but not the test that called it, so the caller has to
        // check the outcome itself.
        ASSERT_NE(button, nullptr);
        TapObject(button);
        auto* movie = Panel<UIMovie>();
        ASSERT_TRUE(movie && movie->IsShow());
        StepSeconds(2.0f);
        TapObject(movie->BlackMask());
        ASSERT_FALSE(movie->IsShow());
    }

    // Belongs to the current run; after a relaunch it must be replaced by the HUD that call
    // returns.
    UIMain* hud_ = nullptr;
};

TEST_F(UIBookcaseTest, OpensOnTheStudentTabOrOnTheTabAsked) {
    struct Case {
        ObjectArray parameters;
        EPageType page;
    };
    // No parameter and 1 both mean the student tab. The last row comes after the story tab, so it
    // also shows that a reopened book follows its parameter and not the tab it was left on.
    const Case cases[] = {{{}, EPageType::STUDENT},
                          {{int32_t{2}}, EPageType::ACHIEVEMENT},
                          {{int32_t{3}}, EPageType::THEATRE},
                          {{int32_t{1}}, EPageType::STUDENT}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.page));
        UIBookcase* book = OpenBook(c.parameters);
        ASSERT_NE(book, nullptr) << Errors();
        EXPECT_EQ(book->PageType(), c.page);
        for (EPageType type : {EPageType::STUDENT, EPageType::ACHIEVEMENT, EPageType::THEATRE})
            EXPECT_EQ(PageShows(book, type), type == c.page) << static_cast<int>(type);
        // The tab index and the page's enum value are the same number, and this holds the two
        // together.
        EXPECT_EQ(book->Tabs().CurIndex(), static_cast<int32_t>(c.page));
        book->Hide();
        EXPECT_FALSE(PageShows(book, c.page));
    }
    EXPECT_TRUE(Errors().empty()) << Errors();
}

TEST_F(UIBookcaseTest, TheTabsCountWhatIsCollectedAndTappingTheSelectedTabChangesNothing) {
    // One story is completed before the book opens, so its tab must read 1, which a label that was
    // never filled in could not show.
    Player().CompletedTheatre(ConfigManager::Instance().GetAllTheatreIdList().front());
    UIBookcase* book = OpenBook();
    ASSERT_NE(book, nullptr);
    ConfigManager& config = ConfigManager::Instance();
    // The list of reached achievements may be absent in a save, and that counts as 0.
    const auto* reached = Player().Info()->AchievementData->ReachedAchIds ? &*Player().Info()->AchievementData->ReachedAchIds : nullptr;
    // Built from the live tables and the save, so adding students, achievements or stories does
    // not break the test.
    const std::string labels[] = {
        "(" + std::to_string(Player().Info()->StudentList->size()) + "/" + std::to_string(config.StudentCfgMap().size()) + ")",
        "(" + std::to_string(reached ? reached->size() : 0) + "/" + std::to_string(config.AchievementCfgMap().size()) + ")",
        "(1/" + std::to_string(config.GetAllTheatreIdList().size()) + ")"};
    EXPECT_EQ(TextOf(book, "BG/SwitchZone/Student/Count"), labels[0]);
    EXPECT_EQ(TextOf(book, "BG/SwitchZone/Achievement/Count"), labels[1]);
    EXPECT_EQ(TextOf(book, "BG/SwitchZone/Theatre/Count"), labels[2]);
    Screenshot("bookcase_students");

    // Kept as an identity: finding the same cell object after the second tap is what proves the
    // page was left alone.
    BookcaseStudentItem* first = Cell<BookcaseStudentItem>(book, EPageType::STUDENT, 1);
    ASSERT_NE(first, nullptr);
    TapIn(book, "BG/SwitchZone/Student");
    Step(1);
    EXPECT_EQ(book->PageType(), EPageType::STUDENT);
    EXPECT_TRUE(PageShows(book, EPageType::STUDENT));
    EXPECT_EQ(Cell<BookcaseStudentItem>(book, EPageType::STUDENT, 1), first) << "the page was not rebuilt";

    TapIn(book, "BG/SwitchZone/Achievement");
    Step(2);
    EXPECT_EQ(book->PageType(), EPageType::ACHIEVEMENT);
    EXPECT_FALSE(PageShows(book, EPageType::STUDENT));
    EXPECT_TRUE(PageShows(book, EPageType::ACHIEVEMENT));
    Screenshot("bookcase_achievements");
}

// A kind not met yet shows as a black silhouette named "???" and still opens its pop-up.
TEST_F(UIBookcaseTest, StudentCellsAreSilhouettesUntilMetAndAllOpenTheirPopUp) {
    UIBookcase* book = OpenBook();
    ASSERT_NE(book, nullptr);
    BookcaseStudentItem* met = Cell<BookcaseStudentItem>(book, EPageType::STUDENT, 1);
    BookcaseStudentItem* unmet = Cell<BookcaseStudentItem>(book, EPageType::STUDENT, 2);
    ASSERT_TRUE(met && unmet);
    // The test rests on student 2 being unmet in a fresh save; if that changes, it stops here and
    // not at a misleading name check.
    ASSERT_FALSE(Player().IsStudentUnlock(2));
    EXPECT_EQ(CellText(met, "Name"), ConfigManager::Instance().GetStudenCfg(1)->Name);
    EXPECT_EQ(CellText(unmet, "Name"), "???");
    // Opaque black covers the icon's own colours and leaves its outline shape; the white of a met
    // student leaves the picture as drawn.
    EXPECT_EQ(unmet->sceneObject()->FindPath("Icon")->GetComponent<AtlasImage>()->color(), (engine::Color{0, 0, 0, 1}));
    EXPECT_EQ(met->sceneObject()->FindPath("Icon")->GetComponent<AtlasImage>()->color(), (engine::Color{1, 1, 1, 1}));
    EXPECT_NE(unmet->sceneObject()->FindPath("Name")->GetComponent<engine::Outline>(), nullptr);

    TapObject(unmet->sceneObject());
    auto* info = Panel<UIStudentInfo>();
    ASSERT_TRUE(info && info->IsShow());
    // The pop-up hides the name as well, so opening it gives nothing away about an unmet student.
    EXPECT_EQ(TextOf(info, "BG/Name"), "???");
}

// A story not collected only toasts; the repair of an accident leaves its story's button, and once the
// story has been watched from it the book names it, replays it, and still has it after a restart.
TEST_F(UIBookcaseTest, AStorySeenThroughAnAccidentsRepairIsInTheBookAlsoAfterARestart) {
    const auto repairman = static_cast<int32_t>(StaffType::RepairMan);
    Player().LevelUpStaff(repairman, true);
    Step(2);
    // The argument is a difference, the level 1 allowance less the count already there: with 3
    // allowed and 1 held it would be 2.
    Player().SetRepairCount(
        ConfigManager::Instance().GetStaffCfgByTypeAndLevel(repairman, 1)->RepairCount - Player().GetRepairCount());
    CarCenter& cars = *GameCtrl::Instance().CCenter();
    cars.AddCar();
    Car* car = cars.CallCar(1001);
    ASSERT_NE(car, nullptr);
    // The car gets the school's first teacher before the accident is started.
    car->UnitBinding(GameCtrl::Instance().SCHCenter()->TeacherList().front().Get(), nullptr);
    car->StartAccident(0, "part2_FAIL");
    Step(2);
    car->DoRepair();
    Step(1);
    auto* theatre = Panel<UITheatre>();
    ASSERT_TRUE(theatre && theatre->IsShow()) << Errors();
    // The story is read from the car and not written as a constant, so the test follows whichever
    // one the accident was given.
    const int32_t story = car->TheatreId();
    // Taken once as a plain number, so it can still be used for the label after the relaunch.
    const size_t stories = ConfigManager::Instance().GetAllTheatreIdList().size();

    UIBookcase* book = OpenBook({int32_t{3}});
    BookcaseTheatretItem* cell = Cell<BookcaseTheatretItem>(book, EPageType::THEATRE, story);
    ASSERT_NE(cell, nullptr);
    EXPECT_FALSE(cell->IsCollected());
    EXPECT_EQ(CellText(cell, "Name"), "???");
    EXPECT_TRUE(cell->sceneObject()->FindPath("UnLock")->activeSelf());
    // Removes an earlier toast, so the text below can come only from the tap on the cell.
    toastprobe::Dismiss();
    TapObject(cell->sceneObject());
    EXPECT_EQ(Toast(), "此故事尚未收集");
    EXPECT_FALSE(PanelShows<UIMovie>());
    // The book was opened over the theatre and has to go before the theatre's button can be
    // tapped.
    book->Hide();

    TapIn(theatre, "BG/FindRepairManBtn");
    ASSERT_FALSE(theatre->IsShow());
    // Joined at merge: the repairman's sequence leaves the story's book and button when it ends; the
    // test puts the button where that sequence does.
    hud_->SetInteractiveItem(car->transform().position(), story, nullptr);
    Step(1);
    CollectStoryFromItsButton();
    // Stops the test if the helper gave up part-way, since its own assertions end only the helper.
    ASSERT_TRUE(Player().IsTheatreCompleted(story));

    // Shows the book again with the story tab, so its count and cells are filled after the story
    // was completed.
    book->Show({int32_t{3}});
    Step(2);
    EXPECT_EQ(TextOf(book, "BG/SwitchZone/Theatre/Count"), "(1/" + std::to_string(stories) + ")");
    // The earlier cell pointer dates from before the book was hidden, so the cell is looked up
    // again.
    cell = Cell<BookcaseTheatretItem>(book, EPageType::THEATRE, story);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(CellText(cell, "Name"), ConfigManager::Instance().GetTheatreCfg(story)->Name);
    EXPECT_FALSE(cell->sceneObject()->FindPath("UnLock")->activeSelf());
    Screenshot("bookcase_stories");
    TapObject(cell->sceneObject());
    ASSERT_TRUE(PanelShows<UIMovie>());
    // The replay must be of the tapped cell's story, not just any movie.
    EXPECT_EQ(Panel<UIMovie>()->TheatreId(), story);

    hud_ = SaveAndRelaunch();
    ASSERT_NE(hud_, nullptr) << Errors();
    book = OpenBook({int32_t{3}});
    ASSERT_NE(book, nullptr);
    // The count now comes from the stored save, since the relaunched game has not seen the story
    // itself.
    EXPECT_EQ(TextOf(book, "BG/SwitchZone/Theatre/Count"), "(1/" + std::to_string(stories) + ")");
    cell = Cell<BookcaseTheatretItem>(book, EPageType::THEATRE, story);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->IsCollected());
    EXPECT_EQ(CellText(cell, "Name"), ConfigManager::Instance().GetTheatreCfg(story)->Name);
}

}  // namespace
