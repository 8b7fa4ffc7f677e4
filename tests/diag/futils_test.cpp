/*
 * Tests the Writer class through FakeProcess, which gives it a Platform of lambdas for the clock,
 * the time format, standard output and handle writes. The fake records every write together with
 * its destination. Each test builds the fake first and the Writer from fake.platform(). Because
 * the lambdas capture the fake through this, changes made to the fake later still take effect, and
 * the fake must outlive the writer. The tests cover thresholds and labels, the choice of
 * destination, where arguments are expanded, and that output failures stay inside the writer.
 */
#include "futils.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using futils::Handle;
using futils::kInvalidHandle;
using futils::Platform;
using futils::TimeFormat;
using futils::TimeOfDay;
using futils::Writer;

constexpr Handle kStdOut = -100;  // stands for standard output in the record of writes

using Writes = std::vector<std::pair<Handle, std::string>>;

// A process whose clock, locale and outputs the test sets; every write is
// recorded with its destination.
struct FakeProcess {
  // A test sets this to kInvalidHandle to take standard output away, or to 0 to make it null but
  // still tried.
  Handle stdOutHandle = 1;
  TimeOfDay time{9, 5, 3};
  TimeFormat format;  // 24 hours, leading zeros, ':'
  // writeStdOut reports failure through its return value, whereas handleThrows makes the handle
  // write throw; together they cover both ways an output can fail.
  bool stdOutFails = false;
  bool handleThrows = false;
  Writes writes;

  Platform platform() {
    Platform p;
    p.stdOutHandle = [this] { return stdOutHandle; };
    p.clock = [this] { return time; };
    p.timeFormat = [this] { return format; };
    p.writeHandle = [this](Handle handle, std::string_view text) {
      if (handleThrows) throw std::runtime_error("write failed");
      writes.emplace_back(handle, std::string(text));
    };
    p.writeStdOut = [this](std::string_view text) {
      writes.emplace_back(kStdOut, std::string(text));
      return !stdOutFails;
    };
    return p;
  }
};

TEST(Writer, StartsSilentWithoutDefaultHandle) {
  FakeProcess fake;
  Writer writer(fake.platform());
  EXPECT_EQ(writer.LogLevel, 0);
  EXPECT_EQ(writer.LogHandle, kInvalidHandle);
}

TEST(Writer, ThresholdLabelAndTimeByLevel) {
  struct Row {
    const char* name;
    std::int32_t logLevel;
    std::int32_t level;
    std::uint8_t variant;
    const char* expected;  // nullptr: nothing written
  };
  // A message is written when its level is at or below the threshold. Level 0 gets the time alone,
  // and levels 1 to 6 get a label chosen by level and variant. Negative levels and level 7 pass
  // bare, with neither label nor time. With variant 0, levels 2 to 6 all read "Message!".
  const Row rows[] = {
      {"an error stays silent at the initial threshold", 0, 2, 1, nullptr},
      {"an error at threshold 2", 2, 2, 1, "Error! 09:05:03\tm\r\n"},
      {"a level above the threshold", 5, 6, 1, nullptr},
      {"level 0 has the time only", 0, 0, 0, "09:05:03\tm\r\n"},
      {"level 0 ignores the variant", 0, 0, 1, "09:05:03\tm\r\n"},
      {"level 1, variant 0", 1, 1, 0, "Time! 09:05:03\tm\r\n"},
      {"level 1, variant 1", 1, 1, 1, "Time! 09:05:03\tm\r\n"},
      {"level 2, variant 0", 6, 2, 0, "Message! 09:05:03\tm\r\n"},
      {"level 3, variant 0", 6, 3, 0, "Message! 09:05:03\tm\r\n"},
      {"level 6, variant 0", 6, 6, 0, "Message! 09:05:03\tm\r\n"},
      {"level 3, variant 1", 6, 3, 1, "Warning! 09:05:03\tm\r\n"},
      {"level 4, variant 1", 6, 4, 1, "Note! 09:05:03\tm\r\n"},
      {"level 5, variant 1", 6, 5, 1, "Info! 09:05:03\tm\r\n"},
      {"level 6, variant 1", 6, 6, 1, "State! 09:05:03\tm\r\n"},
      {"a variant above 1 counts as 1", 6, 2, 2, "Error! 09:05:03\tm\r\n"},
      {"a negative level passes the initial threshold bare", 0, -1, 1, "m\r\n"},
      {"the lowest level passes bare", 0, INT32_MIN, 0, "m\r\n"},
      {"level 7 has neither label nor time", 7, 7, 1, "m\r\n"},
      {"a negative level above a negative threshold", -5, -3, 1, nullptr},
      {"a negative level at its threshold", -3, -3, 1, "m\r\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FakeProcess fake;
    Writer writer(fake.platform());
    writer.LogLevel = row.logLevel;
    writer.LogText("m", row.level, row.variant, kInvalidHandle);
    if (row.expected == nullptr) {
      EXPECT_TRUE(fake.writes.empty());
    } else {
      EXPECT_EQ(fake.writes, (Writes{{kStdOut, row.expected}}));
    }
  }
}

TEST(Writer, DestinationsInOrder) {
  struct Row {
    const char* name;
    Handle stdOut;
    Handle handle;
    Handle logHandle;
    Handle expected;  // kInvalidHandle: nothing written
  };
  // The destination is the handle argument, else LogHandle, else standard output. A stdOutHandle
  // of kInvalidHandle suppresses every destination, while a stdOutHandle of 0 does not.
  const Row rows[] = {
      {"the handle argument comes first", 1, 7, 8, 7},
      {"a handle argument of 0 is a handle", 1, 0, 8, 0},
      {"then the default handle", 1, kInvalidHandle, 8, 8},
      {"then standard output", 1, kInvalidHandle, kInvalidHandle, kStdOut},
      {"no standard output: not even the handle argument", kInvalidHandle, 7, 8, kInvalidHandle},
      {"no standard output: not the default handle", kInvalidHandle, kInvalidHandle, 8,
       kInvalidHandle},
      {"a null standard output lets the handle argument through", 0, 7, kInvalidHandle, 7},
      {"a null standard output lets the default handle through", 0, kInvalidHandle, 8, 8},
      {"a null standard output is still tried", 0, kInvalidHandle, kInvalidHandle, kStdOut},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FakeProcess fake;
    fake.stdOutHandle = row.stdOut;
    Writer writer(fake.platform());
    writer.LogLevel = 2;
    writer.LogHandle = row.logHandle;
    writer.LogText("m", 2, 1, row.handle);
    if (row.expected == kInvalidHandle) {
      EXPECT_TRUE(fake.writes.empty());
    } else {
      EXPECT_EQ(fake.writes, (Writes{{row.expected, "Error! 09:05:03\tm\r\n"}}));
    }
  }
}

TEST(Writer, WriteTextAsksForStandardOutputOnlyWhenItWouldUseIt) {
  FakeProcess fake;
  fake.stdOutHandle = kInvalidHandle;
  Writer writer(fake.platform());
  // Unlike LogText, WriteText still writes to a given handle or to LogHandle without standard
  // output. Only "nowhere", which would need standard output, is dropped.
  writer.WriteText("to the handle", 7);
  writer.WriteText("nowhere", kInvalidHandle);
  writer.LogHandle = 8;
  writer.WriteText("to the default", kInvalidHandle);
  EXPECT_EQ(fake.writes, (Writes{{7, "to the handle"}, {8, "to the default"}}));
}

TEST(Writer, ArgumentsAreExpandedButTheTextAndTimeStayLiteral) {
  FakeProcess fake;
  fake.format.twelveHour = true;
  fake.format.pm = "%s%d";  // a marker that would be a format
  // At 21:05:03 on a 12-hour clock with leading zeros, the time reads "09:05:03" followed by the
  // PM marker, which is the literal "%s%d".
  fake.time = {21, 5, 3};
  Writer writer(fake.platform());
  writer.LogLevel = 2;
  writer.LogMessage("%d at %.1f ml/min", {3, 2.5}, 2, 1, kInvalidHandle);
  writer.LogText("100% %d %s", 2, 1, kInvalidHandle);
  // Only LogMessage's format is expanded; the marker and the LogText text pass unchanged, percent
  // signs included.
  EXPECT_EQ(fake.writes, (Writes{{kStdOut, "Error! 09:05:03 %s%d\t3 at 2.5 ml/min\r\n"},
                                 {kStdOut, "Error! 09:05:03 %s%d\t100% %d %s\r\n"}}));
}

TEST(Writer, AFormatThatDoesNotFitRaisesOnlyWhenItWouldBeWritten) {
  FakeProcess fake;
  Writer writer(fake.platform());
  writer.LogLevel = 2;
  // Both calls would be written, one to standard output and one to handle 7, so the ill-fitting
  // format surfaces as FormatError.
  EXPECT_THROW(writer.LogMessage("%d", {}, 2, 1, kInvalidHandle), futils::FormatError);
  EXPECT_THROW(writer.LogMessage("%s", {5}, -1, 0, 7), futils::FormatError);
  // Level 3 lies above threshold 2, so nothing is written and the format is never expanded.
  EXPECT_NO_THROW(writer.LogMessage("%d", {}, 3, 1, kInvalidHandle));  // above the threshold
  fake.stdOutHandle = kInvalidHandle;
  EXPECT_NO_THROW(writer.LogMessage("%d", {}, 2, 1, 7));  // no output at all
  EXPECT_TRUE(fake.writes.empty());
}

TEST(Writer, OutputFailuresNeverReachTheCaller) {
  FakeProcess fake;
  fake.stdOutFails = true;
  Writer writer(fake.platform());
  writer.LogLevel = 2;
  writer.LogText("first", 2, 1, kInvalidHandle);
  writer.LogText("second", 2, 1, kInvalidHandle);
  // Both calls reached writeStdOut even though each write reported failure.
  EXPECT_EQ(fake.writes.size(), 2u);  // a failed write does not stop the next one

  fake.handleThrows = true;
  // Each of these calls meets a throwing handle write and must still return normally.
  EXPECT_NO_THROW(writer.LogMessage("%s", {"m"}, 2, 1, 7));
  EXPECT_NO_THROW(writer.LogText("m", 2, 1, 7));
  EXPECT_NO_THROW(writer.WriteText("m", 7));
}

}  // namespace
