// Layer numbers and their names: the built-in ones ("Default" 0, "TransparentFX" 1, "Ignore Raycast" 2,
// "Water" 4, "UI" 5) and names the game registers at run time in the free slots.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
    static constexpr int kCount = 32;

    // -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    // "" for a layer without a name (or out of range).
    static std::string LayerToName(int layer);

    // Names a free slot. Refused (false, with a warning): out of range, a built-in slot, a slot
    // already named, an empty name or a name another layer has.
    static bool Register(int layer, std::string name);
    // Frees a slot named by Register; built-in names stay.
    static void Unregister(int layer);
};

}  // namespace engine
