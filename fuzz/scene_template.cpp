// Fuzzes a scene or template file: the input is loaded as a scene (built into a fresh active scene,
// stepped a few frames) and as a template (instantiated, stepped, destroyed, stepped again). The assets
// folder of the run is a temporary one that links the shipped folders, so a node may name real assets.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "GameSetUp.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/SceneLoader.h"
#include "engine/resources/Template.h"

using namespace fuzzsupport;

namespace {

constexpr const char* kInputPath = "Fuzz/Input";

// One per process: the shipped top-level folders linked in, the input written to Fuzz/Input.json.
// Removing the folder at exit removes the links, never what they point to.
const TempFolder& AssetsFolder() {
    static const TempFolder folder;
    static const bool linked = [] {
        for (const auto& entry : std::filesystem::directory_iterator(DS_ASSETS_DIR)) {
            std::filesystem::create_symlink(entry.path(), folder / entry.path().filename().string());
        }
        return true;
    }();
    (void)linked;
    return folder;
}

void LoadAsTemplate(GameSetUp& game) {
    auto source = engine::Resources::Load<engine::Template>(kInputPath);
    if (!source) return;
    const engine::Ref<engine::SceneObject> root = engine::Instantiate(*source);
    game.Step(2);
    if (root) engine::Object::Destroy(root.Get());
    game.Step(1);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietLog();
    AssetsFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteAll(AssetsFolder() / (std::string(kInputPath) + ".json"),
             std::string_view(reinterpret_cast<const char*>(data), size));
    GameSetUp game(GameSetUp::Tables::Keep, AssetsFolder().str());
    engine::SceneLoader::Load(kInputPath);  // a malformed file leaves the empty scene as it is
    game.Step(3);
    LoadAsTemplate(game);
    return 0;
}
