// The mini-games' shared end: pass-rate bonus, task, ranking points, end notice, return. The exam's
// panels are reached through the seams below until they are joined.
#include "screens/exam/MiniGameSettlement.h"

#include "data/config/ExamGameCfg.h"
#include "data/player/PlayerData.h"
#include "data/player/TaskType.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/StateReset.h"
#include "framework/core/TaskManager.h"
#include "framework/ui/BaseUI.h"
#include "framework/ui/UIManager.h"
#include "screens/exam/MiniGameClock.h"
#include "screens/main/UIToast.h"

namespace {

struct SeamState {
    std::optional<MiniGameSettlement::NoticeRequest> notice;
    engine::Action pendingNoticeAction;
    int32_t examResumes = 0;
    std::optional<int32_t> turntableDraws;
};

SeamState& Seams() {
    static SeamState state;
    return state;
}

[[maybe_unused]] const bool kResetAdded = engine::StateReset::Add(&MiniGameSettlement::ResetSeams);

engine::Random& Rng() { return engine::Engine::Instance().random(); }

PlayerData* Player() { return PlayerData::HasInstance() ? &PlayerData::Instance() : nullptr; }

}  // namespace

int32_t MiniGameSettlement::DrawInt(int32_t min, int32_t maxExclusive) { return Rng().Range(min, maxExclusive); }

float MiniGameSettlement::DrawFloat(float min, float maxInclusive) { return Rng().Range(min, maxInclusive); }

float MiniGameSettlement::DrawUnit() { return Rng().Value(); }

engine::Routine MiniGameSettlement::AfterGameSeconds(float seconds, std::function<void()> action) {
    const float dt = MiniGameClock::FrameSeconds();
    for (float left = seconds; left > dt * 0.5f; left -= dt) co_yield nullptr;
    if (action) action();
}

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

// Joined at merge: UIGameNotice::ShowGameNotice(false, 0, text, "", endIcon, onClosed, isWin).
void MiniGameSettlement::ShowEndNotice(const ExamGameCfg* cfg, const std::string& endIcon, engine::Action onClosed,
                                       bool isWin) {
    std::string text = cfg ? (isWin ? cfg->SuccessText : cfg->FailedText) : std::string();
    Seams().notice = NoticeRequest{std::move(text), endIcon, isWin};
    Seams().pendingNoticeAction = std::move(onClosed);
}

// Joined at merge: UIManager::TryGetView("UIGameNotice") != nullptr.
bool MiniGameSettlement::IsEndNoticeLoaded() { return static_cast<bool>(Seams().pendingNoticeAction); }

// Joined at merge: the notice's DestroySelf, which runs the callback.
void MiniGameSettlement::CloseEndNotice() {
    engine::Action action = std::move(Seams().pendingNoticeAction);
    Seams().pendingNoticeAction = {};
    if (action) action();
}

// Joined at merge: UIExam::StartExam() on the loaded and shown exam panel. Until then every request
// is counted.
void MiniGameSettlement::ResumeExam() {
    ++Seams().examResumes;
    BaseUI* exam = UIManager::HasInstance() ? UIManager::Instance().TryGetView("UIExam") : nullptr;
    if (exam && exam->IsShow()) {
        // Joined at merge: static_cast<UIExam*>(exam)->StartExam();
    }
}

void MiniGameSettlement::ShowResultToast(bool isWin) { UIToast::ShowToast(isWin ? kPassToast : kFailToast); }

// Joined at merge: UITurntable::ShowTurntable(draws).
void MiniGameSettlement::ReturnToRank(const ExamGameCfg* cfg, bool isWin, float toastDelay, engine::Owner owner) {
    Seams().turntableDraws = cfg ? (isWin ? cfg->PassDrawCntReward : cfg->FailDrawCntReward) : 0;
    const char* text = isWin ? kRankPassToast : kRankFailToast;
    TaskManager::Instance()->CreateTask(owner, AfterGameSeconds(toastDelay, [text] { UIToast::ShowToast(text); }),
                                        true, false);
}

// Joined at merge: UIDriveSchoolRank::SetPanelData() on the loaded ranking panel.
void MiniGameSettlement::RefreshRankPanel() {}

const std::optional<MiniGameSettlement::NoticeRequest>& MiniGameSettlement::LastEndNotice() { return Seams().notice; }

int32_t MiniGameSettlement::ExamResumeRequests() { return Seams().examResumes; }

std::optional<int32_t> MiniGameSettlement::LastTurntableDraws() { return Seams().turntableDraws; }

void MiniGameSettlement::ResetSeams() { Seams() = SeamState{}; }
