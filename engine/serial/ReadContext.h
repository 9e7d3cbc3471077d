// What a JSON read collects on its way down: the key path it is at, the problems it met, and the hook
// through which a template defers reference fields until its whole tree is built.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;

// Receives reference fields given as node paths ("../Bg", "Title/Label", ".", "/Root/Child").
// `bind` is called with the node the path names (nullptr when there is none) and answers false
// when that node cannot fill the field (it lacks the component the field refers to).
class DeferredRefs {
public:
    virtual ~DeferredRefs() = default;
    virtual void Defer(std::string path, std::string field, std::function<bool(SceneObject*)> bind) = 0;
};

class ReadContext {
public:
    // The key path of the value being read, e.g. "Cars[2].Speed"; empty at the top.
    const std::string& path() const { return path_; }
    const std::vector<std::string>& issues() const { return issues_; }
    bool ok() const { return issues_.empty(); }
    // The first problem, and how many more there are, for a one-line message.
    std::string Summary() const;

    // Records a problem at the current path: "Cars[2].Speed: expected a number, got string".
    void Fail(std::string_view what);

    // Set while reading a template's component fields; null elsewhere (saves, tables).
    DeferredRefs* refs = nullptr;

    // Extends the path for the lifetime of the scope.
    class Scope {
    public:
        Scope(ReadContext& ctx, std::string_view key);
        Scope(ReadContext& ctx, size_t index);
        ~Scope() { ctx_.path_.resize(size_); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ReadContext& ctx_;
        size_t size_;
    };

private:
    std::string path_;
    std::vector<std::string> issues_;
};

}  // namespace engine
