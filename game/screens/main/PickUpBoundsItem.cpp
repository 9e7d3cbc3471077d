// The pick-up flight: one icon per target, each converted from its scene object into the interface
// and sent to the counter; the amount rises 150 units in 0.5 s, and its end ends the whole flight.
#include "screens/main/PickUpBoundsItem.h"

#include <algorithm>

#include "data/player/PlayerData.h"
#include "engine/resources/Instantiate.h"
#include "framework/scene/CameraManager.h"
#include "framework/scene/SceneObjectManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/input/TweenExtend.h"
#include "framework/util/BehaviourExtend.h"
#include "screens/main/UIMain.h"
#include "screens/main/WidgetCurrency.h"

namespace {
// Runs one pooled pick-up flight. SetData resets the row, finds the counter through DestinationOf,
// launches an icon for each target and starts the rising amount. The rise is the clock of the
// whole flight: its completion calls Land, which runs the caller's callback and returns the row.
// Copied icons stay in mIconList for later uses, so a flight has to reset whatever the last one
// left behind: scale, position, alpha and visibility.
constexpr float kLandScale = 0.5f;
// The amount stays opaque for 0.25 s and then fades for 0.25 s, so it vanishes at 0.5 s, just as
// the rise ends.
constexpr float kFadeDelay = 0.25f;
constexpr float kFadeSeconds = 0.25f;

// Converts the target's own position, without an offset. On false the callers leave the icon or
// the amount where it is.
bool ToInterface(engine::Transform& target, const engine::Camera* camera, glm::vec2& local) {
    return UIManager::Instance().TryConvertToLocalPosition(&target, glm::vec3(0.0f), camera, local);
}
}  // namespace

const char* PickUpBoundsItem::SpriteNameOf(EAssetsBoundsKind kind) {
    switch (kind) {
        case EAssetsBoundsKind::Coin:
            return "PropIcon$icon_renminbi";
        case EAssetsBoundsKind::Popularity:
            return "PropIcon$icon_zhimingdu";
        case EAssetsBoundsKind::Story:
            return "PropIcon$suipianshu";
        default:
            return "";
    }
}

void PickUpBoundsItem::OnInit(const ObjectArray& /*parameters*/) {
    if (engine::SceneObject* value = GetSceneObjectByName("Value")) {
        mValue = engine::Ref<engine::Text>(value->GetComponent<engine::Text>());
        mValueCG = engine::Ref<engine::CanvasGroup>(value->GetComponent<engine::CanvasGroup>());
    }
    mDoubleFlag = engine::Ref<engine::SceneObject>(GetSceneObjectByName("Value/DoubleFlag"));
    if (AtlasImage* icon = GetComponentByName<AtlasImage>("Icon")) {
        // Only x is read, and Launch applies it to all three axes, so the template's scale has to
        // be uniform. It is taken here, before a flight has shrunk the icon.
        mOriginScale = icon->transform().localScale().x;
        mIconList.emplace_back(icon);
    }
    // May be empty when the HUD isn't loaded yet; DestinationOf looks again when it needs the HUD.
    mUIMain = engine::Ref<UIMain>(UIManager::Instance().TryGetView<UIMain>());
}

void PickUpBoundsItem::SetData(EAssetsBoundsKind eabt, const std::vector<engine::Transform*>& targetList,
                               ECameraType ct, const engine::Decimal& boundsNum, bool isReceiveExtraProfit,
                               std::function<void()> onCompleted) {
    Init();
    Show();
    BehaviourExtend::ResetRt(CachedRect(), false);
    const char* sprite = SpriteNameOf(eabt);
    const engine::Camera* camera = CameraManager::Instance().GetCamera(ct);
    engine::Transform* destination = DestinationOf(eabt);
    // Three targets on one icon make two copies; one target on three icons hides the last two. A
    // null target hides its icon as well.
    const size_t count = std::max(targetList.size(), mIconList.size());
    for (size_t i = 0; i < count; ++i) {
        AtlasImage* icon = IconAt(i);
        if (icon == nullptr) break;
        if (i < targetList.size() && targetList[i] != nullptr) {
            Launch(*icon, sprite, *targetList[i], camera, destination);
        } else {
            icon->sceneObject()->SetActive(false);
        }
    }
    if (engine::Text* value = mValue.Get()) {
        const std::string digits = BehaviourExtend::ToFloorString(boundsNum);
        // The sign is tested on the unrounded amount, so 0.4 still gets a plus; zero and negative
        // amounts get none.
        value->SetText(boundsNum.Sign() > 0 ? "+" + digits : digits);
    }
    const RuntimeProperty* runtime =
        PlayerData::HasInstance() ? PlayerData::Instance().RuntimeInfo() : nullptr;
    // This only decides whether the double mark shows: a coin reward, flagged by the caller, while
    // double-profit time remains. The amount itself is not changed here.
    const bool doubled = isReceiveExtraProfit && eabt == EAssetsBoundsKind::Coin && runtime != nullptr &&
                         runtime->DoubleProfitRemainTime > 0;
    if (engine::SceneObject* flag = mDoubleFlag.Get()) flag->SetActive(doubled);
    Rise(targetList.empty() ? nullptr : targetList.front(), camera, std::move(onCompleted));
}

// Gives null for a kind without a counter, or for a story without a HUD; Launch then shrinks the
// icon without moving it.
engine::Transform* PickUpBoundsItem::DestinationOf(EAssetsBoundsKind kind) {
    engine::RectTransform* rect = nullptr;
    if (kind == EAssetsBoundsKind::Story) {
        if (mUIMain.Get() == nullptr) mUIMain = engine::Ref<UIMain>(UIManager::Instance().TryGetView<UIMain>());
        if (UIMain* hud = mUIMain.Get()) rect = hud->AtlasBtnRect();
    } else if (kind == EAssetsBoundsKind::Popularity) {
        rect = WidgetCurrency::GetPopularityIconRt();
    } else if (kind == EAssetsBoundsKind::Coin) {
        rect = WidgetCurrency::GetCoinIconRt();
    }
    return rect;
}

// SetData asks for indexes in rising order, so a new copy lands exactly at the index asked for.
AtlasImage* PickUpBoundsItem::IconAt(size_t index) {
    if (index < mIconList.size()) return mIconList[index].Get();
    AtlasImage* first = mIconList.empty() ? nullptr : mIconList.front().Get();
    if (first == nullptr) return nullptr;
    engine::SceneObject* copy = engine::Instantiate(first->sceneObject(), sceneObject());
    // The first icon may already have been launched in this same loop, so the copy would otherwise
    // start with that flight's placement.
    BehaviourExtend::Reset(&copy->transform());
    AtlasImage* icon = copy->GetComponent<AtlasImage>();
    mIconList.emplace_back(icon);
    return icon;
}

void PickUpBoundsItem::Launch(AtlasImage& icon, const char* sprite, engine::Transform& from,
                              const engine::Camera* camera, engine::Transform* destination) {
    icon.sceneObject()->SetActive(true);
    icon.spriteName(sprite);
    engine::Transform& t = icon.transform();
    // Undoes the shrink of an earlier flight: an icon of scale 1 ended that one at 0.5.
    t.SetLocalScale(glm::vec3(mOriginScale));
    icon.SetNativeSize();
    glm::vec2 local{0.0f};
    if (ToInterface(from, camera, local)) icon.CachedRect()->SetAnchoredPosition(local);
    // The counter's world position is read once, at launch; a counter that moves during the flight
    // is not followed.
    if (destination != nullptr)
        TweenExtend::DOMoveEx(&t, destination->position(), kFlySeconds).SetEase(engine::Ease::Linear);
    TweenExtend::DOScaleEx(&t, mOriginScale * kLandScale, kFlySeconds).SetEase(engine::Ease::Linear);
}

void PickUpBoundsItem::Rise(engine::Transform* from, const engine::Camera* camera,
                            std::function<void()> onCompleted) {
    engine::Text* value = mValue.Get();
    if (value == nullptr) return;
    engine::Transform& t = value->transform();
    glm::vec2 local{0.0f};
    if (from != nullptr && ToInterface(*from, camera, local)) t.SetLocalPosition(glm::vec3(local, 0.0f));
    // The end height is derived from the current y, so the placement above has to come first: a
    // start at 40 ends at 190.
    TweenExtend::DOLocalMoveYEx(&t, t.localPosition().y + kRiseHeight, kFlySeconds)
        .SetEase(engine::Ease::Linear)
        .OnComplete(this, [this, done = std::move(onCompleted)] { Land(done); });
    if (engine::CanvasGroup* cg = mValueCG.Get()) {
        // The previous use faded the group to 0, so a reused row would stay invisible without
        // this.
        cg->alpha = 1.0f;
        TweenExtend::DOFadeEx(cg, 0.0f, kFadeSeconds).SetDelay(kFadeDelay).SetEase(engine::Ease::Linear);
    }
}

// Runs inside the rise's completion, which going back to the pool kills: the callback is copied first.
void PickUpBoundsItem::Land(const std::function<void()>& onCompleted) {
    const std::function<void()> done = onCompleted;
    if (done) done();
    SceneObjectManager::Instance().DestroyObject(sceneObject(), false);
}

void PickUpBoundsItem::OnDestroy() {
    KillFlights();
    BaseItem::OnDestroy();
}

void PickUpBoundsItem::KillFlights() {
    for (const engine::Ref<AtlasImage>& icon : mIconList)
        if (AtlasImage* image = icon.Get()) TweenExtend::DOKillEx(image);
    // The rise is one of the amount's tweens and its completion captures this row, so it must not
    // run on after the row's use.
    if (engine::Text* value = mValue.Get()) TweenExtend::DOKillEx(value);
}
