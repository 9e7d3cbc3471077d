// The exam screens' content files are what tools/gen-exam.py writes from its layout now.
#include <gtest/gtest.h>

#include <string>

#include "support/GeneratorCheck.h"

namespace {

TEST(ExamContentTest, TheExamScreensContentIsWhatItsGeneratorWrites) {
    testsupport::ExpectGeneratedFilesMatch("gen-exam.py");
}

}  // namespace
