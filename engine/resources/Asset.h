// Base of everything Resources hands out. Assets are shared: Resources returns std::shared_ptr and keeps
// one in its cache, so an asset lives while the cache or any holder keeps it. They are not engine
// Objects (no instance id, no Destroy): Unload only drops the cache's share.
#pragma once

#include <string>

namespace engine {

class Asset {
public:
    virtual ~Asset() = default;
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;

    // The path it was loaded by, without extension: "View/MainView".
    const std::string& path() const { return path_; }

protected:
    explicit Asset(std::string path) : path_(std::move(path)) {}

private:
    std::string path_;
};

}  // namespace engine
