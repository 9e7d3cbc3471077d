// Asset path normalisation and the refusals that keep lookups inside the assets folder.
#include "engine/resources/AssetPath.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

// Rewrites a path into slash-separated segments or refuses it. NormalizeAssetPath unifies the
// separators, has CheckWhole judge the string as a whole, then rebuilds it segment by segment.
// Refuse stores the reason if the caller asked for one and returns false.
bool Refuse(std::string* why, const char* reason) {
    if (why) *why = reason;
    return false;
}

bool CheckWhole(std::string_view path, std::string* why) {
    if (path.empty()) return Refuse(why, "empty path");
    if (path.front() == '/') return Refuse(why, "absolute path");
    // Also catches a drive prefix without a slash, such as "C:x". The cast matters because isalpha
    // is undefined for negative char values.
    if (path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':') {
        return Refuse(why, "absolute path");
    }
    auto control = [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; };
    if (std::any_of(path.begin(), path.end(), control)) return Refuse(why, "control character in path");
    return true;
}

}  // namespace

std::optional<std::string> NormalizeAssetPath(std::string_view input, std::string* why) {
    std::string path(input);
    // This comes before the checks, so "\\host\x" is seen to start with '/' and "a\..\b" to hold a
    // ".." segment.
    std::replace(path.begin(), path.end(), '\\', '/');
    if (!CheckWhole(path, why)) return std::nullopt;

    std::string out;
    out.reserve(path.size());
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        std::string_view segment(path.data() + start, slash - start);
        start = slash + 1;
        if (segment.empty() || segment == ".") continue;
        if (segment == "..") {
            Refuse(why, "\"..\" in path");
            return std::nullopt;
        }
        if (!out.empty()) out += '/';
        out += segment;
    }
    // Paths such as "." or "./" pass CheckWhole yet leave no segment.
    if (out.empty()) {
        Refuse(why, "empty path");
        return std::nullopt;
    }
    return out;
}

std::string AssetName(std::string_view path) {
    const size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace engine
