// The development-time folders of the panel and row templates. Nothing in the running game reads
// them: panels load from "View/" and rows from "ViewItem/" through Resources.
#pragma once

#include <string>
#include <string_view>

class PathConst {
public:
    static constexpr std::string_view VIEW_PATH = "Assets/Resources/View";
    static constexpr std::string_view VIEW_ITEM_PATH = "Assets/Resources/ViewItem";

    static std::string VIEW_FULL_PATH() { return GetFullPath(VIEW_PATH); }
    static std::string VIEW_ITEM_FULL_PATH() { return GetFullPath(VIEW_ITEM_PATH); }

    // The application's assets folder with every "Assets" taken out of it, followed by `path`.
    static std::string GetFullPath(std::string_view path);
};
