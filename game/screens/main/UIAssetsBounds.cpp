// The flying-rewards panel: loads and raises itself on every effect; pick-ups are independent pooled
// rows, the burst is one sequence with a fixed id that a new burst completes (callbacks included).
#include "screens/main/UIAssetsBounds.h"

#include <cmath>
#include <string>

#include "engine/core/Color.h"
#include "engine/resources/Instantiate.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/Tweens.h"
#include "framework/scene/AudioManager.h"
#include "framework/scene/SceneObjectManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/input/TweenExtend.h"
#include "framework/util/BehaviourExtend.h"
#include "screens/main/PickUpBoundsItem.h"
#include "screens/main/WidgetCurrency.h"

namespace {
// Shows reward effects on one shared panel, which both static entries open on demand.
// ShowPickUpEffect hangs a pooled row under the panel and leaves the flight to that row.
// ShowEffect goes to Burst, which builds mBoundsSequence from a scatter, a gather and a closing
// callback, while the amount text runs on tweens of its own beside it. The sequence plays its
// parts in the order they are appended, so Scatter, Gather and the callback have to be added in
// that order.
constexpr float kScatterSeconds = 0.5f;
constexpr float kGatherSeconds = 0.8f;
constexpr float kAmountSeconds = 0.8f;
constexpr float kAmountRiseSeconds = 1.0f;
constexpr float kPopScale = 1.08f;
constexpr float kPopSeconds = 0.2f;

struct Box {
    glm::vec2 centre;
    glm::vec2 size;
    bool Contains(const glm::vec2& p) const {
        // Half the size reaches to each side: a width of 100 covers less than 50 left and right of
        // the centre. A point exactly on the edge counts as outside.
        return std::abs(p.x - centre.x) < size.x * 0.5f && std::abs(p.y - centre.y) < size.y * 0.5f;
    }
};

float RandomIn(float h) {
    // Without an engine there is no random source, and every icon is sent to the centre.
    return engine::Engine::HasInstance() ? engine::Engine::Instance().random().Range(-h, h) : 0.0f;
}
}  // namespace

UIAssetsBounds* UIAssetsBounds::Open() {
    UIAssetsBounds* panel = UIManager::Instance().AddView<UIAssetsBounds>();
    // Initialised at once, because the callers use the icons and the text before the panel is
    // shown.
    if (panel != nullptr) panel->Init();
    return panel;
}

void UIAssetsBounds::OnInit(const ObjectArray& /*parameters*/) {
    AtlasImage* first = GetComponentByName<AtlasImage>("Icon");
    if (first != nullptr) {
        mIcons[0] = engine::Ref<AtlasImage>(first);
        // The first icon is the template for the rest of the fixed array. If it is missing, the
        // array stays empty and a burst shows only its amount.
        for (size_t i = 1; i < mIcons.size(); ++i) {
            engine::SceneObject* copy = engine::Instantiate(first->sceneObject(), nullptr);
            BehaviourExtend::SetRoot(copy, &transform(), true);
            mIcons[i] = engine::Ref<AtlasImage>(copy->GetComponent<AtlasImage>());
        }
        for (const auto& icon : mIcons) icon->sceneObject()->SetActive(false);
    }
    mValue = engine::Ref<engine::Text>(GetComponentByName<engine::Text>("Value"));
    if (engine::Text* value = mValue.Get()) value->SetText("");
}

void UIAssetsBounds::ShowPickUpEffect(EAssetsBoundsType eabt,
                                      const std::vector<engine::Transform*>& targetList, ECameraType ct,
                                      const engine::Decimal& boundsNum, bool isReceiveExtraProfit,
                                      std::function<void()> onCompleted) {
    UIAssetsBounds* panel = Open();
    if (panel == nullptr) return;
    auto* item = SceneObjectManager::Instance().GetObject<PickUpBoundsItem>(PickUpBoundsItem::kTemplatePath,
                                                                            {}, true, false, 4, 4);
    // Without a panel or a row the call ends here, and onCompleted does not run.
    if (item == nullptr) return;
    // Parented before SetData, which resets the row's rectangle and places its icons in the
    // interface.
    BehaviourExtend::SetRoot(item->sceneObject(), &panel->transform(), true);
    item->SetData(eabt, targetList, ct, boundsNum, isReceiveExtraProfit, std::move(onCompleted));
    panel->Show();
}

void UIAssetsBounds::ShowEffect(EAssetsBoundsType eabt, const engine::Decimal& boundsNum,
                                std::function<void()> onCompleted) {
    if (UIAssetsBounds* panel = Open()) panel->Burst(eabt, boundsNum, std::move(onCompleted));
}

void UIAssetsBounds::Burst(EAssetsBoundsType eabt, const engine::Decimal& boundsNum,
                           std::function<void()> onCompleted) {
    AudioManager::Instance()->PlayAudio("coinbounds", AudioManager::SoundType::Normal, 1.0f, 1.0f, false);
    // Completing the old burst with its callbacks runs its EndBurst, so its caller is still told.
    // This has to happen before the new sequence takes the same id and the icons are reused.
    if (mBoundsSequence.IsActive() && !mBoundsSequence.IsComplete())
        engine::Tweens::Complete(BOUNDS_SEQ_ID, true);
    mBoundsSequence = engine::Tweens::NewSequence();
    mBoundsSequence.SetId(BOUNDS_SEQ_ID);
    const bool coin = eabt == EAssetsBoundsType::Coin;
    const bool popularity = eabt == EAssetsBoundsType::Popularity;
    const char* sprite = coin ? "icon_renminbi" : popularity ? "icon_zhimingdu" : "";
    // A kind other than coin or popularity has no target: its icons scatter, nothing gathers, and
    // the burst ends after 0.5 s.
    engine::RectTransform* target = coin         ? WidgetCurrency::GetCoinRt()
                                    : popularity ? WidgetCurrency::GetPopularityRt()
                                                 : nullptr;
    engine::Transform* targetParent = target ? target->parent() : nullptr;
    if (targetParent != nullptr) {
        // The burst completed above, or one that ended just before, may have left the counter's
        // parent in mid-pop. Killing that tween and restoring scale 1 keeps the pops from building
        // on each other.
        TweenExtend::DOKillEx(targetParent);
        targetParent->SetLocalScale(glm::vec3(1.0f));
    }
    Scatter(sprite);
    RiseAmount(boundsNum);
    if (target != nullptr) Gather(*target);
    // The callback runs up to 1.3 s later, so the counter is held by a Ref that can be found empty
    // by then.
    engine::Ref<engine::Transform> targetRef(target);
    mBoundsSequence.AppendCallback(
        this, [this, targetRef, done = std::move(onCompleted)] { EndBurst(targetRef.Get(), done); });
    Show();
}

// Each icon is redrawn while its centre falls into the box of one placed before it, at most
// kMaxScatterDraws times.
void UIAssetsBounds::Scatter(const char* sprite) {
    // This is 35% of the screen's width, used for both axes: a width of 1000 gives points from
    // -350 to 350.
    const float h = UIManager::Instance().SCREEN_SIZE().x * 0.5f * 0.7f;
    std::vector<Box> placed;
    placed.reserve(mIcons.size());
    for (size_t c = 0; c < mIcons.size(); ++c) {
        AtlasImage* icon = mIcons[c].Get();
        if (icon == nullptr) continue;
        icon->spriteName(sprite);
        icon->SetNativeSize();
        icon->sceneObject()->SetActive(true);
        glm::vec2 point{0.0f};
        for (int draw = 0; draw < kMaxScatterDraws; ++draw) {
            point = {RandomIn(h), RandomIn(h)};
            bool inside = false;
            // Only the new centre is tested, so neighbouring pictures can still overlap at their
            // edges. When the draws run out, the last point is kept even if it is covered.
            for (const Box& box : placed) inside = inside || box.Contains(point);
            if (!inside) break;
        }
        engine::RectTransform* rt = icon->CachedRect();
        // The box is stored at the icon's destination, since the icon itself starts from the
        // centre; its size is the native one set above.
        placed.push_back({point, rt->sizeDelta()});
        rt->SetAnchoredPosition(glm::vec2(0.0f));
        rt->SetLocalScale(glm::vec3(0.0f));
        auto move = TweenExtend::DOAnchorPosEx(rt, point, kScatterSeconds).SetEase(engine::Ease::OutQuart);
        // The first move opens the scatter step and everything else joins it, so all icons spread
        // within the same 0.5 s.
        if (c == 0) {
            mBoundsSequence.Append(move);
        } else {
            mBoundsSequence.Join(move);
        }
        mBoundsSequence.Join(
            TweenExtend::DOScaleEx(rt, 1.0f, kScatterSeconds).SetEase(engine::Ease::OutQuart));
    }
}

void UIAssetsBounds::RiseAmount(const engine::Decimal& boundsNum) {
    engine::Text* value = mValue.Get();
    if (value == nullptr) return;
    value->SetText("+" + BehaviourExtend::ToFloorString(boundsNum));
    value->SetColor(engine::Color{1.0f, 1.0f, 1.0f, 0.0f});
    engine::RectTransform* rt = value->sceneObject()->rectTransform();
    rt->SetAnchoredPosition(glm::vec2(0.0f));
    TweenExtend::DOColorEx(value, engine::Color{1.0f, 1.0f, 1.0f, 1.0f}, kAmountSeconds)
        .SetEase(engine::Ease::OutCubic);
    // The amount rises by a third of the screen's height: 640 on a height of 1920.
    TweenExtend::DOAnchorPosEx(rt, glm::vec2(0.0f, UIManager::Instance().SCREEN_SIZE().y / 3.0f),
                               kAmountRiseSeconds)
        .SetEase(engine::Ease::Linear);
    // The delay equals the length of the fade-in, so the two fades follow each other instead of
    // driving the colour at once.
    TweenExtend::DOColorEx(value, engine::Color{1.0f, 1.0f, 1.0f, 0.0f}, kAmountSeconds)
        .SetEase(engine::Ease::InQuart)
        .SetDelay(kAmountSeconds);
}

void UIAssetsBounds::Gather(engine::Transform& target) {
    for (size_t c = 0; c < mIcons.size(); ++c) {
        AtlasImage* icon = mIcons[c].Get();
        if (icon == nullptr) continue;
        auto move = TweenExtend::DOMoveEx(&icon->transform(), target.position(), kGatherSeconds)
                        .SetEase(engine::Ease::InQuart);
        if (c == 0) {
            // Appending the first move places the gather behind the scatter, from 0.5 s to 1.3 s;
            // the joined tweens share that span.
            mBoundsSequence.Append(move);
        } else {
            mBoundsSequence.Join(move);
        }
        mBoundsSequence.Join(
            TweenExtend::DOScaleEx(&icon->transform(), 0.5f, kGatherSeconds).SetEase(engine::Ease::InQuart));
    }
}

void UIAssetsBounds::EndBurst(engine::Transform* target, const std::function<void()>& onCompleted) {
    // The copy keeps the callback alive even if running it drops the sequence that stores the
    // original.
    const std::function<void()> done = onCompleted;
    if (done) done();
    if (engine::Transform* parent = target ? target->parent() : nullptr) {
        engine::Ref<engine::Transform> parentRef(parent);
        TweenExtend::DOScaleEx(parent, kPopScale, kPopSeconds)
            .SetEase(engine::Ease::OutBack)
            .OnComplete(parent, [parentRef] {
                // The pop grows to 1.08 in 0.2 s and then snaps back to 1. The Ref covers a parent
                // that has gone in the meantime.
                if (engine::Transform* p = parentRef.Get()) p->SetLocalScale(glm::vec3(1.0f));
            });
    }
    if (engine::Text* value = mValue.Get()) {
        // The amount's fades are not part of the sequence, so they have to be stopped separately.
        TweenExtend::DOKillEx(value);
        value->SetText("");
    }
    for (const auto& icon : mIcons)
        if (AtlasImage* image = icon.Get()) image->sceneObject()->SetActive(false);
}
