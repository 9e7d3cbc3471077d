// The main HUD's guide-task row (description, progress, icons, host figure) and achievement row (title,
// progress, finger).
#include <string>

#include "data/config/ConfigManager.h"
#include "data/config/GuideTaskCfg.h"
#include "data/player/PlayerData.h"
#include "engine/text/Format.h"
#include "framework/ui/UIManager.h"
#include "framework/util/GameUtils.h"
#include "guide/TaskMgr.h"
#include "screens/main/UIMain.h"

namespace {

// Fills two HUD rows from player data and config. The guide-task steps each fetch the current task
// afresh through this helper, which gives null when there is none, and from it derive the text,
// the progress, the icons and the figure's animation. The achievement step picks the level to
// show, fills the slider, pictures and title, and ends by deciding whether the hint finger belongs
// on the button. The description step also leaves its config row in mGuideTaskCfg.
const TaskData* CurrentGuideTask() {
    const GuideTask* task = TaskMgr::Instance().GuideTaskData();
    return task ? task->Data() : nullptr;
}

// Task kinds whose progress is one thing got (a staff level, an ornament, a car, ...), not a count.
bool IsSingleTarget(int32_t taskType) {
    return taskType == 5 || taskType == 6 || taskType == 7 || taskType == 10 || taskType == 11;
}

}  // namespace

// Having no task counts as having no reward, so callers need no null test of their own.
bool UIMain::GuideRewardReady() const {
    const TaskData* task = CurrentGuideTask();
    return task && task->CanGetReward;
}

void UIMain::RefreshGuideIcons() {
    const bool ready = GuideRewardReady();
    if (engine::SceneObject* ok = mGuideOkIcon.Get(); ok && ok->activeSelf() != ready) ok->SetActive(ready);
    // The second icon follows what the first one really shows, not the ready flag. If the ok icon
    // is not bound, okShown is false and the other icon stays on even when a reward is ready.
    engine::SceneObject* ok = mGuideOkIcon.Get();
    const bool okShown = ok && ok->activeSelf();
    if (engine::SceneObject* gt = mGuideGTIcon.Get(); gt && gt->activeSelf() == okShown) gt->SetActive(!okShown);
}

void UIMain::PlayGuideFigure() {
    engine::UISkeletonFigure* figure = mFigureDB.Get();
    if (!figure) return;
    engine::SceneObject* button = mGuideTaskBtn.Get();
    // The reward animation needs the button to be active as well; a ready reward behind a hidden
    // button plays the ordinary one.
    const bool ready = button && button->activeSelf() && GuideRewardReady();
    figure->animation().Play(ready ? "renwu_btn_ok" : "renwu_btn");
}

void UIMain::WriteTaskDescription() {
    engine::SceneObject* box = mTaskDesGO.Get();
    // While the box is hidden nothing is refreshed, mGuideTaskCfg included, so that row may still
    // belong to an earlier task.
    if (!box || !box->activeSelf()) return;
    const TaskData* task = CurrentGuideTask();
    mGuideTaskCfg = task ? ConfigManager::Instance().GetGuideTaskCfg(task->TaskID) : nullptr;
    if (!task || !mGuideTaskCfg) return;
    const GuideTaskCfg& cfg = *mGuideTaskCfg;
    // For kinds outside 1 to 25 the old text stays, but the progress below is still written.
    if (cfg.TaskType >= 1 && cfg.TaskType <= 25) {
        if (engine::Text* text = mTaskDesText.Get()) text->SetText(TaskDescriptionText(cfg));
    }
    // With a TaskParameter of 3 and nothing done yet, kind 1 shows (0/3) while kind 10 shows
    // (0/1).
    const int32_t target = IsSingleTarget(cfg.TaskType) ? 1 : static_cast<int32_t>(cfg.TaskParameter);
    if (engine::Text* progress = mTaskProgressText.Get()) {
        progress->SetText(engine::Format("({0}/{1})", task->CurrentCount, target));
        progress->SetColor(GameUtils::ConverHexToColor(task->CanGetReward ? "4B8749" : "EB605F"));
    }
}

// The row's text with "{0}" replaced by what the task names; a missing staff, ornament or car row puts
// an empty name in its place.
std::string UIMain::TaskDescriptionText(const GuideTaskCfg& cfg) const {
    if (cfg.TaskDes.find("{0}") == std::string::npos) return cfg.TaskDes;
    ConfigManager& config = ConfigManager::Instance();
    std::string value;
    switch (cfg.TaskType) {
        case 5:
            // Staff rows are looked up by the kind times 1000 as text, so StaffType 3 reads row
            // "3000".
            if (const StaffCfg* staff = config.GetStaffCfg(std::to_string(cfg.StaffType * 1000))) value = staff->Name;
            break;
        case 6:
        case 11:
            if (const OrnamentCfg* ornament = config.GetOrnamentCfg(cfg.OrnamentID)) value = ornament->OrnamentName;
            break;
        case 7:
            if (const CarCfg* car = config.GetCarCfg(cfg.CarID)) value = car->Brand + car->Model;
            break;
        default: value = std::to_string(cfg.TaskParameter); break;
    }
    return engine::Format(cfg.TaskDes, value);
}

void UIMain::RefreshAchievementTitle() {
    PlayerData& player = PlayerData::Instance();
    int32_t current = player.GetPlayerCurrentAchID();
    if (current == -1) current = 1;
    const int32_t levels = static_cast<int32_t>(ConfigManager::Instance().AchievementCfgMap().size());
    // The row shows the last level passed, one behind the current one: current 5 of 10 shows 4.
    // Level 1 has nothing before it and shows itself, and from the top level on the number is held
    // there, so 10 or 12 of 10 shows 10.
    mShowAchID = current >= levels ? levels : (current == 1 ? 1 : current - 1);
    const auto* tasks = player.PlayerAchTasks();
    if (engine::Slider* slider = mAchiSlider.Get(); slider && tasks && !tasks->empty()) {
        const int32_t finished = TaskMgr::Instance().GetAchievementComTaskCount();
        slider->SetValue(Share(static_cast<float>(finished), static_cast<float>(tasks->size())));
    }
    if (AtlasImage* bg = mAchBG.Get()) bg->spriteName("touxiangdi" + std::to_string(mShowAchID));
    if (AtlasImage* portrait = mAchHunmanImage.Get()) portrait->spriteName("touxiang" + std::to_string(mShowAchID));
    if (engine::Text* name = mAchName.Get()) {
        const auto* rows = ConfigManager::Instance().GetAchievementData(mShowAchID);
        // A title needs both the level reached and a config row for it; otherwise the "no title"
        // text is written.
        const bool reached = player.IsReachAchievement(mShowAchID) && rows && !rows->empty();
        name->SetText(reached ? rows->front().AchName : std::string("尚无称号"));
    }
    DecideAchievementFinger();
}

void UIMain::DecideAchievementFinger() {
    PlayerData& player = PlayerData::Instance();
    const int32_t current = player.GetPlayerCurrentAchID();
    if (current != 1 && current != -1) return;  // -1: no achievement record yet, read as level 1
    BaseUI* panel = UIManager::Instance().TryGetView("UIAchievement");
    mAchUI = panel;
    // While the achievement panel is open the earlier decision stands, mIsShowFinger included.
    if (panel && panel->IsShow()) return;
    mIsShowFinger = false;
    if (const auto* tasks = player.PlayerAchTasks()) {
        // One task with a reward ready and not yet finished is enough; null entries are skipped.
        for (const auto& task : *tasks) mIsShowFinger = mIsShowFinger || (task && task->CanGetReward && !task->IsFinish);
    }
    if (!IsGuideWorking() && !mAchFingerPPS && mIsShowFinger) mAchFingerPPS = PlaceFinger(mAchBtn.Get());
    if (!mAchFingerPPS) return;
    // The achievement finger takes precedence, so the other three are hidden once it exists.
    SetFingerVisible(mFingerPPS, false);
    SetFingerVisible(mPickUpFingerPPS, false);
    SetFingerVisible(mRankFingerPPS, false);
}
