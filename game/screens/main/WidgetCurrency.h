// The pair of counters for coins and popularity. One widget per run, installed by the HUD in its
// layout; each number rolls to a new balance in as many frames as the target frame rate, and the
// icons are where the flying rewards land.
#pragma once

#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/math/Decimal.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "framework/ui/AtlasImage.h"
#include "framework/ui/BaseItem.h"
#include "framework/ui/BaseUI.h"

class WidgetCurrency : public BaseItem {
public:
    static constexpr const char* kTemplatePath = "View/WidgetCurrency";

    // Makes the widget when there is none, then places it under `parent`, or under the HUD's
    // "Center/Achievement" when `parent` is null; with neither it stays unplaced and hidden.
    static void InstallCurrency(engine::RectTransform* parent);
    static WidgetCurrency* Instance() { return mInstance.Get(); }
    // The run is over (the process-wide state reset calls it).
    static void ForgetInstance() { mInstance = {}; }

    // The counters and their icons; null while there is no widget.
    static engine::RectTransform* GetCoinRt();
    static engine::RectTransform* GetPopularityRt();
    static engine::RectTransform* GetCoinIconRt();
    static engine::RectTransform* GetPopularityIconRt();

    // The icon and its number pulse; a pulse asked for while one plays is ignored.
    static void DoCoinIconDuang();
    static void DoPopularityDuang();

    bool OnEvent(PEvent evt, const PEventInfo& info) override;
    void Update() override;

protected:
    void OnInit(const ObjectArray& parameters) override;
    void OnDestroy() override;

private:
    // One rolling number: shown value, target and per-frame step.
    struct Counter {
        engine::Ref<engine::RectTransform> rect;
        engine::Ref<AtlasImage> icon;
        engine::Ref<engine::Text> value;
        engine::Decimal current;
        engine::Decimal next;
        engine::Decimal speed;
        bool inited = false;
        bool stopped = true;
        engine::Tween duang;
    };

    void BindCounter(Counter& counter, const char* path);
    void Install(engine::RectTransform* parent);
    engine::RectTransform* HudPlace();
    void OnBalance(Counter& counter, const engine::Decimal& balance);
    // Moves the shown value one step towards the target; true when it rests there.
    static bool Step(Counter& counter);
    static void Write(const Counter& counter);
    static void Duang(Counter& counter);
    static engine::RectTransform* RectOf(const engine::Component* component);

    static inline engine::Ref<WidgetCurrency> mInstance;
    Counter mCoin;
    Counter mPopularity;
    bool mStopUpdate = true;
    engine::Ref<BaseUI> mMainUI;
    engine::Ref<engine::RectTransform> mMainUICurrencyRoot;
};
