// One examinee of an exam batch: its name, whether it passed, its score or the subject it failed.
#pragma once

#include <cstdint>
#include <string>

struct ExamResult {
    std::string Name;
    bool IsPassed = false;
    int32_t Score = 0;        // 360 to 400 when passed
    int32_t FailedPhase = 0;  // the subject failed, 1 to 4, when not passed
};
