// The settings panel: the music and sound switches, kept in the player's record and applied to the
// sound manager at once, and the two links to the host's agreement pages.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "framework/ui/AtlasImage.h"
#include "framework/ui/BaseUI.h"

class UISetting : public BaseUI {
public:
    static constexpr float kMaskAlpha = 0.5f;
    static constexpr const char* kOnSprite = "pic_kai";
    static constexpr const char* kOffSprite = "pic_guan";

protected:
    void OnInit(const ObjectArray& parameters) override;
    void OnShown(const ObjectArray& parameters) override;

private:
    void OnClickMusic();
    void OnClickSound();
    void OnClickUser();
    void OnClickPrivacy();
    void OnClickClose();
    void Bind(engine::SceneObject* obj, engine::Action handler);
    static void ShowState(const engine::Ref<AtlasImage>& image, bool on);

    engine::Ref<engine::SceneObject> mTitle;
    engine::Ref<AtlasImage> mMusicBtn;
    engine::Ref<AtlasImage> mSoundBtn;
};
