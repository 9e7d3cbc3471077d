// The templates of the task and achievement screens and the host dialog are what tools/gen-tasks.py
// writes from its layout now.
#include <gtest/gtest.h>

#include "support/GeneratorCheck.h"

namespace {

TEST(TaskContentTest, TheTaskScreensAreWhatTheirGeneratorWrites) { testsupport::ExpectToolCheckPasses("gen-tasks.py"); }

}  // namespace
