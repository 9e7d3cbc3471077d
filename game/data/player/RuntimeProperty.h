// The player's companion record of the run, derived from the save and the clock and never saved: game
// speed, double profit, the online boost refill, the exam lock, today's sign-in, the hired teachers
// and the car-life phases with an accident under way. Made by PlayerData::Create, updated every frame.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "data/player/StaffProperty.h"

class RuntimeProperty {
public:
    // Reads the save of PlayerData, so it is made after the save is loaded.
    RuntimeProperty();

    float GameSpeed = 1.0f;
    bool IsBoosting = false;  // set by the main screen while the boost button is held
    int64_t DoubleProfitRemainTime = 0;
    int32_t ProfitTimes_x100 = 100;
    bool IsExamLocking = false;
    int64_t ExamCDTime = 0;
    std::vector<int32_t> OpenedTheatreList;
    bool IsSignToday = false;
    int32_t TodaySignDay = 1;
    bool IsMagnetoEffecting = false;  // set by the main screen while the magneto king slows the school

    // Once a frame, first step of the player data's tick.
    void Update();
    float ProfitTimes() const { return static_cast<float>(ProfitTimes_x100) / 100.0f; }
    // The hired teachers (types up to 100), by type ascending: the saved records themselves.
    const std::vector<std::shared_ptr<StaffProperty>>& TeacherList() const { return mTeacherList; }
    void RefreshStaff(bool isBrocast);
    // Today's state; run at start and after a sign-in, not when the date changes during a run.
    void RefreshSignIn();
    void HandleAccidentPhaseList(bool isEnquene, int32_t phase);
    bool IsPhaseTriggerAccident(int32_t phase) const;

private:
    void UpdateGameSpeed();
    void UpdateDoubleProfit(int64_t now);
    void UpdateBoostRefill();
    void UpdateExamLock(int64_t now);

    float mBoostTimeReplyTimer = 0.0f;
    std::vector<std::shared_ptr<StaffProperty>> mTeacherList;
    std::vector<int32_t> mAccidentPhaseList;
};
