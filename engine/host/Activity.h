// The host application's activity as the engine reaches it: named method calls with one argument.
// The host answers later through HostMessages::SendMessage, never through a return value of Call.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Activity {
public:
    virtual ~Activity() = default;

    // Calls the host method `method` with one text argument.
    virtual void Call(std::string_view method, const std::string& argument) = 0;
    // Calls the host method `method` with one 32-bit argument and answers its text ("" for nothing).
    virtual std::string CallString(std::string_view method, int32_t argument) = 0;
};

}  // namespace engine
