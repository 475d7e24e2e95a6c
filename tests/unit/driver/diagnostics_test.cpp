// Diagnostics: argument formatting, the line format with and
// without a position, wrapping before column 1000, the error limit and the
// exit statuses.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>
#include <unistd.h>

#include "frontend/base/diagnostics.h"
#include "frontend/model/il_entries.h"
#include "tests/temp_folder.h"

namespace {

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

// A primary file "main.f90" of lines 1..5 (sequence numbers 1..5).
source_file primary_file;
il_header header;

// Every test that reports calls this first: diagnostics_reset clears the counters, so the counts
// checked later are only that test's, and the primary file and header are rebuilt because tests
// change file_name, min_severity and raw_listing_file.
void set_up_primary() {
  diagnostics_reset();
  primary_file = source_file{};
  primary_file.file_name = "main.f90";
  primary_file.full_name = "dir/main.f90";
  primary_file.first_seq_number = 1;
  primary_file.last_seq_number = 5;
  primary_file.first_line_number = 1;
  header = il_header{};
  header.primary_source_file = &primary_file;
  diag.positions = &header;
}

// Each %s takes the next argument in order: extra arguments are dropped, a missing one gives empty
// text, %% gives one %, and a lone trailing % stays as it is.
TEST(FormatMessage, FillsEachConversionInOrder) {
  EXPECT_EQ(format_message("a %s b %s c", {"x", "yy"}), "a x b yy c");
  EXPECT_EQ(format_message("no conversion", {"unused"}), "no conversion");
  EXPECT_EQ(format_message("%s%%", {"50"}), "50%");
  EXPECT_EQ(format_message("missing %s", {}), "missing ");
  EXPECT_EQ(format_message("100%", {}), "100%");
}

// 100000 letters plus the two quotes make 100002, so an argument is never cut to a fixed buffer.
TEST(FormatMessage, ArgumentsOfAnyLength) {
  std::string big(100000, 'x');
  std::string s = format_message("\"%s\"", {big});
  EXPECT_EQ(s.size(), 100002u);
}

// The second argument is the column the text starts at; from column 20 the room is 1000 - 20 =
// 980, so 980 letters still fit on one line.
TEST(WrapMessage, ShortTextIsOneLine) {
  EXPECT_EQ(wrap_message("short", 20), "short\n");
  EXPECT_EQ(wrap_message(std::string(980, 'a'), 20), std::string(980, 'a') + "\n");
}

// Words are ten characters long, so the blanks fall at indices 9, 19, ..., 979; the continuation
// is indented ten blanks and resumes at index 980 with the blank left out.
TEST(WrapMessage, BreaksAtLastBlankBeforeColumn1000) {
  // 1,200 characters: words of 9 letters and a blank.
  std::string text;
  while (text.size() < 1200) text += "abcdefghi ";
  text.resize(1200);
  std::string out = wrap_message(text, 20);
  size_t nl = out.find('\n');
  // room 980: the blank at index 979 starts no word; the break is before it.
  EXPECT_EQ(nl, 979u);
  EXPECT_EQ(out.substr(0, nl), text.substr(0, 979));
  EXPECT_EQ(out.substr(nl + 1, 10), std::string(10, ' '));
  EXPECT_EQ(out.substr(nl + 11), text.substr(980) + "\n");
}

// 970 + 5 + 100 = 1075 does not fit in 980: the break goes after the a's and all five blanks are
// dropped, not carried to the next line.
TEST(WrapMessage, RunOfBlanksIsDropped) {
  std::string text = std::string(970, 'a') + "     " + std::string(100, 'b');
  std::string out = wrap_message(text, 20);
  EXPECT_EQ(out, std::string(970, 'a') + "\n          " + std::string(100, 'b') + "\n");
}

// From column 0 the room is 1000; a continuation line, after its ten-blank indent, holds 990: 2500
// = 1000 + 990 + 510.
TEST(WrapMessage, NoBlankBreaksHardWhenColumnBelow11) {
  std::string text(2500, 'z');
  std::string out = wrap_message(text, 0);
  EXPECT_EQ(out, std::string(1000, 'z') + "\n          " + std::string(990, 'z') +
                     "\n          " + std::string(510, 'z') + "\n");
}

// From column 30, a text with no blank is not cut on the first line; it moves whole to an indented
// line of 990: 1500 = 990 + 510.
TEST(WrapMessage, NoBlankFromAFarColumnStartsANewLine) {
  std::string text(1500, 'q');
  std::string out = wrap_message(text, 30);
  EXPECT_EQ(out, "\n          " + std::string(990, 'q') + "\n          " +
                     std::string(510, 'q') + "\n");
}

// A starting column beyond 1000 leaves no room at all, so the text goes straight to an indented
// line.
TEST(WrapMessage, ColumnPastTheLimitIsSafe) {
  std::string out = wrap_message("word and more", 5000);
  EXPECT_EQ(out, "\n          word and more\n");
}

// The line number is right-aligned in three places and the column in two, with the column left out
// when it is 0; the severity words are padded to one width.
TEST(Report, PositionPrefixAndSeverityWords) {
  set_up_primary();
  CaptureStderr();
  error_at(327, {3, 7});
  warning_at(3, {12, 0});  // beyond the file: still the primary file
  error_at(327, {3, 123});
  EXPECT_EQ(GetCapturedStderr(),
            "main.f90 (  3: 7) error:   unexpected end of file\n"
            "main.f90 ( 12) warning: DO variable modified within DO loop\n"
            "main.f90 (  3:123) error:   unexpected end of file\n");
  // Each severity is counted separately.
  EXPECT_EQ(diag.errors, 2u);
  EXPECT_EQ(diag.warnings, 1u);
}

TEST(Report, AtEndOfSource) {
  set_up_primary();
  CaptureStderr();
  error_at(327, {6, 0});
  EXPECT_EQ(GetCapturedStderr(), "At end of source: error:   unexpected end of file\n");
}

// A file name of "-" is dropped from the prefix together with the blank after it.
TEST(Report, StandardInputNameIsLeftOut) {
  set_up_primary();
  primary_file.file_name = "-";
  CaptureStderr();
  warning_at(3, {2, 4});
  EXPECT_EQ(GetCapturedStderr(), "(  2: 4) warning: DO variable modified within DO loop\n");
}

// Without a position there is no prefix and the severity word starts with a capital; error_here
// takes its position from err_pos, which is therefore set to null first.
TEST(Report, NoPositionCapitalisesTheWord) {
  set_up_primary();
  CaptureStderr();
  warning_at(484, null_pos);
  err_pos = null_pos;
  error_here(420, {"x.f90"});
  EXPECT_EQ(GetCapturedStderr(),
            "Warning: free-form input is not standard FORTRAN 77\n"
            "Error:   could not open source file \"x.f90\"\n");
}

// Messages below min_severity are neither printed nor counted; the remark label is padded to the
// same width as the others.
TEST(Report, RemarksHiddenByDefaultAndWarningsByMinSeverity3) {
  set_up_primary();
  CaptureStderr();
  remark_at(3, {1, 1});
  diag.min_severity = 3;
  warning_at(3, {1, 1});
  EXPECT_EQ(GetCapturedStderr(), "");
  EXPECT_EQ(diag.remarks, 0u);
  EXPECT_EQ(diag.warnings, 0u);
  diag.min_severity = 1;
  CaptureStderr();
  remark_at(3, {1, 1});
  EXPECT_EQ(GetCapturedStderr(), "main.f90 (  1: 1) remark:  DO variable modified within DO loop\n");
}

// A number with no message text prints "unknown error", and its arguments are ignored.
TEST(Report, UnknownNumberPrintsUnknownError) {
  set_up_primary();
  CaptureStderr();
  error_at(617, {1, 2}, {"ignored"});
  EXPECT_EQ(GetCapturedStderr(), "main.f90 (  1: 2) error:   unknown error\n");
}

TEST(Report, TwoArgumentTexts) {
  set_up_primary();
  CaptureStderr();
  error_at(523, {1, 0}, {"X", "SAVE"});
  EXPECT_EQ(GetCapturedStderr(), "main.f90 (  1) error:   entity \"X\" declared SAVE repeatedly\n");
}

// The argument is about 1200 characters: the first line ends by column 1000, and the next starts
// with the ten-blank indent directly followed by a word.
TEST(Report, LongMessageWrapsAfterThePrefix) {
  set_up_primary();
  std::string arg;
  while (arg.size() < 1200) arg += "word ";
  CaptureStderr();
  error_at(420, {1, 1}, {arg});
  std::string out = GetCapturedStderr();
  size_t nl = out.find('\n');
  ASSERT_NE(nl, std::string::npos);
  EXPECT_LE(nl, 1000u);
  EXPECT_EQ(out.compare(nl + 1, 10, std::string(10, ' ')), 0);
  EXPECT_NE(out[nl + 11], ' ');
}

// The listing line carries a severity letter, the quoted file name, the line and the column, and
// the text without the prefix; a null position gives an empty name and 0 0.
TEST(Report, RawListingEcho) {
  set_up_primary();
  FILE* listing = tmpfile();
  ASSERT_NE(listing, nullptr);
  diag.raw_listing_file = listing;
  CaptureStderr();
  error_at(420, {2, 3}, {"a.f"});
  warning_at(484, null_pos);
  GetCapturedStderr();
  diag.raw_listing_file = nullptr;
  rewind(listing);
  // The buffer is zeroed and the read stops one byte short of its size.
  char buf[256] = {};
  size_t n = fread(buf, 1, sizeof buf - 1, listing);
  fclose(listing);
  EXPECT_EQ(std::string(buf, n),
            "E \"main.f90\"   2  3 could not open source file \"a.f\"\n"
            "W \"\"   0  0 free-form input is not standard FORTRAN 77\n");
}

TEST(ReportDeath, CatastropheEndsWithStatus4) {
  EXPECT_EXIT(
      {
        set_up_primary();
        catastrophe_at(394, null_pos);
      },
      testing::ExitedWithCode(4), "^Catastrophic error: out of memory\n$");
}

TEST(ReportDeath, CommandLineErrorEndsWithStatus4) {
  EXPECT_EXIT(
      {
        set_up_primary();
        command_line_error("invalid option: %s", {"-l"});
      },
      testing::ExitedWithCode(4), "^Command-line error: invalid option: -l\n$");
}

// With a limit of 2, the second error is printed and then "Error limit reached."; the warning in
// between is not counted toward the limit.
TEST(ReportDeath, ErrorLimitReached) {
  EXPECT_EXIT(
      {
        set_up_primary();
        diag.error_limit = 2;
        error_at(327, {1, 1});
        warning_at(3, {1, 1});
        error_at(327, {2, 1});
      },
      testing::ExitedWithCode(4),
      "main.f90 \\(  2: 1\\) error:   unexpected end of file\nError limit reached.\n$");
}

TEST(ReportDeath, InternalErrorAborts) {
  EXPECT_DEATH(
      {
        set_up_primary();
        internal_error(0);
      },
      "Internal error:     unknown error");
}

// The listing letter of every severity; an internal error says so before its
// text and still reaches the listing although the run ends in an abort.
TEST(ReportDeath, ListingLettersAndInternalErrorEcho) {
  // EXPECT_DEATH runs its statements in a child process, so the listing must go to a named file
  // that the parent can read afterwards.
  test_temp::Folder folder("diag_listing");
  ASSERT_TRUE(folder.made());
  const std::string name = folder.file("listing.txt");
  EXPECT_DEATH(
      {
        set_up_primary();
        diag.min_severity = 1;
        diag.raw_listing_file = fopen(name.c_str(), "w");
        remark_at(3, {1, 0});
        warning_at(3, {2, 1});
        error_at(3, {6, 0});
        internal_error(617, {"ignored"});
      },
      "Internal error:     unknown error");
  // The internal error's line is in the file, so the listing has reached the file before the
  // abort.
  FILE* listing = fopen(name.c_str(), "r");
  ASSERT_NE(listing, nullptr);
  char buf[512] = {};
  size_t n = fread(buf, 1, sizeof buf - 1, listing);
  fclose(listing);
  EXPECT_EQ(std::string(buf, n),
            "R \"main.f90\"   1  0 DO variable modified within DO loop\n"
            "W \"main.f90\"   2  1 DO variable modified within DO loop\n"
            "E \"main.f90\"   5  0 DO variable modified within DO loop\n"
            "C \"\"   0  0 (internal error) unknown error\n");
}

// Completion codes 0 and 2 exit with 0, 3 with 2, 4 and 5 with 4; code 6 ends the process some
// other way.
TEST(ExitDeath, CompletionCodesToStatus) {
  EXPECT_EXIT(exit_program(0), testing::ExitedWithCode(0), "");
  EXPECT_EXIT(exit_program(2), testing::ExitedWithCode(0), "");
  EXPECT_EXIT(exit_program(3), testing::ExitedWithCode(2), "");
  EXPECT_EXIT(exit_program(4), testing::ExitedWithCode(4), "");
  EXPECT_EXIT(exit_program(5), testing::ExitedWithCode(4), "");
  EXPECT_DEATH(exit_program(6), "");
}

// The hook runs in the death-test child; its stderr line is the only evidence the parent can
// check.
int hook_code = -1;
void record_hook(int code) {
  hook_code = code;
  fprintf(stderr, "hook %d\n", code);
}

// The hook receives the completion code, 3, before the exit turns it into status 2.
TEST(ExitDeath, HookRunsBeforeExit) {
  EXPECT_EXIT(
      {
        diagnostics_reset();
        set_exit_hook(record_hook);
        exit_with_hook(3);
      },
      testing::ExitedWithCode(2), "^hook 3\n$");
}

// Does nothing; only its address is compared, to show a handler of the hosting process is left in
// place.
void host_timer(int) {}

// The run takes over a signal that is at its default action, leaves one
// that it was started with ignored, and leaves one that the process hosting
// it has given a handler of its own (a test driver's timer).
TEST(SignalHandlers, TakeOnlySignalsAtTheirDefault) {
  // The signal, the disposition set before the install, and whether the install is expected to
  // replace it.
  struct Row {
    int sig;
    void (*before)(int);
    bool taken;
  };
  const Row rows[] = {{SIGUSR1, SIG_DFL, true}, {SIGUSR2, SIG_IGN, false}, {SIGALRM, host_timer, false}};
  // Every disposition goes back as it was, so that later tests of the
  // process see none of the run's handlers.
  std::vector<struct sigaction> saved(SIGRTMAX + 1);
  // The saved array is indexed by signal number, hence SIGRTMAX + 1 entries.
  for (int sig = 1; sig <= SIGRTMAX; ++sig) sigaction(sig, nullptr, &saved[sig]);
  for (const Row& r : rows) std::signal(r.sig, r.before);
  install_signal_handlers();
  for (int i = 0; i < 3; ++i) {
    struct sigaction now {};
    sigaction(rows[i].sig, nullptr, &now);
    // A signal that was taken must now have a real handler, neither the default nor ignore.
    if (rows[i].taken) {
      EXPECT_NE(now.sa_handler, SIG_DFL) << rows[i].sig;
      EXPECT_NE(now.sa_handler, SIG_IGN) << rows[i].sig;
    } else {
      EXPECT_EQ(now.sa_handler, rows[i].before) << rows[i].sig;
    }
  }
  // SIGKILL and SIGSTOP are skipped because their dispositions cannot be changed.
  for (int sig = 1; sig <= SIGRTMAX; ++sig)
    if (sig != SIGKILL && sig != SIGSTOP) sigaction(sig, &saved[sig], nullptr);
}

}  // namespace
