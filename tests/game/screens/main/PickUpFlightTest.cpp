// A drop point's pick-up on the running school, with the main screen forwarding the flight to the
// flying rewards as the HUD does: the coins are credited at the tap, the counter pulses and starts
// rolling only when the icons land.
#include <string>
#include <vector>

#include "../../simulation/FakeUIMain.h"
#include "MainScreenFixture.h"
#include "framework/util/BehaviourExtend.h"
#include "screens/main/UIAssetsBounds.h"
#include "screens/main/WidgetCurrency.h"
#include "simulation/world/DropPoint.h"

using mainscreen::MainScreenFixture;

namespace {

// The simulation's view of the main screen, with its flights flown by the real panel.
class FlyingUIMain : public simtest::FakeUIMain {
public:
    void ShowPickUpEffect(EAssetsBoundsType kind, const std::vector<engine::Transform*>& from,
                          const engine::Decimal& amount, std::function<void()> onLanded) override {
        UIAssetsBounds::ShowPickUpEffect(static_cast<UIAssetsBounds::EAssetsBoundsType>(kind), from,
                                         ECameraType::e3D, amount, true, std::move(onLanded));
    }
};

class PickUpFlightTest : public MainScreenFixture {
protected:
    void SetUp() override {
        MainScreenFixture::SetUp();
        engine::SceneObject* place =
            engine::SceneObject::Create("CurrencyPlace", Views().Canvas2D()->sceneObject(), true);
        WidgetCurrency::InstallCurrency(place->rectTransform());
    }
    static std::string Coins() {
        return WidgetCurrency::Instance()
            ->sceneObject()
            ->FindPath("Coin/Value")
            ->GetComponent<engine::Text>()
            ->text();
    }
    FlyingUIMain ui;
};

TEST_F(PickUpFlightTest, TheCounterPulsesAndRollsWhenTheCoinsLandNotAtTheTap) {
    DropPoint* point = GameCtrl::Instance().GetDropPoint(1);
    ASSERT_NE(point, nullptr);
    point->ResDrop(engine::Decimal(30), 0);
    Step(1);
    const engine::Decimal before = Player().Info()->Coin;
    const std::string shown = Coins();
    point->OnClickPickUpItem();
    EXPECT_EQ(Player().Info()->Coin, before + engine::Decimal(30));
    StepSeconds(0.4f);
    EXPECT_EQ(Coins(), shown);  // still in the air
    const engine::Transform& icon = *WidgetCurrency::GetCoinIconRt();
    EXPECT_FLOAT_EQ(icon.localScale().x, 1.0f);
    Step(4);  // landed
    StepSeconds(0.1f);
    EXPECT_GT(icon.localScale().x, 1.0f);
    EXPECT_NE(Coins(), shown);
    StepSeconds(1.0f);
    EXPECT_EQ(Coins(), BehaviourExtend::ToFloorString(Player().Info()->Coin));
}

}  // namespace
