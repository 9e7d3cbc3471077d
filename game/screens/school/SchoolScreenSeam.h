// Placeholder until the school management screens exist: it stands for those panels where the player
// data opens one by its class name (a feature's panel right after its unlock) and records each one
// opened. The view manager and the panels replace it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class SchoolScreenSeam {
public:
    static bool IsSchoolScreen(std::string_view viewName);
    // Opens the panel as the view manager would (initialised, then shown, both without parameters);
    // false, opening nothing, for a class that is not one of these screens.
    static bool OpenView(std::string_view viewName);
    static const std::vector<std::string>& OpenedViews() { return sOpened; }
    static void Clear() { sOpened.clear(); }

private:
    static inline std::vector<std::string> sOpened;
};
