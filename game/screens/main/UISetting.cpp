// The settings panel's switches write the player's record in memory (the next save stores them) and
// switch the sound manager in the same tap; the links only ask the host.
#include "screens/main/UISetting.h"

#include "data/player/PlayerData.h"
#include "framework/scene/AudioManager.h"
#include "framework/ui/input/ClickEventTriggerListener.h"
#include "host/bridge/SDKManager.h"

namespace {
// Init looks up the two switch images and gives every button its handler through one helper.
// Showing the panel repaints the switches from the player's record, so the pictures hold no state
// of their own. A switch tap flips the flag in the record first, then hands that same flag to the
// sound manager and the picture, which keeps the three in step.
constexpr const char* kClickSound = "click";

// Null when no player data exists yet, so callers must test the result. The handlers then return
// before they touch the sound manager or the picture.
PlayerProperty* Record() { return PlayerData::HasInstance() ? PlayerData::Instance().Info() : nullptr; }
}  // namespace

void UISetting::OnInit(const ObjectArray& /*parameters*/) {
    mTitle = engine::Ref<engine::SceneObject>(GetSceneObjectByName("BG/biaoqian"));
    mMusicBtn = engine::Ref<AtlasImage>(GetComponentByName<AtlasImage>("BG/BGM/MusicBtn"));
    mSoundBtn = engine::Ref<AtlasImage>(GetComponentByName<AtlasImage>("BG/Sound/MusicBtn"));
    // Both switches are named MusicBtn; the parent, BGM or Sound, is what tells them apart, so the
    // full path matters.
    Bind(GetSceneObjectByName("BG/BGM/MusicBtn"), engine::Action::Bind<&UISetting::OnClickMusic>(this));
    Bind(GetSceneObjectByName("BG/Sound/MusicBtn"), engine::Action::Bind<&UISetting::OnClickSound>(this));
    Bind(GetSceneObjectByName("BG/Privacy"), engine::Action::Bind<&UISetting::OnClickPrivacy>(this));
    Bind(GetSceneObjectByName("BG/User"), engine::Action::Bind<&UISetting::OnClickUser>(this));
    Bind(GetSceneObjectByName("BG/CloseBtn"), engine::Action::Bind<&UISetting::OnClickClose>(this));
    AddBlackMask(false, kMaskAlpha);
}

void UISetting::OnShown(const ObjectArray& parameters) {
    BaseUI::OnShown(parameters);
    const PlayerProperty* info = Record();
    if (info == nullptr) return;
    ShowState(mMusicBtn, info->EnableBGM);
    ShowState(mSoundBtn, info->EnableSound);
}

void UISetting::OnClickMusic() {
    PlayerProperty* info = Record();
    if (info == nullptr) return;
    info->EnableBGM = !info->EnableBGM;
    AudioManager::Instance()->SetEnableBGM(info->EnableBGM);
    ShowState(mMusicBtn, info->EnableBGM);
}

void UISetting::OnClickSound() {
    PlayerProperty* info = Record();
    if (info == nullptr) return;
    info->EnableSound = !info->EnableSound;
    AudioManager::Instance()->SetEnableSound(info->EnableSound);
    ShowState(mSoundBtn, info->EnableSound);
}

void UISetting::OnClickUser() { SDKManager::Instance().RequestNoParameter(FuncType::UserAgreement); }

void UISetting::OnClickPrivacy() { SDKManager::Instance().RequestNoParameter(FuncType::PrivacyAgreement); }

void UISetting::OnClickClose() { Hide(); }

void UISetting::Bind(engine::SceneObject* obj, engine::Action handler) {
    // A button the layout lacks is skipped, and the remaining ones still get their handlers.
    if (obj) ClickEventTriggerListener::Get(obj, kClickSound, false)->onClick = std::move(handler);
}

void UISetting::ShowState(const engine::Ref<AtlasImage>& image, bool on) {
    if (AtlasImage* i = image.Get()) i->spriteName(on ? kOnSprite : kOffSprite);
}
