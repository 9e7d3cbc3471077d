// The main of the test programs: GoogleTest with the fresh-state listener.
#include <gtest/gtest.h>

#include "support/FreshState.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new testsupport::FreshStateListener);
    return RUN_ALL_TESTS();
}
