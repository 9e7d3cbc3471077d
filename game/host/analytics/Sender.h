// The base of every analytics catalogue entry.
#pragma once

#include "host/analytics/Msg.h"

class Sender {
public:
    virtual ~Sender() = default;
    Msg msg;

protected:
    explicit Sender(Msg m) : msg(std::move(m)) {}
};
