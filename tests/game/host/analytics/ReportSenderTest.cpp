// The analytics catalogue and its sender: every entry's labels, and what each kind of entry sends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/Format.h"
#include "game/host/HostTestSupport.h"
#include "host/analytics/QirnEvents.h"
#include "host/analytics/ReportSender.h"
#include "host/bridge/SDKProcessor.h"

using namespace hosttest;

namespace {

// Checks the catalogue against a table written out by hand, then checks the exact text that
// reaches the scripted host. In each report the eventId is the level one identifier and the key is
// the level two identifier. The value depends on the entry and the call: with the top flag it is
// the level three identifier, without it the level three label, or the caller's detail where the
// entry has no level three. The host keeps the texts it receives in host_->requests, which the
// fixture empties after start-up so that a test sees only its own reports.
struct Entry {
    // Points at the catalogue's own object, so the labels compared and the report sent come from
    // the same entry that game code uses.
    const Sender* sender;
    const char* lv1e;
    const char* lv2e;
    // Empty, never null, for an entry with two levels: the trace text and the comparisons read it
    // as a string.
    const char* lv3e;
    const char* lv1c;
    const char* lv2c;
    // Whether this is empty also selects the expected value in the first test, so it must be ""
    // and not null for an entry with two levels. In the rows here it is empty exactly where lv3e
    // is.
    const char* lv3c;
};

const std::vector<Entry>& Catalogue() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. A new catalogue entry is tested only once it has a row here, because nothing walks
    // the catalogue itself.
    static const std::vector<Entry> entries = {
        {&QirnEvents::page::view::Main, "page", "view", "Main", "页面", "进入页面", "主界面"},
        {&QirnEvents::page::view::SchoolManage, "page", "view", "SchoolManage", "页面", "进入页面",
         "驾校管理界面"},
        {&QirnEvents::page::view::Examination, "page", "view", "Examination", "页面", "进入页面", "考试界面"},
        {&QirnEvents::page::view::Propaganda, "page", "view", "Propaganda", "页面", "进入页面",
         "店外宣传界面"},
        {&QirnEvents::page::view::DoubleIncome, "page", "view", "DoubleIncome", "页面", "进入页面",
         "收益翻倍界面"},
        {&QirnEvents::page::view::GuideTask, "page", "view", "GuideTask", "页面", "进入页面", "引导任务界面"},
        {&QirnEvents::page::view::ContinuousIncome, "page", "view", "ContinuousIncome", "页面", "进入页面",
         "持续收益界面"},
        {&QirnEvents::page::view::RetrieveStudent, "page", "view", "RetrieveStudent", "页面", "进入页面",
         "挽回学员界面"},
        {&QirnEvents::page::view::Atlas, "page", "view", "Atlas", "页面", "进入页面", "图鉴界面"},
        {&QirnEvents::page::view::Accident, "page", "view", "Accident", "页面", "进入页面", "事故界面"},
        {&QirnEvents::page::view::Fullspeed, "page", "view", "Fullspeed", "页面", "进入页面", "补满加速界面"},
        {&QirnEvents::page::view::ExamSettlement, "page", "view", "ExamSettlement", "页面", "进入页面",
         "考试结算界面"},
        {&QirnEvents::page::view::CleanExamCD, "page", "view", "CleanExamCD", "页面", "进入页面",
         "清楚考试冷却界面"},
        {&QirnEvents::page::view::Transport, "page", "view", "Transport", "页面", "进入页面", "配送界面"},
        {&QirnEvents::page::view::BestSchool, "page", "view", "BestSchool", "页面", "进入页面", "最强驾校"},
        {&QirnEvents::page::view::GameAvoidObstacles, "page", "view", "GameAvoidObstacles", "页面",
         "进入页面", "躲避小游戏"},
        {&QirnEvents::page::view::Exam, "page", "view", "Exam", "页面", "进入页面", "考试小游戏"},
        {&QirnEvents::page::view::SignIn, "page", "view", "SignIn", "页面", "进入页面", "签到界面"},
        {&QirnEvents::page::view::turntable, "page", "view", "turntable", "页面", "进入页面", "转盘界面"},
        {&QirnEvents::AD::AD_click::AD_price, "AD", "AD_click", "AD_price", "广告", "点击观看广告按钮",
         "点击视频补满差价"},
        {&QirnEvents::AD::AD_click::AD_signin, "AD", "AD_click", "AD_signin", "广告", "点击观看广告按钮",
         "双倍签到"},
        {&QirnEvents::AD::AD_click::AD_fullspeed, "AD", "AD_click", "AD_fullspeed", "广告",
         "点击观看广告按钮", "点击视频补满加速"},
        {&QirnEvents::AD::AD_click::AD_cleanExamCD, "AD", "AD_click", "AD_cleanExamCD", "广告",
         "点击观看广告按钮", "点击视频清除考试冷却"},
        {&QirnEvents::AD::AD_click::AD_fullLeaflets, "AD", "AD_click", "AD_fullLeaflets", "广告",
         "点击观看广告按钮", "点击视频补充传单"},
        {&QirnEvents::AD::AD_click::AD_DoubleIncome, "AD", "AD_click", "AD_DoubleIncome", "广告",
         "点击观看广告按钮", "点击视频激活收益翻倍"},
        {&QirnEvents::AD::AD_click::AD_transport, "AD", "AD_click", "AD_transport", "广告",
         "点击观看广告按钮", "点击视频快速配送"},
        {&QirnEvents::AD::AD_click::AD_cleanUngradeCD, "AD", "AD_click", "AD_cleanUngradeCD", "广告",
         "点击观看广告按钮", "点击视频清除升级冷却"},
        {&QirnEvents::AD::AD_click::AD_repairCar, "AD", "AD_click", "AD_repairCar", "广告",
         "点击观看广告按钮", "点击视频修复车辆"},
        {&QirnEvents::AD::AD_click::AD_ExamTrebleReceive, "AD", "AD_click", "AD_ExamTrebleReceive", "广告",
         "点击观看广告按钮", "点击视频三倍领取考试奖励"},
        {&QirnEvents::AD::AD_click::AD_IncomeTrebleReceive, "AD", "AD_click", "AD_IncomeTrebleReceive",
         "广告", "点击观看广告按钮", "点击视频三倍领取收益奖励"},
        {&QirnEvents::AD::AD_click::AD_SaveStudent, "AD", "AD_click", "AD_SaveStudent", "广告",
         "点击观看广告按钮", "点击视频挽留学员"},
        {&QirnEvents::AD::AD_click::AD_fullTimes, "AD", "AD_click", "AD_fullTimes", "广告",
         "点击观看广告按钮", "点击视频补满游戏次数"},
        {&QirnEvents::AD::AD_click::AD_turntable, "AD", "AD_click", "AD_turntable", "广告",
         "点击观看广告按钮", "点击视频增加转盘次数"},
        {&QirnEvents::AD::AD_show::AD_price, "AD", "AD_show", "AD_price", "广告", "广告展示",
         "展示视频补满差价"},
        {&QirnEvents::AD::AD_show::AD_signin, "AD", "AD_show", "AD_signin", "广告", "广告展示", "双倍签到"},
        {&QirnEvents::AD::AD_show::AD_fullspeed, "AD", "AD_show", "AD_fullspeed", "广告", "广告展示",
         "展示视频补满加速"},
        {&QirnEvents::AD::AD_show::AD_cleanExamCD, "AD", "AD_show", "AD_cleanExamCD", "广告", "广告展示",
         "展示视频清除考试冷却"},
        {&QirnEvents::AD::AD_show::AD_fullLeaflets, "AD", "AD_show", "AD_fullLeaflets", "广告", "广告展示",
         "展示视频补充传单"},
        {&QirnEvents::AD::AD_show::AD_DoubleIncome, "AD", "AD_show", "AD_DoubleIncome", "广告", "广告展示",
         "展示视频激活收益翻倍"},
        {&QirnEvents::AD::AD_show::AD_transport, "AD", "AD_show", "AD_transport", "广告", "广告展示",
         "展示视频快速配送"},
        {&QirnEvents::AD::AD_show::AD_cleanUngradeCD, "AD", "AD_show", "AD_cleanUngradeCD", "广告",
         "广告展示", "展示视频清除升级冷却"},
        {&QirnEvents::AD::AD_show::AD_repairCar, "AD", "AD_show", "AD_repairCar", "广告", "广告展示",
         "展示视频修复车辆"},
        {&QirnEvents::AD::AD_show::AD_ExamTrebleReceive, "AD", "AD_show", "AD_ExamTrebleReceive", "广告",
         "广告展示", "展示视频三倍领取考试奖励"},
        {&QirnEvents::AD::AD_show::AD_IncomeTrebleReceive, "AD", "AD_show", "AD_IncomeTrebleReceive", "广告",
         "广告展示", "展示视频三倍领取收益奖励"},
        {&QirnEvents::AD::AD_show::AD_SaveStudent, "AD", "AD_show", "AD_SaveStudent", "广告", "广告展示",
         "展示视频挽留学员"},
        {&QirnEvents::AD::AD_show::AD_fullTimes, "AD", "AD_show", "AD_fullTimes", "广告", "广告展示",
         "展示视频补满游戏次数"},
        {&QirnEvents::AD::AD_show::AD_turntable, "AD", "AD_show", "AD_turntable", "广告", "广告展示",
         "展示视频增加转盘次数"},
        {&QirnEvents::click::speedUp::clickSpeedUp, "click", "speedUp", "clickSpeedUp", "点击", "触发加速",
         "触发加速"},
        {&QirnEvents::click::leaflets::clickleaflets, "click", "leaflets", "clickleaflets", "点击",
         "点击发传单", "点击发传单"},
        {&QirnEvents::click::go::clickGo, "click", "go", "clickGo", "点击", "点击发车气泡", "点击发车气泡"},
        {&QirnEvents::click::income::clickIncome, "click", "income", "clickIncome", "点击",
         "点击领取持续收益", "点击领取持续收益"},
        {&QirnEvents::click::examReward::clickExamReward, "click", "examReward", "clickExamReward", "点击",
         "点击领取考试奖励", "点击领取考试奖励"},
        {&QirnEvents::click::repair::clickrepair, "click", "repair", "clickrepair", "点击", "点击修理汽车",
         "点击修理汽车"},
        {&QirnEvents::purchase::decoration, "purchase", "decoration", "", "购买", "购买装饰物", ""},
        {&QirnEvents::purchase::car, "purchase", "car", "", "购买", "购买车辆", ""},
        {&QirnEvents::purchase::worker, "purchase", "worker", "", "购买", "员工", ""},
        {&QirnEvents::purchase::store, "purchase", "store", "", "购买", "门店", ""},
        {&QirnEvents::unlock::decoration, "unlock", "decoration", "", "解锁", "解锁装饰物", ""},
        {&QirnEvents::unlock::car, "unlock", "car", "", "解锁", "解锁车辆", ""},
        {&QirnEvents::unlock::student, "unlock", "student", "", "解锁", "解锁学员", ""},
        {&QirnEvents::guidance::step, "guidance", "step", "", "引导", "引导步骤", ""},
        {&QirnEvents::guidance::CG, "guidance", "CG", "", "引导", "CG", ""},
        {&QirnEvents::Mission::MissionComplete, "Mission", "MissionComplete", "", "任务", "任务完成", ""},
        {&QirnEvents::Mission::MissionCompleteTotal::total, "Mission", "MissionCompleteTotal", "total",
         "任务", "任务完成总数", "任务完成总数"},
    };
    return entries;
}

// Builds the expected request as text, because the host records text and the comparison is exact.
// The keys are set in the order eventId, key, value, type, the same order as in the literal texts
// of the later tests; changing it would change the output of a Json that keeps insertion order.
std::string ReportText(const std::string& eventId, const std::string& key, const std::string& value) {
    engine::Json j = engine::Json::object();
    j["eventId"] = eventId;
    j["key"] = key;
    j["value"] = value;
    // A number, not a string: the literal texts below have it without quotes, and it is the same
    // for every kind of entry tested here.
    j["type"] = 2;
    return engine::DumpJson(j);
}

using ReportSenderTest = ScriptedHostTest;

}  // namespace

// Runs through the whole table with the top flag off. The checks are EXPECT rather than ASSERT, so
// one wrong label does not hide mistakes in the entries after it.
TEST_F(ReportSenderTest, EveryEntryCarriesItsLabelsAndSendsItsLevelThreeLabelOrTheDetail) {
    for (const Entry& e : Catalogue()) {
        // Names the failing entry, since all rows share the same check lines. The first part is
        // made a std::string because two character pointers cannot be added; an entry with two
        // levels ends in a dot, as in "purchase.store.".
        SCOPED_TRACE(std::string(e.lv1e) + "." + e.lv2e + "." + e.lv3e);
        const Msg& m = e.sender->msg;
        EXPECT_EQ(m.lv1e, e.lv1e);
        EXPECT_EQ(m.lv2e, e.lv2e);
        EXPECT_EQ(m.lv3e, e.lv3e);
        EXPECT_EQ(m.lv1c, e.lv1c);
        EXPECT_EQ(m.lv2c, e.lv2c);
        EXPECT_EQ(m.lv3c, e.lv3c);
        // Without this the second entry would still see the first one's report, and the comparison
        // with a list of one text would fail.
        host_->requests.clear();
        // The detail holds an unfilled {0} on purpose: it must go out as it stands, which shows
        // that the sender does not treat it as a format.
        SDKProcessor::Instance().ReportEvent(*e.sender, false, "详情 {0}");
        // Tests the first character, which is the terminating zero for an empty label. So
        // page.view.Main expects "主界面", while purchase.store has no third label and expects "详情
        // {0}".
        const std::string value = *e.lv3c ? e.lv3c : "详情 {0}";
        // Comparing the whole list also checks the count: a report sent twice, or not at all,
        // fails as surely as a wrong text.
        EXPECT_EQ(host_->requests, std::vector<std::string>{ReportText(e.lv1e, e.lv2e, value)});
    }
}

TEST_F(ReportSenderTest, APageViewSendsItsLabelWhateverTheDetail) {
    // The entry has a level three label, so "ignored" must appear nowhere in the request. This
    // test calls ReportSender directly, where the table test goes through SDKProcessor.
    ReportSender::SendReport(QirnEvents::page::view::Main, false, "ignored");
    EXPECT_EQ(host_->requests,
              std::vector<std::string>{R"({"eventId":"page","key":"view","value":"主界面","type":2})"});
}

TEST_F(ReportSenderTest, ATwoLevelEntrySendsTheDetailItsCallerFormatted) {
    // The number is put in by the caller before the call, so the sender receives the finished text
    // "门店等级【3】" and passes it on as the value.
    ReportSender::SendReport(QirnEvents::purchase::store, false, engine::Format("门店等级【{0}】", 3));
    // An empty detail is still reported: the request goes out with an empty value instead of being
    // dropped.
    ReportSender::SendReport(QirnEvents::guidance::CG, false, "");
    // The extra parentheses keep the macro from taking the comma between the two list items as the
    // start of another argument.
    EXPECT_EQ(host_->requests, (std::vector<std::string>{
                                   R"({"eventId":"purchase","key":"store","value":"门店等级【3】","type":2})",
                                   R"({"eventId":"guidance","key":"CG","value":"","type":2})",
                               }));
}

// With the top flag the value comes from lv3e, so the page view sends "Main" where the call
// without the flag sends "主界面". The detail is no fallback here: an entry with two levels sends an
// empty value, although "x" was passed.
TEST_F(ReportSenderTest, TopSendsTheLevelThreeIdentifier) {
    ReportSender::SendReport(QirnEvents::page::view::Main, true, "x");
    ReportSender::SendReport(QirnEvents::unlock::student, true, "x");  // no level 3: an empty value
    EXPECT_EQ(host_->requests, (std::vector<std::string>{
                                   R"({"eventId":"page","key":"view","value":"Main","type":2})",
                                   R"({"eventId":"unlock","key":"student","value":"","type":2})",
                               }));
}
