// A scene: the root objects it owns. The engine holds the active scene and a persistent one whose
// objects survive scene changes.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    size_t rootCount() const { return roots_.size(); }
    SceneObject* GetRoot(size_t i) const { return roots_[i].get(); }
    SceneObject* FindRoot(std::string_view name) const;

    // Destroys every root object at once (their destroy hooks run).
    void DestroyAll();

private:
    friend class SceneObject;
    friend class Engine;

    SceneObject* LastRootNotBusy() const;

    std::string name_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace engine
