// The unlock banners: items the player unlocks are queued and shown one every 2 s as a banner that
// slides down from the top edge, holds and slides back; a tap opens the management window. New staff
// and student kinds also open the unlock pop-up. One panel per run, made on first use.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "data/player/Item.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Text.h"
#include "framework/core/Task.h"
#include "framework/ui/AtlasImage.h"
#include "framework/ui/BaseUI.h"

class UITopNotice : public BaseUI {
public:
    static constexpr const char* TOP_NOTICE_SEQ_ID = "ui_top_notice";
    static constexpr float kNoticeSeconds = 2.0f;

    // Queues an unlock item; items whose row does not announce (or that have no row) are dropped.
    static void AddNoticeItems(const Item& item);
    static void AddNoticeItems(ItemType type, const std::string& id, int32_t level) {
        AddNoticeItems(Item{type, id, level});
    }
    // Shows one banner at once, replacing the one on screen; `onClick` may be empty.
    static void ShowTopNotice(const std::string& icon, const std::string& title, const std::string& content,
                              std::function<void()> onClick);
    // The run's banner panel, or null before the first call.
    static UITopNotice* Instance() { return mInstance.Get(); }
    // The run is over (the process-wide state reset calls it).
    static void ForgetInstance() { mInstance = {}; }

    // The queue; its head is the banner on screen.
    const std::vector<Item>& NoticeItems() const { return mNoticeItems; }
    engine::RectTransform* Banner() const { return mBG.Get(); }
    const glm::vec2& EndPos() const { return mEndPos; }
    const glm::vec2& StartPos() const { return mStartPos; }

    // The banner's title for an item (icon sprite name in `icon`); false when its row is missing.
    static bool DescribeItem(const Item& item, std::string& icon, std::string& title);

protected:
    void OnInit(const ObjectArray& parameters) override;
    void OnShown(const ObjectArray& parameters) override;

private:
    static UITopNotice* MakeInstance();
    static bool IsAnnounced(const Item& item);
    static engine::Routine NoticeRoutine(engine::Ref<UITopNotice> self, std::function<void()> onClick);
    void Queue(const Item& item);
    void ShowBanner(const std::string& icon, const std::string& title, const std::string& content,
                    std::function<void()> onClick);
    void ShowHead(const std::function<void()>& onClick);
    void OnClickBanner();
    void OpenManagement() const;

    static inline engine::Ref<UITopNotice> mInstance;
    engine::Ref<engine::RectTransform> mBG;
    engine::Ref<AtlasImage> mIcon;
    engine::Ref<engine::Text> mTitle;
    engine::Ref<engine::Text> mContent;
    glm::vec2 mEndPos{0.0f};
    glm::vec2 mStartPos{0.0f};
    std::function<void()> mOnClick;
    engine::Sequence mSeq;
    std::function<void()> mAction;
    int32_t mIndex = 0;
    std::vector<Item> mNoticeItems;
    TaskPtr mNoticeTask;
};
