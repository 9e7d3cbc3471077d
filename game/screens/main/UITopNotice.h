// Placeholder until the main screen exists: the queue of unlock banners. It records each notice it is
// asked to queue (kind, id text, level); the banner panel replaces it and shows those whose row asks.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "data/player/Item.h"

class UITopNotice {
public:
    static constexpr size_t kKeptNotices = 64;

    static void AddNoticeItems(ItemType type, const std::string& id, int32_t level);

    // The latest notices, oldest first, and how many there were in all.
    static const std::deque<Item>& Notices() { return sNotices; }
    static int64_t NoticeCount() { return sCount; }
    static void Clear();

private:
    static inline std::deque<Item> sNotices;
    static inline int64_t sCount = 0;
};
