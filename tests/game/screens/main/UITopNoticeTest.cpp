// Unlock banners and the unlock pop-up over a test HUD: the queue shows one banner every 2 s, a tap
// opens the management window on the latest page (or only slides away in a student run), the pop-up
// opens only for staff and students outside the tutorial and when its feature is unlocked, and both
// panels put themselves right after the HUD.
#include <any>
#include <string>
#include <vector>

#include "../../data/player/PlayerTestSupport.h"
#include "engine/runtime/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/ui/UIManager.h"
#include "game/framework/ui/ViewsTestSupport.h"
#include "guide/GuideManager.h"
#include "support/GuideRunner.h"
#include "screens/main/UIAssetsBounds.h"
#include "screens/main/UINoticeUnlock.h"
#include "screens/main/UITopNotice.h"

using namespace playertest;

namespace {

// Stands in for the HUD and the management window: counts its shows and keeps their parameters.
class RecordingPanel : public BaseUI {
public:
    // Counts every showing, so a test can tell one opening from two.
    int shows = 0;
    // Holds the parameters of the latest showing only.
    ObjectArray lastParameters;

protected:
    void OnShown(const ObjectArray& p) override {
        ++shows;
        lastParameters = p;
        BaseUI::OnShown(p);
    }
};

// Brand and model are joined without a separator; the gap comes from the space at the start of the
// model in the table. Car 1003 has no such space and reads 骁驰锐行.
constexpr const char* kCarName1 = "<color=#F2923E>安途小白 手动挡</color>";

// Prepares a small game whose tables hold just the rows these tests need, with recording panels
// for the HUD and the management window. Constructor and SetUp split the work: files and tables
// first, then the start that uses them.
class UITopNoticeTest : public PlayerFixture {
protected:
    UITopNoticeTest() {
        // The fixed screen size gives the tap points and banner positions below their meaning.
        engine::Screen::SetSize(750, 1334);
        // Drops pointer input left over from an earlier test.
        engine::PointerInput::Clear();
        // The type must be registered under this name before the two templates written below,
        // which name it as their component, are loaded.
        engine::ComponentRegistry::Register<RecordingPanel>("RecordingPanel");
        for (const char* view : {"UIMain", "UIDriveManager"})
            WriteAsset(
                std::string("View/") + view + ".json",
                std::string(R"({"name": ")") + view +
                    R"(", "layer": "UI", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},)"
                    R"( "components": [{"type": "RecordingPanel"}]})");
        // These assets are taken from the real game, so pop-up and icon checks run against the
        // shipped atlases.
        for (const char* asset :
             {"View/UIAssetsBounds.json", "Atlas/StaffIcon.json", "Atlas/StudentIcon.json",
              "Atlas/PropIcon.json", "Atlas/CarIcon.json", "Atlas/Ornament1.json"})
            CopyRealAsset(asset);
        // Cars 1001 to 1003 announce themselves; 1004 does not, and so must never reach the queue.
        tables["Car"] =
            R"([{"ID": 1001, "Brand": "安途小白", "Model": " 手动挡", "Icon": "car_1001", "IsShowTopNotice": 1},
            {"ID": 1002, "Brand": "安途小蓝", "Model": " 自动挡", "Icon": "car_1002", "IsShowTopNotice": 1},
            {"ID": 1003, "Brand": "骁驰", "Model": "锐行", "Icon": "car_1003", "IsShowTopNotice": 1},
            {"ID": 1004, "Brand": "静悄悄", "Icon": "car_1004", "IsShowTopNotice": 0}])";
        // Student 3 wishes for cars 1001 and 1003. Each entry is a text holding a list whose first
        // number is the car's ID.
        tables["Student"] = R"([{"ID": 1, "UnlockCondition": 1},
            {"ID": 3, "Name": "上班族", "Icon": "student_3", "Desc": "下班后来练车", "IsShowTopNotice": 1,
             "TargetCars": ["[1001, 50]", "[1003, 20]"]}])";
        // The announcing staff rows cover the forms of the buff line: one value from Buff, two
        // from WorkTime and RestTime, two from RecoverRepairTime and RepairCount, and a text
        // without placeholders.
        tables["Staff"] = R"([{"ID": 1000, "Type": 1, "Level": 0, "IsDefaultOwn": 1, "LevelUpCondition": 1},
            {"ID": 2000, "Type": 2, "Level": 0, "Name": "李教练", "Des": "耐心细致", "Icon": "StaffIcon_teacher2",
             "LevelUpReward": 15, "BuffDes": "学员通过率提高{0}%", "Buff": 12.5, "IsShowTopNotice": 1},
            {"ID": 101000, "Type": 101, "Level": 0, "Name": "土拨鼠", "BuffDes": "工作{0}秒休息{1}秒",
             "WorkTime": 30, "RestTime": 7.5, "IsShowTopNotice": 1},
            {"ID": 102000, "Type": 102, "Level": 0, "Name": "修理工", "BuffDes": "每{0}秒恢复{1}次修理",
             "RecoverRepairTime": 300, "RepairCount": 3, "IsShowTopNotice": 1},
            {"ID": 3000, "Type": 3, "Level": 0, "Name": "张教练", "BuffDes": "经验丰富", "IsShowTopNotice": 1}])";
        // Feature 7 starts locked; the pop-up stays away until a test unlocks it.
        tables["System"] = R"([{"ID": 7}])";
        // desk_1 is owned from the start and desk_2 is not, which decides between the delivered
        // and the unlocked wording.
        tables["Ornament"] = R"([
            {"ID": "desk_1", "RootName": "desk", "Level": 1, "OrnamentName": "木前台", "Icon": "desk",
             "IsDefaultOwn": 1, "UnlockCondition": 1, "IsShowTopNotice": 1},
            {"ID": "desk_2", "RootName": "desk", "Level": 2, "OrnamentName": "清新前台", "Icon": "desk",
             "UnlockCondition": 1, "IsShowTopNotice": 1}])";
    }
    void SetUp() override {
        // The interface is built before the game starts, and the HUD is shown last, so that it
        // lies on the canvas before a banner or pop-up takes its place behind it in the order.
        viewstest::BuildInterface(true, app_->sceneObject());
        Start();
        hud = dynamic_cast<RecordingPanel*>(Views().AddView("UIMain"));
        ASSERT_NE(hud, nullptr);
        hud->Init();
        hud->Show();
        Step(1);
    }
    // The screen size is shared state, so it is put back for the tests that follow.
    ~UITopNoticeTest() override { engine::Screen::Reset(); }

    static UIManager& Views() { return UIManager::Instance(); }
    static UITopNotice& Banner() { return *UITopNotice::Instance(); }
    static std::string Title() {
        return Banner().Banner()->sceneObject()->FindChild("Title")->GetComponent<engine::Text>()->text();
    }
    // Null as long as the window was never opened, which is how a test proves that a tap did not
    // open it.
    static RecordingPanel* Management() {
        return dynamic_cast<RecordingPanel*>(Views().TryGetView("UIDriveManager"));
    }
    static UINoticeUnlock* Popup() { return Views().TryGetView<UINoticeUnlock>(); }
    static std::string PopupText(std::string_view path) {
        return Popup()->sceneObject()->FindPath(path)->GetComponent<engine::Text>()->text();
    }
    static bool PopupActive(std::string_view path) {
        return Popup()->sceneObject()->FindPath(path)->activeSelf();
    }
    // Turns seconds into whole frames at 30 per second, rounded to the nearest: 0.5 s is 15
    // frames, 2.1 s is 63.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 30.0f + 0.5f)); }
    void TapAt(glm::vec2 screenPoint) {
        // Brings the canvas layout up to date before the tap, so that the point is tested against
        // current positions.
        engine::Canvas::UpdateCanvases();
        engine::PointerInput::Tap(screenPoint);
        Step(1);
    }
    void TapBanner() {
        // The banner may have moved since the last layout, and its centre is worked out before
        // TapAt gets to update the canvas itself.
        engine::Canvas::UpdateCanvases();
        TapAt(engine::RectTransformUtility::ScreenCenter(*Banner().Banner()));
    }
    // Lists the canvas children from first to last; a later child is drawn over an earlier one.
    static std::vector<std::string> CanvasOrder() {
        const engine::SceneObject* canvas = Views().Canvas2D()->sceneObject();
        std::vector<std::string> names;
        for (size_t i = 0; i < canvas->childCount(); ++i) names.push_back(canvas->GetChild(i)->name());
        return names;
    }

    RecordingPanel* hud = nullptr;
};

TEST_F(UITopNoticeTest, ThreeItemsQueuedTogetherShowEveryTwoSecondsAndTheLastSlidesOutFully) {
    for (const char* id : {"1001", "1002", "1003"}) UITopNotice::AddNoticeItems(Item{ItemType::Car, id, 0});
    UITopNotice::AddNoticeItems(Item{ItemType::Car, "1004", 0});  // its row does not announce
    ASSERT_NE(UITopNotice::Instance(), nullptr);
    // The banner on show still counts as queued, so three announcing cars give 3, and the fourth
    // is left out.
    EXPECT_EQ(Banner().NoticeItems().size(), 3u);
    EXPECT_TRUE(Banner().IsShow());
    EXPECT_EQ(Title(), std::string("解锁新车辆 ") + kCarName1);
    EXPECT_EQ(Banner().Banner()->sceneObject()->FindChild("Content")->GetComponent<engine::Text>()->text(),
              "快到驾校管理中查看吧！");
    StepSeconds(0.5f);
    EXPECT_EQ(Banner().Banner()->anchoredPosition(), Banner().EndPos());
    // Now at 1.9 s, just before the change; the next step reaches 2.1 s, just after it.
    StepSeconds(1.4f);
    EXPECT_EQ(Title(), std::string("解锁新车辆 ") + kCarName1);
    StepSeconds(0.2f);
    EXPECT_EQ(Title(), "解锁新车辆 <color=#F2923E>安途小蓝 自动挡</color>");
    // At 4.1 s the third car has taken over; its turn lasts until 6 s, and the slide out follows.
    StepSeconds(2.0f);
    EXPECT_EQ(Title(), "解锁新车辆 <color=#F2923E>骁驰锐行</color>");
    StepSeconds(2.3f);  // 6.4 s: the last banner slides out
    EXPECT_TRUE(Banner().IsShow());
    // At 6.6 s the slide is over: the banner is hidden, back at its start position, and the queue
    // is empty.
    StepSeconds(0.2f);
    EXPECT_FALSE(Banner().IsShow());
    EXPECT_EQ(Banner().Banner()->anchoredPosition(), Banner().StartPos());
    EXPECT_TRUE(Banner().NoticeItems().empty());
}

TEST_F(UITopNoticeTest, ATapOpensTheManagementWindowOnTheLatestPageAndSlidesTheBannerAway) {
    UITopNotice::AddNoticeItems(Item{ItemType::Car, "1001", 0});
    UITopNotice::AddNoticeItems(Item{ItemType::Staff, "2000", 0});
    StepSeconds(0.5f);
    TapBanner();
    ASSERT_NE(Management(), nullptr);
    EXPECT_EQ(Management()->shows, 1);
    ASSERT_EQ(Management()->lastParameters.size(), 1u);
    // The car's banner is on show, yet the page is that of the staff item, the one added last. The
    // cast needs exactly int32_t and throws for another type.
    EXPECT_EQ(std::any_cast<int32_t>(Management()->lastParameters[0]), static_cast<int32_t>(ItemType::Staff));
    StepSeconds(0.5f);
    EXPECT_FALSE(Banner().IsShow());
    // Without a top inset the hidden position is one banner height from the resting one at 0.
    EXPECT_EQ(Banner().Banner()->anchoredPosition(), glm::vec2(0.0f, Banner().Banner()->sizeDelta().y));
    // The tap hid the banner but left the timing alone: about 2.2 s after the first item, the
    // second one is on show.
    StepSeconds(1.2f);  // the queue goes on: the staff banner follows at 2 s
    EXPECT_TRUE(Banner().IsShow());
    EXPECT_EQ(Title(), "解锁新员工 <color=#F2923E>李教练</color>");
}

TEST_F(UITopNoticeTest, InARunBegunByAStudentATapOnlySlidesTheBannerAway) {
    UITopNotice::AddNoticeItems(Item{ItemType::Student, "3", 0});
    UITopNotice::AddNoticeItems(Item{ItemType::Car, "1001", 0});
    EXPECT_EQ(Title(), "解锁新学员 <color=#F2923E>上班族</color>");
    StepSeconds(2.2f);
    EXPECT_EQ(Title(), std::string("解锁新车辆 ") + kCarName1);
    // A car is on show and was also added last, so it is the student who began the run that keeps
    // the window shut.
    TapBanner();
    StepSeconds(0.6f);
    EXPECT_EQ(Management(), nullptr);
    EXPECT_FALSE(Banner().IsShow());
}

TEST_F(UITopNoticeTest, ADeliveredOrnamentIsNamedPlainAndANewOneInColour) {
    UITopNotice::AddNoticeItems(Item{ItemType::Ornament, "desk_1", 1});  // owned: it has arrived
    UITopNotice::AddNoticeItems(Item{ItemType::Ornament, "desk_2", 2});
    EXPECT_EQ(Title(), "木前台已经配送到达！");
    // Ornament icons come from the atlas Ornament1, not from one named after the item type.
    EXPECT_EQ(Banner().Banner()->sceneObject()->FindChild("Icon")->GetComponent<AtlasImage>()->atlasName(),
              "Ornament1");
    StepSeconds(2.1f);
    EXPECT_EQ(Title(), "解锁新装饰 <color=#F2923E>清新前台</color>");
    std::string icon, title;
    // An ID without a table row is reported as false, so a caller has to check the result before
    // using the two texts.
    EXPECT_FALSE(UITopNotice::DescribeItem(Item{ItemType::Car, "9999", 0}, icon, title));  // no row
}

TEST_F(UITopNoticeTest, ThePopUpOpensForStaffOnlyOutsideTheTutorialAndWithItsFeatureUnlocked) {
    UITopNotice::AddNoticeItems(Item{ItemType::Staff, "2000", 0});  // feature 7 locked
    EXPECT_TRUE(Banner().IsShow());
    EXPECT_EQ(Popup(), nullptr);
    // Lets the banner's 2 s turn run out, so each part begins with the queue done.
    StepSeconds(2.1f);

    Player().UnlockSystem(7, false);
    // Blocked touches stand for a running tutorial. The feature is unlocked by now, so this alone
    // keeps the pop-up away.
    guidetest::BlockTouches();
    UITopNotice::AddNoticeItems(Item{ItemType::Staff, "2000", 0});
    EXPECT_EQ(Popup(), nullptr);
    StepSeconds(2.1f);

    guidetest::AllowTouches();
    UITopNotice::AddNoticeItems(Item{ItemType::Staff, "2000", 0});
    // Added while the teacher's pop-up is open; it must wait as a banner and not replace what the
    // pop-up shows.
    UITopNotice::AddNoticeItems(Item{ItemType::Staff, "101000", 0});
    ASSERT_NE(Popup(), nullptr);
    EXPECT_TRUE(Popup()->IsShow());
    EXPECT_EQ(PopupText("BG/UnlockText/Text"), "解锁了新员工！");
    EXPECT_EQ(PopupText("BG/Top/ItemNameText"), "李教练");
    EXPECT_EQ(PopupText("BG/Top/ItemDes"), "耐心细致");
    EXPECT_EQ(PopupText("BG/Bottom/Dian1/RewardText1"), "奖励知名度");
    // The reward line takes LevelUpReward 15 with a plus sign, and the buff line below puts Buff
    // 12.5 in place of {0}, keeping its fraction.
    EXPECT_EQ(PopupText("BG/Bottom/Dian1/RewardCountText1"), "+15");
    EXPECT_EQ(PopupText("BG/Bottom/Dian2/RewardText2"), "学员通过率提高12.5%");
    EXPECT_EQ(
        Popup()->sceneObject()->FindPath("BG/Top/BG/ItemImage")->GetComponent<AtlasImage>()->spriteName(),
        "StaffIcon_teacher2");
    StepSeconds(2.1f);  // the marmot's banner: the open pop-up keeps the teacher
    EXPECT_EQ(Title(), "解锁新员工 <color=#F2923E>土拨鼠</color>");
    // The banner has moved on to the second staff member while the pop-up still holds the first
    // one's ID and texts.
    EXPECT_EQ(Popup()->ShownId(), "2000");
    EXPECT_EQ(PopupText("BG/Top/ItemNameText"), "李教练");
}

TEST_F(UITopNoticeTest, TheBuffLineFollowsTheStaffType) {
    Player().UnlockSystem(7, false);
    // Staff 102000 fills in 300 and 3, staff 101000 fills in 30 and 7.5, and the text of 3000 has
    // no placeholder and is shown unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"102000", "每300秒恢复3次修理"},
        {"101000", "工作30秒休息7.5秒"},
        {"3000", "经验丰富"},
    };
    for (const auto& [id, line] : cases) {
        SCOPED_TRACE(id);
        UINoticeUnlock::ShowNotice({ItemType::Staff, std::string(id)});
        ASSERT_NE(Popup(), nullptr);
        EXPECT_EQ(PopupText("BG/Bottom/Dian2/RewardText2"), line);
        // An open pop-up keeps its first item, so it has to be destroyed, with a frame to carry
        // that out, before the next case can show its own.
        Popup()->DestroySelf();
        Step(1);
    }
}

TEST_F(UITopNoticeTest, AStudentPopUpListsTheWishedCarsAndATapOutsideDestroysIt) {
    Player().UnlockSystem(7, false);
    UITopNotice::AddNoticeItems(Item{ItemType::Student, "3", 0});
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(PopupText("BG/UnlockText/Text"), "解锁了新学员！");
    // The wished cars are found in the car table by the first number of each entry and joined with
    // a comma; the second numbers, 50 and 20, do not appear.
    EXPECT_EQ(PopupText("BG/Bottom/Dian1/RewardText1"), "喜欢车辆 安途小白 手动挡,骁驰锐行");
    EXPECT_EQ(PopupText("BG/Top/ItemNameText"), "上班族");
    EXPECT_EQ(PopupText("BG/Top/ItemDes"), "下班后来练车");
    // A student has one line of text and no reward, so the second line, the count and the currency
    // picture are switched off.
    EXPECT_FALSE(PopupActive("BG/Bottom/Dian2"));
    EXPECT_FALSE(PopupActive("BG/Bottom/Dian1/RewardCountText1"));
    EXPECT_FALSE(PopupActive("BG/Bottom/Dian1/CurrencyImage1"));
    ASSERT_NE(Popup()->BlackMask(), nullptr);

    TapAt({375.0f, 700.0f});  // on the pop-up's own box: nothing
    EXPECT_NE(Popup(), nullptr);
    // Half way up the screen, 20 px from its left edge, which lies outside the box.
    TapAt({20.0f, 667.0f});  // on the mask, beside the box
    // One frame more than the tap itself steps, so that the destruction is complete before the
    // lookups.
    Step(1);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_FALSE(Views().ContainsView("UINoticeUnlock"));
}

TEST_F(UITopNoticeTest, BannerAndPopUpLieRightAfterTheHudUntilTheRegistryReordersTheBottom) {
    // Opened before the banner, so that the banner has to push in between it and the HUD.
    UIAssetsBounds* bounds = Views().AddView<UIAssetsBounds>();
    ASSERT_NE(bounds, nullptr);
    UITopNotice::ShowTopNotice("CarIcon$car_1001", "标题", "内容", {});
    std::vector<std::string> order = CanvasOrder();
    // Captures the list by reference, so it reads the new order each time order is assigned again.
    auto at = [&order](const char* name) {
        return std::find(order.begin(), order.end(), name) - order.begin();
    };
    // Placing itself right after the HUD moves the banner to HUD + 1 and pushes the panel that lay
    // there to HUD + 2.
    EXPECT_EQ(at("UITopNotice"), at("UIMain") + 1);
    EXPECT_EQ(at("UIAssetsBounds"), at("UIMain") + 2);

    Player().UnlockSystem(7, false);
    UINoticeUnlock::ShowNotice({ItemType::Staff, std::string("2000")});
    order = CanvasOrder();
    // The pop-up uses the same place and, as the later one, now lies directly after the HUD.
    EXPECT_EQ(at("UINoticeUnlock"), at("UIMain") + 1);

    Views().AddView("UIToast");  // every opening re-applies the bottom order
    order = CanvasOrder();
    // The reordering puts UIAssetsBounds right after the HUD again, so the banner's place lasts
    // only until another view is opened.
    EXPECT_EQ(at("UIAssetsBounds"), at("UIMain") + 1);
    EXPECT_GT(at("UITopNotice"), at("UIAssetsBounds"));
}

}  // namespace

namespace {

// Its constructor runs after the base one, which sets the screen size, and before SetUp, so the
// inset is known when the banner is made. The base destructor resets the screen.
class UITopNoticeNotchTest : public UITopNoticeTest {
protected:
    UITopNoticeNotchTest() { engine::Screen::SetSafeArea({0, 0, 750, 1274}); }  // 60 px cut at the top
};

// Gives the plain measures for the next test: the banner is 150 high, rests at 0 and starts at 0 +
// 150 = 150.
TEST_F(UITopNoticeTest, WithoutAnInsetTheBannerRestsAtTheTopEdge) {
    UITopNotice::ShowTopNotice("CarIcon$car_1001", "标题", "内容", {});
    EXPECT_EQ(Banner().EndPos(), glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(Banner().Banner()->sizeDelta().y, 150.0f);
    EXPECT_EQ(Banner().StartPos(), glm::vec2(0.0f, 150.0f));
}

// With an inset of 60 the height becomes 150 + 60 = 210 and the resting position 60. The start
// lies one full height from the rest, at 60 + 210 = 270, so both changes move it.
TEST_F(UITopNoticeNotchTest, ATopInsetGrowsTheBannerByItsHeightAndItRestsThatLow) {
    UITopNotice::ShowTopNotice("CarIcon$car_1001", "标题", "内容", {});
    EXPECT_FLOAT_EQ(Banner().EndPos().y, 60.0f);
    EXPECT_FLOAT_EQ(Banner().Banner()->sizeDelta().y, 210.0f);
    EXPECT_FLOAT_EQ(Banner().StartPos().y, 270.0f);
    // The slide in is over by now, so the banner itself must stand at the resting position, not
    // just report it.
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(Banner().Banner()->anchoredPosition().y, 60.0f);
}

}  // namespace
