// The achievement page of the collection book on its real template: one atlas cell per level but the
// last, which stands apart, each lit once its level is reached.
#include <gtest/gtest.h>

#include "framework/scene/SceneObjectManager.h"
#include "framework/util/BehaviourExtend.h"
#include "guide/AchievementPageItem.h"
#include "TaskFixture.h"

namespace {

// Joined at merge: the collection book holds this page at "BG/ViewGroup/AchievementPageItem" of its own
// template; here the page's template is put under the HUD instead.
class AchievementPageItemTest : public tasktest::TaskFixture {
protected:
    void SetUp() override {
        UIMain* hud = OpenHud();
        ASSERT_NE(hud, nullptr) << Errors();
        engine::SceneObject* obj = SceneObjectManager::Instance().GetObject("ViewItem/AchievementPageItem", "", true, false, 1, 1);
        ASSERT_NE(obj, nullptr);
        BehaviourExtend::SetRoot(obj, &hud->transform(), true);
        page = obj->GetComponent<AchievementPageItem>();
        ASSERT_NE(page, nullptr);
        page->Init();
        page->Hide();  // the book keeps its pages hidden until their tab is chosen
    }
    engine::SceneObject* Cell(int index) const {
        engine::LoopItem* item = page->GetComponentByName<engine::LoopGridView>("AchTitleScroll")->GetShownItem(index);
        return item ? item->sceneObject() : nullptr;
    }
    std::string Text(engine::SceneObject* root, std::string_view path) const {
        return root->FindPath(path)->GetComponent<engine::Text>()->text();
    }

    AchievementPageItem* page = nullptr;
};

TEST_F(AchievementPageItemTest, TheGridShowsEveryLevelButTheLastWhichStandsApart) {
    page->Show();
    Step(1);
    const int levels = static_cast<int>(page->LevelIds().size());
    ASSERT_EQ(levels, 6);
    EXPECT_EQ(page->GetComponentByName<engine::LoopGridView>("AchTitleScroll")->itemCount(), levels - 1);
    engine::SceneObject* first = Cell(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Text(first, "Item/TitleName"), "初出茅庐");
    EXPECT_EQ(Text(first, "Item/GetText"), "未达成");
    EXPECT_EQ(first->FindPath("Item/ItemBg")->GetComponent<AtlasImage>()->spriteName(), "pic_biaoqianhui");
    EXPECT_EQ(first->FindPath("Item/ItemImage")->GetComponent<AtlasImage>()->color().r, 0.0f);
    auto* statue = page->GetComponentByName<AtlasImage>("LastBg/LastTitleImage");
    EXPECT_EQ(statue->spriteName(), "icon-diaoxiang6");
    EXPECT_EQ(statue->color().r, 0.0f);
    EXPECT_EQ(Text(page->sceneObject(), "LastBg/GetText"), "未达成");
}

TEST_F(AchievementPageItemTest, AReachedLevelIsLitInItsCellAndTheLastInTheStatue) {
    Player().ReachedAchievement(1);
    Player().Info()->AchievementData->ReachedAchIds->push_back(6);
    page->Show();
    Step(1);
    engine::SceneObject* first = Cell(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Text(first, "Item/GetText"), "已达成");
    EXPECT_EQ(first->FindPath("Item/ItemBg")->GetComponent<AtlasImage>()->spriteName(), "pic_biaoqian1");
    EXPECT_EQ(first->FindPath("Item/ItemImage")->GetComponent<AtlasImage>()->color().r, 1.0f);
    EXPECT_EQ(page->GetComponentByName<AtlasImage>("LastBg/LastTitleImage")->color().r, 1.0f);
    EXPECT_EQ(Text(page->sceneObject(), "LastBg/GetText"), "已达成");
}

}  // namespace
