/*
 * Tests how a log level is read from text and from the environment. ParseLogLevel accepts only
 * plain decimal digits that name a level from 0 to 6. ApplyLogLevelEnvironment either applies such
 * a value from the variable named by kLogLevelVariable to the process writer's threshold, or
 * writes one line to standard error and leaves the threshold alone. A fixture saves and restores
 * both the threshold and the variable, since both are process-wide.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "futils.h"

namespace {

TEST(ParseLogLevel, TakesOnlyTheDigitsOfALevelFromZeroToSix) {
  struct Row {
    const char* name;
    std::string text;
    // nullopt means the text is refused.
    std::optional<std::int32_t> level;
  };
  const Row rows[] = {
      {"zero", "0", 0},
      {"the physics' faults", "2", 2},
      {"the highest", "6", 6},
      {"a leading zero", "06", 6},
      {"above the highest", "7", std::nullopt},
      {"far above, without overflowing", "99999999999999999999", std::nullopt},
      {"empty", "", std::nullopt},
      {"a sign", "+2", std::nullopt},
      {"negative", "-1", std::nullopt},
      {"a space before", " 2", std::nullopt},
      {"a space after", "2 ", std::nullopt},
      {"a decimal", "2.0", std::nullopt},
      {"hexadecimal", "0x2", std::nullopt},
      {"an Arabic-Indic digit", "\xD9\xA2", std::nullopt},
      {"a word", "error", std::nullopt},
      {"a NUL inside", std::string("2\0", 2), std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(futils::ParseLogLevel(row.text), row.level);
  }
}

// The process writer's threshold and TESSARON_LOG_LEVEL as they were, put
// back when the test ends.
class LevelEnvironment : public ::testing::Test {
 protected:
  void SetUp() override {
    savedLevel_ = futils::ProcessWriter().LogLevel;
    // getenv's pointer is copied into a string at once, since a later setenv may invalidate it.
    if (const char* value = std::getenv(futils::kLogLevelVariable)) savedValue_ = value;
  }
  void TearDown() override {
    futils::ProcessWriter().LogLevel = savedLevel_;
    if (savedValue_) {
      setenv(futils::kLogLevelVariable, savedValue_->c_str(), 1);
    } else {
      unsetenv(futils::kLogLevelVariable);
    }
  }

 private:
  std::int32_t savedLevel_ = 0;
  std::optional<std::string> savedValue_;
};

TEST_F(LevelEnvironment, AGoodValueSetsTheThresholdABadOneIsIgnoredWithOneLine) {
  struct Row {
    const char* name;
    std::optional<std::string> value;  // nullopt: unset
    std::int32_t level;                // the threshold after, from 3 before
    std::string error;                 // on standard error
  };
  const Row rows[] = {
      {"unset", std::nullopt, 3, ""},
      {"empty", "", 3, ""},
      {"errors", "2", 2, ""},
      {"back to silence", "0", 0, ""},
      {"everything", "6", 6, ""},
      {"a word", "debug", 3,
       "tessaron-x: ignoring TESSARON_LOG_LEVEL=\"debug\": not a level from 0 to 6\n"},
      {"too high", "7", 3,
       "tessaron-x: ignoring TESSARON_LOG_LEVEL=\"7\": not a level from 0 to 6\n"},
      {"control characters are shown escaped", "\x1B[2J", 3,
       "tessaron-x: ignoring TESSARON_LOG_LEVEL=\"\\x1B[2J\": not a level from 0 to 6\n"},
      {"a long value is cut", std::string(40, '9'), 3,
       "tessaron-x: ignoring TESSARON_LOG_LEVEL=\"" + std::string(32, '9') +
           "...\": not a level from 0 to 6\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The threshold is reset to 3 before every row, so that a refused value visibly leaves it
    // unchanged.
    futils::ProcessWriter().LogLevel = 3;
    if (row.value) {
      setenv(futils::kLogLevelVariable, row.value->c_str(), 1);
    } else {
      unsetenv(futils::kLogLevelVariable);
    }
    ::testing::internal::CaptureStderr();
    const std::optional<std::int32_t> set = futils::ApplyLogLevelEnvironment("tessaron-x");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), row.error);
    EXPECT_EQ(futils::ProcessWriter().LogLevel, row.level);
    // A value counts as applied only when the variable is set, non-empty and accepted. An empty
    // value leaves the threshold alone without any message.
    EXPECT_EQ(set.has_value(), row.value && !row.value->empty() && row.error.empty());
  }
}

}  // namespace
