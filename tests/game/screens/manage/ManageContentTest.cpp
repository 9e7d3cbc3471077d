// The management screens' templates and atlas are what tools/gen-manage.py writes from its layout now,
// and every sprite they name is in its atlas.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/TempFolder.h"
#include "ManageFixture.h"

namespace {

TEST(ManageContentTest, TheTemplatesAreWhatTheirGeneratorWrites) {
    if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is missing";
    testsupport::TempFolder folder;
    const std::filesystem::path assets(DS_ASSETS_DIR);
    const std::filesystem::path out = std::filesystem::path(folder.str()) / "generated";
    const std::string command = "python3 \"" + (assets.parent_path() / "tools" / "gen-manage.py").string() +
                                "\" --out \"" + out.string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    auto read = [](const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(out)) {
        if (!entry.is_regular_file()) continue;
        ++files;
        const auto rel = std::filesystem::relative(entry.path(), out);
        EXPECT_EQ(read(entry.path()), read(assets / rel)) << rel << " is out of date: run tools/gen-manage.py";
    }
    EXPECT_EQ(files, 3);  // the window's templates; its atlas comes from art/ through tools/gen-art.py
}

class ManageTemplatesTest : public managetest::ManageFixture {};

TEST_F(ManageTemplatesTest, EverySpriteOfTheWindowAndPopUpsIsInItsAtlas) {
    Boot();
    for (const char* name : {"UIDriveManager", "UIItemMsg", "UIPropInfo"}) {
        SCOPED_TRACE(name);
        BaseUI* view = UIManager::Instance().AddView(name);
        ASSERT_NE(view, nullptr) << Errors();
        std::vector<AtlasImage*> images;
        view->sceneObject()->GetComponentsInChildren<AtlasImage>(images, true);
        ASSERT_FALSE(images.empty());
        for (AtlasImage* image : images) {
            ASSERT_NE(image->atlas(), nullptr) << image->sceneObject()->name();
            EXPECT_NE(image->atlas()->GetSprite(image->spriteName()), nullptr)
                << image->sceneObject()->name() << ": " << image->spriteName();
        }
    }
    EXPECT_TRUE(errors_.empty()) << Errors();
}

// The children the guide table's target paths and the screens' own code look up.
TEST_F(ManageTemplatesTest, TheTemplatesCarryEveryChildTheScreensLookUp) {
    Boot();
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
        BaseUI* view = UIManager::Instance().AddView(c.view);
        ASSERT_NE(view, nullptr) << c.view;
        for (const char* path : c.paths) EXPECT_NE(view->sceneObject()->FindPath(path), nullptr) << c.view << ": " << path;
    }
}

}  // namespace
