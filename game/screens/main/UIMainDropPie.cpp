// UIMain: the drop pie, the third timed visitor: it lands on the school's pie point at regular
// intervals, becomes tappable 0.5 s later and lies until its time runs out or its reward is taken.
#include "screens/main/UIMain.h"

#include "data/config/GameConst.h"
#include "data/player/PlayerData.h"
#include "framework/core/TaskManager.h"
#include "framework/scene/SceneObjectManager.h"
#include "framework/util/BehaviourExtend.h"
#include "simulation/world/GameCtrl.h"

namespace {
// DropPieUpdate is a clock with two states chosen by mIsDropingPie: either the cooldown runs down
// to ShowDropPie, or the lying time runs down to EndDropPie. ShowDropPie starts a task that places
// the pie and, after a wait, its click area and mark. EndDropPie stops that task and takes back
// whatever it had made.
constexpr int32_t kDropPieFeature = 15;
constexpr const char* kPiePath = "Map/items/pie";
constexpr const char* kPieMarkPath = "Map/Effect/excSmoke_blue";
constexpr int kClickAreaDelayTenths = 5;
constexpr int32_t kClickAreaSize = 100;
}  // namespace

void UIMain::DropPieUpdate(float dt) {
    if (!PlayerData::Instance().IsSystemUnlocked(kDropPieFeature, false)) return;
    if (mIsDropingPie) {
        mDropPieEffectTime -= dt;
        if (mDropPieEffectTime <= 0.0f) EndDropPie();
        return;
    }
    // Zero or less means no cooldown is running, so a full one is loaded here. It does not run
    // while a pie lies: with a cooldown of 60 and a lying time of 10, landings are about 70 s
    // apart.
    if (mDropPieCDTime <= 0.0f) mDropPieCDTime = static_cast<float>(GameConst::DROP_PIE_CD_TIME());
    mDropPieCDTime -= dt;
    if (mDropPieCDTime <= 0.0f) {
        mDropPieCDTime = -1.0f;
        ShowDropPie();
    }
}

void UIMain::ShowDropPie() {
    if (mCreatePieTask && mCreatePieTask->Running()) return;
    mIsDropingPie = true;
    // The lying time starts before the task does, so the wait for the click area counts against
    // it.
    mDropPieEffectTime = static_cast<float>(GameConst::DROP_PIE_EFFECT_TIME());
    mCreatePieTask = TaskManager::Instance()->CreateTask(this, CreatePieProcess(engine::Ref<UIMain>(this)));
}

engine::Routine UIMain::CreatePieProcess(engine::Ref<UIMain> hud) {
    if (!hud) co_return;
    engine::SceneObject* pie = SceneObjectManager::Instance().GetObject(kPiePath);
    hud->mPieObj = pie;
    if (pie) BehaviourExtend::SetRoot(pie, GameCtrl::Instance().DropPiePoint(), false);
    co_yield TaskManager::Instance()->GetWaitForIntSeconds(kClickAreaDelayTenths);
    // HUD and pie are looked up again because either may have gone during the wait. If the pie
    // never loaded, the task ends here without a click area.
    UIMain* self = hud.Get();
    engine::SceneObject* lying = self ? self->mPieObj.Get() : nullptr;
    if (lying == nullptr) co_return;
    self->mPieClickItem = self->GetAssistClickItem(engine::Action::Bind<&UIMain::OnClickDropPie>(self),
                                                   lying->transform().position(), ECameraType::e3D, kClickAreaSize,
                                                   kClickAreaSize);
    ParticlePoolService* mark = SceneObjectManager::Instance().AddEffect(kPieMarkPath, &lying->transform(), false, false);
    self->mPieQMarkPPS = mark;
    if (mark) {
        mark->transform().SetLocalPosition(glm::vec3(0.0f));
        mark->transform().SetLocalScale(glm::vec3(1.0f));
    }
}

void UIMain::OnClickDropPie() {
    // Only the mark goes on a tap; the pie and its click area stay until EndDropPie.
    if (ParticlePoolService* mark = mPieQMarkPPS.Get()) mark->StopAndDestroy();
    mPieQMarkPPS = {};
    OpenView("UIDropPie");
}

void UIMain::EndDropPie() {
    // A second call, say from the timer after an earlier end, does nothing.
    if (!mIsDropingPie) return;
    // Stopped first, so that a pie ended during the wait does not get a click area afterwards.
    if (mCreatePieTask && mCreatePieTask->Running()) mCreatePieTask->Stop();
    // The click area is a pooled row: it goes back to its pool (its recycle clears the handler).
    if (AssistClickItem* area = mPieClickItem.Get()) SceneObjectManager::Instance().DestroyObject(area->sceneObject(), true);
    // Handles are dropped with their objects, as a pooled object may be in use elsewhere later.
    mPieClickItem = {};
    if (ParticlePoolService* mark = mPieQMarkPPS.Get()) mark->StopAndDestroy();
    mPieQMarkPPS = {};
    if (engine::SceneObject* pie = mPieObj.Get()) SceneObjectManager::Instance().DestroyObject(pie, true);
    mPieObj = {};
    mIsDropingPie = false;
}
