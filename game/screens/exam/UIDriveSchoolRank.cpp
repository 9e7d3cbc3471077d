// The ranking panel: its drawing from the player's ranking, its per-frame countdowns and its buttons.
#include "screens/exam/UIDriveSchoolRank.h"

#include <cmath>

#include "data/config/ConfigManager.h"
#include "data/config/GameConst.h"
#include "data/player/PlayerData.h"
#include "data/player/TaskType.h"
#include "engine/resources/Instantiate.h"
#include "engine/runtime/DateTime.h"
#include "framework/app/App.h"
#include "framework/core/PEventSystem.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/input/ClickEventTriggerListener.h"
#include "framework/util/GameUtils.h"
#include "host/analytics/QirnEvents.h"
#include "host/bridge/SDKProcessor.h"
#include "screens/exam/UIGameNotice.h"
#include "screens/main/UILoading.h"
#include "screens/main/UIToast.h"

namespace {
// Draws the ranking held by PlayerData and turns taps into training matches. SetPanelData redraws
// everything on showing and after an ad refill, and arms mFreshUnix, the deadline that Update
// compares with the game clock in each frame. A match passes from the choice panel to GotoTrain,
// which spends it and stores the game's id, and then through the loading curtain to LaunchTrain,
// which reads that id. The match count lives in the player's record, so the buttons are redrawn
// from there by SetBtnState.
constexpr int64_t kSecondsPerDay = 24 * 60 * 60;
constexpr int kNoon = 12;

// A child that was not found leaves an empty reference, and the call then does nothing.
void SetActive(const engine::Ref<engine::SceneObject>& ref, bool active) {
    if (engine::SceneObject* obj = ref.Get()) obj->SetActive(active);
}

// The open state is read from the object itself, so the panel keeps no flag that could fall out of
// step with it.
void Toggle(const engine::Ref<engine::SceneObject>& ref) {
    if (engine::SceneObject* obj = ref.Get()) obj->SetActive(!obj->activeSelf());
}

void Write(const engine::Ref<engine::Text>& ref, std::string value) {
    if (engine::Text* text = ref.Get()) text->SetText(std::move(value));
}

// Gives null both for a missing child and for a child without a text; the row itself must exist.
engine::Text* TextBelow(engine::SceneObject* row, const char* path) {
    engine::SceneObject* child = row->FindPath(path);
    return child ? child->GetComponent<engine::Text>() : nullptr;
}

// The pointer is borrowed from the player's record and may be null; callers then count zero
// matches, wins and losses.
const RankProperty* Counters() { return PlayerData::Instance().Info()->RankInfo.get(); }
}  // namespace

void UIDriveSchoolRank::OnInit(const ObjectArray& /*parameters*/) {
    BindChildren();
    AddBlackMask(false, kMaskAlpha);
}

void UIDriveSchoolRank::BindChildren() {
    auto object = [this](const char* path) { return engine::Ref<engine::SceneObject>(GetSceneObjectByName(path)); };
    auto text = [this](const char* path) { return engine::Ref<engine::Text>(GetComponentByName<engine::Text>(path)); };
    if (engine::SceneObject* top3 = GetSceneObjectByName("BG/Top3")) {
        // Bounded by both counts: a podium with fewer children leaves the remaining places as
        // empty references, which Write skips.
        for (size_t i = 0; i < kPodium && i < top3->childCount(); ++i) {
            engine::SceneObject* place = top3->GetChild(i);
            _top3Items[i] = TOP3{engine::Ref<engine::Text>(TextBelow(place, "Name")),
                                 engine::Ref<engine::Text>(TextBelow(place, "Score"))};
        }
    }
    mNormalRanks = object("BG/Normal/Ranks");
    mPheasantRanks = object("BG/Pheasant/Ranks");
    mRowTemplate = object("BG/Pheasant/Ranks/Items");
    // The template lies inside the lower section itself, so it is hidden here and DrawRow switches
    // each copy on.
    SetActive(mRowTemplate, false);
    mTrainBtn = object("BG/Button");
    mTrainText = text("BG/Button/Text");
    mAdBtn = object("BG/ADButton");
    mAdText = text("BG/ADButton/Text");
    mSelectGO = object("BG/SelectGO");
    mWHGO = object("BG/WHGO");
    mRankImage = engine::Ref<AtlasImage>(GetComponentByName<AtlasImage>("BG/MyRank/RankImage"));
    mSpeedAddText = text("BG/MyRank/SpeedAddText");
    mSuccessCountText = text("BG/MyRank/SuccessCountText");
    mFailedCountText = text("BG/MyRank/FailedCountText");
    mPassRateText = text("BG/MyRank/PassRateText");
    mMyScore = text("BG/MyScore");
    mRecoverText = text("BG/RecoverText");
    mCountDownText = text("BG/CountDown/CountDownText");
    Bind("BG/CloseBtn", engine::Action::Bind<&UIDriveSchoolRank::onClickCloseBtn>(this));
    Bind("BG/Button", engine::Action::Bind<&UIDriveSchoolRank::onClickTrainBtn>(this));
    // The same toggle as the train button: one tap opens the choice, a tap on this image closes it
    // again.
    Bind("BG/SelectGO/Image", engine::Action::Bind<&UIDriveSchoolRank::onClickTrainBtn>(this));
    Bind("BG/ADButton", engine::Action::Bind<&UIDriveSchoolRank::onClickAdBtn>(this));
    Bind("BG/SelectGO/Grid/Game1", engine::Action::Bind<&UIDriveSchoolRank::onClickGame1Btn>(this));
    Bind("BG/SelectGO/Grid/Game2", engine::Action::Bind<&UIDriveSchoolRank::onClickGame2Btn>(this));
    Bind("BG/SelectGO/Grid/Game3", engine::Action::Bind<&UIDriveSchoolRank::onClickGame3Btn>(this));
    Bind("BG/WHButton", engine::Action::Bind<&UIDriveSchoolRank::onClickWHBtn>(this));
    // Shares its handler with WHButton, so either tap flips WHGO.
    Bind("BG/WHGO/Back", engine::Action::Bind<&UIDriveSchoolRank::onClickWHBtn>(this));
}

void UIDriveSchoolRank::Bind(const char* path, engine::Action handler) {
    if (engine::SceneObject* obj = GetSceneObjectByName(path))
        ClickEventTriggerListener::Get(obj, "click", false)->onClick = std::move(handler);
}

// The registration made here is undone in OnHide; between the two, a change of the match count
// reaches OnEvent.
void UIDriveSchoolRank::OnShown(const ObjectArray& parameters) {
    BaseUI::OnShown(parameters);
    PEventSystem::Instance().RegisterEvent(PEvent::TrainCountUpdate, this);
    SDKProcessor::Instance().ReportEvent(QirnEvents::page::view::BestSchool, false, "");
    SetPanelData();
}

void UIDriveSchoolRank::OnHide(const ObjectArray& parameters) {
    BaseUI::OnHide(parameters);
    PEventSystem::Instance().UnRegisterEvent(PEvent::TrainCountUpdate, this);
    // The rows are not kept for the next showing; SetPanelData builds them anew.
    ClearRows();
}

bool UIDriveSchoolRank::OnEvent(PEvent evt, const PEventInfo& info) {
    // A changed count touches only the two buttons and their label, so the rows are left alone.
    if (evt == PEvent::TrainCountUpdate) SetBtnState();
    return BaseUI::OnEvent(evt, info);
}

// The result lies strictly after the input: at exactly 00:00:00 on 31 March it gives 00:00:00 on 1
// April, not the same moment. Update relies on this, as a deadline equal to now would fire again.
int64_t UIDriveSchoolRank::NextMidnight(int64_t unixSeconds) {
    // Tomorrow's date is read at noon, a day after today's noon, so that no clock change of the night
    // moves it; the month's and the year's ends follow from the calendar.
    engine::DateTime today = engine::DateTime::LocalFromUnix(unixSeconds);
    today.hour = kNoon;
    today.minute = 0;
    today.second = 0;
    // If the clock moves by an hour in the night, noon plus 86400 seconds reads 11:00 or 13:00.
    // Both are still tomorrow, and only the date is used further on.
    engine::DateTime tomorrow = engine::DateTime::LocalFromUnix(today.ToUnixSeconds() + kSecondsPerDay);
    tomorrow.hour = 0;
    tomorrow.minute = 0;
    tomorrow.second = 0;
    return tomorrow.ToUnixSeconds();
}

// Destroys the copies made by DrawRow. The podium texts belong to the panel and are not in this
// list, so they are overwritten instead.
void UIDriveSchoolRank::ClearRows() {
    for (const auto& row : _rankItems)
        if (engine::SceneObject* obj = row.Get()) engine::SceneObject::Destroy(obj);
    _rankItems.clear();
}

// Mended: the refresh is armed on the game clock it is compared with; armed on the device clock, a
// device clock set back would leave the deadline behind the game clock and refresh every frame.
void UIDriveSchoolRank::SetPanelData() {
    // Must come before the loop, since DrawRow only appends: a second redraw would otherwise lay
    // new rows over the old ones.
    ClearRows();
    mFreshUnix = NextMidnight(App::Instance()->NowUnixTime());
    SetActive(mSelectGO, false);
    PlayerData& player = PlayerData::Instance();
    if (const PlayerProperty::RankRows* rows = player.RankDataList()) {
        // The list is taken as already in rank order. Index 0 is rank 1, and nothing here sorts by
        // score.
        for (size_t i = 0; i < rows->size(); ++i) {
            const RankData& row = *(*rows)[i];
            if (i < kPodium) {
                Write(_top3Items[i].name, row.Name);
                Write(_top3Items[i].score, std::to_string(row.Score));
            } else {
                DrawRow(row, i);
            }
            // Must be set before DrawMyRank, which picks the emblem from it; index 3 gives rank 4.
            if (row.ID == RankData::kPlayerId) _myRank = static_cast<int32_t>(i) + 1;
        }
    }
    DrawMyRank();
    if (engine::Text* recover = mRecoverText.Get()) recover->sceneObject()->SetActive(player.CurrentTrainTime() > 0.0f);
    SetBtnState();
}

// Needs an index of at least kPodium: the slot is an unsigned difference and would wrap below
// that.
void UIDriveSchoolRank::DrawRow(const RankData& row, size_t index) {
    engine::SceneObject* source = mRowTemplate.Get();
    engine::SceneObject* parent = (index < kNormalEnd ? mNormalRanks : mPheasantRanks).Get();
    if (source == nullptr || parent == nullptr) return;
    engine::SceneObject* copy = engine::Instantiate(source, parent);
    copy->SetActive(true);
    // Recorded so that ClearRows can destroy the copy later.
    _rankItems.emplace_back(copy);
    // The engine has no layout group: rows stack down from their section's top.
    const size_t slot = index < kNormalEnd ? index - kPodium : index - kNormalEnd;
    // Index 3 gets slot 0 and y 0, index 5 slot 2 and y -108. Index 9, which is rank 10, starts
    // again at slot 0 in the lower section.
    if (engine::RectTransform* rt = copy->rectTransform())
        rt->SetAnchoredPosition(glm::vec2(0.0f, -kRowPitch * static_cast<float>(slot)));
    const bool mine = row.ID == RankData::kPlayerId;
    const engine::Color color = GameUtils::ConverHexToColor(kMyColor);
    const std::pair<const char*, std::string> texts[] = {
        {"Rank", std::to_string(index + 1) + "."}, {"Name", row.Name}, {"Score", std::to_string(row.Score)}};
    for (const auto& [path, value] : texts) {
        engine::Text* text = TextBelow(copy, path);
        if (text == nullptr) continue;
        text->SetText(value);
        // Other rows keep the template's colour; as each row is a fresh copy, there is no earlier
        // colour to restore.
        if (mine) text->SetColor(color);
    }
    if (engine::SceneObject* mark = copy->FindPath("MyImage")) mark->SetActive(mine);
}

// A bonus of 0.25 writes +25%. A negative one such as -0.5 brings its own minus sign, and zero is
// written without a sign.
std::string UIDriveSchoolRank::SpeedText(float bonus) {
    return std::string("当前速度加成") + (bonus > 0.0f ? "+" : "") + std::to_string(static_cast<int32_t>(bonus * 100.0f)) +
           "%";
}

std::string UIDriveSchoolRank::PassRateText(int32_t won, int32_t lost) {
    // Without a match played the share would divide by zero. Otherwise 2 won and 1 lost give
    // 66.67, written as 66%.
    if (won + lost <= 0) return "0%";
    const float share = static_cast<float>(won) / static_cast<float>(won + lost) * 100.0f;
    return std::to_string(static_cast<int32_t>(share)) + "%";
}

void UIDriveSchoolRank::DrawMyRank() {
    PlayerData& player = PlayerData::Instance();
    if (AtlasImage* emblem = mRankImage.Get()) {
        // Ranks 1 to 3 have an emblem each and ranks 4 to 9 share img_04. All else takes img_05,
        // including the initial rank 0, which means that no own row was found yet.
        const int32_t sprite = _myRank >= 1 && _myRank <= 3 ? _myRank : (_myRank >= 4 && _myRank <= 9 ? 4 : 5);
        emblem->spriteName("img_0" + std::to_string(sprite));
        // Comes after the sprite is chosen, so that the size is taken from the new emblem.
        emblem->SetNativeSize();
    }
    Write(mSpeedAddText, SpeedText(player.GetRankAddSpeed()));
    const RankProperty* counters = Counters();
    const int32_t won = counters ? counters->SuccessCount : 0;
    const int32_t lost = counters ? counters->FailedCount : 0;
    Write(mSuccessCountText, std::to_string(won));
    Write(mFailedCountText, std::to_string(lost));
    Write(mPassRateText, PassRateText(won, lost));
    const RankData* mine = player.PlayerRankData();
    Write(mMyScore, std::to_string(mine ? mine->Score : 0));
}

// Exactly one of the two buttons shows, and the label goes to that one. With 2 matches left and a
// limit of 5 the train button reads (2/5); at 0 the ad button takes its place.
void UIDriveSchoolRank::SetBtnState() {
    const int32_t count = Counters() ? Counters()->TrainCount : 0;
    const bool refill = count == 0;
    SetActive(mAdBtn, refill);
    SetActive(mTrainBtn, !refill);
    const std::string label = "(" + std::to_string(count) + "/" + std::to_string(GameConst::DRIVESCHOOLRANK_COUNT()) + ")";
    Write(refill ? mAdText : mTrainText, label);
}

void UIDriveSchoolRank::Update() {
    const float left = PlayerData::Instance().CurrentTrainTime();
    if (engine::Text* recover = mRecoverText.Get()) {
        recover->sceneObject()->SetActive(left > 0.0f);
        // The fraction is cut: with 0.4 seconds left the text is still visible and shows zero
        // seconds.
        if (left > 0.0f) recover->SetText(GameUtils::ConvertTime3(static_cast<int64_t>(left), false, true));
    }
    const int64_t now = App::Instance()->NowUnixTime();
    if (mFreshUnix <= now) {
        // The deadline moves on before the ranking is refreshed, so the next frame finds it in the
        // future and the refresh runs once. The countdown text is written again from the next
        // frame on.
        mFreshUnix = NextMidnight(now);
        PlayerData::Instance().RefreshDriveRank();
        return;
    }
    Write(mCountDownText, GameUtils::ConvertTime2(mFreshUnix - now, true, true));
}

void UIDriveSchoolRank::onClickCloseBtn() { Hide(); }

void UIDriveSchoolRank::onClickTrainBtn() {
    // Opening the choice already needs a match, though GotoTrain checks again, because the count
    // can change while the choice is open.
    if (!Counters() || Counters()->TrainCount <= 0) {
        UIToast::ShowToast(kNoMatchToast);
        return;
    }
    Toggle(mSelectGO);
}

// The tap gives nothing by itself; the matches are added in OnAdRewarded.
void UIDriveSchoolRank::onClickAdBtn() {
    SDKProcessor& sdk = SDKProcessor::Instance();
    sdk.ReportEvent(QirnEvents::AD::AD_click::AD_fullTimes, false, "");
    sdk.ShowRewardAd(ERewardAdType::COMMON, engine::Action::Bind<&UIDriveSchoolRank::OnAdRewarded>(this),
                     engine::Action{});
}

void UIDriveSchoolRank::OnAdRewarded() {
    SDKProcessor::Instance().ReportEvent(QirnEvents::AD::AD_show::AD_fullTimes, false, "");
    // GotoTrain passes -1 to the same call to spend a match, so the argument is used as a change
    // to the count.
    PlayerData::Instance().SetTrainCount(kAdRefill);
    // A full redraw, which also closes the choice panel and arms the deadline again.
    SetPanelData();
    UIToast::ShowToast(kRefilledToast);
}

// The argument is a position in the configured list of exam games, not a game id.
void UIDriveSchoolRank::onClickGame1Btn() { GotoTrain(0); }
void UIDriveSchoolRank::onClickGame2Btn() { GotoTrain(1); }
void UIDriveSchoolRank::onClickGame3Btn() { GotoTrain(2); }

void UIDriveSchoolRank::onClickWHBtn() { Toggle(mWHGO); }

// Mended: a second tap on a game while the curtain slides in would start a second match and spend a
// match that is not there; the choice closes at the first tap and a match needs one left.
void UIDriveSchoolRank::GotoTrain(size_t id) {
    const RankProperty* counters = Counters();
    if (counters == nullptr || counters->TrainCount <= 0) {
        UIToast::ShowToast(kNoMatchToast);
        return;
    }
    const std::optional<std::vector<int32_t>> ids = ConfigManager::Instance().GetExamGameIds();
    if (!ids || id >= ids->size()) return;  // a table of fewer games leaves the button without a game
    PlayerData& player = PlayerData::Instance();
    // Follows all the checks, so a refused tap costs nothing.
    player.SetTrainCount(-1);
    SetBtnState();
    SetActive(mSelectGO, false);
    // Kept in a field because the curtain's action calls LaunchTrain without arguments.
    mTrainGameId = (*ids)[id];
    // The task counts matches started, whatever their outcome.
    player.UpdateAllTaskMap(TaskType::RankExamCount, engine::Decimal(1));
    if (UILoading* curtain = UILoading::Instance())
        curtain->ShowLoading("", kCurtainSeconds, {}, engine::Action::Bind<&UIDriveSchoolRank::LaunchTrain>(this));
}

// The game panel is asked of the view manager by the row's class name; a missing one logs there.
void UIDriveSchoolRank::LaunchTrain() {
    const ExamGameCfg* row = ConfigManager::Instance().GetExamGameCfg(mTrainGameId);
    if (row == nullptr) return;
    if (BaseUI* game = UIManager::Instance().AddView(row->ViewName)) {
        game->Init();
        // UIExam starts the same panels with the row alone; the second value is what sets a
        // training match apart.
        game->Show(ObjectArray{row, true});
    }
    UIGameNotice::ShowGameNotice(true, kNoticeCountDown, row->StartText, "GameIcon$" + row->StartIcon, "", {}, true);
}
