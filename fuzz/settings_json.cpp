// Fuzzes settings.json as bytes through the settings store: load, save, load again, save again. A
// damaged file may lose entries on the first load, but what was saved once must read back to itself.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "engine/store/SettingsStore.h"

using namespace fuzzsupport;

namespace {

// A load of the folder's settings.json followed by a save; answers the saved text.
std::string LoadAndSave(const TempFolder& folder) {
    engine::SettingsStore store(folder.str());
    Require(store.Save(), "the settings store could not save into a fresh folder");
    return ReadAll(folder / engine::SettingsStore::kFileName);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TempFolder folder;
    WriteAll(folder / engine::SettingsStore::kFileName,
             std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string first = LoadAndSave(folder);
    const std::string second = LoadAndSave(folder);
    RequireSame("settings.json saved after a reload", first, second);
    return 0;
}
