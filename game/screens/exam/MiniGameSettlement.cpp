// The mini-games' shared end: pass-rate bonus, task, ranking points, end notice, return to the exam,
// the prize wheel and the ranking.
#include "screens/exam/MiniGameSettlement.h"

#include "data/config/ExamGameCfg.h"
#include "data/player/PlayerData.h"
#include "data/player/TaskType.h"
#include "engine/runtime/Engine.h"
#include "framework/core/TaskManager.h"
#include "framework/ui/BaseUI.h"
#include "framework/ui/UIManager.h"
#include "screens/exam/MiniGameClock.h"
#include "screens/exam/UIDriveSchoolRank.h"
#include "screens/exam/UIExam.h"
#include "screens/exam/UIGameNotice.h"
#include "screens/exam/UITurntable.h"
#include "screens/main/UIToast.h"

namespace {

// Gathers the steps that end a mini-game, as independent static calls that keep no state of their
// own. Player rewards go through PlayerData and are dropped when there is no player; notices,
// panels and the wheel are reached through UIManager or their own static calls. Waiting is done in
// frames by a routine that the caller's task runs. A missing config row is accepted throughout and
// replaced by a fallback, an empty text or zero draws.
engine::Random& Rng() { return engine::Engine::Instance().random(); }

PlayerData* Player() { return PlayerData::HasInstance() ? &PlayerData::Instance() : nullptr; }

}  // namespace

int32_t MiniGameSettlement::DrawInt(int32_t min, int32_t maxExclusive) { return Rng().Range(min, maxExclusive); }

float MiniGameSettlement::DrawFloat(float min, float maxInclusive) { return Rng().Range(min, maxInclusive); }

float MiniGameSettlement::DrawUnit() { return Rng().Value(); }

engine::Routine MiniGameSettlement::AfterGameSeconds(float seconds, std::function<void()> action) {
    const float dt = MiniGameClock::FrameSeconds();
    // Half a frame of tolerance absorbs the rounding error of the repeated subtraction: 2 s at 30
    // frames per second yields 60 times, not 61. With zero or negative seconds the loop is skipped
    // and the action runs without waiting.
    for (float left = seconds; left > dt * 0.5f; left -= dt) co_yield nullptr;
    if (action) action();
}

// `fallback` counts only when there is no row; a row whose bonus is 0 adds 0.
void MiniGameSettlement::CreditPassProp(const ExamGameCfg* cfg, float fallback) {
    PlayerData* player = Player();
    if (!player || !player->Info()) return;
    player->Info()->TempaltePassProp += cfg ? cfg->PassPropReward : fallback;
}

void MiniGameSettlement::CountWonGame() {
    if (PlayerData* player = Player()) player->UpdateAllTaskMap(TaskType::GameSuccess, 1);
}

void MiniGameSettlement::AddRankScore(int32_t score, bool isWin) {
    if (PlayerData* player = Player()) player->UpdateMyDriveRankScore(score, isWin);
}

// Without a row the notice still opens, with an empty text, so `onClosed` can still be reached by
// closing it.
void MiniGameSettlement::ShowEndNotice(const ExamGameCfg* cfg, const std::string& endIcon, engine::Action onClosed,
                                       bool isWin) {
    const std::string text = cfg ? (isWin ? cfg->SuccessText : cfg->FailedText) : std::string();
    UIGameNotice::ShowGameNotice(false, 0, text, "", endIcon, std::move(onClosed), isWin);
}

bool MiniGameSettlement::IsEndNoticeLoaded() { return UIManager::Instance().TryGetView("UIGameNotice") != nullptr; }

void MiniGameSettlement::CloseEndNotice() {
    if (BaseUI* notice = UIManager::Instance().TryGetView("UIGameNotice")) notice->DestroySelf();
}

// A loaded but hidden exam panel is left alone, so the exam does not go on behind another screen.
void MiniGameSettlement::ResumeExam() {
    UIExam* exam = UIManager::Instance().TryGetView<UIExam>();
    if (exam && exam->IsShow()) exam->StartExam();
}

void MiniGameSettlement::ShowResultToast(bool isWin) { UIToast::ShowToast(isWin ? kPassToast : kFailToast); }

void MiniGameSettlement::ReturnToRank(const ExamGameCfg* cfg, bool isWin, float toastDelay, engine::Owner owner) {
    UITurntable::ShowTurntable(cfg ? (isWin ? cfg->PassDrawCntReward : cfg->FailDrawCntReward) : 0);
    // The pointer refers to a string constant, so the lambda can keep it until the delayed toast
    // runs, long after this call has returned.
    const char* text = isWin ? kRankPassToast : kRankFailToast;
    TaskManager::Instance()->CreateTask(owner, AfterGameSeconds(toastDelay, [text] { UIToast::ShowToast(text); }),
                                        true, false);
}

void MiniGameSettlement::RefreshRankPanel() {
    if (UIDriveSchoolRank* rank = UIManager::Instance().TryGetView<UIDriveSchoolRank>()) rank->SetPanelData();
}
