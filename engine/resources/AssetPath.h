// Asset paths: relative to the assets folder, "/" separated, without extension. Outside input (a scene
// name on the command line, a name in a save) must not reach files outside the assets folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// "View\\Panel" -> "View/Panel"; "a//b/./c/" -> "a/b/c". nullopt, with the reason in `why`, for an
// empty path, an absolute one ("/x", "C:/x", "//host/x"), a ".." segment or a control character.
std::optional<std::string> NormalizeAssetPath(std::string_view path, std::string* why = nullptr);

// The last segment: "View/MainView" -> "MainView".
std::string AssetName(std::string_view path);

}  // namespace engine
