// UIMain: the chain run when the start-up's last curtain has held: the opening sign once per calendar
// day from the player's second day on, then the offline-income dialog or the daily sign-in check.
#include "screens/main/UIMain.h"
#include "screens/exam/UISignIn.h"

#include <cstdio>

#include "data/config/GameConst.h"
#include "data/player/PlayerData.h"
#include "data/player/SaturatingMath.h"
#include "engine/anim/Animator.h"
#include "engine/runtime/Time.h"
#include "engine/text/Format.h"
#include "engine/ui/Text.h"
#include "framework/app/App.h"
#include "framework/core/TaskManager.h"
#include "framework/scene/SceneObjectManager.h"
#include "framework/ui/UIManager.h"
#include "framework/util/BehaviourExtend.h"
#include "framework/util/GameUtils.h"

namespace {
constexpr int64_t kSecondsPerDay = 86400;

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    y -= m <= 2 ? 1 : 0;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// A local date and time as seconds on the wall clock, so that the span between two of them is the
// span the clock face shows (a change of summer time in between does not shift the day count).
int64_t WallSeconds(const engine::DateTime& t) {
    return DaysFromCivil(t.year, t.month, t.day) * kSecondsPerDay + t.hour * 3600 + t.minute * 60 + t.second;
}

// "yyyyMMdd".
std::string DateText(const engine::DateTime& t) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", t.year, t.month, t.day);
    return text;
}
}  // namespace

void UIMain::AfterLoading() {
    if (IS_SHOWED_CALENDAR) {
        CheckPopView();
        return;
    }
    IS_SHOWED_CALENDAR = true;
    ShowCalendar();
}

void UIMain::ShowCalendar() {
    if (mCalendarTask) mCalendarTask->Stop();
    mCalendarTask = TaskManager::Instance()->CreateTask(this, CalendarProcess(engine::Ref<UIMain>(this)));
}

int32_t UIMain::CalendarDayNumber(int64_t birthUnix, const engine::DateTime& now) {
    const int64_t span = WallSeconds(now) - WallSeconds(GameUtils::ToLocalDateTime(birthUnix));
    return static_cast<int32_t>(span / kSecondsPerDay) + 1;  // integer division truncates toward zero
}

engine::Routine UIMain::CalendarProcess(engine::Ref<UIMain> hud) {
    UIMain* self = hud.Get();
    if (self == nullptr) co_return;
    engine::SceneObject* sign = SceneObjectManager::Instance().GetObject("Map/items/sign");
    const engine::Ref<engine::SceneObject> signRef(sign);
    if (sign) BehaviourExtend::SetRoot(sign, &self->transform(), true);
    engine::Animator* animator = sign ? sign->GetComponent<engine::Animator>() : nullptr;
    engine::Text* text =
        sign ? GameUtils::GetComponentByName<engine::Text>("text", &sign->transform()) : nullptr;

    PlayerProperty* info = PlayerData::Instance().Info();
    const engine::DateTime now = App::Instance()->NowTime();
    const std::string today = DateText(now);
    const int32_t day = info ? CalendarDayNumber(info->UnixTimeOfBirth, now) : 1;
    const std::string shown = info && info->ShowCalendarDate ? *info->ShowCalendarDate : std::string();
    if (day < 2 || (!shown.empty() && shown == today)) {
        SceneObjectManager::Instance().DestroyObject(sign, true, false);
        self->CheckPopView();
        co_return;
    }
    info->ShowCalendarDate = today;
    if (text) text->SetText(engine::Format("营业\n第{0}天", day));
    float playTime = animator ? GameUtils::GetAnimTime(animator, "sign") : 0.0f;
    if (animator) animator->Play("sign");
    while (playTime > 0.0f) {
        playTime -= engine::Time::deltaTime();
        co_yield nullptr;
    }
    if (engine::SceneObject* s = signRef.Get()) {
        if (auto* anim = s->GetComponent<engine::Animator>()) anim->SetEnabled(false);
        SceneObjectManager::Instance().DestroyObject(s, true, false);
    }
    if (UIMain* still = hud.Get()) still->CheckPopView();
}

// The threshold in 64-bit integers, truncated (a limit too large for the product saturates); income
// exactly at it opens the dialog.
void UIMain::CheckPopView() {
    const PlayerProperty* info = PlayerData::Instance().Info();
    if (info == nullptr) return;
    const int64_t share = GameConst::SUSTAINABLEINCOMESHOW();
    const int64_t threshold = saturating::Multiply(info->SustainableIncomeLimit, share) / 100;
    if (info->SustainableIncome < threshold) {
        UISignIn::CheckAutoPop(false);
        return;
    }
    BaseUI* income = UIManager::Instance().AddView("UIGetIncome");
    if (income == nullptr) return;
    income->Init();
    income->Show({std::any(true)});
}
