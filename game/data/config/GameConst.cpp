// Reading the tuning values from the game-config table, once, in key order.
#include "data/config/GameConst.h"

#include <array>

#include "data/config/ConfigManager.h"
#include "engine/runtime/StateReset.h"

namespace {

// The type of the Table field picks the overload, so one macro line in Read can serve every
// column.
void ReadInto(const char* key, int32_t& out) {
    out = ConfigManager::Instance().GetIntGameConfig(key, 0);
}
void ReadInto(const char* key, float& out) {
    out = ConfigManager::Instance().GetFloatGameConfig(key, 0.0f);
}

template <class T>
void CopyList(const std::vector<T>* list, std::vector<T>& out) {
    // A null list leaves out as it was, which in Read is the empty vector the Table began with.
    if (list) out = *list;
}
void ReadInto(const char* key, std::vector<int32_t>& out) {
    CopyList(ConfigManager::Instance().GetGameConfigIntArray(key), out);
}
void ReadInto(const char* key, std::vector<float>& out) {
    CopyList(ConfigManager::Instance().GetGameConfigFloatArray(key), out);
}
void ReadInto(const char* key, std::vector<std::string>& out) {
    CopyList(ConfigManager::Instance().GetGameConfigStringArray(key), out);
}

#define GAME_CONST_KEY(column, field, key) GameConst::Key{key, GameConfigColumn::column},
constexpr GameConst::Key kKeys[] = {GAME_CONST_VALUES(GAME_CONST_KEY)};
#undef GAME_CONST_KEY

// Adding or removing a line of GAME_CONST_VALUES stops the build until this count is changed with
// it.
static_assert(std::size(kKeys) == 85, "the game reads 85 tuning keys");

}  // namespace

namespace {
// The variable exists for its initializer, which registers Reset during static initialization.
[[maybe_unused]] const bool kResetAdded = engine::StateReset::Add(&GameConst::Reset);
}  // namespace

std::span<const GameConst::Key> GameConst::Keys() {
    return kKeys;
}

// Read at first use.
const GameConst::Table& GameConst::Values() {
    // Assigned only after Read returns, so a read that throws leaves sTable empty and the next use
    // tries again.
    if (!sTable) sTable = Read();
    return *sTable;
}

void GameConst::Reset() {
    sTable.reset();
}

GameConst::Table GameConst::Read() {
    Table table;
#define GAME_CONST_READ(column, field, key) ReadInto(key, table.field);
    GAME_CONST_VALUES(GAME_CONST_READ)
#undef GAME_CONST_READ
    return table;
}
