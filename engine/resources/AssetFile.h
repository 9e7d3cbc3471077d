// The file an asset loader is handed: which asset path it serves, the extension that matched, and
// where it is on disk.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

struct AssetFile {
    std::string path;       // "View/MainView"
    std::string extension;  // ".json"
    std::string filePath;   // on disk, under Application::assetsPath()

    // As named in messages: "View/MainView.json".
    std::string source() const { return path + extension; }

    // Spare capacity Read leaves after the text: a parser's padding, so it reads the text in place.
    static constexpr size_t kReadSpare = 64;

    // The whole file into `out`, read once; false, with the reason in `why`, when it cannot be read.
    bool Read(std::string& out, std::string* why = nullptr) const;
};

}  // namespace engine
