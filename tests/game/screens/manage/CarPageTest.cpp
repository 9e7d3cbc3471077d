// The car page and the car purchase on the real templates and tables: tiles by state, the locked toast,
// the new mark, the purchase with enough and with too few coins, a car whose popularity has fallen
// below its need, the make-up advertisement, and what the save holds after a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "guide/TaskMgr.h"
#include "screens/manage/CarPageItem.h"
#include "ManageFixture.h"

namespace {

using Page = UIDriveManager::UIDMPageType;
constexpr const char* kCar = "1003";  // unlocked at popularity 60, bought for 2000 coins
// The balances in these tests are worked out from this price, so it has to equal the table's price
// for kCar: kPrice - 300 = 1700 is the poorest balance that still gets the make-up button, and
// kPrice - 301 = 1699 just misses it.
constexpr int64_t kPrice = 2000;

class CarPageTest : public managetest::ManageFixture {
protected:
    // The school with car 1003 unlocked (not owned), the car page open.
    UIDriveManager* OpenCarPage(int64_t coins, int32_t popularity = 60) {
        // The order matters: the refresh unlocks cars by the popularity already set, and the
        // window opens last so that its tiles are built from the final states and coins. The
        // parameter 1 selects the car page.
        Boot();
        SetPopularity(popularity);
        Player().RefreshCarMap(false);
        SetCoins(coins);
        return OpenManager({int32_t{1}});
    }
    // Returns the pop-up the tap opened, or null when none is shown. A missing tile also gives
    // null but records a failure first, so a test that expects null can't pass merely because the
    // tile wasn't there.
    UIItemMsg* TapCar(UIDriveManager* window, const std::string& id) {
        CarUIItem* tile = CarTile(window, id);
        EXPECT_NE(tile, nullptr) << id;
        if (!tile) return nullptr;
        TapAt(tile, "Item");
        return ItemMsg();
    }
    // 0 is locked, 1 unlocked but not bought, 2 owned. A car without a property also reads as 0,
    // so 0 alone doesn't prove that the player has an entry for it.
    static int32_t CarState(const std::string& id) {
        const CarProperty* p = Player().GetCarProperty(id);
        return p ? p->State : 0;
    }
};

TEST_F(CarPageTest, TilesListEveryCarByStateInIdOrder) {
    UIDriveManager* window = OpenCarPage(kPrice, 60);
    ASSERT_NE(window, nullptr) << Errors();
    auto* page = dynamic_cast<CarPageItem*>(window->Page(Page::CAR));
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->CarIds().size(), ConfigManager::Instance().CarCfgMap().size());
    // Compared as numbers, because as text "10" would come before "2". The strict comparison also
    // rules out an id listed twice.
    for (size_t i = 1; i < page->CarIds().size(); ++i) EXPECT_LT(std::stoi(page->CarIds()[i - 1]), std::stoi(page->CarIds()[i]));
    struct Case {
        const char* id;
        int32_t state;
        const char* look;
    };
    // At popularity 60 these three cars cover the three states: 1001 is owned, kCar is unlocked
    // and 1004 is still locked.
    for (const Case& c : {Case{"1001", 2, "Item/Get"}, Case{kCar, 1, "Item/UnGet"}, Case{"1004", 0, "Item/UnFind"}}) {
        SCOPED_TRACE(c.id);
        CarUIItem* tile = CarTile(window, c.id);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->State(), c.state);
        // Exactly one look may be active, so the two that don't belong to the state are checked as
        // hidden too.
        for (const char* look : {"Item/Get", "Item/UnGet", "Item/UnFind"})
            EXPECT_EQ(Shows(tile, look), std::string(look) == c.look) << look;
        EXPECT_EQ(TextAt(tile, "Item/ItemName"), ConfigManager::Instance().GetCarCfg(c.id)->Brand);
    }
    EXPECT_EQ(TextAt(CarTile(window, kCar), "Item/UnGet/PriceText"), "2000");
    EXPECT_TRUE(errors_.empty()) << Errors();
}

TEST_F(CarPageTest, ThePriceIsOrangeWithEnoughCoinsAndRedWithOneCoinLess) {
    // Both sides of the limit: 2000 coins just reach the price, 1999 don't.
    for (int64_t coins : {kPrice, kPrice - 1}) {
        SCOPED_TRACE(coins);
        UIDriveManager* window = OpenCarPage(coins);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(HasColour(CarTile(window, kCar), "Item/UnGet/PriceText",
                              coins >= kPrice ? CarUIItem::kEnoughColor : CarUIItem::kShortColor));
        // Ends this run so that OpenCarPage can boot afresh for the next balance; the window
        // pointer is not used after this.
        Relaunch();
    }
}

TEST_F(CarPageTest, ALockedCarOnlyToastsThePopularityItNeeds) {
    // The coins cover the price, so only the popularity, 0 of the 60 needed, can keep the pop-up
    // from opening.
    UIDriveManager* window = OpenCarPage(kPrice, 0);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(TapCar(window, kCar), nullptr);
    EXPECT_EQ(Toast(), "知名度需达到60");
}

TEST_F(CarPageTest, TappingANewCarClearsItsMarkForGoodAndOpensThePopUp) {
    UIDriveManager* window = OpenCarPage(kPrice);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(Player().GetCarProperty(kCar)->IsNew);
    EXPECT_TRUE(Shows(CarTile(window, kCar), "Item/NewImage"));
    UIItemMsg* msg = TapCar(window, kCar);
    ASSERT_NE(msg, nullptr) << Errors();
    EXPECT_TRUE(msg->IsCar());
    EXPECT_EQ(msg->ItemId(), kCar);
    EXPECT_FALSE(Player().GetCarProperty(kCar)->IsNew);
    EXPECT_FALSE(Shows(CarTile(window, kCar), "Item/NewImage"));
    msg->Hide();
    // Rebinding the tiles shows that the mark follows the stored IsNew flag; a tap that only hid
    // the image would bring it back here.
    window->CarGrid()->RefreshAllShownItems();
    EXPECT_FALSE(Shows(CarTile(window, kCar), "Item/NewImage"));
}

TEST_F(CarPageTest, BuyingWithEnoughCoinsOwnsTheCarAndSurvivesARestart) {
    UIDriveManager* window = OpenCarPage(kPrice + 500);
    ASSERT_NE(window, nullptr);
    UIItemMsg* msg = TapCar(window, kCar);
    ASSERT_NE(msg, nullptr);
    EXPECT_EQ(TextAt(msg, "BG/Button/CostText"), "2000");
    // The pop-up's BrandText holds the car's Model, while the tile's ItemName holds its Brand.
    EXPECT_EQ(TextAt(msg, "BG/CarMsg/BrandText"), ConfigManager::Instance().GetCarCfg(kCar)->Model);
    EXPECT_EQ(TextAt(msg, "BG/ItemDetail/ItemMsg/Dian1/RewardText1"), "奖励知名度");
    EXPECT_EQ(TextAt(msg, "BG/ItemDetail/ItemMsg/Dian2/RewardText2"), "每分钟收益");
    EXPECT_EQ(TextAt(msg, "BG/ItemDetail/ItemMsg/Dian2/RewardCountText2"), "+10");
    EXPECT_FALSE(Shows(msg, "BG/MakeUpTips"));
    // Read before the purchase, since the school may already earn something; the car must add
    // exactly 10 to it.
    const int64_t income = Player().Info()->MinIncome;
    TapAt(msg, "BG/Button");
    EXPECT_EQ(Toast(), "购买成功");
    EXPECT_FALSE(msg->IsShow());
    EXPECT_EQ(CarState(kCar), 2);
    EXPECT_EQ(Player().Info()->Coin, engine::Decimal(500));
    EXPECT_EQ(Player().Info()->MinIncome, income + 10);
    EXPECT_TRUE(Shows(CarTile(window, kCar), "Item/Get"));
    // The restart ends the run that owned window and msg, so both are stale from here on and the
    // window has to be opened again.
    SaveAndRestart();
    EXPECT_EQ(CarState(kCar), 2);
    EXPECT_EQ(Player().Info()->Coin, engine::Decimal(500));
    window = OpenManager({int32_t{1}});
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(Shows(CarTile(window, kCar), "Item/Get"));
    // An owned car still opens its pop-up, but with the owned label in place of the buy button.
    UIItemMsg* again = TapCar(window, kCar);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(Shows(again, "BG/GetText"));
    EXPECT_FALSE(Shows(again, "BG/Button"));
}

TEST_F(CarPageTest, TooFewCoinsToastsAndKeepsEverything) {
    UIDriveManager* window = OpenCarPage(1000);
    ASSERT_NE(window, nullptr);
    UIItemMsg* msg = TapCar(window, kCar);
    ASSERT_NE(msg, nullptr);
    EXPECT_TRUE(Shows(msg, "BG/MakeUpTips"));
    EXPECT_EQ(TextAt(msg, "BG/MakeUpTips/CoinCount"), "1000元");
    EXPECT_FALSE(Shows(msg, "BG/AdMakeUpBtn")) << "a gap of 1000 is above the store's 300";
    TapAt(msg, "BG/Button");
    EXPECT_EQ(Toast(), "现金不足！");
    EXPECT_TRUE(msg->IsShow());
    EXPECT_EQ(CarState(kCar), 1);
    EXPECT_EQ(Player().Info()->Coin, engine::Decimal(1000));
    // The refused purchase must not reach the save either.
    SaveAndRestart();
    EXPECT_EQ(CarState(kCar), 1);
}

TEST_F(CarPageTest, ACarWhosePopularityNeedIsNoLongerMetIsRefusedFirst) {
    UIDriveManager* window = OpenCarPage(kPrice);
    ASSERT_NE(window, nullptr);
    // Only the number drops; no RefreshCarMap follows and the car stays in state 1. Its tile
    // therefore still opens the pop-up, and the refusal comes from the buy button checking the
    // need again.
    SetPopularity(50);  // an accident took popularity after the car was unlocked
    UIItemMsg* msg = TapCar(window, kCar);
    ASSERT_NE(msg, nullptr);
    EXPECT_FALSE(Shows(msg, "BG/MakeUpTips"));
    TapAt(msg, "BG/Button");
    EXPECT_EQ(Toast(), "需要知名度达到60");
    EXPECT_EQ(CarState(kCar), 1);
    EXPECT_EQ(Player().Info()->Coin, engine::Decimal(kPrice));
}

// Gap within the store's 300: the make-up button, its finger and the tip; the advertisement buys at once
// for all the coins there are, counts the make-up task and closes the pop-up.
TEST_F(CarPageTest, TheMakeUpAdvertisementBuysForTheCoinsThereAre) {
    // 1700 coins leave a gap of exactly 300, which still counts as within the limit.
    UIDriveManager* window = OpenCarPage(kPrice - 300);
    ASSERT_NE(window, nullptr);
    UIItemMsg* msg = TapCar(window, kCar);
    ASSERT_NE(msg, nullptr);
    EXPECT_TRUE(Shows(msg, "BG/AdMakeUpBtn"));
    EXPECT_EQ(TextAt(msg, "BG/MakeUpTips/CoinCount"), "300元");
    ASSERT_NE(msg->Finger(), nullptr);
    EXPECT_EQ(msg->Finger()->transform().parent(), &Find(msg, "BG/AdMakeUpBtn")->transform());
    // Looks for a make-up entry among the task checks. It is asserted absent before the tap, so
    // finding one afterwards means the advertisement added it.
    auto madeUp = [] {
        const auto& checks = TaskMgr::Instance().Checks();
        return std::any_of(checks.begin(), checks.end(), [](const TaskMgr::Check& c) { return c.type == TaskType::MakeUp; });
    };
    ASSERT_FALSE(madeUp());
    TapAt(msg, "BG/AdMakeUpBtn");
    Step(2);
    EXPECT_EQ(CarState(kCar), 2);
    // The 1700 coins are all taken and the missing 300 are waived, so the balance ends at 0 and
    // not below it.
    EXPECT_EQ(Player().Info()->Coin, engine::Decimal(0));
    EXPECT_FALSE(msg->IsShow());
    EXPECT_TRUE(madeUp());
}

TEST_F(CarPageTest, CoinsEqualToThePriceShowNoMakeUp) {
    UIDriveManager* window = OpenCarPage(kPrice);
    ASSERT_NE(window, nullptr);
    UIItemMsg* msg = TapCar(window, kCar);
    ASSERT_NE(msg, nullptr);
    EXPECT_FALSE(Shows(msg, "BG/AdMakeUpBtn"));
    EXPECT_FALSE(Shows(msg, "BG/MakeUpTips"));
    SetCoins(kPrice - 301);
    msg->Show();  // already shown: nothing changes
    window->Hide();
    // Hiding first makes the next Show work out the gap again, still for the same car as no
    // parameters are passed: 2000 - 1699 = 301, one above the limit, so the tip appears without
    // the advertisement button.
    msg->Hide();
    msg->Show();
    EXPECT_TRUE(Shows(msg, "BG/MakeUpTips"));
    EXPECT_EQ(TextAt(msg, "BG/MakeUpTips/CoinCount"), "301元");
    EXPECT_FALSE(Shows(msg, "BG/AdMakeUpBtn"));
}

}  // namespace
