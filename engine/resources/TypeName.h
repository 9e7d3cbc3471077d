// Readable C++ type names for messages ("game::MainView" rather than the mangled form).
#pragma once

#include <string>
#include <typeindex>

namespace engine {

std::string TypeName(std::type_index type);

}  // namespace engine
