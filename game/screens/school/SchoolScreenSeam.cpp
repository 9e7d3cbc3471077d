// Placeholder management screens: the panel classes of the school management subsystem.
#include "screens/school/SchoolScreenSeam.h"

#include <array>

namespace {
// Compares a view name, case included, with a fixed list of panel names; OpenView appends a match
// to the shared sOpened list, repeats included, and answers false for other names without
// recording them.
constexpr std::array<std::string_view, 6> kPanels = {"UIPropInfo",     "UIStaffMsg", "UIItemMsg",
                                                     "UIDriveManager", "UITheatre",  "UIStoreLevelUp"};
}  // namespace

bool SchoolScreenSeam::IsSchoolScreen(std::string_view viewName) {
    for (std::string_view panel : kPanels) {
        if (panel == viewName) return true;
    }
    return false;
}

bool SchoolScreenSeam::OpenView(std::string_view viewName) {
    if (!IsSchoolScreen(viewName)) return false;
    sOpened.emplace_back(viewName);
    return true;
}
