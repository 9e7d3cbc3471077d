// The reset list and the engine's own process-wide state.
#include "engine/runtime/StateReset.h"

#include <algorithm>
#include <vector>

#include "engine/core/SortingLayers.h"
#include "engine/host/HostBridge.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Screen.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/TextInput.h"

namespace engine {

namespace {

std::vector<StateReset::ResetFn>& Resets() {
    static std::vector<StateReset::ResetFn> resets;
    return resets;
}

void ResetEngineState() {
    Screen::Reset();
    Camera::SetScreenSize({Screen::kDesignWidth, Screen::kDesignHeight});
    SortingLayers::Reset();
    Application::ResetSettings();
    PointerInput::Clear();
    TextInput::Clear();
    HostBridge::Detach();
    Resources::UnloadAll();
    SettingsStore::UnbindInstance();
}

}  // namespace

bool StateReset::Add(ResetFn reset) {
    auto& resets = Resets();
    if (reset && std::find(resets.begin(), resets.end(), reset) == resets.end()) resets.push_back(reset);
    return true;
}

// A reset may add another (a manager made while resetting): the walk goes over a copy, newest first.
void StateReset::ResetAll() {
    const std::vector<ResetFn> resets = Resets();
    for (auto it = resets.rbegin(); it != resets.rend(); ++it) (*it)();
    ResetEngineState();
}

}  // namespace engine
