// The currency widget on the running main screen: installed on a parent it shows the balances at
// once; each change rolls over 30 frames in equal steps and lands exactly; pulses do not stack.
#include <cmath>
#include <string>
#include <vector>

#include "MainScreenFixture.h"
#include "engine/tween/Tweens.h"
#include "framework/core/PEventSystem.h"
#include "screens/main/WidgetCurrency.h"

using mainscreen::MainScreenFixture;

namespace {

class WidgetCurrencyTest : public MainScreenFixture {
protected:
    void SetUp() override {
        MainScreenFixture::SetUp();
        engine::SceneObject* parent =
            engine::SceneObject::Create("CurrencyPlace", Views().Canvas2D()->sceneObject(), true);
        engine::SceneObject::Create("Sibling", parent, true);
        place = parent->rectTransform();
    }
    static WidgetCurrency& Widget() { return *WidgetCurrency::Instance(); }
    static std::string Coins() { return TextAt(Widget(), "Coin/Value"); }
    static std::string Popularity() { return TextAt(Widget(), "Popularity/Value"); }
    static void SetBalances(int64_t coins, int32_t popularity) {
        Player().Info()->Coin = engine::Decimal(coins);
        Player().Info()->Popularity = popularity;
    }
    void Announce(PEvent evt) { PEventSystem::Instance().BroadcastEvent(evt, this); }
    // The number shown after each of `frames` frames.
    std::vector<std::string> Roll(int frames, bool coins = true) {
        std::vector<std::string> shown;
        for (int i = 0; i < frames; ++i) {
            Step(1);
            shown.push_back(coins ? Coins() : Popularity());
        }
        return shown;
    }

    engine::RectTransform* place = nullptr;
};

// The numbers expected after each frame: from + k * (to - from) / 30, floored.
std::vector<std::string> Expected(double from, double to, int frames = 30) {
    std::vector<std::string> out;
    for (int k = 1; k <= frames; ++k) {
        const double v = k >= 30 ? to : from + (to - from) * k / 30.0;
        out.push_back(std::to_string(static_cast<int64_t>(std::floor(v + 1e-9))));
    }
    return out;
}

TEST_F(WidgetCurrencyTest, InstallingOnAParentShowsTheBalancesAtOnceAsItsFirstChild) {
    SetBalances(1234, 56);
    WidgetCurrency::InstallCurrency(place);
    ASSERT_NE(WidgetCurrency::Instance(), nullptr);
    EXPECT_TRUE(Widget().IsShow());
    EXPECT_EQ(Widget().sceneObject()->parent(), place->sceneObject());
    EXPECT_EQ(Widget().sceneObject()->GetSiblingIndex(), 0);
    EXPECT_EQ(Widget().CachedRect()->anchoredPosition(), glm::vec2(0.0f));
    EXPECT_EQ(Coins(), "1234");
    EXPECT_EQ(Popularity(), "56");
    Step(3);
    EXPECT_EQ(Coins(), "1234");  // no roll after the first value
    EXPECT_NE(WidgetCurrency::GetCoinIconRt(), nullptr);
    EXPECT_NE(WidgetCurrency::GetPopularityRt(), nullptr);
}

TEST_F(WidgetCurrencyTest, WithoutParentOrHudTheWidgetIsMadeButNeitherPlacedNorShown) {
    WidgetCurrency::InstallCurrency(nullptr);
    ASSERT_NE(WidgetCurrency::Instance(), nullptr);
    EXPECT_FALSE(Widget().IsShow());
    EXPECT_EQ(Widget().sceneObject()->parent(), nullptr);
    EXPECT_EQ(Coins(), "0");  // the template's text: no balance was written
}

struct RollCase {
    const char* name;
    bool coins;
    int64_t from;
    int64_t to;
};

TEST_F(WidgetCurrencyTest, AChangeRollsFrameByFrameInThirtyEqualStepsAndLandsExactly) {
    const RollCase cases[] = {
        {"one coin a frame", true, 100, 130},
        {"half a coin a frame, floored", true, 100, 115},
        {"popularity falls without overshooting", false, 50, 35},
    };
    for (const RollCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetBalances(c.coins ? c.from : 0, c.coins ? 0 : static_cast<int32_t>(c.from));
        WidgetCurrency::InstallCurrency(place);  // the first case sets the numbers at once
        Announce(c.coins ? PEvent::CoinChanged : PEvent::PopularityChanged);
        Roll(31, c.coins);  // the later cases roll there first
        ASSERT_EQ(c.coins ? Coins() : Popularity(), std::to_string(c.from));
        SetBalances(c.coins ? c.to : 0, c.coins ? 0 : static_cast<int32_t>(c.to));
        Announce(c.coins ? PEvent::CoinChanged : PEvent::PopularityChanged);
        EXPECT_EQ(Roll(30, c.coins), Expected(static_cast<double>(c.from), static_cast<double>(c.to)));
        EXPECT_EQ(Roll(5, c.coins), std::vector<std::string>(5, std::to_string(c.to)));
    }
}

TEST_F(WidgetCurrencyTest, AChangeDuringARollRestartsFromTheShownNumberAtANewSpeed) {
    SetBalances(100, 0);
    WidgetCurrency::InstallCurrency(place);
    SetBalances(130, 0);
    Announce(PEvent::CoinChanged);
    Roll(10);
    ASSERT_EQ(Coins(), "110");
    SetBalances(170, 0);  // 60 more from the shown 110: two a frame
    Announce(PEvent::CoinChanged);
    EXPECT_EQ(Roll(30), Expected(110, 170));
}

TEST_F(WidgetCurrencyTest, ASecondPulseWhileTheFirstPlaysIsIgnored) {
    WidgetCurrency::InstallCurrency(place);
    engine::Transform& icon = *WidgetCurrency::GetCoinIconRt();
    WidgetCurrency::DoCoinIconDuang();
    StepSeconds(0.1f);
    EXPECT_GT(icon.localScale().x, 1.0f);
    StepSeconds(0.3f);
    WidgetCurrency::DoCoinIconDuang();  // 0.4 s in: ignored
    StepSeconds(0.45f);  // 0.85 s: the first pulse (0.8 s) is over, a restarted one would not be
    EXPECT_FLOAT_EQ(icon.localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(
        WidgetCurrency::Instance()->sceneObject()->FindPath("Coin/Value")->transform().localScale().x, 1.0f);
    WidgetCurrency::DoPopularityDuang();
    StepSeconds(0.1f);
    EXPECT_GT(WidgetCurrency::GetPopularityIconRt()->localScale().x, 1.0f);
}

}  // namespace
