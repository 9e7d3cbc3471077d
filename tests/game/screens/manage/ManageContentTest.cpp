// The management screens' templates and atlas are what tools/gen-manage.py writes from its layout now,
// and every sprite they name is in its atlas.
#include <gtest/gtest.h>

#include <vector>

#include "ManageFixture.h"
#include "support/GeneratorCheck.h"

namespace {

TEST(ManageContentTest, TheTemplatesAreWhatTheirGeneratorWrites) {
    // The window's templates; its atlas comes from art/ through tools/gen-art.py.
    testsupport::ExpectGeneratedFilesMatch("gen-manage.py", testsupport::Exactly(3));
}

// A suite of its own, because googletest doesn't allow TEST and TEST_F under one suite name and
// these tests need the running school.
class ManageTemplatesTest : public managetest::ManageFixture {};

TEST_F(ManageTemplatesTest, EverySpriteOfTheWindowAndPopUpsIsInItsAtlas) {
    Boot();
    ExpectEverySpriteInItsAtlas({"UIDriveManager", "UIItemMsg", "UIPropInfo"});
}

// The children the guide table's target paths and the screens' own code look up.
TEST_F(ManageTemplatesTest, TheTemplatesCarryEveryChildTheScreensLookUp) {
    Boot();
    // Paths start below the view's root and must match the object names exactly, including case
    // and spaces as in "Sliding Area". A child renamed or moved in a template fails here with its
    // path; a lookup added to a screen needs its path added to this list.
    struct Case {
        const char* view;
        std::vector<const char*> paths;
    };
    const Case cases[] = {
        {"UIDriveManager",
         {"BG/Page/OrnamentPageItem", "BG/Page/CarPageItem", "BG/Page/StaffPageItem", "BG/RedDots/OrnamentRed",
          "BG/RedDots/CarRed", "BG/RedDots/StaffRed", "BG/CloseBtn", "BG/SwitchBtns/Ornament", "BG/SwitchBtns/Car",
          "BG/SwitchBtns/Staff", "BG/Page/OrnamentPageItem/BatchUse/Suit/Scrollbar/Sliding Area/Handle",
          "BG/Page/OrnamentPageItem/BatchUse/Suit/SuitBtn/Image", "BG/Page/OrnamentPageItem/BatchUse/UseBtn/Text",
          "BG/Page/OrnamentPageItem/BatchUse/CancelBtn", "BG/Page/OrnamentPageItem/BatchUse/BatchUseBtn"}},
        {"UIItemMsg",
         {"BG/CarMsg", "BG/OrnamentMsg", "BG/GetText", "BG/UsingText", "BG/Button", "BG/Button/CostText",
          "BG/Button/Currency", "BG/UseButton", "BG/AdMakeUpBtn", "BG/MakeUpTips/CoinCount", "BG/CarMsg/BrandText",
          "BG/CarMsg/Des", "BG/CarMsg/BrandImage", "BG/CarMsg/CarImage", "BG/OrnamentMsg/ItemNameText",
          "BG/OrnamentMsg/ItemDes", "BG/OrnamentMsg/BG/ItemImage", "BG/OrnamentMsg/Delivery/DeliveryTimeText",
          "BG/OrnamentMsg/Delivery/AdDeliveryBtn", "BG/ItemDetail/ItemMsg/Dian1/RewardText1",
          "BG/ItemDetail/ItemMsg/Dian1/RewardCountText1", "BG/ItemDetail/ItemMsg/Dian1/CurrencyImage1",
          "BG/ItemDetail/ItemMsg/Dian2/RewardText2", "BG/ItemDetail/ItemMsg/Dian2/RewardCountText2",
          "BG/ItemDetail/ItemMsg/Dian3", "BG/ItemDetail/NeedProp/ItemScroll"}},
        {"UIPropInfo", {"BG/IconBG/Icon", "BG/Name", "BG/Desc", "BG/Effect/Value", "BG/GetWay/Value", "BG/OwnLabel"}},
    };
    for (const Case& c : cases) {
        // The view is only added, without Init or Show, so the children are looked up before the
        // test has opened the screen.
        BaseUI* view = UIManager::Instance().AddView(c.view);
        ASSERT_NE(view, nullptr) << c.view;
        // A missing view ends the test, since its root is needed for the lookups, but a missing
        // child doesn't, so one run names every path that is gone.
        for (const char* path : c.paths) EXPECT_NE(view->sceneObject()->FindPath(path), nullptr) << c.view << ": " << path;
    }
}

}  // namespace
