// Sorting layers: named draw bands, drawn in the order they were registered ("Default" first and
// always present). Renderers and sorting groups name their band; a name nobody registered draws as
// "Default", so a typo shows in the wrong band rather than not at all.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class SortingLayers {
public:
    static constexpr int32_t kDefaultId = 0;
    static constexpr std::string_view kDefaultName = "Default";

    // Appends a band drawn above every band registered so far and answers its id; the id of the band
    // already named so (its place unchanged); -1, with a warning, for an empty name.
    static int32_t Register(std::string name);
    // Removes a registered band; "Default" stays. The bands above it move down one place.
    static void Unregister(std::string_view name);

    // -1 for a name no band has.
    static int32_t NameToId(std::string_view name);
    // "" for an id no band has.
    static std::string IdToName(int32_t id);
    static bool IsValid(int32_t id);

    // The place of the band in the draw order, 0 for the lowest; unknown names and ids answer the
    // place of "Default".
    static int32_t ValueOf(std::string_view name);
    static int32_t ValueOfId(int32_t id);
    static int32_t Count();

    // Back to "Default" alone (a new run in the same process); ids already given stay unused.
    static void Reset();
};

}  // namespace engine
