// Opening a shared library at its first use, through the dynamic loader.
#include "engine/runtime/SharedLibrary.h"

#include <cstdio>
#include <cstdlib>

#include <dlfcn.h>

namespace engine {

void* SharedLibrary::Find(const char* name) {
    if (!handle_) handle_ = dlopen(file_, RTLD_NOW | RTLD_LOCAL);
    if (!handle_) Fail(nullptr);
    void* fn = dlsym(handle_, name);
    if (!fn) Fail(name);
    return fn;
}

void SharedLibrary::Fail(const char* name) {
    const char* error = dlerror();
    if (!error) error = "unknown error";
    if (name)
        std::fprintf(stderr, "engine: no function %s in %s: %s\n", name, file_, error);
    else
        std::fprintf(stderr, "engine: cannot open %s: %s\n", file_, error);
    std::abort();
}

}  // namespace engine
