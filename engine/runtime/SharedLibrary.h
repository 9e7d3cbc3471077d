// A shared library opened at the first function asked of it, for the libraries the engine calls by
// their own names but loads only when a run needs them (display, sound and font stacks).
#pragma once

namespace engine {

class SharedLibrary {
public:
    explicit SharedLibrary(const char* file) : file_(file) {}

    // The function `name`. A library that cannot be opened, or lacks the function, stops the program
    // with one line: the build was made against it.
    template <class Fn>
    Fn Get(const char* name) {
        return reinterpret_cast<Fn>(Find(name));
    }

private:
    void* Find(const char* name);
    [[noreturn]] void Fail(const char* name);

    const char* file_;
    void* handle_ = nullptr;
};

}  // namespace engine
