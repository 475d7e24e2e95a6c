// Statement dispatch over whole program units: classification of
// assignments and keyword statements, one-line IF statements, labels.
#include <string>

#include "checker/reader/dispatch.h"
#include "tests/unit/checker_reader/reader_fixture.h"

using Dispatch = ReaderTest;

// Reads the first program unit of the text.
static void parse_unit() {
  prgbeg();
  parse();
}

TEST_F(Dispatch, ParameterWithoutParenthesesByDialect) {
  struct Case {
    uint32_t compiler;
    int32_t parmod;  // 5: PARAMETER statement, 8: assignment
  } cases[] = {{0x8, 5}, {0x80, 8}};
  for (const Case& c : cases) {
    locsym_reset();
    ropt = ReaderOptions{};
    ropt.compiler = c.compiler;
    open_source("      PARAMETER X = 1\n      END\n", ".f");
    parse_unit();
    // The class of the first statement recorded its line.
    EXPECT_EQ(unit.pabort[c.parmod], 1) << c.compiler;
  }
}

TEST_F(Dispatch, ParameterWithAnUnderscoreIsAnAssignment) {
  for (uint32_t compiler : {0x8u, 0x80u}) {
    locsym_reset();
    ropt = ReaderOptions{};
    ropt.compiler = compiler;
    open_source("      PARAMETER_X = 1\n      END\n", ".f");
    parse_unit();
    EXPECT_EQ(unit.pabort[8], 1) << compiler;
    EXPECT_EQ(unit.pabort[5], 0) << compiler;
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

TEST_F(Dispatch, OneLineIfRunsItsActionAndCloses) {
  open_source("      IF (X) CALL Y\n      END\n", ".f");
  parse_unit();
  EXPECT_EQ(nest.nestdep, 0);
  EXPECT_EQ(unit.parmod, 10);
  EXPECT_EQ(count(28), 0);
}

TEST_F(Dispatch, UnknownStatementIsMessage28AndEndOfFileIs117) {
  open_source("program p\nfoo bar\n", ".f90");
  parse_unit();
  EXPECT_EQ(count(28), 1);
  EXPECT_EQ(count(117), 1);
  EXPECT_EQ(an.eofile, 1);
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

TEST_F(Dispatch, ContainedProcedureKeepsTheHostOpen) {
  open_source("program p\ncontains\nsubroutine s\nend subroutine s\nend program p\n", ".f90");
  prgbeg();
  parse();
  EXPECT_EQ(stopped_at_contains, 1);
  ASSERT_NE(prgnam, nullptr);
  EXPECT_STREQ(prgnam->name, "P");
  stopped_at_contains = 0;
  prgbeg();
  parse();
  EXPECT_STREQ(prgnam->name, "S");
  EXPECT_EQ(Status.scope_level, 2);
  EXPECT_EQ(unit.parmod, 10);
  decrease_scoping_level();
  prgbeg();
  parse();
  EXPECT_STREQ(prgnam->name, "P");
  EXPECT_EQ(unit.parmod, 9);
  EXPECT_EQ(Status.nesting, 0);
  EXPECT_EQ(count(66), 0);
}

TEST_F(Dispatch, SkippedStatementsReportNothingOnTheirNames) {
  open_source("      IMPLICIT DOUBLE PRECISION (A-H)\n      END\n", ".f");
  parse_unit();
  EXPECT_EQ(count(19), 0);
  EXPECT_EQ(unit.parmod, 10);
}
