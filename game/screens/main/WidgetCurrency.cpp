// The currency widget: balance events set a target and a speed, the per-frame step walks the shown
// number there in equal steps and lands exactly on it; numbers are written floored, without grouping.
#include "screens/main/WidgetCurrency.h"

#include "data/player/PlayerData.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/StateReset.h"
#include "framework/core/PEventSystem.h"
#include "framework/scene/SceneObjectManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/input/TweenExtend.h"
#include "framework/util/BehaviourExtend.h"

namespace {
// Keeps one shared widget whose two counters follow the player's coins and popularity.
// InstallCurrency makes the widget if needed, places it and sends both balance events; OnEvent
// then reads the balances from PlayerData and OnBalance turns them into a target and a step, which
// Update applies frame by frame. mStopUpdate links the two ends: OnBalance clears it to start a
// roll, Update sets it once both counters rest. The static getters and pulses go through mInstance
// and return null or do nothing without a widget.
[[maybe_unused]] const bool kResetAdded = engine::StateReset::Add(&WidgetCurrency::ForgetInstance);
constexpr const char* kHudName = "UIMain";
constexpr const char* kHudPlacePath = "Center/Achievement";
constexpr float kDuangScale = 1.1f;
constexpr float kDuangSeconds = 0.2f;
// A yoyo loop runs one way, so four loops go 1, 1.1, 1, 1.1, 1 and take 4 × 0.2 = 0.8 s. An odd
// count would leave the icon enlarged.
constexpr int kDuangLoops = 4;
}  // namespace

void WidgetCurrency::InstallCurrency(engine::RectTransform* parent) {
    WidgetCurrency* widget = mInstance.Get();
    if (widget == nullptr) {
        widget =
            SceneObjectManager::Instance().GetObject<WidgetCurrency>(kTemplatePath, {}, true, false, 4, 4);
        if (widget == nullptr) return;
        // Init binds the counters and registers for the events, so it has to come before Install,
        // which sends those events.
        widget->Init();
        mInstance = engine::Ref<WidgetCurrency>(widget);
    }
    widget->Install(parent);
}

engine::RectTransform* WidgetCurrency::RectOf(const engine::Component* component) {
    return component && component->sceneObject() ? component->sceneObject()->rectTransform() : nullptr;
}

engine::RectTransform* WidgetCurrency::GetCoinRt() {
    WidgetCurrency* w = mInstance.Get();
    return w ? w->mCoin.rect.Get() : nullptr;
}

engine::RectTransform* WidgetCurrency::GetPopularityRt() {
    WidgetCurrency* w = mInstance.Get();
    return w ? w->mPopularity.rect.Get() : nullptr;
}

engine::RectTransform* WidgetCurrency::GetCoinIconRt() {
    WidgetCurrency* w = mInstance.Get();
    return w ? RectOf(w->mCoin.icon.Get()) : nullptr;
}

engine::RectTransform* WidgetCurrency::GetPopularityIconRt() {
    WidgetCurrency* w = mInstance.Get();
    return w ? RectOf(w->mPopularity.icon.Get()) : nullptr;
}

void WidgetCurrency::DoCoinIconDuang() {
    if (WidgetCurrency* w = mInstance.Get()) Duang(w->mCoin);
}

void WidgetCurrency::DoPopularityDuang() {
    if (WidgetCurrency* w = mInstance.Get()) Duang(w->mPopularity);
}

void WidgetCurrency::OnInit(const ObjectArray& /*parameters*/) {
    BindCounter(mCoin, "Coin");
    BindCounter(mPopularity, "Popularity");
    PEventSystem& bus = PEventSystem::Instance();
    bus.RegisterEvent(PEvent::CoinChanged, this, this);
    bus.RegisterEvent(PEvent::PopularityChanged, this, this);
}

// A missing root leaves all three references empty, and Write and Duang check theirs before use.
// "Icon" and "Value" are looked up below the counter's own root, so both counters can use the same
// child names.
void WidgetCurrency::BindCounter(Counter& counter, const char* path) {
    engine::SceneObject* root = GetSceneObjectByName(path);
    if (root == nullptr) return;
    counter.rect = engine::Ref<engine::RectTransform>(root->rectTransform());
    counter.icon = engine::Ref<AtlasImage>(GetComponentByName<AtlasImage>("Icon", &root->transform()));
    counter.value = engine::Ref<engine::Text>(GetComponentByName<engine::Text>("Value", &root->transform()));
}

void WidgetCurrency::OnDestroy() {
    // HasInstance is asked first so that teardown doesn't reach for an event bus that is already
    // gone.
    if (PEventSystem::HasInstance()) PEventSystem::Instance().UnRegisterEvents(this);
    BaseItem::OnDestroy();
}

// Looks up the HUD and its slot on demand and caches both. A failed lookup leaves the cache empty,
// so the next call tries again.
engine::RectTransform* WidgetCurrency::HudPlace() {
    if (mMainUI.Get() == nullptr) mMainUI = engine::Ref<BaseUI>(UIManager::Instance().TryGetView(kHudName));
    BaseUI* hud = mMainUI.Get();
    if (mMainUICurrencyRoot.Get() == nullptr && hud != nullptr) {
        engine::SceneObject* place = hud->GetSceneObjectByName(kHudPlacePath);
        mMainUICurrencyRoot = engine::Ref<engine::RectTransform>(place ? place->rectTransform() : nullptr);
    }
    return mMainUICurrencyRoot.Get();
}

void WidgetCurrency::Install(engine::RectTransform* parent) {
    engine::RectTransform* place = HudPlace();
    if (parent == nullptr) parent = place;
    // Leaves before any reparenting, events or Show.
    if (parent == nullptr) return;
    engine::SceneObject* self = sceneObject();
    self->SetParent(parent->sceneObject(), false);
    self->SetSiblingIndex(0);
    // Position and scale are reset after the move, so nothing set under the previous parent shifts
    // or scales the widget in the new one.
    CachedRect()->SetAnchoredPosition(glm::vec2(0.0f));
    CachedRect()->SetLocalScale(glm::vec3(1.0f));
    PEventSystem& bus = PEventSystem::Instance();
    // The balances are requested before Show, so a first install already has its numbers written
    // when it appears.
    bus.SendEvent(PEvent::CoinChanged, static_cast<IPEventHandler*>(this), this);
    bus.SendEvent(PEvent::PopularityChanged, static_cast<IPEventHandler*>(this), this);
    Show();
}

bool WidgetCurrency::OnEvent(PEvent evt, const PEventInfo& info) {
    // The balance comes from PlayerData, not from the event's payload. Without player data the
    // counters stay as they are, but the base class still gets the event.
    const PlayerProperty* player = PlayerData::HasInstance() ? PlayerData::Instance().Info() : nullptr;
    if (player != nullptr) {
        if (evt == PEvent::CoinChanged) OnBalance(mCoin, player->Coin);
        if (evt == PEvent::PopularityChanged) OnBalance(mPopularity, engine::Decimal(player->Popularity));
    }
    return BaseItem::OnEvent(evt, info);
}

// A change during a roll starts a new roll from the number now shown.
void WidgetCurrency::OnBalance(Counter& counter, const engine::Decimal& balance) {
    // The first balance is shown at once, so the number doesn't roll up from zero when the widget
    // appears.
    if (!counter.inited) {
        counter.current = counter.next = balance;
        counter.inited = true;
        Write(counter);
        return;
    }
    counter.next = balance;
    // The step is the distance divided by the frame rate: from 100 to 400 at 60 frames per second
    // it is 300 / 60 = 5. If the balance drops back to 100 while 250 is shown, the new step is 150
    // / 60 = 2.5. It carries no sign; Step picks the direction.
    counter.speed =
        (counter.next - counter.current).Abs() / engine::Decimal(engine::Application::targetFrameRate());
    counter.stopped = false;
    mStopUpdate = false;
}

void WidgetCurrency::Update() {
    if (mStopUpdate) return;
    // Both results are stored before they are combined. Calling Step inside the && would skip
    // popularity in each frame where coins are still rolling.
    const bool coinRests = Step(mCoin);
    const bool popularityRests = Step(mPopularity);
    mStopUpdate = coinRests && popularityRests;
}

bool WidgetCurrency::Step(Counter& counter) {
    // Rest is reported one frame after landing: the landing frame still writes the number and
    // returns false.
    if (counter.current == counter.next) {
        counter.stopped = true;
        return true;
    }
    if (counter.next > counter.current) {
        counter.current += counter.speed;
        // Cuts off an overshoot: 98 with a step of 5 and a target of 100 gives 103, which becomes
        // 100. The exact landing is also what lets the equality test above end the roll.
        if (counter.current > counter.next) counter.current = counter.next;
    } else {
        counter.current -= counter.speed;
        if (counter.current < counter.next) counter.current = counter.next;
    }
    Write(counter);
    return false;
}

void WidgetCurrency::Write(const Counter& counter) {
    if (engine::Text* text = counter.value.Get())
        text->SetText(BehaviourExtend::ToFloorString(counter.current));
}

// The icon and the number start together with the same timing, so the icon's stored tween serves
// as the playing check for both.
void WidgetCurrency::Duang(Counter& counter) {
    if (counter.duang.IsActive() && counter.duang.IsPlaying()) return;
    AtlasImage* icon = counter.icon.Get();
    engine::Text* value = counter.value.Get();
    if (icon != nullptr) {
        // Each pulse starts from scale 1, so a scale left by an earlier tween can't become the new
        // resting size.
        icon->transform().SetLocalScale(glm::vec3(1.0f));
        counter.duang = TweenExtend::DOScaleEx(&icon->transform(), kDuangScale, kDuangSeconds)
                            .SetEase(engine::Ease::InQuart)
                            .SetLoops(kDuangLoops, engine::LoopType::Yoyo);
    }
    if (value != nullptr) {
        value->transform().SetLocalScale(glm::vec3(1.0f));
        TweenExtend::DOScaleEx(&value->transform(), kDuangScale, kDuangSeconds)
            .SetEase(engine::Ease::InQuart)
            .SetLoops(kDuangLoops, engine::LoopType::Yoyo);
    }
}
