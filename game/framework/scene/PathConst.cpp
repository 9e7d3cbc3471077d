// Full development paths from the application's assets folder.
#include "framework/scene/PathConst.h"

#include "engine/runtime/Application.h"

// Cuts each "Assets" out of the engine's assets folder and appends the path: "/proj/Assets" with
// "Assets/Resources/View" gives "/proj/Assets/Resources/View", the name kept once.
std::string PathConst::GetFullPath(std::string_view path) {
    std::string folder = engine::Application::assetsPath();
    constexpr std::string_view kAssets = "Assets";
    for (size_t at = folder.find(kAssets); at != std::string::npos; at = folder.find(kAssets, at)) {
        folder.erase(at, kAssets.size());
    }
    return folder + std::string(path);
}
