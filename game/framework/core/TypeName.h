// The unqualified class name of a type ("TaskManager"), for objects named after their type.
#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

template <class T>
std::string TypeName() {
    int status = 0;
    char* raw = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && raw ? raw : typeid(T).name();
    std::free(raw);
    auto angle = name.find('<');
    auto colon = name.rfind("::", angle);
    return colon == std::string::npos ? name : name.substr(colon + 2);
}
