// The visiting stranger: comes out of his door BLACK_MAN_FIRST_TIME seconds after he is made (at once
// when an accepted survey is running), walks to his spot, greets, chats, and shows a smoke telling
// whether an offer waits (blue) or a reward is ready. A tap opens his offer; after the reward is
// collected he walks back through the door and comes again BLACK_MAN_CD_TIME seconds later.
#pragma once

#include <string>

#include "engine/anim/SkeletonFigure.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "framework/core/Task.h"
#include "framework/scene/ParticlePoolService.h"
#include "simulation/guest/BaseGuest.h"

class AssistClickItem;

class GuestBlackMan : public BaseGuest {
public:
    static constexpr const char* DOOR_PATH = "Skelvane/liaison_man_door";
    static constexpr const char* SMOKE_OFFER = "Map/Effect/excSmoke_blue";
    static constexpr const char* SMOKE_READY = "Map/Effect/excSmoke";
    static constexpr const char* POINT_GROUP = "1";
    static constexpr float FIGURE_SCALE = 5.0f;
    static constexpr float WALK_SECONDS = 1.0f;
    static constexpr int32_t LINE_GREET = 0, LINE_ACCEPTED = 1, LINE_READY = 2, FIRST_CHATTER_LINE = 3;

    void Tick() override;
    void RequestDialog(int32_t dialogIndex, bool isForceReq);
    void RefreshStatus(bool isNeedEffect);
    void OnClickSelf();
    void SetStatusPPSActived(bool actived);
    void RefreshStatusStatusPPS(const std::string& path);

    float CDTimer() const { return mCDTimer; }
    bool IsCountTime() const { return mIsCountTime; }
    float CountTimeValue() const { return mCountTimeValue; }
    bool IsAccepted() const { return mIsAccepted; }
    bool IsCanGet() const { return mIsCanGet; }
    const std::string& StatusPPSPath() const { return mStatusPPSPath; }
    ParticlePoolService* StatusPPS() const { return mStatusPPS.Get(); }
    engine::SkeletonFigure* DoorDB() const { return mDoorDB.Get(); }
    AssistClickItem* ClickItem() const;

protected:
    void OnBorn() override;
    void OnTick() override;
    void OnEnter() override;
    void OnBeforeExit() override {}
    void OnExit() override;

private:
    engine::Routine EnterProcess();
    engine::Routine ExitProcess();
    engine::Routine WalkTo(const char* pointName, bool flipX);
    glm::vec3 PointPosition(const char* name) const;
    void PlayDoor(const char* animation);

    engine::Ref<engine::SkeletonFigure> mSelfDB;
    engine::Ref<engine::SkeletonFigure> mDoorDB;
    engine::Ref<AssistClickItem> mClickItem;
    float mCDTimer = 0.0f;
    bool mIsCountTime = false;
    float mCountTimeValue = 0.0f;
    TaskPtr mTask;
    bool mIsAccepted = false;
    bool mIsCanGet = false;
    std::string mStatusPPSPath;
    engine::Ref<ParticlePoolService> mStatusPPS;
};
