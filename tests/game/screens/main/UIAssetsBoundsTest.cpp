// Flying rewards on the running main screen: icons fly from their own scene objects to the counter,
// the amount rises from the first one, the completion runs once when they land and the rows go back
// to their pool; flights run side by side; a burst during a burst completes the first.
#include <string>
#include <vector>

#include "MainScreenFixture.h"
#include "screens/main/PickUpBoundsItem.h"
#include "screens/main/UIAssetsBounds.h"
#include "screens/main/WidgetCurrency.h"

using mainscreen::MainScreenFixture;
using Kind = UIAssetsBounds::EAssetsBoundsType;

namespace {

// Drives UIAssetsBounds on the running main screen and reads the result back from the scene graph.
// Coins lie on canvas objects made by Drop, Fly starts a flight from them, and Flights and
// ActiveIcons find the rows and icons that are active at that moment. Time moves only when a test
// steps frames, at 30 a second, so a half-second flight takes 15 steps. The last test covers the
// other effect, the burst started with ShowEffect, which shows its icons and amount on the panel
// itself.
class UIAssetsBoundsTest : public MainScreenFixture {
protected:
    // The base set-up has to come first, because the canvas is read from the views it brings up.
    // The currency widget is installed before a test starts a flight, since its icon is the point
    // the rewards fly to.
    void SetUp() override {
        MainScreenFixture::SetUp();
        canvas = Views().Canvas2D()->sceneObject();
        engine::SceneObject* place = engine::SceneObject::Create("CurrencyPlace", canvas, true);
        place->rectTransform()->SetAnchoredPosition({0.0f, 560.0f});
        WidgetCurrency::InstallCurrency(place->rectTransform());
    }
    // A scene object of the interface at `at` (canvas-local), where coins lie.
    engine::Transform* Drop(glm::vec2 at) {
        engine::SceneObject* obj = engine::SceneObject::Create("Drop", canvas, true);
        obj->rectTransform()->SetAnchoredPosition(at);
        return &obj->transform();
    }
    static UIAssetsBounds* Panel() { return Views().TryGetView<UIAssetsBounds>(); }
    // The flight rows out of the pool now, under the panel.
    static std::vector<PickUpBoundsItem*> Flights() {
        // Rows are collected in child order, and the side-by-side test relies on that when it
        // takes index 0 as the earlier flight and index 1 as the later one. Children without the
        // component and inactive rows are skipped, so an empty result means that no flight is
        // running.
        std::vector<PickUpBoundsItem*> out;
        engine::SceneObject* panel = Panel()->sceneObject();
        for (size_t i = 0; i < panel->childCount(); ++i) {
            engine::SceneObject* child = panel->GetChild(i);
            auto* item = child->GetComponent<PickUpBoundsItem>();
            if (item != nullptr && child->activeSelf()) out.push_back(item);
        }
        return out;
    }
    static std::vector<engine::SceneObject*> ActiveIcons(const PickUpBoundsItem& item) {
        std::vector<engine::SceneObject*> icons;
        engine::SceneObject* root = item.sceneObject();
        for (size_t i = 0; i < root->childCount(); ++i) {
            engine::SceneObject* child = root->GetChild(i);
            // Only active children named "Icon" count, so the row's other children, such as
            // "Value", and icons the current flight does not use stay out of the result.
            if (child->name() == "Icon" && child->activeSelf()) icons.push_back(child);
        }
        return icons;
    }
    // The completion keeps a reference to landed and raises it on a later frame, so the caller's
    // counter must still be in scope on each frame in which the flight can land. Counting instead
    // of setting a flag lets a test notice a completion that runs twice.
    void Fly(Kind kind, const std::vector<engine::Transform*>& from, int amount, bool extra, int& landed) {
        UIAssetsBounds::ShowPickUpEffect(kind, from, ECameraType::e2D, engine::Decimal(amount), extra,
                                         [&landed] { ++landed; });
    }

    engine::SceneObject* canvas = nullptr;
};

TEST_F(UIAssetsBoundsTest, ThreeDropsFlyAsThreeIconsToTheCounterAndLandOnceAfterHalfASecond) {
    const std::vector<glm::vec2> places{{-200.0f, 100.0f}, {0.0f, -50.0f}, {150.0f, 200.0f}};
    std::vector<engine::Transform*> from;
    for (glm::vec2 p : places) from.push_back(Drop(p));
    int landed = 0;
    Fly(Kind::Coin, from, 30, true, landed);

    ASSERT_NE(Panel(), nullptr);
    EXPECT_TRUE(Panel()->IsShow());
    ASSERT_EQ(Flights().size(), 1u);
    // The reference is used again after landing. That works because the row is deactivated and
    // moved back to its pool, not destroyed.
    PickUpBoundsItem& flight = *Flights().front();
    const std::vector<engine::SceneObject*> icons = ActiveIcons(flight);
    ASSERT_EQ(icons.size(), 3u);
    // Icon i must start over drop i, within half a unit, which checks both the conversion of
    // positions and that the order of the sources is kept.
    for (size_t i = 0; i < icons.size(); ++i) {
        const glm::vec2 at = icons[i]->rectTransform()->anchoredPosition();
        EXPECT_NEAR(at.x, places[i].x, 0.5f) << i;
        EXPECT_NEAR(at.y, places[i].y, 0.5f) << i;
        EXPECT_EQ(icons[i]->GetComponent<AtlasImage>()->spriteName(), "icon_renminbi");
    }
    engine::SceneObject* value = flight.sceneObject()->FindPath("Value");
    EXPECT_EQ(value->GetComponent<engine::Text>()->text(), "+30");
    EXPECT_NEAR(value->transform().localPosition().y, places[0].y, 0.5f);

    // 0.4 s is 12 of the 15 frames, so nothing has landed yet. By then the amount has risen 120
    // units above the first drop, from y = 100 to y = 220.
    StepSeconds(0.4f);
    EXPECT_EQ(landed, 0);
    EXPECT_NEAR(value->transform().localPosition().y, places[0].y + 120.0f, 1.0f);
    // Four more frames make 16, one past the nominal 15, which leaves room for rounding in the
    // summed frame times.
    Step(4);
    EXPECT_EQ(landed, 1);
    EXPECT_TRUE(Flights().empty());
    EXPECT_FALSE(flight.sceneObject()->activeSelf());
    EXPECT_NE(flight.sceneObject()->parent(), Panel()->sceneObject());  // back under the pool's root
    // Another second with no new flight shows that the completion does not run again.
    StepSeconds(1.0f);
    EXPECT_EQ(landed, 1);
    EXPECT_TRUE(Panel()->IsShow());  // the panel is kept and never hidden by its effects
}

TEST_F(UIAssetsBoundsTest, TheIconsFlyStraightToTheCounterIconShrinkingToHalf) {
    int landed = 0;
    Fly(Kind::Popularity, {Drop({-250.0f, -300.0f})}, 4, false, landed);
    engine::SceneObject* icon = ActiveIcons(*Flights().front()).front();
    EXPECT_EQ(icon->GetComponent<AtlasImage>()->spriteName(), "icon_zhimingdu");
    // World positions are compared here because the drop and the counter icon sit under different
    // parents, so their local coordinates do not share an origin.
    const glm::vec3 start = icon->transform().position();
    const glm::vec3 target = WidgetCurrency::GetPopularityIconRt()->position();
    // Stops one frame before landing, while the row is still out of the pool and its icon can be
    // measured. At 14/15 of the way the scale is 1 - 0.5 * 14/15, about 0.533.
    Step(14);  // linear over 15 frames
    const glm::vec3 expected = start + (target - start) * (14.0f / 15.0f);
    EXPECT_NEAR(icon->transform().position().x, expected.x, 1.0f);
    EXPECT_NEAR(icon->transform().position().y, expected.y, 1.0f);
    EXPECT_NEAR(icon->transform().localScale().x, 1.0f - 0.5f * 14.0f / 15.0f, 0.01f);
}

// One row of the table below: what is flown, how much double profit is left, and the text and mark
// expected. The mark needs coins, the extra flag and time left together; taking away one of them
// hides it. A zero amount still carries the mark but shows "0" without a plus sign.
struct MarkCase {
    const char* name;
    Kind kind;
    int amount;
    bool extra;
    float doubleProfitLeft;
    const char* text;
    bool mark;
};

TEST_F(UIAssetsBoundsTest, TheAmountShowsItsSignAndTheDoubleMarkOnlyForExtraCoinsWhileDoubled) {
    const MarkCase cases[] = {
        {"coins picked up while doubled", Kind::Coin, 10, true, 60.0f, "+10", true},
        {"the angel's coins", Kind::Coin, 10, false, 60.0f, "+10", false},
        {"coins without double profit", Kind::Coin, 10, true, 0.0f, "+10", false},
        {"an accident's popularity loss", Kind::Popularity, -5, true, 60.0f, "-5", false},
        {"nothing", Kind::Coin, 0, true, 60.0f, "0", true},
    };
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(c.name);
        Player().RuntimeInfo()->DoubleProfitRemainTime = c.doubleProfitLeft;
        int landed = 0;
        Fly(c.kind, {Drop({0.0f, 0.0f})}, c.amount, c.extra, landed);
        PickUpBoundsItem& flight = *Flights().back();
        EXPECT_EQ(flight.sceneObject()->FindPath("Value")->GetComponent<engine::Text>()->text(), c.text);
        EXPECT_EQ(flight.sceneObject()->FindPath("Value/DoubleFlag")->activeSelf(), c.mark);
        // 0.6 s outlasts the 0.5 s flight, so the row is back in its pool before the next case and
        // Flights().back() can only be the new one.
        StepSeconds(0.6f);
        EXPECT_EQ(landed, 1);
    }
}

TEST_F(UIAssetsBoundsTest, FlightsStartedApartRunSideBySideEachWithItsAmountAndCompletion) {
    // Both completions write into one list, and the second adds 100 to its frame, so an entry
    // tells which flight landed as well as when.
    std::vector<int> landedAt;
    int frame = 0;
    UIAssetsBounds::ShowPickUpEffect(Kind::Coin, {Drop({-100.0f, 0.0f})}, ECameraType::e2D,
                                     engine::Decimal(7), true, [&] { landedAt.push_back(frame); });
    // frame is raised after the step, so a callback in the 15th step still reads 14. The second
    // flight starts after 6 steps and lands in step 21, where it reads 20 and is noted as 120.
    for (; frame < 6; ++frame) Step(1);
    UIAssetsBounds::ShowPickUpEffect(Kind::Popularity, {Drop({100.0f, 0.0f}), Drop({120.0f, 0.0f})},
                                     ECameraType::e2D, engine::Decimal(3), true,
                                     [&] { landedAt.push_back(100 + frame); });
    ASSERT_EQ(Flights().size(), 2u);
    EXPECT_EQ(Flights()[0]->sceneObject()->FindPath("Value")->GetComponent<engine::Text>()->text(), "+7");
    EXPECT_EQ(Flights()[1]->sceneObject()->FindPath("Value")->GetComponent<engine::Text>()->text(), "+3");
    EXPECT_EQ(ActiveIcons(*Flights()[1]).size(), 2u);
    for (; frame < 40; ++frame) Step(1);
    ASSERT_EQ(landedAt.size(), 2u);
    EXPECT_NEAR(landedAt[0], 14, 1);        // 0.5 s after the first start
    EXPECT_NEAR(landedAt[1], 100 + 20, 1);  // 0.5 s after the second, 0.2 s later
    EXPECT_TRUE(Flights().empty());

    // The rows came back: three more flights at once take them again (and one more from the pool).
    int landed = 0;
    for (int i = 0; i < 3; ++i) Fly(Kind::Coin, {Drop({0.0f, 0.0f})}, 1, false, landed);
    EXPECT_EQ(Flights().size(), 3u);
    StepSeconds(0.6f);
    EXPECT_EQ(landed, 3);
    EXPECT_TRUE(Flights().empty());
}

TEST_F(UIAssetsBoundsTest, ABurstDuringABurstCompletesTheFirstAndTheScatterKeepsCentresApart) {
    int first = 0, second = 0;
    UIAssetsBounds::ShowEffect(Kind::Coin, engine::Decimal(500), [&first] { ++first; });
    StepSeconds(0.3f);
    EXPECT_EQ(first, 0);
    UIAssetsBounds::ShowEffect(Kind::Popularity, engine::Decimal(20), [&second] { ++second; });
    // Checked with no step in between: the first burst's completion runs inside the call that
    // starts the second, so its reward is not lost when the panel is reused.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(Panel()->ValueText()->text(), "+20");
    StepSeconds(0.5f);  // scattered
    for (int i = 0; i < UIAssetsBounds::kIconCount; ++i) {
        const engine::RectTransform* a = Panel()->IconAt(i)->CachedRect();
        EXPECT_EQ(Panel()->IconAt(i)->spriteName(), "icon_zhimingdu");
        // Each pair is tested once against the box of the earlier icon. An icon is too close only
        // if both offsets are under half that box: with a box of 100 by 100, an offset of (40, 10)
        // fails while (60, 10) passes.
        for (int j = i + 1; j < UIAssetsBounds::kIconCount; ++j) {
            const glm::vec2 d = Panel()->IconAt(j)->CachedRect()->anchoredPosition() - a->anchoredPosition();
            const bool inside =
                std::abs(d.x) < a->sizeDelta().x * 0.5f && std::abs(d.y) < a->sizeDelta().y * 0.5f;
            EXPECT_FALSE(inside) << "icon " << j << " lands in the box of icon " << i;
        }
    }
    // 1.5 s after the second burst began it has completed once and cleared its text and icons. The
    // first count must still be 1, which shows that the interrupted burst left nothing running.
    StepSeconds(1.0f);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(Panel()->ValueText()->text(), "");
    EXPECT_FALSE(Panel()->IconAt(0)->sceneObject()->activeSelf());
}

}  // namespace
