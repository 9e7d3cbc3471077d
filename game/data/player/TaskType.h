// The kinds of progress that tasks and achievements follow; every subsystem reports through
// PlayerData::UpdateAllTaskMap with one of them. Default is never counted.
#pragma once

#include <cstdint>

enum class TaskType : int32_t {
    CostCoin = 1,
    AddPopularity = 2,
    AddCoin = 3,
    Leaflets = 4,
    Staff = 5,
    Ornament = 6,
    Car = 7,
    GotoDriveSchool = 8,
    FinishDriveSchool = 9,
    Store = 10,
    UseOrnament = 11,
    RankScore = 12,
    Sign = 13,
    GetIncomDouble = 14,
    QuickRepair = 15,
    MakeUp = 16,
    SpeedUpFull = 17,
    ExamCout = 18,
    GameSuccess = 19,
    Story = 20,
    GuideTask = 21,
    GetCarCount = 22,
    GetOrnamentCount = 23,
    ADShowCount = 24,
    RankExamCount = 25,
    Default = 26,
};
