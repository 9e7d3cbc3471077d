// Layer name table: built-in names fixed, the rest registered at run time.
#include "engine/core/Layers.h"

#include <array>

#include "engine/log/Log.h"

namespace engine {

namespace {

// Keeps one name per layer slot, with the built-in names filled in when the table is first used.
// Lookups scan the slots in order, and an empty string marks a free slot. Register keeps names
// unique, so a name leads back to a single layer.
struct LayerTable {
    std::array<std::string, Layers::kCount> names;
    std::array<bool, Layers::kCount> builtIn{};

    LayerTable() {
        Name(0, "Default");
        Name(1, "TransparentFX");
        Name(2, "Ignore Raycast");
        Name(4, "Water");
        Name(5, "UI");
    }
    void Name(int layer, const char* name) {
        names[static_cast<size_t>(layer)] = name;
        builtIn[static_cast<size_t>(layer)] = true;
    }
};

LayerTable& Table() {
    static LayerTable table;
    return table;
}

bool InRange(int layer) {
    return layer >= 0 && layer < Layers::kCount;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // Free slots hold empty strings, so without this test an empty name would match the first of
    // them, slot 3 at the start.
    if (name.empty()) return -1;
    const LayerTable& table = Table();
    for (int i = 0; i < kCount; ++i) {
        if (table.names[static_cast<size_t>(i)] == name) return i;
    }
    return -1;
}

std::string Layers::LayerToName(int layer) {
    return InRange(layer) ? Table().names[static_cast<size_t>(layer)] : "";
}

bool Layers::Register(int layer, std::string name) {
    // Reads the name by reference, so every refusal has to come before the name is moved into the
    // table.
    auto refuse = [&](const char* why) {
        Log::Warning("Layers::Register(" + std::to_string(layer) + ", \"" + name + "\") refused: " + why);
        return false;
    };
    if (!InRange(layer)) return refuse("no such layer");
    if (name.empty()) return refuse("empty name");
    LayerTable& table = Table();
    const auto slot = static_cast<size_t>(layer);
    // Comes before the built-in test, so repeating a registration succeeds: Register(5, "UI")
    // returns true.
    if (table.names[slot] == name) return true;
    if (table.builtIn[slot]) return refuse("built-in layer");
    if (!table.names[slot].empty()) return refuse("the layer already has a name");
    // This slot is known to be unnamed here, so a match must be another layer.
    if (NameToLayer(name) >= 0) return refuse("another layer has this name");
    table.names[slot] = std::move(name);
    return true;
}

void Layers::Unregister(int layer) {
    if (!InRange(layer) || Table().builtIn[static_cast<size_t>(layer)]) return;
    Table().names[static_cast<size_t>(layer)].clear();
}

}  // namespace engine
