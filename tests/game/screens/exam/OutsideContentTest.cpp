// The outside school's and the sign-in's content files are what tools/gen-outside.py writes now.
#include <gtest/gtest.h>

#include "support/GeneratorCheck.h"

TEST(OutsideContent, TheCommittedFilesAreWhatTheGeneratorWrites) {
    testsupport::ExpectGeneratedFilesMatch("gen-outside.py");
}
