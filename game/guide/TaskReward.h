// The payout of a task's rewards, the same for guide tasks and achievements: coins or popularity per
// entry, then the reward ornaments (one already owned at that level pays its price in coins), then the
// batch-use panel with the ornament list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TaskReward {
public:
    static constexpr int32_t COIN_REWARD = 1;

    static void Pay(const std::vector<int32_t>& rewardType, const std::vector<int64_t>& rewardNumber,
                    const std::vector<std::string>& rewardOrnaments);

private:
    static void PayOrnament(const std::string& id);
    static void OpenBatchUse(const std::vector<std::string>& ornaments);
};
