// What the three exam mini-games share at their end: the pass-rate bonus of a win, the won-game task,
// the ranking points, the end notice and the return to the exam or, in rank mode, to the prize wheel.
// Each game calls these in its own order.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Delegate.h"
#include "engine/core/Owner.h"
#include "engine/routine/Routine.h"

struct ExamGameCfg;

class MiniGameSettlement {
public:
    static constexpr const char* kPassToast = "项目通过！考试通过率增加！";
    static constexpr const char* kFailToast = "项目不通过！考试通过率不变！";
    static constexpr const char* kRankPassToast = "项目通过！积分增加！";
    static constexpr const char* kRankFailToast = "项目不通过！积分增加！";
    static constexpr const char* kWinStamp = "GameIcon$chenggong";
    static constexpr const char* kLoseStamp = "GameIcon$shibai";
    static constexpr float kNoticeSeconds = 2.0f;

    // An integer in [min, maxExclusive) from the engine's random service.
    static int32_t DrawInt(int32_t min, int32_t maxExclusive);
    static float DrawFloat(float min, float maxInclusive);
    static float DrawUnit();

    // Runs `action` after `seconds` of game time (frames of the target frame rate); run it as a task
    // of the game that waits.
    static engine::Routine AfterGameSeconds(float seconds, std::function<void()> action);

    // TempaltePassProp += the row's bonus (or `fallback` without a row).
    static void CreditPassProp(const ExamGameCfg* cfg, float fallback = 0.0f);
    static void CountWonGame();
    static void AddRankScore(int32_t score, bool isWin);

    // The end notice: not a start notice, no countdown, the row's text for the outcome, no title icon.
    static void ShowEndNotice(const ExamGameCfg* cfg, const std::string& endIcon, engine::Action onClosed,
                              bool isWin);
    // Whether the end notice is still loaded (not yet closed by the player or the game).
    static bool IsEndNoticeLoaded();
    // Closes the end notice, which runs its callback.
    static void CloseEndNotice();

    // UIExam.StartExam when the exam panel is loaded and shown.
    static void ResumeExam();
    static void ShowResultToast(bool isWin);
    // Rank mode's part of the return: the wheel with the row's draws for the outcome and,
    // `toastDelay` seconds later, the points toast (owned by `owner`).
    static void ReturnToRank(const ExamGameCfg* cfg, bool isWin, float toastDelay, engine::Owner owner);
    // The ranking panel's refresh, when it is loaded.
    static void RefreshRankPanel();
};
