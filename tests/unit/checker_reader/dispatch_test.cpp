// Statement dispatch over whole program units: classification of
// assignments and keyword statements, one-line IF statements, labels, told
// by the messages a unit raises. (Usage messages of whole runs show the same
// classifications end to end, tests/e2e/cases/tarvo/switches_change_the_run.)
#include <string>

#include "checker/reader/dispatch.h"
#include "tests/unit/checker_reader/reader_fixture.h"

using Dispatch = ReaderTest;

// Reads the first program unit of the text.
static void parse_unit() {
  prgbeg();
  parse();
}

// How many numbered messages were raised in all.
static int32_t all_messages() {
  int32_t n = 0;
  for (int32_t c : ecat.errcnt) n += c;
  return n;
}

// "PARAMETER X = 1" is a PARAMETER statement for dialects that take the
// form without parentheses (sun) and an assignment to PARAMETERX for the
// others (cray), whose name has a blank inside (message 19). With an
// underscore, PARAMETER_X is one name: an assignment for both, no message.
TEST_F(Dispatch, ParameterWithoutParenthesesByDialect) {
  struct Case {
    const char* statement;
    uint32_t compiler;
    int32_t m19;
  } cases[] = {{"      PARAMETER X = 1\n", 0x8, 0},  {"      PARAMETER X = 1\n", 0x80, 1},
               {"      PARAMETER_X = 1\n", 0x8, 0}, {"      PARAMETER_X = 1\n", 0x80, 0}};
  for (const Case& c : cases) {
    locsym_reset();
    errmsg_reset();
    ropt = ReaderOptions{};
    ropt.compiler = c.compiler;
    open_source(std::string(c.statement) + "      END\n", ".f");
    parse_unit();
    EXPECT_EQ(count(19), c.m19) << c.statement << " compiler " << c.compiler;
    EXPECT_EQ(all_messages(), c.m19) << c.statement << " compiler " << c.compiler;
  }
}

// A statement of a later language level, or of a dialect the run does not
// read, is named for what it is: Fortran 90 in Fortran 77 mode 634,
// Fortran 95 there 791, an HPF directive without the HPF option 578, a
// statement no level has 28. In Fortran 90 mode only the last remains.
TEST_F(Dispatch, StatementsBeyondTheLanguageLevel) {
  struct Case {
    const char* statement;
    int32_t language;  // 1: Fortran 77, 0: Fortran 90
    int32_t hpf;
    int32_t message;  // 0: none of 28, 578, 634, 791
  } cases[] = {
      {"      CONTAINS\n", 1, 0, 634},  {"      CONTAINS\n", 0, 0, 0},
      {"      PURE SUBROUTINE S\n", 1, 0, 791}, {"      PURE SUBROUTINE S\n", 0, 0, 0},
      {"      ALIGN A(I) WITH B(I)\n", 1, 0, 578}, {"      ALIGN A(I) WITH B(I)\n", 1, 1, 0},
      {"      READBINARY X\n", 1, 0, 28},   {"      READBINARY X\n", 0, 0, 28},
      {"      RENAME X\n", 1, 0, 28},
  };
  for (const Case& c : cases) {
    locsym_reset();
    errmsg_reset();
    ropt = ReaderOptions{};
    ropt.Language = c.language;
    ropt.hpf = c.hpf;
    open_source((std::string(c.statement) + "      END\n").c_str(), ".f");
    int32_t before[4] = {count(28), count(578), count(634), count(791)};
    parse_unit();
    const int32_t numbers[4] = {28, 578, 634, 791};
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(count(numbers[k]) - before[k], numbers[k] == c.message ? 1 : 0)
          << c.statement << " language " << c.language << " hpf " << c.hpf << ": " << numbers[k];
    }
  }
}

// A one-line IF holds its action and opens no construct: the END closes the
// unit without a message, and an END IF after it has no IF to close (112).
TEST_F(Dispatch, OneLineIfRunsItsActionAndCloses) {
  open_source("      LOGICAL X\n      IF (X) CALL Y\n      END\n", ".f");
  parse_unit();
  EXPECT_EQ(all_messages(), 0);
  errmsg_reset();
  locsym_reset();
  nest_reset();
  open_source("      LOGICAL X\n      IF (X) CALL Y\n      END IF\n      END\n", ".f");
  parse_unit();
  EXPECT_EQ(count(112), 1);
  EXPECT_EQ(all_messages(), 1);
}

TEST_F(Dispatch, UnknownStatementIsMessage28AndEndOfFileIs117) {
  open_source("program p\nfoo bar\n", ".f90");
  parse_unit();
  EXPECT_EQ(count(28), 1);
  EXPECT_EQ(count(117), 1);
}

// A label is registered with the kind of statement it marks: a FORMAT
// label read by a READ is no message and a branch to it is 196; a branch to
// the label of a CONTINUE, an IF-THEN or an END IF is none.
TEST_F(Dispatch, LabelsAreRegisteredByStatementKind) {
  struct Case {
    const char* branch;
    int32_t m196;
  } cases[] = {{"go to 10", 1}, {"go to 20", 0}, {"go to 30", 0}, {"go to 40", 0}, {"read (*, 10) x", 0}};
  for (const Case& c : cases) {
    locsym_reset();
    labels_reset();
    int32_t before = count(196);
    open_source(std::string("10 format(a)\n20 continue\n30 if (x) then\n") + c.branch +
                    "\n40 end if\nend\n",
                ".f90");
    parse_unit();
    EXPECT_EQ(count(196) - before, c.m196) << c.branch;
  }
  EXPECT_EQ(count(101), 0);
}

// The units are read in the order the driver takes them: the host up to
// CONTAINS, the contained procedure, then the host again to its END, all
// without a message.
TEST_F(Dispatch, ContainedProcedureKeepsTheHostOpen) {
  open_source("program p\ncontains\nsubroutine s\nend subroutine s\nend program p\n", ".f90");
  prgbeg();
  parse();
  ASSERT_NE(prgnam, nullptr);
  EXPECT_STREQ(prgnam->name, "P");
  stopped_at_contains = 0;
  prgbeg();
  parse();
  EXPECT_STREQ(prgnam->name, "S");
  decrease_scoping_level();
  prgbeg();
  parse();
  EXPECT_STREQ(prgnam->name, "P");
  EXPECT_EQ(all_messages(), 0);
}

TEST_F(Dispatch, SkippedStatementsReportNothingOnTheirNames) {
  open_source("      IMPLICIT DOUBLE PRECISION (A-H)\n      END\n", ".f");
  parse_unit();
  EXPECT_EQ(count(19), 0);
  EXPECT_EQ(all_messages(), 0);
}
