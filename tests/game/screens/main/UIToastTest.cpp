// The toast on the running main screen: a new message cuts the running one off at once and runs its
// own full 1.55 s; the bar always starts flat and centred; the toast is drawn above every panel.
#include <string>

#include "MainScreenFixture.h"
#include "screens/main/UIAssetsBounds.h"
#include "screens/main/UIToast.h"
#include "screens/main/UITopNotice.h"

using mainscreen::MainScreenFixture;

namespace {

class UIToastTest : public MainScreenFixture {
protected:
    static UIToast& Toast() { return *UIToast::Instance(); }
    static engine::Transform& Bar() { return Toast().sceneObject()->FindPath("BG")->transform(); }
    static float Alpha() {
        return Toast().sceneObject()->FindPath("BG")->GetComponent<engine::CanvasGroup>()->alpha;
    }
    static void ExpectFlatAndCentred() {
        EXPECT_EQ(Bar().localScale(), glm::vec3(1.0f, 0.0f, 1.0f));
        EXPECT_EQ(Bar().localPosition(), glm::vec3(0.0f));
        EXPECT_EQ(Alpha(), 1.0f);
    }
};

TEST_F(UIToastTest, AMessageOpensHoldsRisesFadesAndHidesAfterOnePointFiftyFiveSeconds) {
    UIToast::ShowToast("金币不足");
    ASSERT_NE(UIToast::Instance(), nullptr);
    EXPECT_TRUE(Toast().IsShow());
    EXPECT_EQ(Toast().ContentText(), "金币不足");
    ExpectFlatAndCentred();
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(Bar().localScale().y, 1.0f);
    StepSeconds(0.5f);
    EXPECT_NEAR(Bar().localPosition().y, 0.0f, 0.01f);  // held in place until 0.8 s
    StepSeconds(0.5f);
    EXPECT_NEAR(Bar().localPosition().y, 200.0f, 0.01f);
    EXPECT_NEAR(Alpha(), 1.0f, 0.01f);
    StepSeconds(0.2f);
    EXPECT_TRUE(Toast().IsShow());
    EXPECT_LT(Alpha(), 1.0f);
    StepSeconds(0.1f);
    EXPECT_FALSE(Toast().IsShow());
}

TEST_F(UIToastTest, TheNextMessageReplacesTheRunningOneAndTheyHideOnce) {
    UIToast::ShowToast("第一条");
    StepSeconds(0.5f);
    UIToast::ShowToast("第二条");
    EXPECT_EQ(Toast().ContentText(), "第二条");
    ExpectFlatAndCentred();
    StepSeconds(1.2f);  // past the first message's end (1.55 s after it began): not hidden by it
    EXPECT_TRUE(Toast().IsShow());
    EXPECT_EQ(Toast().ContentText(), "第二条");
    StepSeconds(0.4f);
    EXPECT_FALSE(Toast().IsShow());
}

TEST_F(UIToastTest, ACutOffWhileRisingOrFadingStartsTheNextFlatAndCentred) {
    for (float cut : {1.0f, 1.4f}) {
        SCOPED_TRACE(cut);
        UIToast::ShowToast("上一条");
        StepSeconds(cut);
        ASSERT_GT(Bar().localPosition().y, 0.0f);
        UIToast::ShowToast("下一条");
        ExpectFlatAndCentred();
        StepSeconds(2.0f);
    }
}

TEST_F(UIToastTest, AnEmptyMessageStillOpensAndClosesTheBar) {
    UIToast::ShowToast("");
    EXPECT_TRUE(Toast().IsShow());
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(Bar().localScale().y, 1.0f);
    StepSeconds(1.3f);
    EXPECT_FALSE(Toast().IsShow());
}

TEST_F(UIToastTest, TheToastStaysFrontmostWhenOtherPanelsOpenAfterIt) {
    UIToast::ShowToast("最上层");
    UITopNotice::ShowTopNotice("CarIcon$car_1001", "标题", "内容", {});
    UIAssetsBounds::ShowEffect(UIAssetsBounds::EAssetsBoundsType::None, engine::Decimal(1), {});
    EXPECT_EQ(CanvasOrder().back(), "UIToast");
}

}  // namespace
