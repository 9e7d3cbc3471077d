// The view manager: screen measurements, loading and draw order of panels, reloads, the top panel, hide
// and destroy of all, the canvas's camera and the position conversion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/logviewer/LogViewer.h"
#include "engine/runtime/Screen.h"
#include "framework/scene/CameraManager.h"
#include "framework/ui/UIManager.h"
#include "support/LogCapture.h"
#include "ViewsTestSupport.h"

using engine::SceneObject;
using viewstest::ChildNames;
using viewstest::TestPanel;
using Names = std::vector<std::string>;

namespace {

// A screen in pixels and the design size expected for it.
struct SizeCase {
    int width;
    int height;
    glm::vec2 expected;
};

// The aspect is width over height. Below 0.6 the width is fixed at 750 and the height follows: 750
// * 1920 / 1080 = 1333.333. From 0.6 up the height is fixed at 1334 and the width follows: 1334 *
// 1536 / 2048 = 1000.5.
TEST(UIManagerScreenSizeTest, TheDesignSizeKeepsTheScreensAspectOnEitherSideOfTheThreshold) {
    const SizeCase cases[] = {
        {1080, 1920, {750.0f, 1333.333f}},   // 0.5625: width kept
        {1125, 2436, {750.0f, 1624.0f}},
        {1536, 2048, {1000.5f, 1334.0f}},    // 0.75: height kept
        {1080, 1800, {800.4f, 1334.0f}},     // exactly 0.6 takes the height rule
        {1180, 2000, {750.0f, 1271.186f}},   // 0.59: below the threshold, shorter than 1334
        {750, 1334, {750.0f, 1334.0f}},
    };
    for (const SizeCase& c : cases) {
        const glm::vec2 size =
            UIManager::DesignSizeFor(static_cast<float>(c.width), static_cast<float>(c.height));
        EXPECT_NEAR(size.x, c.expected.x, 1e-3f) << c.width << "x" << c.height;
        EXPECT_NEAR(size.y, c.expected.y, 1e-3f) << c.width << "x" << c.height;
    }
}

// Builds the interface before a test first asks for the manager, because the manager looks for the
// canvas, the assist rectangle and the camera in it.
class UIManagerTest : public ::testing::Test {
protected:
    void SetUp() override { canvas = viewstest::BuildInterface(); }
    UIManager& Views() { return UIManager::Instance(); }
    // Null can mean that nothing was loaded or that the loaded panel is not a TestPanel, so tests
    // that use the result further check it first where that matters.
    TestPanel* Add(const std::string& name) { return dynamic_cast<TestPanel*>(Views().AddView(name)); }
    Names Panels() const {
        Names names = ChildNames(canvas);
        // Skipping three children is right only while no bottom panel is loaded. UIMain, for one,
        // goes in before the camera and shifts the rest, so tests with bottom panels compare the
        // whole child list or its ends.
        return Names(names.begin() + 3, names.end());  // past Background, AssistRt and the camera
    }

    viewstest::ViewsWorld world;
    SceneObject* canvas = nullptr;
};

TEST_F(UIManagerTest, InitMeasuresTheSafeAreaFitsTheAssistRectAndRegistersTheCanvasCamera) {
    // Screen and safe area are set before the test first asks for the manager, so that it measures
    // these and not the earlier ones.
    engine::Screen::SetSize(1080, 1920);
    engine::Screen::SetSafeArea({60, 0, 1020, 1920});  // a 60 px cut-out on the left only
    UIManager& views = Views();
    EXPECT_NEAR(views.SCREEN_SIZE().y, 1333.333f, 1e-3f);
    // Pixels become design units by the factor 750 / 1080, so the 1020 px safe width comes to
    // about 708.33.
    EXPECT_NEAR(views.SCREEN_SAFE_SIZE().x, 1020.0f / 1080.0f * 750.0f, 1e-3f);
    EXPECT_NEAR(views.SCREEN_SAFE_SIZE().y, 1333.333f, 1e-3f);
    EXPECT_EQ(views.Canvas2D(), canvas->rectTransform());
    engine::RectTransform* assist = canvas->FindChild("AssistRt")->rectTransform();
    EXPECT_EQ(views.AssistRt(), assist);
    // The 60 px cut-out is 60 * 750 / 1080 = 41.667 design units. The other offsets are zero
    // because 60 + 1020 reaches the right edge at 1080 and the height is full.
    EXPECT_NEAR(assist->offsetMin().x, 41.667f, 1e-3f);
    EXPECT_EQ(assist->offsetMin().y, 0.0f);
    EXPECT_EQ(assist->offsetMax(), glm::vec2(0.0f));
    EXPECT_EQ(CameraManager::Instance().GetCamera(ECameraType::e2D),
              canvas->FindChild("UICamera")->GetComponent<engine::Camera>());
}

TEST(UIManagerNoCanvasTest, WithoutTheCanvasTheMeasurementsStayZeroAndPanelsStillLoad) {
    viewstest::ViewsWorld world;
    viewstest::BuildInterface(false);
    UIManager& views = UIManager::Instance();
    EXPECT_EQ(views.SCREEN_SIZE(), glm::vec2(0.0f));
    EXPECT_EQ(views.SCREEN_SAFE_SIZE(), glm::vec2(0.0f));
    EXPECT_EQ(views.Canvas2D(), nullptr);
    EXPECT_EQ(CameraManager::Instance().GetCamera(ECameraType::e2D), nullptr);
    BaseUI* shop = views.AddView("UIShop");
    ASSERT_NE(shop, nullptr);
    // With no canvas to hang from, the panel still loads, as a root object.
    EXPECT_EQ(shop->sceneObject()->parent(), nullptr);
    glm::vec2 local;
    EXPECT_FALSE(views.TryConvertToLocalPosition(glm::vec3(0), glm::vec3(0), ECameraType::e3D, local));
}

TEST_F(UIManagerTest, APanelIsLoadedHiddenNamedAfterItsClassAndReset) {
    TestPanel* shop = Add("UIShop");
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->sceneObject()->name(), "UIShop");
    EXPECT_EQ(shop->sceneObject()->parent(), canvas);
    EXPECT_FALSE(shop->sceneObject()->activeSelf());
    EXPECT_FALSE(shop->IsShow());
    // Loading neither shows nor initialises a panel; both are left to whoever asked for it.
    EXPECT_EQ(shop->shown, 0);
    EXPECT_EQ(shop->inits, 0);
    // This form looks for a template named after the class. The class here serves panels with
    // other names, so nothing is found.
    EXPECT_EQ(Views().AddView<TestPanel>(), nullptr);  // no panel is called "TestPanel"
    EXPECT_EQ(Views().ViewList(), Names{"UIShop"});
    // A second request returns the same panel and adds no second entry to the list.
    EXPECT_EQ(Views().AddView("UIShop"), shop);
    EXPECT_EQ(Views().ViewList(), Names{"UIShop"});
}

TEST_F(UIManagerTest, EveryRequestReordersBottomPanelsToTheirPlacesAndTopPanelsInListOrder) {
    Add("UIToast");
    EXPECT_EQ(Panels(), Names{"UIToast"});
    Add("UIShop");
    EXPECT_EQ(Panels(), (Names{"UIShop", "UIToast"}));
    Add("UIMain");
    // Bottom panels go between AssistRt and the camera, so UIMain takes index 2 and UIAssetsBounds
    // later takes index 3.
    EXPECT_EQ(ChildNames(canvas)[2], "UIMain");
    Add("UILoading");  // asked for after UIToast: the toast still ends frontmost
    EXPECT_EQ(ChildNames(canvas).back(), "UIToast");
    Add("UIAssetsBounds");
    Add("UIBag");
    EXPECT_EQ(ChildNames(canvas),
              (Names{"Background", "AssistRt", "UIMain", "UIAssetsBounds", "UICamera", "UIShop", "UIBag",
                     "UILoading", "UIToast"}));
    Add("UIShop");  // already loaded: brought in front of all but the top panels
    EXPECT_EQ(ChildNames(canvas),
              (Names{"Background", "AssistRt", "UIMain", "UIAssetsBounds", "UICamera", "UIBag", "UIShop",
                     "UILoading", "UIToast"}));
    Add("UIMain");  // a bottom panel asked for goes back to its place
    EXPECT_EQ(ChildNames(canvas)[2], "UIMain");
    EXPECT_EQ(ChildNames(canvas)[3], "UIAssetsBounds");
}

TEST_F(UIManagerTest, APanelDestroyedFromOutsideIsReloadedInItsOldLoadOrderSlot) {
    TestPanel* shop = Add("UIShop");
    Add("UIBag");
    engine::Object::Destroy(shop->sceneObject());
    // The object is gone only after a step, so the manager is asked about it after this.
    world.Step();
    // The name stays listed although the panel is gone, so ContainsView alone does not promise a
    // usable panel; TryGetView does, by returning null here.
    EXPECT_TRUE(Views().ContainsView("UIShop"));
    EXPECT_EQ(Views().TryGetView("UIShop"), nullptr);
    Views().DestroyView("UIShop");  // already gone: nothing to do
    TestPanel* again = Add("UIShop");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Views().TryGetView("UIShop"), again);
    // The reload takes the old first place in the list, yet the new object is drawn frontmost:
    // load order and draw order are kept apart.
    EXPECT_EQ(Views().ViewList(), (Names{"UIShop", "UIBag"}));
    EXPECT_EQ(Panels().back(), "UIShop");
}

TEST_F(UIManagerTest, AMissingTemplateLogsAndIsLookedForAgainAtTheNextRequest) {
    testsupport::LogCapture log;
    EXPECT_EQ(Views().AddView("UINowhere"), nullptr);
    EXPECT_EQ(Views().AddView("UINowhere"), nullptr);
    // One error for each request shows that a failed load is not remembered, so a template that
    // turns up later can still be found.
    ASSERT_EQ(log.errors.size(), 2u);
    EXPECT_NE(log.errors[0].find("Can't get ui source:UINowhere"), std::string::npos);
    EXPECT_FALSE(Views().ContainsView("UINowhere"));
    EXPECT_TRUE(Views().ViewList().empty());
}

TEST_F(UIManagerTest, ATemplateWithoutAPanelLeavesNoStrayCopyBehindAtAnyRetry) {
    testsupport::LogCapture log;
    const size_t before = canvas->childCount();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Views().AddView("UINoPanel"), nullptr);
    // Lets pending destruction finish, since the rejected copies may hang under the canvas until
    // the step.
    world.Step();
    EXPECT_EQ(canvas->childCount(), before);
    ASSERT_EQ(log.errors.size(), 3u);
    EXPECT_NE(log.errors[0].find("UI hasn't attach UIBase Component:UINoPanel"), std::string::npos);
    EXPECT_FALSE(Views().ContainsView("UINoPanel"));
}

TEST_F(UIManagerTest, TheTopPanelIsTheShownOneDrawnFrontmostWhateverTheLoadOrder) {
    EXPECT_EQ(Views().GetTopUI(nullptr, true), nullptr);
    TestPanel* shop = Add("UIShop");
    TestPanel* bag = Add("UIBag");
    TestPanel* toast = Add("UIToast");
    const Names none;
    EXPECT_EQ(Views().GetTopUI(&none, false), nullptr);  // nothing shown
    shop->Show();
    bag->Show();
    toast->Show();
    // Asking again for a loaded panel moves it forward, so the shop now covers the bag although it
    // was loaded first.
    Add("UIShop");  // now in front of the bag
    EXPECT_EQ(Views().GetTopUI(&none, false), toast);
    // The second argument leaves the top panels out, so the toast is passed over and the shop is
    // next.
    EXPECT_EQ(Views().GetTopUI(nullptr, true), shop);  // top panels left out
    // Excluding the shop and the toast by name leaves the bag as the frontmost shown panel, even
    // with top panels allowed.
    const Names noShop{"UIShop", "UIToast"};
    EXPECT_EQ(Views().GetTopUI(&noShop, false), bag);
    shop->sceneObject()->SetActive(false);  // IsShow is what counts, not the flag
    EXPECT_EQ(Views().GetTopUI(nullptr, true), shop);
    shop->Hide();
    EXPECT_EQ(Views().GetTopUI(nullptr, true), bag);
}

TEST_F(UIManagerTest, HideAllSparesTopBottomAndExtraPanelsAndDestroyAllSparesOnlyTheTopOnes) {
    std::vector<TestPanel*> panels;
    // The positions matter below: 0 is a bottom panel, 1 to 3 are ordinary ones and 4 is a top
    // panel.
    for (const char* n : {"UIMain", "UIShop", "UIBag", "UISettings", "UIToast"}) {
        panels.push_back(Add(n));
        panels.back()->Show();
    }
    const Names extra{"UIBag"};
    Views().HideAllView(&extra);
    EXPECT_TRUE(panels[0]->IsShow());
    EXPECT_FALSE(panels[1]->IsShow());
    EXPECT_TRUE(panels[2]->IsShow());
    EXPECT_FALSE(panels[3]->IsShow());
    EXPECT_TRUE(panels[4]->IsShow());
    // Without the extra list the bag loses its protection and is hidden like the others.
    Views().HideAllView();
    EXPECT_FALSE(panels[2]->IsShow());

    Views().DestroyAllView();
    // Read before the next step, while the destroyed panels can still be reached through these
    // pointers. Index 0 is included: a bottom panel is spared by hiding but not by destroying.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(panels[i]->destroys, 1) << i;
    EXPECT_EQ(Views().ViewList(), Names{"UIToast"});
    world.Step();
    EXPECT_EQ(Panels(), Names{"UIToast"});
    EXPECT_NE(Views().AddView("UIShop"), nullptr);  // a fresh copy
}

TEST_F(UIManagerTest, DestroyViewRunsTheOverrideAndTheNextRequestLoadsAFreshCopy) {
    TestPanel* shop = Add("UIShop");
    // Raises the old panel's count to 1, so the 0 found on the next one proves a new copy.
    // Comparing addresses would not do, as memory can be used again.
    shop->Init();
    Views().DestroyView<TestPanel>();  // not loaded under that name: nothing
    EXPECT_EQ(shop->destroys, 0);
    Views().DestroyView("UIShop");
    EXPECT_EQ(shop->destroys, 1);
    EXPECT_FALSE(Views().ContainsView("UIShop"));
    world.Step();
    TestPanel* fresh = Add("UIShop");
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->inits, 0);
}

TEST_F(UIManagerTest, AScenePointConvertsToTheAssistRectsPlaneThroughTheInterfaceCamera) {
    SceneObject* schoolCam = SceneObject::Create("SchoolCamera");
    schoolCam->transform().SetLocalPosition({0, 0, -10});
    auto* cam3d = schoolCam->AddComponent<engine::Camera>();
    cam3d->SetOrthographic(true);
    cam3d->SetOrthographicSize(10);
    CameraManager::Instance().RegisterCamera(cam3d, ECameraType::e3D);
    UIManager& views = Views();
    world.Step();  // canvases laid in front of their camera

    SceneObject* target = SceneObject::Create("Car");
    target->transform().SetLocalPosition({2, 1, 0});
    glm::vec2 local;
    // The offset is added in the scene before projecting: (2, 1, 0) + (0, 3, 0) = (2, 4, 0), the
    // point projected directly below for comparison.
    ASSERT_TRUE(views.TryConvertToLocalPosition(&target->transform(), {0, 3, 0}, ECameraType::e3D, local));
    const glm::vec3 screen = cam3d->WorldToScreenPoint({2, 4, 0});
    // Screen points count from the corner and local ones from the centre, so half of a 750 by 1334
    // screen is taken off. At that size one pixel is one design unit, and no scaling is needed.
    EXPECT_NEAR(local.x, screen.x - 375.0f, 1e-2f);
    EXPECT_NEAR(local.y, screen.y - 667.0f, 1e-2f);
    glm::vec2 same;
    // The form that takes a point and a camera must agree with the one that takes a transform and
    // a camera type.
    ASSERT_TRUE(views.TryConvertToLocalPosition(glm::vec3(2, 1, 0), {0, 3, 0}, cam3d, same));
    EXPECT_NEAR(glm::distance(local, same), 0.0f, 1e-4f);
    // No camera was registered for this type, so the conversion reports failure.
    EXPECT_FALSE(views.TryConvertToLocalPosition(glm::vec3(0), glm::vec3(0), ECameraType::eScene, local));
}

TEST_F(UIManagerTest, TheCanvasTakesNoTouchesWhileTheLogViewerIsUp) {
    auto* raycaster = canvas->GetComponent<engine::GraphicRaycaster>();
    auto* viewer = SceneObject::Create("LogViewer")->AddComponent<engine::LogViewer>();
    // Brings the manager up before the viewer is shown, so that it is there to hear of it.
    Views();
    viewer->Show();
    EXPECT_FALSE(raycaster->enabled());
    viewer->Hide();
    EXPECT_TRUE(raycaster->enabled());

    Views().Dispose();  // a manager gone hears no more
    viewer->Show();
    // The raycaster was switched back on by Hide, so if it is still on here, the disposed manager
    // did not react to the second Show.
    EXPECT_TRUE(raycaster->enabled());
}

}  // namespace
