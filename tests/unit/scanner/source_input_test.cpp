// Reading the standard input as the source ("-"): a read that fails ends the
// run as a source that cannot be read; an empty input is an empty source.
// Each test runs in a child process, as it puts another file in place of
// descriptor 0.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "frontend/base/diagnostics.h"
#include "scanner_fixture.h"

namespace {

// A fresh compilation whose diagnostics find their lines, reading the
// standard input from descriptor fd.
void start_on_standard_input(int fd) {
  if (dup2(fd, STDIN_FILENO) < 0) std::_Exit(99);
  pools_reset();
  diagnostics_reset();
  driver_options_reset();
  the_il_header = il_header{};
  init_il_tables();
  symtab_reset();
  scanner_init();
  source_push("-", nullptr);
}

// Whether this process reading its own memory at address 0 fails with an
// I/O error (Linux: nothing is mapped there), which stands for any read of
// the source that fails.
int open_failing_reader() {
  int fd = open("/proc/self/mem", O_RDONLY);
  if (fd < 0) return -1;
  char c;
  if (read(fd, &c, 1) >= 0 || errno != EIO) {
    close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

TEST(StandardInputDeath, ReadThatFailsEndsTheRun) {
  int fd = open_failing_reader();
  if (fd < 0) GTEST_SKIP() << "no file here whose read fails";
  // The failure is at line 1 of the standard input, whose name is left out
  // of the position.
  EXPECT_EXIT(
      {
        start_on_standard_input(fd);
        statement_read();
        std::exit(0);
      },
      testing::ExitedWithCode(4),
      "^\\(  1\\) catastrophic error: could not open source file \"-\" \\(input/output "
      "error\\)\n$");
  close(fd);
}

TEST(StandardInputDeath, FolderIsNoSource) {
  int fd = open(".", O_RDONLY | O_DIRECTORY);
  ASSERT_GE(fd, 0);
  EXPECT_EXIT(
      {
        start_on_standard_input(fd);
        statement_read();
        std::exit(0);
      },
      testing::ExitedWithCode(4), "^Catastrophic error: \"-\" is not a file containing source text\n$");
  close(fd);
}

TEST(StandardInputDeath, EmptyInputIsAnEmptySource) {
  int fd = open("/dev/null", O_RDONLY);
  ASSERT_GE(fd, 0);
  EXPECT_EXIT(
      {
        start_on_standard_input(fd);
        int read = statement_read();
        std::exit(read == 0 && src.end_of_source && diag.errors == 0 && diag.warnings == 0 ? 0 : 1);
      },
      testing::ExitedWithCode(0), "^$");
  close(fd);
}
