// Path bookkeeping and problem list of a JSON read.
#include "engine/serial/ReadContext.h"

namespace engine {

void ReadContext::Fail(std::string_view what) {
    if (path_.empty()) {
        issues_.emplace_back(what);
    } else {
        issues_.push_back(path_ + ": " + std::string(what));
    }
}

std::string ReadContext::Summary() const {
    if (issues_.empty()) return {};
    std::string line = issues_.front();
    // Three issues give the first one followed by " (and 2 more problems)".
    if (issues_.size() > 1) line += " (and " + std::to_string(issues_.size() - 1) + " more problems)";
    return line;
}

// The old length is saved before appending, and the destructor cuts the path back to it, so scopes
// must end in reverse order of creation. At the top level no dot is added: "Cars", then 2, then
// "Speed" builds "Cars[2].Speed".
ReadContext::Scope::Scope(ReadContext& ctx, std::string_view key) : ctx_(ctx), size_(ctx.path_.size()) {
    if (!ctx_.path_.empty()) ctx_.path_ += '.';
    ctx_.path_ += key;
}

ReadContext::Scope::Scope(ReadContext& ctx, size_t index) : ctx_(ctx), size_(ctx.path_.size()) {
    ctx_.path_ += '[';
    ctx_.path_ += std::to_string(index);
    ctx_.path_ += ']';
}

}  // namespace engine
