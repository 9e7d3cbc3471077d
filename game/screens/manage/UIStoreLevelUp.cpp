// The store level-up panel. Popularity is checked before coins, so a player short of both hears only
// about popularity; the first-time finger stays off for good after the first level-up.
#include "screens/manage/UIStoreLevelUp.h"

#include <string>

#include "data/config/ConfigManager.h"
#include "data/player/PlayerData.h"
#include "engine/text/Format.h"
#include "framework/scene/SceneObjectManager.h"
#include "framework/scene/TextureManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/input/ClickEventTriggerListener.h"
#include "framework/util/GameUtils.h"
#include "screens/exam/UIOutsideSchool.h"
#include "screens/main/UIToast.h"

namespace {
constexpr const char* kClickSound = "click";
constexpr const char* kShortColor = "#DC462CFF";

// An object that was not found is skipped, so the callers need no checks of their own.
void SetActive(const engine::Ref<engine::SceneObject>& obj, bool active) {
    if (engine::SceneObject* o = obj.Get()) o->SetActive(active);
}
}  // namespace

void UIStoreLevelUp::OnInit(const ObjectArray& /*parameters*/) {
    mCurrentBox = GetSceneObjectByName("BG/LevelUp/CurrentLevel");
    mNextBox = GetSceneObjectByName("BG/LevelUp/NextLevel");
    mLevelUpBtn = GetSceneObjectByName("BG/Button");
    mFullText = GetSceneObjectByName("BG/fullText");
    mPopularityText = GetComponentByName<engine::Text>("BG/Button/PopularityText");
    mPopularityImage = GetSceneObjectByName("BG/Button/PopularityImage");
    mCurrentPicture = GetComponentByName<engine::RawImage>("BG/LevelUp/CurrentLevel/CurrentLevel");
    mNextPicture = GetComponentByName<engine::RawImage>("BG/LevelUp/NextLevel/NextLevel");
    mCurrentText1 = GetComponentByName<engine::Text>("BG/LevelUp/CurrentLevel/currenteffectText1");
    mCurrentText2 = GetComponentByName<engine::Text>("BG/LevelUp/CurrentLevel/currenteffectText2");
    mNextText1 = GetComponentByName<engine::Text>("BG/LevelUp/NextLevel/nexteffectText1");
    mNextText2 = GetComponentByName<engine::Text>("BG/LevelUp/NextLevel/nexteffectText2");
    mCostText = GetComponentByName<engine::Text>("BG/Button/CostText");
    mCloseBtn = GetSceneObjectByName("BG/CloseBtn");
    if (engine::SceneObject* button = mLevelUpBtn.Get())
        ClickEventTriggerListener::Get(button, kClickSound, false)->onClick =
            engine::Action::Bind<&UIStoreLevelUp::OnClickLevelUp>(this);
    if (engine::SceneObject* close = mCloseBtn.Get())
        ClickEventTriggerListener::Get(close, kClickSound, false)->onClick =
            engine::Action::Bind<&UIStoreLevelUp::OnClickClose>(this);
    AddBlackMask(false, kMaskAlpha);
}

// The content is filled in before the base handles the show.
void UIStoreLevelUp::OnShown(const ObjectArray& parameters) {
    Fill();
    BaseUI::OnShown(parameters);
}

// Reads the level afresh at each show and chooses between two layouts: next level with button and
// price, or the full text at the top level.
void UIStoreLevelUp::Fill() {
    ConfigManager& config = ConfigManager::Instance();
    mCurrentLevel = PlayerData::Instance().Info()->StoreLevel;
    // The number of rows in the store table serves as the highest level, so levels must run from 1
    // without gaps. With five rows, level 5 has no next level.
    mMaxLevel = static_cast<int32_t>(config.StoreCfgMap().size());
    mCurrentCfg = config.GetStoreCfg(1, mCurrentLevel);
    mNextCfg = nullptr;
    // Without a row for the current level the widgets stay as they are, and OnClickLevelUp returns
    // early on the same null pointer. The helpers called below use mCurrentCfg unchecked and
    // depend on this exit.
    if (mCurrentCfg == nullptr) return;
    const bool hasNext = mCurrentLevel < mMaxLevel;
    SetActive(mNextBox, hasNext);
    SetActive(mLevelUpBtn, hasNext);
    SetActive(mFullText, !hasNext);
    if (engine::Text* popularity = mPopularityText.Get()) popularity->sceneObject()->SetActive(hasNext);
    SetActive(mPopularityImage, hasNext);
    SetText(mCurrentText1, mCurrentCfg->Des);
    SetText(mCurrentText2, mCurrentCfg->EffectDes);
    // Loaded only when no texture is held. Hiding releases it, so the next show loads the picture
    // of the level reached by then.
    if (!mCurrentTexture) mCurrentTexture = LoadPicture(mCurrentPicture, mCurrentLevel);
    if (mMaxLevel >= mCurrentLevel + 1) FillNext(mCurrentLevel + 1);
    ShowFingerOnce();
}

void UIStoreLevelUp::FillNext(int32_t level) {
    mNextCfg = ConfigManager::Instance().GetStoreCfg(1, level);
    if (mNextCfg) {
        SetText(mNextText1, mNextCfg->Des);
        SetText(mNextText2, mNextCfg->EffectDes);
    }
    if (!mNextTexture) mNextTexture = LoadPicture(mNextPicture, level);
    // Price and required popularity come from the current row, not the next one: a row states what
    // it takes to leave its level. OnClickLevelUp tests and charges the same row.
    SetText(mCostText, std::to_string(mCurrentCfg->Price));
    if (engine::Text* popularity = mPopularityText.Get()) {
        popularity->SetText(std::to_string(mCurrentCfg->Popularity));
        // Only a value below the requirement is drawn in the warning colour; with 300 required,
        // 299 is coloured and 300 is white.
        const bool short_ = PlayerData::Instance().Info()->Popularity < mCurrentCfg->Popularity;
        popularity->SetColor(short_ ? GameUtils::ConverHexToColor(kShortColor) : engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
    }
}

// The finger is made once while it exists; it points at the button only while both needs are met.
void UIStoreLevelUp::ShowFingerOnce() {
    const PlayerProperty* info = PlayerData::Instance().Info();
    // StoreFinger in the player's record marks that a level-up has been made. The test of mFinger
    // prevents a second finger while one exists.
    if (info->StoreFinger || mFinger.Get() || info->Popularity < mCurrentCfg->Popularity ||
        info->Coin < engine::Decimal(mCurrentCfg->Price))
        return;
    engine::SceneObject* button = mLevelUpBtn.Get();
    // At the top level Fill has switched the button off, so no finger is made there.
    if (button == nullptr || !button->activeSelf()) return;
    ParticlePoolService* finger = SceneObjectManager::Instance().AddEffect(kFingerPath, &button->transform(), true, true);
    if (finger == nullptr) return;
    mFinger = engine::Ref<ParticlePoolService>(finger);
    finger->Play();
}

void UIStoreLevelUp::RemoveFinger() {
    ParticlePoolService* finger = mFinger.Get();
    // The reference is emptied first, so a repeated call finds nothing to remove. A finger whose
    // destruction has already been requested, as can happen while the panel is going away, is not
    // stopped and destroyed a second time.
    mFinger = {};
    if (finger && !finger->sceneObject()->IsDestroyRequested()) finger->StopAndDestroy();
}

void UIStoreLevelUp::OnClickLevelUp() {
    if (mCurrentCfg == nullptr) return;
    PlayerData& player = PlayerData::Instance();
    if (player.Info()->Popularity < mCurrentCfg->Popularity) {
        UIToast::ShowToast(engine::Format("需要知名度达到{0}", mCurrentCfg->Popularity));
        return;
    }
    if (player.Info()->Coin < engine::Decimal(mCurrentCfg->Price)) {
        UIToast::ShowToast("现金不足");
        return;
    }
    // Set only after both checks have passed, so a refused tap leaves the finger available.
    player.Info()->StoreFinger = true;
    RemoveFinger();
    // mCurrentCfg still points to the row of the old level, as it changes only in Fill, so the
    // price charged is the one shown on the button.
    player.ChangedCoin(-engine::Decimal(mCurrentCfg->Price), true, true);
    player.StoreLevelUp(true);
    RefreshOutsideSchool();
    UIToast::ShowToast("门店升级成功");
    // The panel closes instead of refilling; the next show reads the new level and its pictures.
    Hide();
}

// When the outside school has been loaded, its curtain replays and its store picture reloads.
void UIStoreLevelUp::RefreshOutsideSchool() {
    UIOutsideSchool* outside = UIManager::Instance().TryGetView<UIOutsideSchool>();
    if (outside == nullptr) return;
    outside->OnShowEffect(false);
    outside->OnShowEffect(true);
    outside->UpdateStore();
}

void UIStoreLevelUp::OnClickClose() { Hide(); }

void UIStoreLevelUp::OnHide(const ObjectArray& parameters) {
    BaseUI::OnHide(parameters);
    ReleaseTextures();
    RemoveFinger();
}

// Releases again for a panel destroyed without a hide before it. After a hide both helpers find
// empty references and have nothing left to free.
void UIStoreLevelUp::OnDestroy() {
    ReleaseTextures();
    RemoveFinger();
    BaseUI::OnDestroy();
}

void UIStoreLevelUp::ReleaseTextures() {
    // Loops over the addresses of the members, so that the reset empties the members themselves
    // and not copies.
    for (auto* tex : {&mCurrentTexture, &mNextTexture}) {
        // When the texture manager is already gone, the unload is skipped and the panel just drops
        // its own reference.
        if (*tex && TextureManager::HasInstance()) TextureManager::Instance().UnloadTexture2D(*tex);
        tex->reset();
    }
    // The images are cleared as well, so that they neither hold nor draw a texture that has been
    // unloaded.
    for (const auto& image : {mCurrentPicture, mNextPicture})
        if (engine::RawImage* picture = image.Get()) picture->SetTexture(nullptr);
}

void UIStoreLevelUp::SetText(const engine::Ref<engine::Text>& label, const std::string& value) {
    if (engine::Text* t = label.Get()) t->SetText(value);
}

// The level is appended to the path, so level 3 loads the picture whose path ends in 3. The caller
// must keep the returned pointer, since ReleaseTextures unloads through it; a null result is tried
// again at the next fill.
std::shared_ptr<engine::Texture> UIStoreLevelUp::LoadPicture(const engine::Ref<engine::RawImage>& image, int32_t level) {
    std::shared_ptr<engine::Texture> tex = TextureManager::Instance().GetTexture2D(kPicturePath + std::to_string(level));
    if (engine::RawImage* picture = image.Get()) picture->SetTexture(tex);
    return tex;
}
