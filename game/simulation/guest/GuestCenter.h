// The centre of the school's visitors on "GuestCenter": it records the guest points of the scene,
// makes the stranger once his feature is unlocked, steps him every frame and passes him the offer
// panel's news (BlackManRefreshStatus).
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/core/Ref.h"
#include "framework/core/IPEventHandler.h"
#include "framework/core/LikeCom.h"

class GuestBlackMan;

class GuestCenter : public LikeCom, public IPEventHandler {
public:
    static constexpr int32_t CHECKING_TIME = 5;  // declared, not used
    static constexpr const char* BLACK_MAN_PATH = "Skelvane/liaison_man";

    explicit GuestCenter(engine::Transform* t);

    // The point `name` of group `no`, or null when either is missing.
    engine::Transform* RequestPoint(int32_t no, const std::string& name) const;
    // Handles BlackManRefreshStatus; answers true for every event.
    bool OnEvent(PEvent evt, const PEventInfo& info) override;

    GuestBlackMan* BlackMan() const;

protected:
    void OnUpdate() override;

private:
    void RecordPoints();
    void MakeBlackMan();

    std::map<std::string, std::map<std::string, engine::Ref<engine::Transform>>> mPointMap;
    float mCheckTriggerTimer = 0.0f;
    engine::Ref<GuestBlackMan> mBlackMan;
    bool mIsJumpUpdate = false;
};
