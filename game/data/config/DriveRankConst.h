// The names of the rival driving schools of the ranking: one shared list that the ranking's set-up takes
// names from, refilled with all 14 in their fixed order whenever it has been emptied.
#pragma once

#include <string>
#include <vector>

class DriveRankConst {
public:
    static std::vector<std::string>& PlayerNames();
};
