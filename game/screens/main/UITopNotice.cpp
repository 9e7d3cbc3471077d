// The banner panel and its queue. The queue routine shows its head, waits 2 s and drops it; the tap
// action is made for the item that started the run and serves every banner of that run.
// Each head item's row is looked up again when it shows, so two items of one kind queued together
// show their own names.
#include "screens/main/UITopNotice.h"

#include <charconv>

#include "data/config/ConfigManager.h"
#include "data/player/PlayerData.h"
#include "engine/log/Log.h"
#include "engine/runtime/StateReset.h"
#include "engine/text/Format.h"
#include "engine/tween/Tweens.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/input/ClickEventTriggerListener.h"
#include "framework/ui/input/TweenExtend.h"
#include "screens/main/HudOrder.h"
#include "screens/main/UINoticeUnlock.h"

namespace {
// Unlocked items pass a config filter into a queue, and one routine at a time turns the head into
// an icon, a title and a banner. A direct call skips both filter and queue and replaces whatever
// banner is showing. Both ways end in the same slide sequence under one fixed id, which a newer
// banner or a tap kills before starting its own. The panel is made on first use and forgotten at
// the state reset registered here.
[[maybe_unused]] const bool kResetAdded = engine::StateReset::Add(&UITopNotice::ForgetInstance);
constexpr const char* kContent = "快到驾校管理中查看吧！";
constexpr const char* kNameColour = "<color=#F2923E>{0}</color>";
constexpr const char* kManagementView = "UIDriveManager";
constexpr float kSlideSeconds = 0.5f;
// A full banner takes 0.5 + 1.5 + 0.5 = 2.5 s, but the queue moves on after 2 s. The next banner
// therefore cuts in just as the slide out begins, and only the last of a run slides out in full.
constexpr float kHoldSeconds = 1.5f;

int32_t ToInt(const std::string& text) {
    int32_t value = 0;
    // Parsing stops at the first character that is no digit: "12a" gives 12. Text without a
    // leading number, or a number too large for 32 bits, leaves 0.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::string Coloured(const std::string& name) {
    return engine::Format(kNameColour, name);
}
}  // namespace

UITopNotice* UITopNotice::MakeInstance() {
    if (UITopNotice* existing = mInstance.Get()) return existing;
    UITopNotice* panel = UIManager::Instance().AddView<UITopNotice>();
    if (panel == nullptr) return nullptr;
    panel->Init();
    mInstance = engine::Ref<UITopNotice>(panel);
    return panel;
}

void UITopNotice::AddNoticeItems(const Item& item) {
    if (UITopNotice* panel = MakeInstance()) panel->Queue(item);
}

void UITopNotice::ShowTopNotice(const std::string& icon, const std::string& title, const std::string& content,
                                std::function<void()> onClick) {
    // No config check is made here. If the queue is running, its next head replaces this banner in
    // turn.
    if (UITopNotice* panel = MakeInstance()) panel->ShowBanner(icon, title, content, std::move(onClick));
}

void UITopNotice::OnInit(const ObjectArray& /*parameters*/) {
    engine::SceneObject* bg = GetSceneObjectByName("BG");
    if (bg == nullptr) return;
    engine::Transform* root = &bg->transform();
    mBG = engine::Ref<engine::RectTransform>(bg->rectTransform());
    mIcon = engine::Ref<AtlasImage>(GetComponentByName<AtlasImage>("Icon", root));
    mTitle = engine::Ref<engine::Text>(GetComponentByName<engine::Text>("Title", root));
    mContent = engine::Ref<engine::Text>(GetComponentByName<engine::Text>("Content", root));
    ClickEventTriggerListener::Get(bg, "click", false)->onClick =
        engine::Action::Bind<&UITopNotice::OnClickBanner>(this);
    CheckBangs();
    const float inset = -SCREEN_SAFE_INSET().x;
    engine::RectTransform* rt = mBG.Get();
    // The bar grows by the inset. With a safe inset x of -60 and a height of 200, inset is 60 and
    // the height 260; the rest place is (0, 60) and the start place (0, 320), one full height
    // above it.
    rt->SetSizeDelta(rt->sizeDelta() + glm::vec2(0.0f, inset));
    mEndPos = glm::vec2(0.0f, inset);
    mStartPos = mEndPos + glm::vec2(0.0f, rt->sizeDelta().y);
}

void UITopNotice::OnShown(const ObjectArray& parameters) {
    BaseUI::OnShown(parameters);
    HudOrder::PlaceRightAfterHud(*this);
}

// An item without a config row is not announced. Student rows are keyed by number, so that id is
// converted first.
bool UITopNotice::IsAnnounced(const Item& item) {
    ConfigManager& config = ConfigManager::Instance();
    switch (item.type) {
        case ItemType::Ornament: {
            const OrnamentCfg* row = config.GetOrnamentCfg(item.id);
            return row != nullptr && row->IsShowTopNotice == 1;
        }
        case ItemType::Car: {
            const CarCfg* row = config.GetCarCfg(item.id);
            return row != nullptr && row->IsShowTopNotice == 1;
        }
        case ItemType::Staff: {
            const StaffCfg* row = config.GetStaffCfg(item.id);
            return row != nullptr && row->IsShowTopNotice == 1;
        }
        case ItemType::Student: {
            const StudentCfg* row = config.GetStudenCfg(ToInt(item.id));
            return row != nullptr && row->IsShowTopNotice == 1;
        }
    }
    // Reached only by a type value outside the four cases, which is let through.
    return true;
}

void UITopNotice::Queue(const Item& item) {
    // Filtered before anything changes, so a silent item neither moves the page index nor starts a
    // run.
    if (!IsAnnounced(item)) return;
    mNoticeItems.push_back(item);
    // A student leaves the index alone, so a tap keeps opening the page of the last item of
    // another type.
    if (item.type != ItemType::Student) mIndex = static_cast<int32_t>(item.type);
    engine::Ref<UITopNotice> self(this);
    if (item.type == ItemType::Student) {
        // An action that does nothing is not the same as no action: the tap handler ignores an
        // empty function, while this one still lets a tap close the banner.
        mAction = [] {};
    } else {
        // The action holds a reference rather than a bare pointer, and tests it, because copies of
        // it are kept outside this call.
        mAction = [self] {
            if (const UITopNotice* panel = self.Get()) panel->OpenManagement();
        };
    }
    // While a run is active the new item just waits in the list. The routine clears the task when
    // the list is empty, which lets the next item start a new run.
    if (mNoticeTask) return;
    mNoticeTask = Task::Make(this, NoticeRoutine(self, mAction));
}

// The index is read at the time of the tap: the page of the latest ornament, car or staff item.
void UITopNotice::OpenManagement() const {
    BaseUI* view = UIManager::Instance().AddView(kManagementView);
    if (view == nullptr) return;
    view->Init();
    // The index travels as the view's show parameter and picks its page.
    view->Show({mIndex});
}

engine::Routine UITopNotice::NoticeRoutine(engine::Ref<UITopNotice> self, std::function<void()> onClick) {
    while (UITopNotice* panel = self.Get()) {
        if (panel->mNoticeItems.empty()) {
            panel->mNoticeTask.reset();
            co_return;
        }
        // The head stays in the list while it shows, and new items join at the back, so the front
        // is still the shown one after the wait. With A and B queued, A shows at 0 s, B at 2 s,
        // and the run ends at 4 s.
        panel->ShowHead(onClick);
        co_yield engine::WaitForSeconds{kNoticeSeconds};
        // The panel may have been destroyed during the wait, so the pointer from before it must
        // not be used again.
        panel = self.Get();
        if (panel == nullptr) co_return;
        if (!panel->mNoticeItems.empty()) panel->mNoticeItems.erase(panel->mNoticeItems.begin());
    }
}

bool UITopNotice::DescribeItem(const Item& item, std::string& icon, std::string& title) {
    ConfigManager& config = ConfigManager::Instance();
    if (item.type == ItemType::Ornament) {
        const OrnamentCfg* row = config.GetOrnamentCfg(item.id);
        if (row == nullptr) return false;
        // The level is part of the prefix: level 2 with the icon "x" gives "Ornament2$x".
        icon = "Ornament" + std::to_string(item.level) + "$" + row->Icon;
        // An ornament level the player has already reached is announced as delivered, otherwise as
        // unlocked. Without player data it counts as unlocked.
        const bool delivered = PlayerData::HasInstance() &&
                               PlayerData::Instance().IsReachOrnamentLevel(row->RootName, row->Level);
        title =
            delivered ? row->OrnamentName + "已经配送到达！" : "解锁新装饰 " + Coloured(row->OrnamentName);
    } else if (item.type == ItemType::Car) {
        const CarCfg* row = config.GetCarCfg(item.id);
        if (row == nullptr) return false;
        icon = "CarIcon$" + row->Icon;
        title = "解锁新车辆 " + Coloured(row->Brand + row->Model);
    } else if (item.type == ItemType::Staff) {
        const StaffCfg* row = config.GetStaffCfg(item.id);
        if (row == nullptr) return false;
        icon = "StaffIcon$" + row->Icon;
        title = "解锁新员工 " + Coloured(row->Name);
    } else {
        // This last branch takes every type not handled above.
        const StudentCfg* row = config.GetStudenCfg(ToInt(item.id));
        if (row == nullptr) return false;
        icon = "StudentIcon$" + row->Icon;
        title = "解锁新学员 " + Coloured(row->Name);
    }
    return true;
}

void UITopNotice::ShowHead(const std::function<void()>& onClick) {
    // Copied, so the item stays valid even if the queue changes during the calls below.
    const Item head = mNoticeItems.front();
    std::string icon;
    std::string title;
    if (!DescribeItem(head, icon, title)) {
        engine::Log::Warning("UITopNotice: no row for the unlocked item \"" + head.id + "\"");
        // The item shows nothing but still takes its full wait in the routine before it is
        // dropped.
        return;
    }
    ShowBanner(icon, title, kContent, onClick);
    if (head.type == ItemType::Staff || head.type == ItemType::Student)
        UINoticeUnlock::ShowNotice({head.type, head.id});
}

void UITopNotice::ShowBanner(const std::string& icon, const std::string& title, const std::string& content,
                             std::function<void()> onClick) {
    // The old sequence ends by hiding the panel; left running, it would take the new banner off
    // the screen early.
    if (mSeq.IsActive() && mSeq.IsPlaying()) engine::Tweens::Kill(TOP_NOTICE_SEQ_ID);
    Show();
    engine::RectTransform* bg = mBG.Get();
    if (bg == nullptr) return;
    mSeq = engine::Tweens::NewSequence();
    mSeq.SetId(TOP_NOTICE_SEQ_ID);
    // A banner that was cut off may still be partly down, so each one is put back at the start
    // place before it slides in.
    bg->SetAnchoredPosition(mStartPos);
    if (AtlasImage* image = mIcon.Get()) {
        image->spriteName(icon);
        image->SetNativeSize();
    }
    if (engine::Text* text = mTitle.Get()) text->SetText(title);
    if (engine::Text* text = mContent.Get()) text->SetText(content);
    // The stored action belongs to the banner on screen. An empty one makes taps on it do nothing.
    mOnClick = std::move(onClick);
    mSeq.Append(TweenExtend::DOAnchorPosEx(bg, mEndPos, kSlideSeconds).SetEase(engine::Ease::OutCubic));
    mSeq.AppendInterval(kHoldSeconds);
    mSeq.Append(TweenExtend::DOAnchorPosEx(bg, mStartPos, kSlideSeconds).SetEase(engine::Ease::OutCubic));
    mSeq.AppendCallback(this, [this] { Hide(); });
}

// The exit rests at (0, the banner's height), the inset lower than the start place.
void UITopNotice::OnClickBanner() {
    if (!mOnClick) return;
    engine::RectTransform* bg = mBG.Get();
    if (mSeq.IsActive() && mSeq.IsPlaying()) engine::Tweens::Kill(TOP_NOTICE_SEQ_ID);
    mSeq = engine::Tweens::NewSequence();
    mSeq.SetId(TOP_NOTICE_SEQ_ID);
    // No start place is set, so the banner leaves from wherever the tap caught it, even halfway
    // through its slide in.
    mSeq.Append(TweenExtend::DOAnchorPosEx(bg, glm::vec2(0.0f, bg->sizeDelta().y), kSlideSeconds)
                    .SetEase(engine::Ease::OutCubic));
    mSeq.AppendCallback(this, [this] { Hide(); });
    // The action may show another banner, which replaces the stored function; the local copy keeps
    // the running one alive.
    const std::function<void()> action = mOnClick;
    action();
}
