// The save status and its console lines.
#include "data/player/SaveStatus.h"

#include <cstdio>

#include "engine/store/SettingsStore.h"

SaveStatus::Status& SaveStatus::State() {
    static Status status;
    return status;
}

void SaveStatus::Watch() {
    Status& st = State();
    if (st.watching) return;
    st = Status{};
    st.watching = true;
    engine::SettingsStore::SetHealthListener(&SaveStatus::OnStoreHealth);
}

void SaveStatus::Unwatch() {
    engine::SettingsStore::SetHealthListener(nullptr);
    State() = Status{};
}

// Only changes reach here, so a folder that stays unwritable is told once, not at every save.
void SaveStatus::OnStoreHealth(const engine::SettingsStore& store) {
    Status& st = State();
    const bool saved = store.saveHealth() == engine::SettingsStore::SaveHealth::Ok;
    st.problem = saved ? std::string() : store.saveProblem();
    if (saved == st.saved) return;
    st.saved = saved;
    if (saved) {
        std::fprintf(stderr, "drivingschool: progress is being saved again\n");
    } else {
        std::fprintf(stderr, "drivingschool: progress is not being saved: %s\n", st.problem.c_str());
    }
}
