// Every test of a test program starts and ends with the process-wide state freshly reset (the
// engine's static services and every manager or cache the game added), so the whole program run in
// one process behaves like one process per test.
#pragma once

#include <gtest/gtest.h>

#include "engine/runtime/StateReset.h"

namespace testsupport {

class FreshStateListener : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override { engine::StateReset::ResetAll(); }
    void OnTestEnd(const ::testing::TestInfo&) override { engine::StateReset::ResetAll(); }
};

}  // namespace testsupport
