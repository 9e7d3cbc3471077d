// Placeholder exam screens: the panel classes of the exam and mini-game subsystem.
#include "screens/exam/ExamScreenSeam.h"

#include <array>

namespace {
// Decides by name whether a view belongs to the exam panels and records each accepted request to
// open one; no panel is created here.
constexpr std::array<std::string_view, 8> kPanels = {"UISignIn",    "UIOutsideSchool", "UIDriveSchoolRank",
                                                     "UIExam",      "UIBlackMan",      "UIGameAvoidObstacles",
                                                     "UIWoodenMan", "UIQAndA"};
}  // namespace

// The match is exact and case-sensitive, so a new panel must be added to kPanels with its full
// name.
bool ExamScreenSeam::IsExamScreen(std::string_view viewName) {
    for (std::string_view panel : kPanels) {
        if (panel == viewName) return true;
    }
    return false;
}

// An unknown name returns false and leaves the record untouched; a repeated name is recorded
// again.
bool ExamScreenSeam::OpenView(std::string_view viewName) {
    if (!IsExamScreen(viewName)) return false;
    sOpened.emplace_back(viewName);
    return true;
}
