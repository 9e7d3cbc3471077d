// The shared list of rival school names.
#include "data/config/DriveRankConst.h"

std::vector<std::string>& DriveRankConst::PlayerNames() {
    static std::vector<std::string> names;
    if (names.empty()) {
        names = {"运通驾校", "八达驾校", "顺利驾校", "起凡驾校", "顺昌驾校", "中华驾校", "南方驾校",
                 "北方驾校", "安达驾校", "永驰驾校", "远征驾校", "盛华驾校", "通达驾校", "锦兴驾校"};
    }
    return names;
}
