// The POSIX seams and the process-wide writer, against real descriptors and
// the locales compiled into the build folder (LOCPATH, set by CTest).

#include "futils.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <regex>
#include <string>

// glibc's newlocale() leaks its copy of the LOCPATH list on every call while
// LOCPATH is set, which the locale tests need; the leak checker of sanitizer
// builds is told to pass over it.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:__argz_add_sep\n";
}

namespace {

using futils::kInvalidHandle;
using futils::ProcessWriter;

std::string ReadAll(int fd) {
  std::string text;
  char buffer[256];
  ssize_t n;
  while ((n = read(fd, buffer, sizeof buffer)) > 0)
    text.append(buffer, static_cast<std::size_t>(n));
  return text;
}

bool SigpipePending() {
  sigset_t pending;
  sigpending(&pending);
  return sigismember(&pending, SIGPIPE) == 1;
}

// Each test may name the user's locale through LC_ALL and change the
// process-wide writer; both are put back afterwards.
class PosixSeams : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* old = std::getenv("LC_ALL")) savedLocale_ = old;
  }
  void TearDown() override {
    if (savedLocale_) {
      setenv("LC_ALL", savedLocale_->c_str(), 1);
    } else {
      unsetenv("LC_ALL");
    }
    ProcessWriter().LogLevel = 0;
    ProcessWriter().LogHandle = kInvalidHandle;
  }

 private:
  std::optional<std::string> savedLocale_;
};

TEST_F(PosixSeams, TimeFormatOfTheUsersLocale) {
  if (std::getenv("LOCPATH") == nullptr)
    GTEST_SKIP() << "needs LOCPATH of the test locales (ctest)";
  struct Row {
    const char* locale;
    std::string morning;  // 09:05:03
    std::string evening;  // 21:05:03
    std::string am;       // shows that the locale was read, not the fallback taken
  };
  const Row rows[] = {
      {"en_US.UTF-8", "09:05:03 AM", "09:05:03 PM", "AM"},
      {"de_DE.UTF-8", "09:05:03", "21:05:03", ""},
      {"ko_KR.UTF-8", "09:05:03", "21:05:03", "\uC624\uC804"},
      {"ps_AF.UTF-8", "09:05:03", "21:05:03", "\u063A.\u0645."},
      {"C", "09:05:03", "21:05:03", "AM"},
      {"xx_XX.UTF-8", "09:05:03", "21:05:03", "AM"},  // no such locale
  };
  const futils::Platform platform = futils::SystemPlatform();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.locale);
    setenv("LC_ALL", row.locale, 1);
    const futils::TimeFormat format = platform.timeFormat();
    EXPECT_EQ(futils::FormatTime({9, 5, 3}, format), row.morning);
    EXPECT_EQ(futils::FormatTime({21, 5, 3}, format), row.evening);
    EXPECT_EQ(format.am, row.am);
  }
  EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C");  // the process locale is left alone
}

TEST_F(PosixSeams, ALineThroughAPipe) {
  setenv("LC_ALL", "C", 1);
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  ProcessWriter().LogLevel = 2;
  futils::LogText("Floating point overflow", 2, 1, fds[1]);
  close(fds[1]);
  const std::string line = ReadAll(fds[0]);
  close(fds[0]);
  EXPECT_TRUE(std::regex_match(
      line, std::regex("Error! [0-2][0-9]:[0-5][0-9]:[0-6][0-9]\tFloating point overflow\r\n")))
      << line;
}

TEST_F(PosixSeams, AClosedPipeDoesNotEndTheProgram) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  close(fds[0]);

  futils::WriteText("lost\r\n", fds[1]);  // SIGPIPE would end the test here
  EXPECT_FALSE(SigpipePending());
  sigset_t mask;
  pthread_sigmask(SIG_SETMASK, nullptr, &mask);
  EXPECT_FALSE(sigismember(&mask, SIGPIPE)) << "the signal mask was not restored";

  // A SIGPIPE that was pending before the write is not the writer's to take.
  sigset_t pipeOnly;
  sigemptyset(&pipeOnly);
  sigaddset(&pipeOnly, SIGPIPE);
  sigset_t saved;
  pthread_sigmask(SIG_BLOCK, &pipeOnly, &saved);
  pthread_kill(pthread_self(), SIGPIPE);
  futils::WriteText("lost\r\n", fds[1]);
  EXPECT_TRUE(SigpipePending());
  const timespec noWait{};
  sigtimedwait(&pipeOnly, nullptr, &noWait);
  pthread_sigmask(SIG_SETMASK, &saved, nullptr);
  close(fds[1]);
}

TEST_F(PosixSeams, StandardOutputInOrderAndItsErrorsCleared) {
  setenv("LC_ALL", "C", 1);
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  const int fileFd = fileno(file);
  const int full = open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  std::fflush(stdout);
  const int savedStdOut = dup(1);

  dup2(fileFd, 1);
  futils::LogText("silent at the initial threshold", 2, 1, kInvalidHandle);
  std::fputs("before|", stdout);  // still in the stream's buffer
  futils::LogText("bare", -1, 0, kInvalidHandle);
  dup2(full, 1);
  futils::LogText("lost", -1, 0, kInvalidHandle);
  const bool errorLeft = std::ferror(stdout) != 0;
  dup2(fileFd, 1);
  ProcessWriter().LogLevel = 2;
  futils::LogText("after", 2, 1, kInvalidHandle);
  dup2(savedStdOut, 1);  // whatever was not flushed would now go to the real output

  close(savedStdOut);
  close(full);
  lseek(fileFd, 0, SEEK_SET);
  const std::string written = ReadAll(fileFd);
  std::fclose(file);
  EXPECT_FALSE(errorLeft);
  EXPECT_TRUE(std::regex_match(written, std::regex("before\\|bare\r\nError! [0-9:]{8}\tafter\r\n")))
      << written;
}

}  // namespace
