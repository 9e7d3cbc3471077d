// The guest centre: its points, the making and stepping of the stranger, and the offer's news.
#include "simulation/guest/GuestCenter.h"

#include "data/config/SystemConst.h"
#include "data/player/PlayerData.h"
#include "framework/core/PEventSystem.h"
#include "framework/scene/SceneObjectManager.h"
#include "framework/util/BehaviourExtend.h"
#include "simulation/guest/GuestBlackMan.h"

GuestCenter::GuestCenter(engine::Transform* t) : LikeCom(t) {
    RecordPoints();
    PEventSystem::Instance().RegisterEvent(PEvent::BlackManRefreshStatus, this, owner());
}

GuestBlackMan* GuestCenter::BlackMan() const { return mBlackMan.Get(); }

// A later point of the same name in one group replaces the earlier one.
void GuestCenter::RecordPoints() {
    engine::SceneObject* root = CachedSceneObject();
    engine::SceneObject* points = root ? root->FindPath("GuestPoint") : nullptr;
    if (points == nullptr) return;
    for (size_t g = 0; g < points->childCount(); ++g) {
        engine::SceneObject* group = points->GetChild(g);
        auto& named = mPointMap[group->name()];
        for (size_t p = 0; p < group->childCount(); ++p) {
            engine::SceneObject* point = group->GetChild(p);
            named[point->name()] = &point->transform();
        }
    }
}

engine::Transform* GuestCenter::RequestPoint(int32_t no, const std::string& name) const {
    const auto group = mPointMap.find(std::to_string(no));
    if (group == mPointMap.end()) return nullptr;
    const auto point = group->second.find(name);
    return point == group->second.end() ? nullptr : point->second.Get();
}

// The stranger is not stepped in the frame he is made.
void GuestCenter::OnUpdate() {
    mIsJumpUpdate = false;
    if (!PlayerData::Instance().IsSystemUnlocked(SystemConst::BLACK_MAN, false)) return;
    if (GuestBlackMan* man = mBlackMan.Get()) {
        man->Tick();
        return;
    }
    MakeBlackMan();
}

void GuestCenter::MakeBlackMan() {
    GuestBlackMan* man = SceneObjectManager::Instance().GetObject<GuestBlackMan>(BLACK_MAN_PATH, "", true, false, 4, 4);
    if (man == nullptr) return;
    BehaviourExtend::SetRoot(man->sceneObject(), CachedTransform(), true);
    mBlackMan = man;
    man->Born();
    mIsJumpUpdate = true;
}

// Parameters [leave, speak]: speak says the accept line at once; leave sends him off, else his state is
// read again. Without parameters his state is read again.
bool GuestCenter::OnEvent(PEvent evt, const PEventInfo& info) {
    GuestBlackMan* man = mBlackMan.Get();
    if (evt != PEvent::BlackManRefreshStatus || man == nullptr) return true;
    if (info.param.empty()) {
        man->RefreshStatus(true);
        return true;
    }
    if (ParamAt<bool>(info.param, 1, false)) man->RequestDialog(GuestBlackMan::LINE_ACCEPTED, true);
    if (ParamAt<bool>(info.param, 0, false)) {
        man->Exit();
    } else {
        man->RefreshStatus(true);
    }
    return true;
}
