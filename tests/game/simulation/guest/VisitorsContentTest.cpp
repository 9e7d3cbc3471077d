// The visitors' content files (their figures, clips, the offer panel and its atlas) are what
// tools/gen-visitors.py writes now.
#include <gtest/gtest.h>

#include "support/GeneratorCheck.h"

namespace {

TEST(VisitorsContentTest, TheCommittedFilesAreWhatTheGeneratorWrites) {
    testsupport::ExpectGeneratedFilesMatch("gen-visitors.py");
}

}  // namespace
