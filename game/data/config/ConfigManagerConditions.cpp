// ConfigManager: the unlock conditions, their test against the player and their three wordings.
// A position of OrnamentType or PropId without its partner entry (level or count) asks nothing.
#include <charconv>
#include <string>

#include "data/config/ConfigManager.h"
#include "data/config/TableBuild.h"

namespace {

// The player before any player data registers: nothing owned, nothing held.
class EmptyPlayer final : public IConditionPlayerState {
public:
    bool IsReachOrnamentLevel(const std::string&, int32_t) const override { return false; }
    int32_t Popularity() const override { return 0; }
    int32_t StoreLevel() const override { return 0; }
    bool CarIsUnlock(const std::string&) const override { return false; }
    int64_t GetPropCount(int32_t) const override { return 0; }
};

void WarnMissing(int32_t id) {
    engine::Log::Warning(engine::Format("数据未找到 ID：{0}", id));
}

}  // namespace

const IConditionPlayerState& ConfigManager::ConditionPlayer() const {
    static const EmptyPlayer kEmpty;
    return mConditionPlayer ? *mConditionPlayer : kEmpty;
}

const ConfigManager::Map<int32_t, UnlockConditionCfg>& ConfigManager::UnlockConditionMap() {
    return table_build::UniqueOnce(mUnlockConditionCfgMap, "UnlockCondition",
                                   [](const UnlockConditionCfg& r) { return r.ID; });
}

const UnlockConditionCfg* ConfigManager::GetUnlockConditionCfg(int32_t id) {
    return UnlockConditionMap().Get(id);
}

bool ConfigManager::IsReachCondition(int32_t id) {
    const UnlockConditionCfg* cfg = GetUnlockConditionCfg(id);
    if (!cfg) {
        WarnMissing(id);
        return false;
    }
    const IConditionPlayerState& player = ConditionPlayer();
    for (size_t i = 0; i < cfg->OrnamentType.size() && i < cfg->OrnamentLevel.size(); ++i) {
        if (!player.IsReachOrnamentLevel(cfg->OrnamentType[i], cfg->OrnamentLevel[i])) return false;
    }
    if (int64_t{player.Popularity()} < cfg->NeedPopularity) return false;
    if (player.StoreLevel() < cfg->StoreLevel) return false;
    if (cfg->NeedBuyCar > 0 && !player.CarIsUnlock(std::to_string(cfg->NeedBuyCar))) return false;
    for (size_t i = 0; i < cfg->PropId.size() && i < cfg->PropCount.size(); ++i) {
        if (player.GetPropCount(cfg->PropId[i]) < cfg->PropCount[i]) return false;
    }
    return true;
}

// The car part is never reported: a condition that only lacks its car has no unmet parts.
ConfigManager::UnmetParts ConfigManager::GetUnReachConditions(int32_t id) {
    UnmetParts parts;
    const UnlockConditionCfg* cfg = GetUnlockConditionCfg(id);
    if (!cfg) return parts;
    const IConditionPlayerState& player = ConditionPlayer();
    AddUnmetOrnaments(*cfg, parts);
    if (player.StoreLevel() < cfg->StoreLevel)
        parts[ConditionEnum::StoreLevel] = {std::to_string(cfg->StoreLevel)};
    if (int64_t{player.Popularity()} < cfg->NeedPopularity) {
        parts[ConditionEnum::Popularity] = {std::to_string(cfg->NeedPopularity)};
    }
    AddUnmetProps(*cfg, parts);
    return parts;
}

void ConfigManager::AddUnmetOrnaments(const UnlockConditionCfg& cfg, UnmetParts& parts) const {
    const IConditionPlayerState& player = ConditionPlayer();
    for (size_t i = 0; i < cfg.OrnamentType.size() && i < cfg.OrnamentLevel.size(); ++i) {
        if (player.IsReachOrnamentLevel(cfg.OrnamentType[i], cfg.OrnamentLevel[i])) continue;
        table_build::AppendIfAbsent(parts[ConditionEnum::Ornament],
                                    cfg.OrnamentType[i] + "+" + std::to_string(cfg.OrnamentLevel[i]));
    }
}

// A prop without a row in the prop table is named by its id.
void ConfigManager::AddUnmetProps(const UnlockConditionCfg& cfg, UnmetParts& parts) {
    const IConditionPlayerState& player = ConditionPlayer();
    for (size_t i = 0; i < cfg.PropId.size() && i < cfg.PropCount.size(); ++i) {
        if (player.GetPropCount(cfg.PropId[i]) >= cfg.PropCount[i]) continue;
        const PropCfg* prop = GetPropCfg(cfg.PropId[i]);
        table_build::AppendIfAbsent(parts[ConditionEnum::Prop],
                                    prop ? prop->Name : std::to_string(cfg.PropId[i]));
    }
}

std::string ConfigManager::GetUnReachConditionString(int32_t id) {
    mUnReachConditions = GetUnReachConditions(id);
    if (mUnReachConditions.empty()) return {};
    return WordFirstUnmetPart();
}

// The first unmet part decides, with its first text; the level follows the last "+", so a type name
// holding "+" still splits right.
std::string ConfigManager::WordFirstUnmetPart() const {
    const auto& [kind, texts] = *mUnReachConditions.begin();
    const std::string& text = texts.front();
    switch (kind) {
        case ConditionEnum::Ornament: {
            const size_t plus = text.rfind('+');
            const std::string type = text.substr(0, plus);
            int32_t level = 0;
            std::from_chars(text.data() + plus + 1, text.data() + text.size(), level);
            const OrnamentCfg* row = GetOrnamentCfg(type, level);
            return "需要解锁" + (row ? row->OrnamentName : type);
        }
        case ConditionEnum::StoreLevel:
            return "需要门店达到" + text + "级";
        case ConditionEnum::Popularity:
            return "需要知名度达到" + text;
        case ConditionEnum::Prop:
            return text + "不足";
    }
    return {};
}

// Each later part replaces the wording of the earlier one; a condition with props is not worded (the
// screens list its props as a cost).
std::string ConfigManager::GetConditionString(int32_t id) {
    const UnlockConditionCfg* cfg = GetUnlockConditionCfg(id);
    if (!cfg) {
        WarnMissing(id);
        return {};
    }
    std::string text;
    if (!cfg->OrnamentType.empty() && !cfg->OrnamentLevel.empty()) {
        if (const OrnamentCfg* row = GetOrnamentCfg(cfg->OrnamentType[0], cfg->OrnamentLevel[0])) {
            text = row->RootName + "达到" + std::to_string(row->Level) + "级  ";
        }
    }
    if (cfg->NeedPopularity >= 1) text = "知名度达到" + std::to_string(cfg->NeedPopularity);
    if (cfg->StoreLevel >= 1) text = "门店等级达到" + std::to_string(cfg->StoreLevel);
    if (!cfg->PropId.empty()) return {};
    return text;
}
