// The file an asset loader is handed: which asset path it serves, the extension that matched, and
// where it is on disk.
#pragma once

#include <string>

namespace engine {

struct AssetFile {
    std::string path;       // "View/MainView"
    std::string extension;  // ".json"
    std::string filePath;   // on disk, under Application::assetsPath()

    // As named in messages: "View/MainView.json".
    std::string source() const { return path + extension; }

    // The whole file into `out`; false, with the reason in `why`, when it cannot be read.
    bool Read(std::string& out, std::string* why = nullptr) const;
};

}  // namespace engine
