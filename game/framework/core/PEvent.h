// The closed list of game-wide events of the event bus.
#pragma once

#include <cstdint>

// Numbers each event by hand, so adding one at the end shifts no other. Max is one past the last
// event: SelectSuitOrnament is 30 and Max 31, so a new event takes 31 and Max must move to 32.
enum class PEvent : int32_t {
    None = 0,
    CoinChanged = 1,
    PopularityChanged = 2,
    StudentCompleted = 3,
    NewLeaflets = 4,
    UIStaffChanged = 5,
    StudentUnlocked = 6,
    PopularityPhaseChanged = 7,
    BuyNewCar = 8,
    BuyNewOrnament = 9,
    StoreLevelUp = 10,
    TeacherUpdate = 11,
    AngryStudentCounting = 12,
    DeliveryOrnament = 13,
    StaffDataChage = 14,
    GetNewStaff = 15,
    RepairCountUpdate = 16,
    SustainableIncomeDataChanged = 17,
    SustainableIncomeValueChanged = 18,
    CompleteGuideTask = 19,
    CancelScreenInput = 20,
    SystemUnlocked = 21,
    UnlockNoticeEvent = 22,
    DoGuideTaksEvent = 23,
    TrainCountUpdate = 24,
    PropChanged = 25,
    BlackManRefreshStatus = 26,
    AddOrnamentDelivery = 27,
    ReachedAchievement = 28,
    ReachedAchievementTask = 29,
    SelectSuitOrnament = 30,
    Max = 31,
};
