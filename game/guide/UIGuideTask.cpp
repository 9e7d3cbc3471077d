// The guide-task dialog. It shows the task as it was when shown; a claim or the go button hides it.
#include "guide/UIGuideTask.h"

#include "data/config/ConfigManager.h"
#include "data/player/PlayerData.h"
#include "engine/text/Format.h"
#include "framework/scene/SceneObjectManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/input/ClickEventTriggerListener.h"
#include "guide/TaskMgr.h"
#include "guide/TaskReward.h"
#include "guide/TaskTypes.h"
#include "host/analytics/QirnEvents.h"
#include "host/bridge/SDKProcessor.h"
#include "screens/manage/PropItem.h"

// Looks up the dialog's widgets and attaches the click handlers once in OnInit, then reads the
// manager's current guide task on show and draws it through Refresh. OnShown sets mTask and mCfg
// together, and the click handlers work from that same pair. Refresh sets mRewardCount before it
// resizes the reward list, because the list calls back into FillReward, which checks indexes
// against that count. OnHide undoes the show by giving back the finger effect and emptying the
// list.
void UIGuideTask::OnInit(const ObjectArray& /*parameters*/) {
    mGotoBtn = GetSceneObjectByName("BG/GotoBtn");
    mGetBtn = GetSceneObjectByName("BG/GetBtn");
    mCloseBtn = GetSceneObjectByName("BG/CloseBtn");
    mTitle = GetComponentByName<engine::Text>("BG/Des/TitleText");
    mCondition = GetComponentByName<engine::Text>("BG/Des/Condition1/Text");
    mProgress = GetComponentByName<engine::Text>("BG/Des/Condition2/Text");
    mRewardList = GetComponentByName<engine::LoopListView>("BG/Reward/ItemScroll");
    AddBlackMask(false, kMaskAlpha);
    Bind(mGotoBtn, engine::Action::Bind<&UIGuideTask::OnClickGoto>(this));
    Bind(mGetBtn, engine::Action::Bind<&UIGuideTask::OnClickGet>(this));
    Bind(mCloseBtn, engine::Action::Bind<&UIGuideTask::OnClickClose>(this));
    if (engine::LoopListView* list = mRewardList.Get()) {
        // The list starts with no rows, since no task is known yet; Refresh sets the real count.
        // The callback captures this dialog, so the list must not call it after the dialog is
        // gone.
        list->Init(0, [this](engine::LoopListView& l, int index) { return FillReward(l, index); });
    }
}

void UIGuideTask::OnShown(const ObjectArray& parameters) {
    BaseUI::OnShown(parameters);
    mTask = TaskMgr::Instance().GuideTaskData();
    // Without a task both pointers are null, and Refresh then leaves the widgets as they were.
    mCfg = mTask ? mTask->CfgData() : nullptr;
    Refresh();
    SDKProcessor::Instance().ReportEvent(QirnEvents::page::view::GuideTask, false, "");
}

void UIGuideTask::OnHide(const ObjectArray& parameters) {
    ReturnFinger();
    // Zeroed before the list is told, so a row request during the resize gets null from
    // FillReward.
    mRewardCount = 0;
    if (engine::LoopListView* list = mRewardList.Get()) list->SetItemCount(0);
    BaseUI::OnHide(parameters);
}

void UIGuideTask::Refresh() {
    // RefreshTexts and RefreshButtons dereference both pointers unchecked and rely on this test.
    if (!mTask || !mCfg) return;
    RefreshTexts();
    // Two money rewards and one ornament give 3 rows: indexes 0 and 1 are money, index 2 is
    // ornament 0.
    mRewardCount = static_cast<int>(mCfg->RewardType.size() + mCfg->RewardOrnaments.size());
    if (engine::LoopListView* list = mRewardList.Get()) list->SetItemCount(mRewardCount, true);
    RefreshButtons();
}

void UIGuideTask::RefreshTexts() {
    // Only the last three digits of the ID are shown, without padding: 1012 appears as 12.
    if (engine::Text* title = mTitle.Get())
        title->SetText("任务" + std::to_string(mCfg->ID % 1000) + ": " + mCfg->TaskTitle);
    // The title is already set here, so a task of an invalid type still gets one, while condition
    // and progress keep their former text.
    if (!TaskTypes::IsValid(mCfg->TaskType)) return;
    if (engine::Text* condition = mCondition.Get()) condition->SetText(ConditionText(*mCfg));
    if (engine::Text* progress = mProgress.Get()) {
        const int64_t target = TaskTypes::Target(mCfg->TaskType, mCfg->TaskParameter);
        progress->SetText(engine::Format("任务进度（{0}/{1}）", mTask->Data()->CurrentCount, target));
    }
}

void UIGuideTask::RefreshButtons() {
    const bool claimable = mTask->CanGetReward();
    if (engine::SceneObject* go = mGotoBtn.Get()) go->SetActive(!claimable);
    if (engine::SceneObject* get = mGetBtn.Get()) get->SetActive(claimable);
    engine::SceneObject* go = mGotoBtn.Get();
    // Reads the active state set just above, so the finger appears only while the reward can't be
    // claimed. The mFinger test keeps a repeated refresh from adding a second effect.
    if (go && go->activeSelf() && mCfg->IsShowFinger == 1 && !mFinger) {
        mFinger = SceneObjectManager::Instance().AddEffect(FINGER_EFFECT, &go->transform(), true, true);
        if (ParticlePoolService* finger = mFinger.Get()) finger->Play();
    }
}

// Uses no dialog state. A description without the placeholder comes back unchanged, and a failed
// config lookup fills the placeholder with an empty string.
std::string UIGuideTask::ConditionText(const GuideTaskCfg& cfg) {
    if (!TaskTypes::IsValid(cfg.TaskType)) return {};
    if (cfg.TaskDes.find("{0}") == std::string::npos) return cfg.TaskDes;
    ConfigManager& config = ConfigManager::Instance();
    std::string value;
    switch (static_cast<TaskType>(cfg.TaskType)) {
        case TaskType::Staff:
            // Staff rows are looked up by type times 1000, so type 3 reads key "3000". The product
            // is widened to 64 bits first so that it can't overflow.
            if (const StaffCfg* staff = config.GetStaffCfg(std::to_string(int64_t{cfg.StaffType} * 1000))) value = staff->Name;
            break;
        case TaskType::Ornament:
        case TaskType::UseOrnament:
            if (const OrnamentCfg* ornament = config.GetOrnamentCfg(cfg.OrnamentID)) value = ornament->OrnamentName;
            break;
        case TaskType::Car:
            if (const CarCfg* car = config.GetCarCfg(cfg.CarID)) value = car->Brand + car->Model;
            break;
        default: value = std::to_string(cfg.TaskParameter); break;
    }
    return engine::Format(cfg.TaskDes, value);
}

// Money and popularity rows first, then one row per reward ornament (drawn without a number).
engine::LoopItem* UIGuideTask::FillReward(engine::LoopListView& list, int index) {
    // As the count is the sum of both reward lists, this bound also keeps the ornament index below
    // in range.
    if (!mCfg || index < 0 || index >= mRewardCount) return nullptr;
    engine::LoopItem* row = list.NewItem("PropItem");
    PropItem* item = row ? row->sceneObject()->GetComponent<PropItem>() : nullptr;
    if (!item) return row;
    item->Init();
    const size_t money = mCfg->RewardType.size();
    if (static_cast<size_t>(index) < money) {
        const bool coin = mCfg->RewardType[index] == TaskReward::COIN_REWARD;
        // A reward type with no matching number is shown with a count of 0.
        const int64_t count = static_cast<size_t>(index) < mCfg->RewardNumber.size() ? mCfg->RewardNumber[index] : 0;
        item->SetData(coin ? "PropIcon$icon_renminbi" : "PropIcon$icon_zhimingdu", count, 0);
    } else if (const OrnamentCfg* ornament = ConfigManager::Instance().GetOrnamentCfg(mCfg->RewardOrnaments[index - money])) {
        // Level 2 with icon "x" gives "Ornament2$x".
        item->SetData("Ornament" + std::to_string(ornament->Level) + "$" + ornament->Icon, 0, 0);
    }
    return row;
}

void UIGuideTask::OnClickGoto() {
    // mCfg is non-null only if mTask is, so OpenGoto uses both unchecked. An empty target just
    // hides the dialog.
    if (mCfg && !mCfg->Goto.empty()) OpenGoto();
    Hide();
}

// The pop-ups get what they open on; any other view gets its own name.
void UIGuideTask::OpenGoto() {
    // Set before the view is created, so the view can already see it while opening.
    mTask->IsShowMakeUp = mCfg->IsShowMakeUpBtn == 1;
    // Keeps the part before the first bar: "UIStaffMsg|2" gives "UIStaffMsg". With no bar, find
    // returns npos and the whole string is kept.
    const std::string viewName = mCfg->Goto.substr(0, mCfg->Goto.find('|'));
    BaseUI* view = UIManager::Instance().AddView(viewName);
    if (!view) return;
    view->Init();
    if (viewName == "UIItemMsg") {
        const bool car = mCfg->TaskType == static_cast<int32_t>(TaskType::Car);
        // The leading flag tells whether the second value is a car ID turned into text or an
        // ornament ID.
        view->Show({car, car ? std::to_string(mCfg->CarID) : mCfg->OrnamentID});
    } else if (viewName == "UIStaffMsg") {
        view->Show({mCfg->StaffType});
    } else {
        view->Show({viewName});
    }
}

void UIGuideTask::OnClickGet() {
    // Asked again at the tap, because the buttons show the state of the last refresh.
    if (!mTask || !mCfg || !mTask->IsClaimable()) return;
    TaskReward::Pay(mCfg->RewardType, mCfg->RewardNumber, mCfg->RewardOrnaments);
    mTask->GetReward();
    Hide();
}

void UIGuideTask::OnClickClose() { Hide(); }

// Also works when no finger was added. Clearing the reference is what lets RefreshButtons add a
// finger on the next show.
void UIGuideTask::ReturnFinger() {
    if (ParticlePoolService* finger = mFinger.Get()) SceneObjectManager::Instance().DestroyObject(finger->sceneObject(), true);
    mFinger.Reset();
}

void UIGuideTask::Bind(const engine::Ref<engine::SceneObject>& obj, engine::Action handler) {
    // A widget that wasn't found is skipped, leaving that button without a handler.
    if (engine::SceneObject* o = obj.Get()) ClickEventTriggerListener::Get(o, "click", false)->onClick = std::move(handler);
}
