// The analytics reports the player data sends through the host: purchases (cars, staff levels, store
// levels, ornament levels), student unlocks, completed guides and spent leaflets, each once, with its
// entry's names and the detail its caller fills.
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "PlayerTestSupport.h"
#include "support/ScriptedHost.h"

using namespace playertest;

namespace {

struct Report {
    std::string eventId;
    std::string key;
    std::string value;
    bool operator==(const Report&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Report& r) {
    return out << r.eventId << "." << r.key << " \"" << r.value << "\"";
}

class PlayerDataReportsTest : public PlayerFixture {
protected:
    void SetUp() override {
        host_ = testsupport::ScriptedHost::Attach();
        host_->answerInit = false;  // the start-up keeps waiting: no game is built around the data
        tables["Guide"] = R"([{"GuideID": 3}])";
        Start();
        host_->requests.clear();
    }
    // The reports the host received since the last call.
    std::vector<Report> TakeReports() {
        std::vector<Report> reports;
        for (const std::string& request : host_->requests) {
            const auto json = nlohmann::json::parse(request, nullptr, false);
            if (!json.is_object() || json.value("type", -1) != 2) continue;
            reports.push_back({json.value("eventId", ""), json.value("key", ""), json.value("value", "")});
        }
        host_->requests.clear();
        return reports;
    }

    std::shared_ptr<testsupport::ScriptedHost> host_;
};

}  // namespace

TEST_F(PlayerDataReportsTest, EachPurchaseIsReportedWithWhatWasBought) {
    Player().GetNewCar("1003", false);
    EXPECT_EQ(TakeReports(), (std::vector<Report>{{"purchase", "car", "车辆ID【1003】"}}));

    Player().LevelUpStaff(1, false);
    const int32_t level = Player().GetStaffProperty(1)->Level;
    EXPECT_EQ(
        TakeReports(),
        (std::vector<Report>{{"purchase", "worker", "类型【1】等级【" + std::to_string(level) + "】"}}));

    const int32_t store = Info().StoreLevel;
    Player().StoreLevelUp(false);
    EXPECT_EQ(TakeReports(),
              (std::vector<Report>{{"purchase", "store", "门店等级【" + std::to_string(store + 1) + "】"}}));
}

TEST_F(PlayerDataReportsTest, AnOrnamentLevelIsReportedTheFirstTimeItIsOwned) {
    Player().UnlockOrUpgradeOrnament("tree", 1, false, false);
    EXPECT_EQ(TakeReports(), (std::vector<Report>{{"purchase", "decoration", "类型【tree】等级【1】"}}));
    Player().UnlockOrUpgradeOrnament("tree", 1, false, false);  // owned already
    Player().UnlockOrUpgradeOrnament("tree", 2, false, false);
    EXPECT_EQ(TakeReports(), (std::vector<Report>{{"purchase", "decoration", "类型【tree】等级【2】"}}));
}

TEST_F(PlayerDataReportsTest, AStudentUnlockAndAGuideAreReportedOnceEach) {
    Player().UnlockNewStudent(2, false);
    Player().UnlockNewStudent(2, true);  // known already: the event again, not the report
    EXPECT_EQ(TakeReports(), (std::vector<Report>{{"unlock", "student", "学员ID【2】"}}));

    Player().CompleteGuide(3);
    Player().CompleteGuide(3);
    EXPECT_EQ(TakeReports(), (std::vector<Report>{{"guidance", "step", "完成引导【3】"}}));
}

// The click entry sends its own label, whatever detail the caller gives.
TEST_F(PlayerDataReportsTest, EverySpendingOfLeafletsIsReportedAndAGainIsNot) {
    Player().SetLeafletsCount(-1);
    Player().SetLeafletsCount(3);
    Player().SetLeafletsCount(-2);
    EXPECT_EQ(TakeReports(), (std::vector<Report>{{"click", "leaflets", "点击发传单"},
                                                  {"click", "leaflets", "点击发传单"}}));
}
