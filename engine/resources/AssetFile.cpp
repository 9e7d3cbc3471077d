// Whole-file reads for asset loaders.
#include "engine/resources/AssetFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace engine {

bool AssetFile::Read(std::string& out, std::string* why) const {
    std::ifstream in(filePath, std::ios::binary);
    if (!in) {
        if (why) *why = std::strerror(errno);
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) {
        if (why) *why = "read error";
        return false;
    }
    out = std::move(buffer).str();
    return true;
}

}  // namespace engine
