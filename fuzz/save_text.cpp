// Fuzzes the save text: stored under the save key, read by PlayerData.Create over the shipped tables,
// then written, read back and written again; the two written texts must be the same, and the save the
// quit stores must read back as the record in memory. A text that PlayerSaveJson reads on its own must
// also survive a write and a read unchanged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "GameSetUp.h"
#include "data/player/PlayerSaveJson.h"
#include "engine/core/SceneObject.h"
#include "framework/app/App.h"

using namespace fuzzsupport;

namespace {

// The text written for a record, read back into a fresh record and written again.
void RequireStableWrite(const PlayerProperty& record, const char* what) {
    const std::string first = PlayerSaveJson::Write(record);
    PlayerProperty reread;
    std::string error;
    if (!PlayerSaveJson::Read(first, reread, error)) {
        RequireSame(what, first, "(unreadable: " + error + ")");
    }
    RequireSame(what, first, PlayerSaveJson::Write(reread));
}

void CheckPlainRoundTrip(std::string_view text) {
    PlayerProperty record;
    std::string error;
    if (PlayerSaveJson::Read(text, record, error)) RequireStableWrite(record, "a read save written twice");
}

void CheckThroughCreate(std::string_view text) {
    GameSetUp game(GameSetUp::Tables::Keep);
    engine::HostBridge::Attach(nullptr);  // the start-up waits for the host: only the player data runs
    engine::SceneObject::Create("App")->AddComponent<App>();
    engine::SettingsStore::Instance().SetString(PlayerData::PLAYER_PROPERTY_SAVE_KEY, text);
    static const bool tablesBuilt = [] {  // kept from input to input (see GameSetUp)
        ConfigManager::Instance().Create();
        return true;
    }();
    (void)tablesBuilt;
    PlayerData::Instance().Create();
    RequireStableWrite(*PlayerData::Instance().Info(), "the created record written twice");
    game.Step(2);
    // The quit saves to settings.json: a fresh store over the folder reads back the record in memory.
    game.engine().NotifyQuit();
    const engine::SettingsStore reread(game.data().str());
    RequireSame("the save stored at quit", reread.GetString(PlayerData::PLAYER_PROPERTY_SAVE_KEY),
                PlayerSaveJson::Write(*PlayerData::Instance().Info()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckPlainRoundTrip(text);
    CheckThroughCreate(text);
    return 0;
}
