// The panels drawn with their art offscreen over the school: the management window, a dialog and the
// settings each change the picture, and no sprite of the interface's own atlases (frames, buttons,
// tabs, badges, bars) is drawn as a named placeholder.
// With DS_PANEL_SHOTS set to a folder the pictures are kept there to be looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "game/screens/exam/ExamFixture.h"
#include "screens/main/UIProfitx2.h"
#include "screens/main/UISetting.h"
#include "screens/manage/UIDriveManager.h"
#include "support/OffscreenPictures.h"

namespace {

class PanelPicturesTest : public examtest::ExamFixture {
protected:
    void SetUp() override {
        std::string why;
        if (!pictures_.Start("DS_PANEL_SHOTS", why)) GTEST_SKIP() << "no offscreen surface: " << why;
        ASSERT_NO_FATAL_FAILURE(Boot());
        Step(2);
    }
    // The frame drawn now, as PNG bytes, kept as `name`.png.
    std::string Picture(const std::string& name) {
        Step(1);
        return pictures_.Take(name);
    }
    // Every shown image of the panel that names a sprite of the interface's atlases has its pixels.
    static void ExpectPainted(const BaseUI* panel) {
        static const char* const kInterfaceAtlases[] = {"MainHud", "Dialogs", "Setting", "Manage", "Staff"};
        std::vector<engine::Image*> images;
        panel->sceneObject()->GetComponentsInChildren<engine::Image>(images);
        for (const engine::Image* image : images) {
            if (!image->sceneObject()->activeInHierarchy() || !image->sprite()) continue;
            const std::string& path = image->sprite()->path();
            const bool ours = std::any_of(std::begin(kInterfaceAtlases), std::end(kInterfaceAtlases),
                                          [&](const char* atlas) { return path.rfind("Atlas/" + std::string(atlas) + "/", 0) == 0; });
            if (!ours) continue;
            const auto& texture = image->sprite()->texture();
            EXPECT_TRUE(texture && texture->hasPixels()) << image->sceneObject()->name() << " draws "
                                                         << image->sprite()->name() << " as a placeholder";
        }
    }

    testsupport::OffscreenPictures pictures_;
};

TEST_F(PanelPicturesTest, TheManagementWindowADialogAndTheSettingsDrawTheirArtOverTheSchool) {
    const std::string school = Picture("school");
    UIDriveManager* manage = Open<UIDriveManager>();
    ASSERT_NE(manage, nullptr);
    EXPECT_NE(Picture("manage"), school);
    ExpectPainted(manage);
    manage->Hide();
    UIProfitx2* dialog = Open<UIProfitx2>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(Picture("dialog_profitx2"), school);
    ExpectPainted(dialog);
    dialog->Hide();
    UISetting* setting = Open<UISetting>();
    ASSERT_NE(setting, nullptr);
    EXPECT_NE(Picture("setting"), school);
    ExpectPainted(setting);
    if (const BaseUI* hud = UIManager::Instance().TryGetView("UIMain")) ExpectPainted(hud);
}

}  // namespace
