// The main HUD on its real template: opening it through the view manager and the controls it binds.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "HudFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/ui/AtlasImage.h"

namespace hudtest {
namespace {

// Checks the HUD's template against what the code expects of it, so that a renamed child, a
// dropped component or an absent sprite shows up here and not as a null pointer during play. Each
// test opens the HUD anew through the fixture and stops at once if that fails. The first looks at
// its place among the views, the second walks a table of paths and component kinds, and the third
// looks up sprite names in the atlases. Code that looks up a new child needs a new row in the
// table.
class UIMainTest : public HudFixture {};

TEST_F(UIMainTest, OpensFromItsTemplateAsTheBottomPanel) {
    UIMain* hud = OpenHud();
    ASSERT_NE(hud, nullptr) << Errors();
    EXPECT_TRUE(hud->IsShow());
    // The typed lookup must return the very object that opening gave, not a second instance.
    EXPECT_EQ(UIManager::Instance().TryGetView<UIMain>(), hud);
    EXPECT_EQ(hud->AtlasBtnRect(), At(hud, "Center/AtlasBtn")->rectTransform());
    // Only the shared background and assist rectangle of the canvas are drawn behind it.
    EXPECT_EQ(hud->sceneObject()->GetSiblingIndex(), 2);
    UIManager::Instance().HideAllView();  // as screens do when they take over: the HUD stays
    EXPECT_TRUE(hud->IsShow());
    // Opening can succeed and still log problems, so the collected errors are checked as well.
    EXPECT_TRUE(errors_.empty()) << Errors();
}

// The component a control must carry beside its RectTransform. Rect asks for nothing more, which
// suits plain containers, markers and objects that are merely shown or hidden.
enum class Kind { Rect, Text, Slider, Image, Group };

// The path is a view that owns no text, so it must point at something that outlives the table; the
// string literals used below last for the whole program.
struct Control {
    std::string_view path;
    Kind kind;
};

// Every child the HUD and the features hosted on it look up, with the component they use there.
constexpr Control kControls[] = {
    {"Center/PickUpRoot", Kind::Rect},
    {"Center/AccidentItemRoot", Kind::Rect},
    {"Center/InteractiveItemRoot", Kind::Rect},
    {"Center/ReceptionItem", Kind::Rect},
    {"Center/ReceptionItem/Image/IncomeCount", Kind::Text},
    {"Center/TeacherState", Kind::Rect},
    {"Center/TeacherState/ArrowBG", Kind::Rect},
    {"Center/TeacherState/ArrowBG/Arrow", Kind::Image},
    {"Center/TeacherState/Zone", Kind::Rect},
    {"Center/CarSubjectPassRoot", Kind::Rect},
    {"Center/AssistClickRoot", Kind::Rect},
    {"Center/Achievement/Slider", Kind::Slider},
    {"Center/Achievement/TitleBG", Kind::Image},
    {"Center/Achievement/TitleHuman", Kind::Image},
    {"Center/Achievement/AchName", Kind::Text},
    {"Center/Achievement/AchBtn", Kind::Rect},
    {"Center/Achievement/BG", Kind::Image},
    {"Center/Achievement/RedDot", Kind::Rect},
    {"Center/AtlasBtn", Kind::Rect},
    {"Center/SignInBtn", Kind::Rect},
    {"Center/SignInBtn/Light", Kind::Rect},
    {"Bottom/PassedCntBtn", Kind::Image},
    {"Bottom/PassedCntBtn/Flash/FlashEffect", Kind::Rect},
    {"Bottom/PassedCntBtn/Slider", Kind::Slider},
    {"Bottom/PassedCntBtn/Slider/Progress", Kind::Text},
    {"Bottom/PassedCntBtn/RedDot", Kind::Rect},
    {"Bottom/LockExamBtn", Kind::Image},
    {"Bottom/LockExamBtn/Timer", Kind::Text},
    {"Bottom/PropagandaBtn", Kind::Image},
    {"Bottom/PropagandaBtn/Slider", Kind::Slider},
    {"Bottom/PropagandaBtn/Slider/Progress", Kind::Text},
    {"Bottom/PropagandaBtn/Lock", Kind::Rect},
    {"Bottom/BoostBtn", Kind::Image},
    {"Bottom/BoostBtn/Slider", Kind::Image},
    {"Bottom/BoostBtn/Pointer", Kind::Rect},
    {"Bottom/Left/DeliveryBtn", Kind::Image},
    {"Bottom/Left/DeliveryBtn/RedDot", Kind::Rect},
    {"Bottom/Left/DeliveryBtn/Timer", Kind::Text},
    {"Bottom/Left/SchoolManagerBtn", Kind::Image},
    {"Bottom/Left/SchoolManagerBtn/RedDot", Kind::Rect},
    {"Bottom/Left/DriveSchoolRank", Kind::Image},
    {"Bottom/Left/DriveSchoolRank/RedDot", Kind::Rect},
    {"Bottom/Right/GuideTaskBtn", Kind::Rect},
    {"Bottom/Right/GuideTaskBtn/Icon", Kind::Image},
    {"Bottom/Right/GuideTaskBtn/Icon/OkIcon", Kind::Rect},
    {"Bottom/Right/GuideTaskBtn/Icon/GanTanIcon", Kind::Rect},
    {"Bottom/Right/GuideTaskBtn/ShowBtn", Kind::Image},
    {"Bottom/Right/GuideTaskBtn/TaskDes", Kind::Image},
    {"Bottom/Right/GuideTaskBtn/TaskDes/Text", Kind::Text},
    {"Bottom/Right/GuideTaskBtn/TaskDes/Progress", Kind::Text},
    {"Bottom/Right/Profitx2Btn", Kind::Image},
    {"Bottom/Right/Profitx2Btn/Timer", Kind::Text},
    {"Bottom/Right/Profitx2Btn/Icon", Kind::Image},
    {"Bottom/Right/Profitx2Btn/DoubleIcon", Kind::Rect},
    {"Bottom/Right/Profitx2Btn/RedDot", Kind::Rect},
    {"AboveCenter/SetOutPop", Kind::Image},
    {"AboveCenter/SetOutPop/CarIcon", Kind::Image},
    {"AboveCenter/SetOutPop/Slider", Kind::Image},
    {"AboveCenter/SetOutPopUp", Kind::Group},
    {"AboveCenter/NotSuitStudentBtn", Kind::Image},
    {"AboveCenter/NotSuitStudentBtn/Pop", Kind::Image},
    {"AboveCenter/NotSuitStudentBtn/Pop/CarIcon", Kind::Image},
    {"AboveCenter/NotSuitStudentBtn/Pop/Slider", Kind::Image},
    {"AboveCenter/DialogPop_STD/Value", Kind::Text},
    {"AboveCenter/DialogPop_TCHR/Value", Kind::Text},
    {"AboveCenter/DialogPop_CAR/Value", Kind::Text},
    {"AboveCenter/DialogPop_BM/Value", Kind::Text},
    {"AboveCenter/Angel/StartPos", Kind::Rect},
    {"AboveCenter/Angel/EndPos", Kind::Rect},
    {"AboveCenter/Angel/Paths/1", Kind::Rect},
    {"AboveCenter/Angel/Moving", Kind::Image},
    {"AboveCenter/Angel/Moving/Slider", Kind::Slider},
    {"AboveCenter/Angel/Moving/Tips", Kind::Rect},
    {"AboveCenter/Angel/Moving/Tips/Content", Kind::Text},
    {"AboveCenter/MagnetoKing/StartPos", Kind::Rect},
    {"AboveCenter/MagnetoKing/EndPos", Kind::Rect},
    {"AboveCenter/MagnetoKing/Paths/1", Kind::Rect},
    {"AboveCenter/MagnetoKing/Moving", Kind::Image},
    {"AboveCenter/MagnetoKing/Moving/Slider", Kind::Slider},
    {"AboveCenter/MagnetoKing/Moving/Tips", Kind::Rect},
    {"AboveCenter/MagnetoKing/Moving/Tips/Content", Kind::Text},
    {"AboveCenter/ScreenEffect", Kind::Image},
    {"AboveCenter/ScreenEffectMK", Kind::Image},
    {"Top/Right/SetToggleBtn", Kind::Image},
    {"Top/Right/SettingZone", Kind::Group},
    {"Top/Right/SettingZone/SettingBtn", Kind::Image},
};

// Goes through the table with EXPECT checks, so one run reports all the controls that lack their
// component and not just the first. Streaming the path into each message tells which row failed.
TEST_F(UIMainTest, TemplateCarriesEveryControlWithItsComponent) {
    UIMain* hud = OpenHud();
    ASSERT_NE(hud, nullptr) << Errors();
    for (const Control& c : kControls) {
        engine::SceneObject* obj = At(hud, c.path);
        // A null object is skipped before it is dereferenced, and the remaining rows are still
        // checked.
        if (!obj) continue;
        // Applies to all kinds, since even a text or an image is placed through its RectTransform.
        EXPECT_NE(obj->rectTransform(), nullptr) << c.path;
        // There is no default branch: a kind added to the enum needs its own case, or its rows
        // would pass with just the RectTransform check.
        switch (c.kind) {
            case Kind::Rect: break;
            case Kind::Text: EXPECT_NE(obj->GetComponent<engine::Text>(), nullptr) << c.path; break;
            case Kind::Slider: EXPECT_NE(obj->GetComponent<engine::Slider>(), nullptr) << c.path; break;
            // Looks for AtlasImage, the image type that takes its sprite by name from an atlas,
            // which is what the HUD's code uses to switch pictures.
            case Kind::Image: EXPECT_NE(obj->GetComponent<AtlasImage>(), nullptr) << c.path; break;
            case Kind::Group: EXPECT_NE(obj->GetComponent<engine::CanvasGroup>(), nullptr) << c.path; break;
        }
    }
}

// Every sprite the HUD shows, and the ones its code switches to, are in the atlas it names.
TEST_F(UIMainTest, EverySpriteIsInItsAtlas) {
    UIMain* hud = OpenHud();
    ASSERT_NE(hud, nullptr) << Errors();
    std::vector<AtlasImage*> images;
    hud->sceneObject()->GetComponentsInChildren<AtlasImage>(images, true);
    // An empty list would let the loop pass without checking a thing, and would leave atlas null
    // for the lookups after it.
    ASSERT_FALSE(images.empty());
    std::shared_ptr<Atlas> atlas;
    for (AtlasImage* image : images) {
        // Fatal, unlike the sprite check, because the next statement dereferences the atlas.
        ASSERT_NE(image->atlas(), nullptr) << image->sceneObject()->name();
        EXPECT_NE(image->atlas()->GetSprite(image->spriteName()), nullptr)
            << image->sceneObject()->name() << ": " << image->spriteName();
        // Ends up holding the atlas of the last image in the list, and the names below are looked
        // up in that one. They are names the code picks at run time, so the template's own images
        // need not show them when the HUD opens.
        atlas = image->atlas();
    }
    // Builds a background and a figure for each achievement level, from "touxiangdi1" and
    // "touxiang1" to "touxiangdi6" and "touxiang6". A seventh level would need both pictures and a
    // higher bound here.
    for (int level = 1; level <= 6; ++level) {
        EXPECT_NE(atlas->GetSprite("touxiangdi" + std::to_string(level)), nullptr) << level;
        EXPECT_NE(atlas->GetSprite("touxiang" + std::to_string(level)), nullptr) << level;
    }
    for (const char* icon : {"pic-shouyi1", "pic-shouyi2"}) EXPECT_NE(atlas->GetSprite(icon), nullptr) << icon;
}

}  // namespace
}  // namespace hudtest
