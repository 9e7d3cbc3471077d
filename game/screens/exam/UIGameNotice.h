// The notice that opens and closes every exam mini-game: a start notice counts down and closes itself,
// an end notice shows the result stamp and effect and closes on a tap of its mask or when its game
// closes it; closing runs the game's callback once.
// Deliberate: the mask is made once per panel, so its closing rule is that of the first notice shown on
// the panel; a refill while a notice is up keeps it.
#pragma once

#include <string>

#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Text.h"
#include "framework/core/Task.h"
#include "framework/scene/ParticlePoolService.h"
#include "framework/ui/AtlasImage.h"
#include "framework/ui/BaseUI.h"

class UIGameNotice : public BaseUI {
public:
    static constexpr float kMaskAlpha = 0.6f;
    static constexpr const char* kEffectRoot = "Map/UI/";
    static constexpr const char* kWinEffect = "Victory";
    static constexpr const char* kLoseEffect = "Defeated";
    static constexpr const char* kWinSound = "game_win";
    static constexpr const char* kLoseSound = "game_defeat";

    // Fetches the notice (a fresh one when none is up) and fills it with these values.
    static void ShowGameNotice(bool isStart, int32_t countDown, const std::string& conStr,
                               const std::string& titleIcon, const std::string& endIcon, engine::Action action,
                               bool isWin);
    // The notice on screen, or null.
    static UIGameNotice* Instance() { return _instance.Get(); }
    static void ForgetInstance() { _instance = {}; }

    // Destroys the panel, then runs the game's callback, then gives the effect back.
    void DestroySelf() override;

    bool IsStart() const { return _isStart; }
    int32_t CountDown() const { return _countDown; }
    float CountTime() const { return _countTime; }
    ParticlePoolService* Effect() const { return _pps.Get(); }
    const std::string& EffectName() const { return _resPath; }

protected:
    void OnInit(const ObjectArray& parameters) override;
    void OnShown(const ObjectArray& parameters) override;
    void OnDestroy() override;

private:
    void StoreParameters(const ObjectArray& parameters);
    void ShowIcons();
    void ShowTexts();
    void StartCountDown();
    void PlayEndEffect();
    void StopCountTask();
    void WriteCountDown(int32_t seconds);
    engine::Routine CountDownProcess();

    static inline engine::Ref<UIGameNotice> _instance;

    bool _isStart = false;
    int32_t _countDown = 0;
    float _countTime = 0.0f;
    std::string _strCon;
    std::string _titleIcon;
    std::string _endIcon;
    bool _isWin = false;
    engine::Action _action;
    std::string _resPath;
    engine::Ref<ParticlePoolService> _pps;
    TaskPtr _countTask;
    bool mClosed = false;

    engine::Ref<engine::Text> mContent;
    engine::Ref<engine::Text> mCountDown;
    engine::Ref<AtlasImage> mTitleImage;
    engine::Ref<AtlasImage> mEndImage;
};
