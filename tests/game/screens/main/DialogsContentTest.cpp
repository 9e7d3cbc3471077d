// The reward dialogs' templates and atlas are what tools/gen-dialogs.py writes from its layout and the
// tuning values their texts quote, now.
#include <gtest/gtest.h>

#include <string>

#include "support/GeneratorCheck.h"

namespace {

TEST(DialogsContentTest, TheDialogsContentIsWhatItsGeneratorWrites) {
    testsupport::ExpectGeneratedFilesMatch("gen-dialogs.py");
}

}  // namespace
