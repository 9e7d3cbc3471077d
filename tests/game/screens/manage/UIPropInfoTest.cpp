// The prop info pop-up on its real template, reached as a reward cell or a needed-prop row reaches it:
// its texts, the held count, the mask that closes it, and a show with nothing to show.
#include <gtest/gtest.h>

#include "screens/manage/UIPropInfo.h"
#include "ManageFixture.h"

namespace {

class UIPropInfoTest : public managetest::ManageFixture {
protected:
    UIPropInfo* ShowProp(int32_t id) {
        GameCtrl::Instance().ShowPropInfo(EAssetsType::PROP, std::to_string(id));
        Step(1);
        return UIManager::Instance().TryGetView<UIPropInfo>();
    }
};

TEST_F(UIPropInfoTest, ShowsThePropsTextsAndTheCountHeld) {
    Boot();
    const auto& props = ConfigManager::Instance().PropCfgMap();
    ASSERT_FALSE(props.empty());
    const PropCfg* prop = ConfigManager::Instance().GetPropCfg(4);
    ASSERT_NE(prop, nullptr);
    UIPropInfo* info = ShowProp(4);
    ASSERT_NE(info, nullptr) << Errors();
    ASSERT_TRUE(info->IsShow());
    EXPECT_EQ(TextAt(info, "BG/Name"), prop->Name);
    EXPECT_EQ(TextAt(info, "BG/Desc"), prop->Desc);
    EXPECT_EQ(TextAt(info, "BG/Effect/Value"), "<color=#B65C3CFF>道具作用</color>\u00A0\u00A0" + prop->EffectDesc);
    EXPECT_EQ(TextAt(info, "BG/GetWay/Value"), "<color=#B65C3CFF>获取方式</color>\u00A0\u00A0" + prop->GetWayDesc);
    EXPECT_EQ(TextAt(info, "BG/OwnLabel"), "当前拥有：0") << "a prop never held";
    auto* icon = Find(info, "BG/IconBG/Icon")->GetComponent<AtlasImage>();
    EXPECT_EQ(icon->spriteName(), prop->IconRes);
    ASSERT_NE(icon->atlas(), nullptr);
    EXPECT_NE(icon->atlas()->GetSprite(prop->IconRes), nullptr);
    EXPECT_FLOAT_EQ(info->BlackMaskImage()->color().a, UIPropInfo::kMaskAlpha);
}

TEST_F(UIPropInfoTest, ASecondPropReplacesTheTextsOfTheOneInstance) {
    Boot();
    SetCoins(1234);
    UIPropInfo* first = ShowProp(4);
    ASSERT_NE(first, nullptr);
    UIPropInfo* second = ShowProp(1);
    EXPECT_EQ(second, first);
    first->Hide();
    second = ShowProp(1);
    EXPECT_EQ(TextAt(second, "BG/Name"), ConfigManager::Instance().GetPropCfg(1)->Name);
    EXPECT_EQ(TextAt(second, "BG/OwnLabel"), "当前拥有：1234");
}

TEST_F(UIPropInfoTest, TheMaskClosesItAndAShowWithoutAPropHidesIt) {
    Boot();
    UIPropInfo* info = ShowProp(4);
    ASSERT_NE(info, nullptr);
    engine::PointerInput::Tap({5.0f, 5.0f});  // a corner of the screen: only the mask is there
    Step(1);
    EXPECT_FALSE(info->IsShow());
    EXPECT_NE(UIManager::Instance().TryGetView<UIPropInfo>(), nullptr) << "hidden, not destroyed";
    info->Show();
    EXPECT_FALSE(info->IsShow());
    info->Show({int32_t{999}});
    EXPECT_FALSE(info->IsShow());
}

}  // namespace
