// The labels of the analytics catalogue, exactly as the reports carry them.
#include "host/analytics/QirnEvents.h"

namespace {

// Builds the constant event entries that callers hand to the reporter, as the guide-task dialog
// does with its page view. Four small helpers fix the labels that a family shares, so that the
// three-level definitions mostly state only what differs. Two-level entries and the mission total
// call their constructors directly. The entries are built during static initialization, so static
// objects in other source files must not rely on them while they are being constructed themselves.
Lv3 PageView(const char* lv3e, const char* lv3c) {
    return Lv3("page", "view", lv3e, "页面", "进入页面", lv3c);
}
// Takes the same level-3 identifiers as AdShow; only level 2 tells a tap on the ad button from the
// ad being shown.
Lv3 AdClick(const char* lv3e, const char* lv3c) {
    return Lv3("AD", "AD_click", lv3e, "广告", "点击观看广告按钮", lv3c);
}
Lv3 AdShow(const char* lv3e, const char* lv3c) {
    return Lv3("AD", "AD_show", lv3e, "广告", "广告展示", lv3c);
}
// The one label fills both Chinese level 2 and level 3, while the English levels stay separate.
// clickGo becomes click / go / clickGo with 点击 / 点击发车气泡 / 点击发车气泡.
Lv3 Click(const char* lv2e, const char* lv3e, const char* label) {
    return Lv3("click", lv2e, lv3e, "点击", label, label);
}

}  // namespace

// Main expands to page / view / Main with 页面 / 进入页面 / 主界面. The strings are what reports carry, so
// changing one changes the reported event even if the C++ name stays.
const Lv3 QirnEvents::page::view::Main = PageView("Main", "主界面");
const Lv3 QirnEvents::page::view::SchoolManage = PageView("SchoolManage", "驾校管理界面");
const Lv3 QirnEvents::page::view::Examination = PageView("Examination", "考试界面");
const Lv3 QirnEvents::page::view::Propaganda = PageView("Propaganda", "店外宣传界面");
const Lv3 QirnEvents::page::view::DoubleIncome = PageView("DoubleIncome", "收益翻倍界面");
// Sent by UIGuideTask::OnShown, even when there is no current task.
const Lv3 QirnEvents::page::view::GuideTask = PageView("GuideTask", "引导任务界面");
const Lv3 QirnEvents::page::view::ContinuousIncome = PageView("ContinuousIncome", "持续收益界面");
const Lv3 QirnEvents::page::view::RetrieveStudent = PageView("RetrieveStudent", "挽回学员界面");
const Lv3 QirnEvents::page::view::Atlas = PageView("Atlas", "图鉴界面");
const Lv3 QirnEvents::page::view::Accident = PageView("Accident", "事故界面");
const Lv3 QirnEvents::page::view::Fullspeed = PageView("Fullspeed", "补满加速界面");
const Lv3 QirnEvents::page::view::ExamSettlement = PageView("ExamSettlement", "考试结算界面");
const Lv3 QirnEvents::page::view::CleanExamCD =
    PageView("CleanExamCD", "清楚考试冷却界面");  // sic, as reported
const Lv3 QirnEvents::page::view::Transport = PageView("Transport", "配送界面");
const Lv3 QirnEvents::page::view::BestSchool = PageView("BestSchool", "最强驾校");
const Lv3 QirnEvents::page::view::GameAvoidObstacles = PageView("GameAvoidObstacles", "躲避小游戏");
// The exam mini-game, distinct from Examination above, which is the exam screen.
const Lv3 QirnEvents::page::view::Exam = PageView("Exam", "考试小游戏");
const Lv3 QirnEvents::page::view::SignIn = PageView("SignIn", "签到界面");
// Lower case in the identifier too, unlike the other page views.
const Lv3 QirnEvents::page::view::turntable = PageView("turntable", "转盘界面");

// Each entry of this group has a namesake in AD_show with the same level-3 identifier. A new
// placement needs a line in both groups if taps and showings are to be compared.
const Lv3 QirnEvents::AD::AD_click::AD_price = AdClick("AD_price", "点击视频补满差价");
const Lv3 QirnEvents::AD::AD_click::AD_signin = AdClick("AD_signin", "双倍签到");
const Lv3 QirnEvents::AD::AD_click::AD_fullspeed = AdClick("AD_fullspeed", "点击视频补满加速");
const Lv3 QirnEvents::AD::AD_click::AD_cleanExamCD = AdClick("AD_cleanExamCD", "点击视频清除考试冷却");
const Lv3 QirnEvents::AD::AD_click::AD_fullLeaflets = AdClick("AD_fullLeaflets", "点击视频补充传单");
const Lv3 QirnEvents::AD::AD_click::AD_DoubleIncome = AdClick("AD_DoubleIncome", "点击视频激活收益翻倍");
const Lv3 QirnEvents::AD::AD_click::AD_transport = AdClick("AD_transport", "点击视频快速配送");
const Lv3 QirnEvents::AD::AD_click::AD_cleanUngradeCD = AdClick("AD_cleanUngradeCD", "点击视频清除升级冷却");
const Lv3 QirnEvents::AD::AD_click::AD_repairCar = AdClick("AD_repairCar", "点击视频修复车辆");
// Exam rewards and income have separate triple-claim entries, told apart by level 3.
const Lv3 QirnEvents::AD::AD_click::AD_ExamTrebleReceive =
    AdClick("AD_ExamTrebleReceive", "点击视频三倍领取考试奖励");
const Lv3 QirnEvents::AD::AD_click::AD_IncomeTrebleReceive =
    AdClick("AD_IncomeTrebleReceive", "点击视频三倍领取收益奖励");
const Lv3 QirnEvents::AD::AD_click::AD_SaveStudent = AdClick("AD_SaveStudent", "点击视频挽留学员");
const Lv3 QirnEvents::AD::AD_click::AD_fullTimes = AdClick("AD_fullTimes", "点击视频补满游戏次数");
const Lv3 QirnEvents::AD::AD_click::AD_turntable = AdClick("AD_turntable", "点击视频增加转盘次数");

const Lv3 QirnEvents::AD::AD_show::AD_price = AdShow("AD_price", "展示视频补满差价");
// Its Chinese label equals the one in AD_click, whereas the other pairs differ in their opening
// verb. For this pair only level 2 separates the two events.
const Lv3 QirnEvents::AD::AD_show::AD_signin = AdShow("AD_signin", "双倍签到");
const Lv3 QirnEvents::AD::AD_show::AD_fullspeed = AdShow("AD_fullspeed", "展示视频补满加速");
const Lv3 QirnEvents::AD::AD_show::AD_cleanExamCD = AdShow("AD_cleanExamCD", "展示视频清除考试冷却");
const Lv3 QirnEvents::AD::AD_show::AD_fullLeaflets = AdShow("AD_fullLeaflets", "展示视频补充传单");
const Lv3 QirnEvents::AD::AD_show::AD_DoubleIncome = AdShow("AD_DoubleIncome", "展示视频激活收益翻倍");
const Lv3 QirnEvents::AD::AD_show::AD_transport = AdShow("AD_transport", "展示视频快速配送");
const Lv3 QirnEvents::AD::AD_show::AD_cleanUngradeCD = AdShow("AD_cleanUngradeCD", "展示视频清除升级冷却");
const Lv3 QirnEvents::AD::AD_show::AD_repairCar = AdShow("AD_repairCar", "展示视频修复车辆");
const Lv3 QirnEvents::AD::AD_show::AD_ExamTrebleReceive =
    AdShow("AD_ExamTrebleReceive", "展示视频三倍领取考试奖励");
const Lv3 QirnEvents::AD::AD_show::AD_IncomeTrebleReceive =
    AdShow("AD_IncomeTrebleReceive", "展示视频三倍领取收益奖励");
const Lv3 QirnEvents::AD::AD_show::AD_SaveStudent = AdShow("AD_SaveStudent", "展示视频挽留学员");
const Lv3 QirnEvents::AD::AD_show::AD_fullTimes = AdShow("AD_fullTimes", "展示视频补满游戏次数");
const Lv3 QirnEvents::AD::AD_show::AD_turntable = AdShow("AD_turntable", "展示视频增加转盘次数");

// Each click entry has a level-2 identifier of its own, so this family can be grouped by level 2
// as well as by level 3.
const Lv3 QirnEvents::click::speedUp::clickSpeedUp = Click("speedUp", "clickSpeedUp", "触发加速");
const Lv3 QirnEvents::click::leaflets::clickleaflets = Click("leaflets", "clickleaflets", "点击发传单");
const Lv3 QirnEvents::click::go::clickGo = Click("go", "clickGo", "点击发车气泡");
const Lv3 QirnEvents::click::income::clickIncome = Click("income", "clickIncome", "点击领取持续收益");
const Lv3 QirnEvents::click::examReward::clickExamReward =
    Click("examReward", "clickExamReward", "点击领取考试奖励");
const Lv3 QirnEvents::click::repair::clickrepair = Click("repair", "clickrepair", "点击修理汽车");

// The arguments run English level 1 and 2, then Chinese level 1 and 2. All four are plain strings,
// so a swapped pair would still compile and only show up in the reports.
const Lv2 QirnEvents::purchase::decoration("purchase", "decoration", "购买", "购买装饰物");
const Lv2 QirnEvents::purchase::car("purchase", "car", "购买", "购买车辆");
const Lv2 QirnEvents::purchase::worker("purchase", "worker", "购买", "员工");
const Lv2 QirnEvents::purchase::store("purchase", "store", "购买", "门店");

// Decoration and car repeat the level-2 identifiers of the purchase group, so level 1 is needed to
// tell an unlock from a purchase.
const Lv2 QirnEvents::unlock::decoration("unlock", "decoration", "解锁", "解锁装饰物");
const Lv2 QirnEvents::unlock::car("unlock", "car", "解锁", "解锁车辆");
const Lv2 QirnEvents::unlock::student("unlock", "student", "解锁", "解锁学员");

const Lv2 QirnEvents::guidance::step("guidance", "step", "引导", "引导步骤");
// The label is the same text in both languages.
const Lv2 QirnEvents::guidance::CG("guidance", "CG", "引导", "CG");

// Two levels only, so what tells one completed mission from another has to come in the caller's
// detail text.
const Lv2 QirnEvents::Mission::MissionComplete("Mission", "MissionComplete", "任务", "任务完成");
// A three-level entry with a fixed "total" label, which keeps the overall count apart from the
// single completions above. It is built directly because the helpers fix other level-1 labels.
const Lv3 QirnEvents::Mission::MissionCompleteTotal::total("Mission", "MissionCompleteTotal", "total", "任务",
                                                           "任务完成总数", "任务完成总数");
