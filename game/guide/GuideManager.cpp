// The guide manager's loading, polling and touch filter. The limit object outlives the step that set
// it, as the overlay leaves it (a later non-overlay step of a guide still lets only that target be
// touched); a limit object that has been destroyed no longer limits anything.
#include "guide/GuideManager.h"

#include "data/config/ConfigManager.h"
#include "data/player/PlayerData.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Time.h"
#include "framework/app/App.h"
#include "framework/log/LogUtil.h"
#include "framework/ui/BaseUI.h"
#include "framework/ui/UIManager.h"
#include "guide/GuideClickReceiver.h"
#include "guide/StrongGuide.h"

// Keeps guides as components on one object and moves them from waiting to running to destroyed.
// InitLocalGuides loads them disabled, OnUpdate polls through QueryGuideStatus, and the first one
// that may start is enabled and put in the working list. That list gates everything else: polling
// rests while it is filled, and signals and the touch filter go by its front entry. A guide
// reports back through the two callbacks given to its Init, and OnGuideAllFinish takes it out of
// both lists, so polling can go on.
void GuideManager::OnInit() {
    engine::SceneObject* obj = engine::SceneObject::Create(kObjectName);
    if (App::HasInstance()) {
        obj->transform().SetParent(&App::Instance()->transform(), false);
        App::Instance()->RegisterUpdate(UpdateCallback::Bind<&GuideManager::OnUpdate>(this, engine::Owner::None()));
    }
    obj->transform().SetLocalPosition(glm::vec3(0.0f));
    obj->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    obj->transform().SetLocalScale(glm::vec3(1.0f));
    mGuideManagerObj = engine::Ref<engine::SceneObject>(obj);
}

void GuideManager::OnDispose() {
    if (App::HasInstance())
        App::Instance()->UnRegisterUpdate(UpdateCallback::Bind<&GuideManager::OnUpdate>(this, engine::Owner::None()));
}

// An enabled guide is told it is killed before its component is destroyed; loaded guides that
// still wait are disabled and go without the call.
void GuideManager::ClearAllGuide() {
    for (auto& ref : mStrongGuideList) {
        StrongGuide* guide = ref.Get();
        if (guide == nullptr) continue;
        if (guide->enabled()) guide->OnKilled();
        engine::Object::Destroy(guide);
    }
    mStrongGuideList.clear();
    mWorkingGuideList.clear();
}

void GuideManager::InitLocalGuides() {
    engine::SceneObject* host = mGuideManagerObj.Get();
    if (host == nullptr) return;
    for (const auto& [id, data] : ConfigManager::Instance().GuideDataMap()) {
        if (IsGuideFinished(id)) continue;
        bool loaded = false;
        for (const auto& ref : mStrongGuideList) loaded = loaded || (ref && ref->GuideID == id);
        // A guide already in the list is not added again, so this can run without ClearAllGuide
        // before it.
        if (loaded) continue;
        StrongGuide* guide = host->AddComponent<StrongGuide>();
        guide->Init(&data, GuideFinishFunc::Bind<&GuideManager::OnGuideFinishConditionSatisfy>(this, engine::Owner::None()),
                    GuideFinishFunc::Bind<&GuideManager::OnGuideAllFinish>(this, engine::Owner::None()));
        // Disabled means waiting: QueryGuideStatus passes over enabled guides, so one left enabled
        // would not be started by polling.
        guide->SetEnabled(false);
        mStrongGuideList.emplace_back(guide);
    }
}

void GuideManager::Init() {
    ClearAllGuide();
    InitLocalGuides();
}

// The working list holds at most one entry, as both places that add to it require it to be empty.
Guide* GuideManager::WorkingGuide() const {
    return mWorkingGuideList.empty() ? nullptr : mWorkingGuideList.front().Get();
}

int32_t GuideManager::WorkingGuideID() const {
    const Guide* guide = WorkingGuide();
    return guide ? guide->GuideID : 0;
}

StrongGuide* GuideManager::StartGuideNow(const GuideData& data) {
    engine::SceneObject* host = mGuideManagerObj.Get();
    if (host == nullptr || !mWorkingGuideList.empty()) return nullptr;
    StrongGuide* guide = host->AddComponent<StrongGuide>();
    guide->Init(&data, GuideFinishFunc::Bind<&GuideManager::OnGuideFinishConditionSatisfy>(this, engine::Owner::None()),
                GuideFinishFunc::Bind<&GuideManager::OnGuideAllFinish>(this, engine::Owner::None()));
    mStrongGuideList.emplace_back(guide);
    // Listed before OnStart, because OnGuideAllFinish removes and destroys only a guide it finds
    // in the working list.
    mWorkingGuideList.emplace_back(guide);
    guide->OnStart();
    return guide;
}

// The tests run from narrow to wide. A live limit object admits only itself, not its children,
// whatever the step's style; then Solicit asks for a GuideClickReceiver on the object itself, and
// Wait_Signal refuses everything. Other styles, or no current step, let the touch through.
bool GuideManager::IsCanTouch(const engine::SceneObject* go) const {
    if (WorkingGuideID() <= 0) return true;
    if (const engine::SceneObject* limit = mLimitRaycastObj.Get()) return go == limit;
    const GuideStep* step = WorkingGuide()->CurrentStep();
    const EGuideStyle style = step ? step->StepData()->GuideStyle : EGuideStyle::None;
    if (style == EGuideStyle::Solicit) return go != nullptr && go->GetComponent<GuideClickReceiver>() != nullptr;
    return style != EGuideStyle::Wait_Signal;
}

bool GuideManager::IsWaitHandleNow() const {
    const Guide* guide = WorkingGuide();
    const GuideStep* step = guide ? guide->CurrentStep() : nullptr;
    return step && step->StepData()->GuideStyle == EGuideStyle::Wait_Signal;
}

void GuideManager::OnSendGuideSignal(const std::string& signal) {
    if (Guide* guide = WorkingGuide()) guide->OnSignal(signal);
}

// An unknown id is logged and counts as not finished.
bool GuideManager::IsGuideFinished(int32_t guideID) const {
    if (ConfigManager::Instance().GetGuideDataById(guideID) == nullptr) {
        LogUtil::LogError(LogType::Default, "Can't find guide data and the id is {0}", guideID);
        return false;
    }
    return PlayerData::Instance().IsGuideCompleted(guideID);
}

// Acts only on the running guide; a waiting guide's id is ignored, and so is the flag.
// OnGuideAllFinish comes last because it destroys the guide.
void GuideManager::SetGuideFinish(int32_t guideID, bool /*finish*/) {
    if (ConfigManager::Instance().GetGuideDataById(guideID) == nullptr) return;
    Guide* guide = WorkingGuide();
    if (guide == nullptr || guide->GuideID != guideID) return;
    guide->OnKilled();
    PlayerData::Instance().CompleteGuide(guideID);
    OnGuideAllFinish(guide);
}

// Records completion while the guide may still have steps to run; it stays in both lists until
// OnGuideAllFinish.
void GuideManager::OnGuideFinishConditionSatisfy(Guide* guide) {
    if (guide) PlayerData::Instance().CompleteGuide(guide->GuideID);
}

void GuideManager::OnGuideAllFinish(Guide* guide) {
    if (guide == nullptr) return;
    const int32_t id = guide->GuideID;
    PlayerData::Instance().CompleteGuide(id);
    auto running = std::find_if(mWorkingGuideList.begin(), mWorkingGuideList.end(),
                                [id](const auto& ref) { return ref && ref->GuideID == id; });
    if (running == mWorkingGuideList.end()) return;
    // The pointer is taken before the erase invalidates the iterator, and the component is
    // destroyed only once both lists have let go of it.
    StrongGuide* finished = running->Get();
    mWorkingGuideList.erase(running);
    std::erase_if(mStrongGuideList, [finished](const auto& ref) { return ref.Get() == finished; });
    engine::Object::Destroy(finished);
}

bool GuideManager::IsCurtainShown() const {
    const BaseUI* curtain = UIManager::HasInstance() ? UIManager::Instance().TryGetView("UILoading") : nullptr;
    return curtain != nullptr && curtain->IsShow();
}

void GuideManager::OnUpdate() {
    if (IsCurtainShown() || mStrongGuideList.empty()) return;
    // Unscaled time keeps the polling going while the game's time scale is zero. Frames of 0.06 s
    // add up to 0.24 on the fourth, which passes 0.2 and polls; CheckGuideNow sets 0.22 to pass at
    // the next frame that gets here.
    mTimeTick += engine::Time::unscaledDeltaTime();
    if (mTimeTick <= CHECK_TIME) return;
    QueryGuideStatus();
    mTimeTick = 0.0f;
}

void GuideManager::QueryGuideStatus() {
    if (!mWorkingGuideList.empty()) return;
    // Walks a snapshot: completing a guide without steps leaves the list as it is, starting one ends the walk.
    const std::vector<engine::Ref<StrongGuide>> snapshot = mStrongGuideList;
    for (const auto& ref : snapshot) {
        StrongGuide* guide = ref.Get();
        if (guide == nullptr || guide->enabled() || IsGuideFinished(guide->GuideID)) continue;
        // A guide with no step left is recorded as completed without ever running. This also
        // guards `first` below, which is used without a null test.
        if (guide->StepNum >= static_cast<int32_t>(guide->StepList().size())) {
            PlayerData::Instance().CompleteGuide(guide->GuideID);
            continue;
        }
        // A guide without open conditions is never started by polling.
        if (guide->OpenConditionList().empty() || !GuideCondition::IsConditionListSatisfied(guide->OpenConditionList()))
            continue;
        const GuideStep* first = guide->CurrentStep();
        const BaseUI* covered = Guide::CoveredUI();
        // The page must equal the view's object name exactly; the "|" alternatives, slash paths
        // and "UIAny" of GuideStep::IsUIMatch are not read here.
        const bool pageMatches = first->StepData()->IsForceOpenPage ||
                                 (covered != nullptr && covered->sceneObject()->name() == first->StepData()->GuidePage);
        if (!pageMatches) continue;
        mWorkingGuideList.push_back(ref);
        guide->SetEnabled(true);
        guide->OnStart();
        // The earliest guide in the list wins when several could start.
        return;
    }
}
