// Whether the player's progress reaches storage: follows the settings store, says once on stderr when
// saving stops (and when it works again), and keeps the state for the notice the player will be shown.
#pragma once

#include <string>

namespace engine {
class SettingsStore;
}

class SaveStatus {
public:
    // Follows the settings store from now on (its load included, so call it before the store's first
    // use). Once a run; a second call does nothing until Unwatch.
    static void Watch();
    static void Unwatch();

    // False while saves do not reach storage: the data folder cannot be written, or the stored file
    // could not be read and is kept from being saved over. Each later save tries again.
    // The main screen tells the player when this changes.
    static bool IsProgressSaved() { return State().saved; }
    // One line saying why not; empty while progress is saved.
    static const std::string& Problem() { return State().problem; }

private:
    struct Status {
        bool watching = false;
        bool saved = true;
        std::string problem;
    };
    static Status& State();
    static void OnStoreHealth(const engine::SettingsStore& store);
};
