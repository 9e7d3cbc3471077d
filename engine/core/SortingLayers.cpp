// The sorting-layer table: bands in draw order, ids never reused while the process runs.
#include "engine/core/SortingLayers.h"

#include <algorithm>
#include <vector>

#include "engine/log/Log.h"

namespace engine {

namespace {

// Keeps one process-wide table of named bands whose position in the vector is their draw order.
// Ids are handed out by a counter and stay fixed, while places shift when a lower band is removed.
// Lookups by name or id share the same search helpers, and place queries fall back to the default
// band.
struct Band {
    int32_t id;
    std::string name;
};

struct BandTable {
    std::vector<Band> bands{{SortingLayers::kDefaultId, std::string(SortingLayers::kDefaultName)}};
    // Starts at 1 because 0 belongs to the default band; -1 is the answer for no band.
    int32_t nextId = 1;

    std::vector<Band>::const_iterator FindName(std::string_view name) const {
        return std::find_if(bands.begin(), bands.end(), [&](const Band& b) { return b.name == name; });
    }
    std::vector<Band>::const_iterator FindId(int32_t id) const {
        return std::find_if(bands.begin(), bands.end(), [&](const Band& b) { return b.id == id; });
    }
    // The fallback search finds an entry because Unregister refuses the default name and Reset
    // restores it.
    int32_t PlaceOf(std::vector<Band>::const_iterator it) const {
        if (it == bands.end()) it = FindId(SortingLayers::kDefaultId);
        return static_cast<int32_t>(it - bands.begin());
    }
};

BandTable& Table() {
    static BandTable table;
    return table;
}

}  // namespace

// Ids of removed bands stay unused.
void SortingLayers::Reset() {
    BandTable& table = Table();
    // The fresh table would start again at 1, so the counter is carried over: if the next id was
    // 4, it is still 4 afterwards.
    const int32_t nextId = table.nextId;
    table = BandTable{};
    table.nextId = nextId;
}

int32_t SortingLayers::Register(std::string name) {
    if (name.empty()) {
        Log::Warning("SortingLayers::Register refused: empty name");
        return -1;
    }
    BandTable& table = Table();
    auto it = table.FindName(name);
    if (it != table.bands.end()) return it->id;
    const int32_t id = table.nextId++;
    table.bands.push_back(Band{id, std::move(name)});
    return id;
}

// An unknown name removes nothing.
void SortingLayers::Unregister(std::string_view name) {
    if (name == kDefaultName) return;
    std::erase_if(Table().bands, [&](const Band& b) { return b.name == name; });
}

int32_t SortingLayers::NameToId(std::string_view name) {
    const BandTable& table = Table();
    auto it = table.FindName(name);
    return it == table.bands.end() ? -1 : it->id;
}

std::string SortingLayers::IdToName(int32_t id) {
    const BandTable& table = Table();
    auto it = table.FindId(id);
    return it == table.bands.end() ? "" : it->name;
}

bool SortingLayers::IsValid(int32_t id) {
    const BandTable& table = Table();
    return table.FindId(id) != table.bands.end();
}

// With Default, A and B registered, B answers 2; once A is removed it answers 1, and A then
// answers 0.
int32_t SortingLayers::ValueOf(std::string_view name) {
    const BandTable& table = Table();
    return table.PlaceOf(table.FindName(name));
}

int32_t SortingLayers::ValueOfId(int32_t id) {
    const BandTable& table = Table();
    return table.PlaceOf(table.FindId(id));
}

int32_t SortingLayers::Count() {
    return static_cast<int32_t>(Table().bands.size());
}

}  // namespace engine
