// The TVX 3.0 writer driven through its hooks: the lines of a routine item
// and the links of the statement chain for loops, IF constructs, labels,
// GO TO, RETURN and STOP.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "checker/base/cmmdline.h"
#include "checker/common/qualcodes.h"
#include "checker/base/passes.h"
#include "checker/base/source.h"
#include "checker/semantics/locsym.h"
#include "checker/base/tvxutil.h"
#include "checker/common/flio.h"
#include "tests/temp_folder.h"

namespace {

// Each test gets a fresh writer, a new output file in its own temporary folder, and the unit
// symbol sym_ as prgnam. It also gets t.f90 registered as so#1, so every expected body can name
// that file by id.
class TvxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clears the writer's state so ids (so#, ro#, st#) start again for each test instead of
    // continuing from the previous test.
    tvx_reset();
    ASSERT_TRUE(folder_.made());
    path_ = folder_.file("t.tvx");
    // The writer only writes when it is in the local pass (lpass, see
    // NothingIsWrittenOutsideTheLocalPass). With mkdep_opt set, it registers files only in pass 0.
    an.pass = 1;
    an.lpass = 1;
    an.mkdep_opt = 1;  // a dependency pass runs
    rsrc.lincnt = 0;
    rsrc.inclev = 0;
    Status.scope_level = 1;
    sym_ = locsym{};
    // sym_.name points at the name_ buffer, so each start() that rewrites name_ renames the unit
    // symbol too. SC_SUB gives the "rlink f90" and "rkind fext" of routine_head.
    sym_.name = name_;
    sym_.sclass = SC_SUB;
    prgnam = &sym_;
    // Writes the "<TVX 3.0>" and "lang fortran" lines that body() expects before the file list.
    CTVX_Init(path_.c_str());
    // The routines below lie in the registered file so#1.
    rsrc.filename = "t.f90";
    // Registration happens only in pass 0 here, so the pass is lowered for the SrcOpen call and
    // then restored.
    an.pass = 0;
    CTVX_SrcOpen("t.f90");
    an.pass = 1;
  }
  // The writer state is reset and the globals the writer reads are put back to rest values. prgnam
  // is cleared so it no longer points at this fixture's sym_.
  void TearDown() override {
    tvx_reset();
    rsrc.inclev = 0;
    an.mkdep_opt = 0;
    prgnam = nullptr;
    Status.scope_level = 0;
  }
  // Everything written after the two header lines (to the new file that
  // replaces the database's file when it is complete).
  std::string body() {
    // The writer's stream is flushed first, so the separate ifstream sees every line written so
    // far.
    std::fflush(tvxstate.VTVX_Stream);
    std::ifstream in(getwrittenfn(tvxstate.unit));
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // SetUp's registration of t.f90 appears here as "\nso#1 t.f90\n\n". Every so# entry has this
    // shape: a blank line, the entry, then a blank line.
    const std::string header = "<TVX 3.0>\nlang fortran\n\nso#1 t.f90\n\n";
    EXPECT_EQ(text.substr(0, header.size()), header);
    return text.substr(header.size());
  }
  void start(const char* name) {
    // The copy is limited to the 40-byte buffer, so names of up to 39 characters pass whole.
    std::snprintf(name_, sizeof name_, "%s", name);
    CTVX_SubStart(name_);
  }
  test_temp::Folder folder_{"tarvo_tvx"};
  std::string path_;
  char name_[40] = "S";
  locsym sym_{};
};

// The lines of a first item for unit S of kind SC_SUB. Each item ends with "rbody st#0" when the
// routine finishes.
constexpr const char* routine_head = "\nro#1 S\nrlink f90\nrkind fext\n";

TEST_F(TvxTest, EmptyRoutineHasItsLinesAndAnEmptyBody) {
  // Even with no statements, finishing the routine writes an rbody line naming st#0.
  start("S");
  CTVX_FinishRoutine();
  EXPECT_EQ(body(), std::string(routine_head) + "rbody st#0\n");
}

TEST_F(TvxTest, RoutineKindAndLinkFollowTheUnitSymbol) {
  struct Row {
    uint8_t sclass, squal;
    const char* rlink;
    const char* rkind;
  };
  // The row for each unit kind comes from sclass and squal together. For example, SC_VAR is
  // "fstfn" with SQ_STATFUN, "fintrin" with SQ_INTRINSIC, and "funspec" with no qualifier. A
  // module procedure (squal 7) is linked "fint".
  const Row rows[] = {
      {SC_EXT, 0, "f90", "fext"},       {SC_SUB, 0, "f90", "fext"},
      {SC_FUNC, 0, "f90", "fint"},      {SC_PROG, 0, "f90", "fprog"},
      {SC_BLKD, 0, "f90", "fbldat"},    {SC_MODULEPROC, 7, "fint", "fmproc"},
      {SC_VAR, SQ_STATFUN, "fint", "fstfn"}, {SC_VAR, SQ_INTRINSIC, "f90", "fintrin"},
      {SC_VAR, 0, "f90", "funspec"},
  };
  int32_t id = 0;
  for (const Row& r : rows) {
    sym_.sclass = r.sclass;
    sym_.squal = r.squal;
    // Names R1, R2, … match the ro# ids the writer hands out in order, so the nth start gives
    // "ro#n Rn".
    std::string name = "R" + std::to_string(++id);
    start(name.c_str());
  }
  CTVX_FinishRoutine();
  // Each new unit first ends the one before it.
  std::string got = body();
  std::string want;
  id = 0;
  for (const Row& r : rows) {
    if (id > 0) want += "rbody st#0\n";
    std::string name = "R" + std::to_string(++id);
    want += "\nro#" + std::to_string(id) + " " + name + "\nrlink " + r.rlink + "\nrkind " + r.rkind + "\n";
  }
  want += "rbody st#0\n";
  EXPECT_EQ(got, want);
}

TEST_F(TvxTest, UnitInAModuleIsNamedAfterItsModule) {
  locsym mod{};
  char modname[] = "MODA";
  mod.name = modname;
  mod.sclass = SC_MODULE;
  // Scope points at ScopeOne, whose entry 1 holds the enclosing unit at level 2. A module there
  // prefixes the routine name and makes its link "fint", even though sym_ is still a plain SC_SUB.
  ScopeOne[1].unitsym = &mod;
  Scope = ScopeOne;
  Status.scope_level = 2;
  start("S");
  CTVX_FinishRoutine();
  // The enclosing unit is cleared again because ScopeOne is global and later tests expect no
  // enclosing unit.
  ScopeOne[1].unitsym = nullptr;
  EXPECT_EQ(body(), "\nro#1 MODA::S\nrlink fint\nrkind fext\nrbody st#0\n");
}

// A procedure contained in a module or in another unit is linked "fint"
// from its first line on, while its symbol has no qualifier yet (it gets
// one at the end of the unit); a unit of the first level and an interface
// body, nested too, are linked "f90".
TEST_F(TvxTest, ContainedProceduresAreLinkedFint) {
  char modname[] = "MODA", progname[] = "MAIN", subname[] = "OUTER";
  locsym mod{}, prog{}, sub{};
  mod.name = modname;
  mod.sclass = SC_MODULE;
  prog.name = progname;
  prog.sclass = SC_PROG;
  sub.name = subname;
  sub.sclass = SC_SUB;
  struct Row {
    locsym* level1;
    locsym* level2;
    int32_t level, interface;
    const char* line;  // the ro# line after the id
    const char* rlink;
  };
  const Row rows[] = {
      {nullptr, nullptr, 1, 0, "R1", "f90"},      // an external unit
      {&mod, nullptr, 2, 0, "MODA::R2", "fint"},  // a module procedure
      {&prog, nullptr, 2, 0, "R3", "fint"},       // an internal procedure
      {&mod, &sub, 3, 0, "MODA::R4", "fint"},     // inside a module procedure
      {&prog, nullptr, 2, 2, "R5", "f90"},        // an interface body
  };
  // Each row opens and finishes its own unit before the next one, so every item in want is
  // complete with its rbody line. Ids still count up across rows: ro#1 to ro#5.
  Scope = ScopeOne;
  std::string want;
  int32_t id = 0;
  for (const Row& r : rows) {
    ScopeOne[1].unitsym = r.level1;
    ScopeOne[2].unitsym = r.level2;
    Status.scope_level = r.level;
    // A nonzero interface marks an interface body, which keeps "f90" even under a program at level
    // 2.
    Status.interface = r.interface;
    std::string name = "R" + std::to_string(++id);
    start(name.c_str());
    CTVX_FinishRoutine();
    want += "\nro#" + std::to_string(id) + " " + r.line + "\nrlink " + r.rlink + "\nrkind fext\nrbody st#0\n";
  }
  ScopeOne[1].unitsym = nullptr;
  ScopeOne[2].unitsym = nullptr;
  Status.interface = 0;
  EXPECT_EQ(body(), want);
}

// The item that a statement opens for a unit without one (the first
// executable statement) is linked by the same rule.
TEST_F(TvxTest, ItemOpenedByAStatementOfAContainedProcedureIsLinkedFint) {
  char progname[] = "MAIN";
  locsym prog{};
  prog.name = progname;
  prog.sclass = SC_PROG;
  Scope = ScopeOne;
  ScopeOne[1].unitsym = &prog;
  Status.scope_level = 2;
  CTVX_GenRSTART(1, 4, 3);
  CTVX_FinishRoutine();
  ScopeOne[1].unitsym = nullptr;
  EXPECT_EQ(body(), "\nro#1 S\nrlink fint\nrkind fext\nrloc so#1 4 3\nrstart so#1 4 3\nrbody st#0\n");
}

TEST_F(TvxTest, NothingIsWrittenOutsideTheLocalPass) {
  // With lpass off, even the routine's ro#, rlink and rkind lines are missing, not only its
  // statements.
  an.lpass = 0;
  start("S");
  CTVX_GenRSTMT(1, 2, 1, 2, 5, "fassign");
  CTVX_FinishRoutine();
  EXPECT_EQ(body(), "");
}

TEST_F(TvxTest, HooksDoNothingWithoutTheFile) {
  // Resetting here drops the file opened in SetUp. After that, the hooks neither start a function
  // nor count statements, and no file has an id.
  tvx_reset();
  start("S");
  CTVX_StartLoop(1, 1, 1, 0);
  CTVX_GenRSTMT(1, 2, 1, 2, 5, "fassign");
  CTVX_FinishF90Loop(1, 3, 6);
  CTVX_FinishRoutine();
  EXPECT_FALSE(tvxstate.functionStarted);
  EXPECT_EQ(tvxstate.tvx_stmtCount, 0);
  EXPECT_EQ(CTVX_GetCurrentFileId(), -1);
}

TEST_F(TvxTest, SourceFilesAreRegisteredInPassZeroOnly) {
  // Still in pass 1, this call registers nothing. In pass 0, each call takes a new id even for a
  // name already seen, so a.f90 ends up as so#4, its newest id.
  CTVX_SrcOpen("a.f90");
  an.pass = 0;
  CTVX_SrcOpen("a.f90");
  CTVX_SrcOpen("b.f90");
  CTVX_SrcOpen("a.f90");
  EXPECT_EQ(body(), "\nso#2 a.f90\n\n\nso#3 b.f90\n\n\nso#4 a.f90\n\n");
  rsrc.filename = "a.f90";
  EXPECT_EQ(CTVX_GetCurrentFileId(), 4);
  rsrc.filename = "c.f90";
  EXPECT_EQ(CTVX_GetCurrentFileId(), -1);
}

// The id of the file read is kept while its statements come, for each
// INCLUDE level; a file registered again takes its new id from then on.
TEST_F(TvxTest, CurrentFileIdFollowsIncludeLevelsAndRegistration) {
  // t.f90 is the file being read and has had so#1 since SetUp.
  EXPECT_EQ(CTVX_GetCurrentFileId(), 1);
  an.pass = 0;
  CTVX_SrcOpen("inc.h");  // so#2
  // Registering t.f90 again gives it so#3, and lookups of t.f90 return 3 from then on.
  CTVX_SrcOpen("t.f90");  // met again: so#3
  an.pass = 1;
  EXPECT_EQ(CTVX_GetCurrentFileId(), 3);
  EXPECT_EQ(CTVX_GetCurrentFileId(), 3);
  // At include level n, the id is looked up by rsrc.inc[n].name instead of rsrc.filename.
  rsrc.inclev = 1;
  rsrc.inc[1].name = "inc.h";
  EXPECT_EQ(CTVX_GetCurrentFileId(), 2);
  rsrc.inclev = 2;
  rsrc.inc[2].name = "other.h";  // never registered
  EXPECT_EQ(CTVX_GetCurrentFileId(), -1);
  rsrc.inclev = 0;
  EXPECT_EQ(CTVX_GetCurrentFileId(), 3);
  rsrc.filename = "u.f90";  // the next file, not registered
  EXPECT_EQ(CTVX_GetCurrentFileId(), -1);
  an.pass = 0;
  CTVX_SrcOpen("u.f90");  // so#4
  an.pass = 1;
  EXPECT_EQ(CTVX_GetCurrentFileId(), 4);
  // Names are kept to 255 characters: two that differ only after those are one.
  std::string long_name = std::string(260, 'd') + "/a.f";
  an.pass = 0;
  // The 264-character name is cut to its first 255 characters, which are all 'd'. So the differing
  // "/b.f" below still finds so#5.
  CTVX_SrcOpen(long_name.c_str());  // so#5
  an.pass = 1;
  rsrc.filename = std::string(260, 'd') + "/b.f";
  EXPECT_EQ(CTVX_GetCurrentFileId(), 5);
  EXPECT_EQ(body(), "\nso#2 inc.h\n\n\nso#3 t.f90\n\n\nso#4 u.f90\n\n\nso#5 " +
                        std::string(255, 'd') + "\n\n");
  // The include names are global, so they are cleared so that no later test finds them.
  rsrc.inc[1].name.clear();
  rsrc.inc[2].name.clear();
}

TEST_F(TvxTest, WithoutADependencyPassTheFirstPassRegisters) {
  // Without a dependency pass, pass 1 registers "a.f" as so#2, and pass 2 registers nothing.
  an.mkdep_opt = 0;
  CTVX_SrcOpen("a.f");
  an.pass = 2;
  CTVX_SrcOpen("b.f");
  EXPECT_EQ(body(), "\nso#2 a.f\n\n");
}

TEST_F(TvxTest, RstartAndRlocAreWrittenOncePerRoutine) {
  start("S");
  CTVX_GenRSTART(1, 3, 7);
  CTVX_GenRSTART(1, 4, 7);
  CTVX_FinishRoutine();
  // The unit has no recorded occurrence: rloc takes the place given.
  EXPECT_EQ(body(), std::string(routine_head) + "rloc so#1 3 7\nrstart so#1 3 7\nrbody st#0\n");
}

TEST_F(TvxTest, CallsNameRoutinesWithItems) {
  locsym other{};
  char other_name[] = "S";
  other.name = other_name;
  locsym unknown{};
  char unknown_name[] = "NOPE";
  unknown.name = unknown_name;
  start("S");
  // other is a separate symbol that only shares the name S, and it still resolves to ro#1. The
  // unknown NOPE has no item and writes no line at all.
  CTVX_GenRCALL(&other, 1, 5, 12);
  CTVX_GenRCALL(&unknown, 1, 6, 12);
  CTVX_FinishRoutine();
  EXPECT_EQ(body(), std::string(routine_head) + "rcall ro#1 no so#1 5 12\nrbody st#0\n");
}

TEST_F(TvxTest, StatementLinesCarryPositionsAndLinks) {
  start("S");
  // Each rstmt line carries the id, the kind, the start and end places, then the next statement's
  // id, or NA for the last one. A further field, NA here, holds the inner block where there is
  // one.
  CTVX_GenRSTMT(1, 2, 1, 2, 9, "fassign");
  CTVX_GenRSTMT(1, 3, 1, 3, 20, "fio");
  CTVX_FinishRoutine();
  EXPECT_EQ(body(), std::string(routine_head) +
                        "rstmt st#0 fassign so#1 2 1 so#1 2 9 st#1 NA \n"
                        "rstmt st#1 fio so#1 3 1 so#1 3 20 NA NA \n"
                        "rbody st#0\n");
}

TEST_F(TvxTest, F90LoopTakesItsBodyAsUpperAndIsPendingAfterEndDo) {
  start("S");
  // The DO takes st#0 before its body's st#1. Its own line comes after the body, with upper st#1
  // and end 4 6. It is written only once st#2 arrives to fill its next link.
  CTVX_StartLoop(1, 2, 1, 0);
  CTVX_GenRSTMT(1, 3, 3, 3, 9, "fassign");
  CTVX_FinishF90Loop(1, 4, 6);
  CTVX_GenRSTMT(1, 5, 1, 5, 9, "fassign");
  CTVX_FinishRoutine();
  EXPECT_EQ(body(), std::string(routine_head) +
                        "rstmt st#1 fassign so#1 3 3 so#1 3 9 NA NA \n"
                        "rstmt st#0 fdo so#1 2 1 so#1 4 6 st#2 st#1 \n"
                        "rstmt st#2 fassign so#1 5 1 so#1 5 9 NA NA \n"
                        "rbody st#0\n");
}

TEST_F(TvxTest, TwoLoopsOnOneLabelEndOutermostFirst) {
  start("S");
  CTVX_StartLoop(1, 2, 1, 10);
  CTVX_StartLoop(1, 3, 1, 10);
  CTVX_GenRSTMT(1, 4, 1, 4, 9, "fassign");
  // The flabel line shows column 0 and "NULL 0 0" as its end, whatever end place is passed.
  CTVX_GenLabel(1, 5, 1, 5, 12, 10);
  // Both DO loops on label 10 are marked and then closed together at the label. The outer st#0 is
  // written first, with next NA, and the inner st#1 links on to st#4.
  CTVX_ActivateF77Loops(10);
  CTVX_FinishF77Loops(1, 5, 12);
  CTVX_GenRSTMT(1, 6, 1, 6, 9, "fassign");
  CTVX_FinishRoutine();
  EXPECT_EQ(body(), std::string(routine_head) +
                        "rstmt st#2 fassign so#1 4 1 so#1 4 9 st#3 NA \n"
                        "rstmt st#3 flabel so#1 5 0 NULL 0 0 NA NA \n"
                        "rstmt st#0 fdo so#1 2 1 so#1 5 12 NA st#1 \n"
                        "rstmt st#1 fdo so#1 3 1 so#1 5 12 st#4 st#2 \n"
                        "rstmt st#4 fassign so#1 6 1 so#1 6 9 NA NA \n"
                        "rbody st#0\n");
}

TEST_F(TvxTest, GotoLinksOnlyToAnEarlierLabelOfTheSameRoutine) {
  start("S");
  CTVX_GenLabel(1, 2, 1, 2, 12, 20);
  CTVX_FinishRoutine();
  start("T");
  // Label 20 of routine S is not used as a target. Statement ids start again at st#0 in T, while
  // the item takes ro#2.
  CTVX_GenGoto(1, 5, 1, 5, 9, 20);     // forward: label 20 of S does not count
  CTVX_GenLabel(1, 6, 1, 6, 12, 20);
  // The backward GO TO gets an extra last field naming the labelled statement, st#1.
  CTVX_GenGoto(1, 7, 1, 7, 9, 20);     // backward
  CTVX_FinishRoutine();
  EXPECT_EQ(body(), std::string(routine_head) +
                        "rstmt st#0 flabel so#1 2 0 NULL 0 0 NA NA \n"
                        "rbody st#0\n"
                        "\nro#2 T\nrlink f90\nrkind fext\n"
                        "rstmt st#0 fgoto so#1 5 1 so#1 5 9 st#1 NA \n"
                        "rstmt st#1 flabel so#1 6 0 NULL 0 0 st#2 NA \n"
                        "rstmt st#2 fgoto so#1 7 1 so#1 7 9 NA NA st#1 \n"
                        "rbody st#0\n");
}

TEST_F(TvxTest, OutermostIfWithElseIfAndElse) {
  start("S");
  // The IF takes st#0. The ELSE IF takes st#2 before its block's st#3, and the ELSE block starts
  // at st#4 without an item of its own. The outer fif line lists next, upper (st#1) and else
  // (st#2), and both fif items end at the END IF place 8 6.
  CTVX_StartIf(1, 2, 1);
  CTVX_GenRSTMT(1, 3, 3, 3, 7, "fassign");
  CTVX_HandleElseIf(1, 4, 1);
  CTVX_GenRSTMT(1, 5, 3, 5, 7, "fassign");
  CTVX_HandleElse();
  CTVX_GenRSTMT(1, 7, 3, 7, 7, "fassign");
  CTVX_HandleEndIf(1, 8, 6);
  CTVX_GenRSTMT(1, 9, 1, 9, 5, "fassign");
  CTVX_FinishRoutine();
  EXPECT_EQ(body(), std::string(routine_head) +
                        "rstmt st#1 fassign so#1 3 3 so#1 3 7 NA NA \n"
                        "rstmt st#3 fassign so#1 5 3 so#1 5 7 NA NA \n"
                        "rstmt st#4 fassign so#1 7 3 so#1 7 7 NA NA \n"
                        "rstmt st#2 fif so#1 4 1 so#1 8 6 NA st#3 st#4 \n"
                        "rstmt st#0 fif so#1 2 1 so#1 8 6 st#5 st#1 st#2 \n"
                        "rstmt st#5 fassign so#1 9 1 so#1 9 5 NA NA \n"
                        "rbody st#0\n");
}

TEST_F(TvxTest, EmptyThenBlockBeforeElseIf) {
  start("S");
  CTVX_StartIf(1, 2, 1);
  // With an empty THEN block, the ELSE IF item st#1 is both the upper and the else link of st#0.
  CTVX_HandleElseIf(1, 3, 1);
  CTVX_HandleEndIf(1, 4, 6);
  CTVX_FinishRoutine();
  EXPECT_EQ(body(), std::string(routine_head) +
                        "rstmt st#1 fif so#1 3 1 so#1 4 6 NA NA \n"
                        "rstmt st#0 fif so#1 2 1 so#1 4 6 NA st#1 st#1 \n"
                        "rbody st#0\n");
}

TEST_F(TvxTest, EmptyThenBlockBeforeEndIfHasNoUpper) {
  start("S");
  CTVX_StartIf(1, 2, 1);
  // With no statement and no ELSE, the upper field is NA and no else field is written.
  CTVX_HandleEndIf(1, 3, 6);
  CTVX_FinishRoutine();
  EXPECT_EQ(body(), std::string(routine_head) +
                        "rstmt st#0 fif so#1 2 1 so#1 3 6 NA NA \n"
                        "rbody st#0\n");
}

TEST_F(TvxTest, InnerIfFollowedByAssignmentIsPrintedTwice) {
  start("S");
  CTVX_StartIf(1, 2, 1);
  CTVX_StartIf(1, 3, 3);
  CTVX_GenRSTMT(1, 4, 5, 4, 9, "fassign");
  // The inner END IF writes st#1 at once with next NA. The assignment that follows then leads to a
  // second st#1 line with next st#3.
  CTVX_HandleEndIf(1, 5, 8);
  CTVX_GenRSTMT(1, 6, 3, 6, 7, "fassign");
  CTVX_HandleEndIf(1, 7, 6);
  CTVX_FinishRoutine();
  EXPECT_EQ(body(), std::string(routine_head) +
                        "rstmt st#2 fassign so#1 4 5 so#1 4 9 NA NA \n"
                        "rstmt st#1 fif so#1 3 3 so#1 5 8 NA st#2 \n"
                        "rstmt st#1 fif so#1 3 3 so#1 5 8 st#3 st#2 \n"
                        "rstmt st#3 fassign so#1 6 3 so#1 6 7 NA NA \n"
                        "rstmt st#0 fif so#1 2 1 so#1 7 6 NA st#1 \n"
                        "rbody st#0\n");
}

TEST_F(TvxTest, InnerIfFollowedByEnclosingEndIfIsPrintedOnce) {
  start("S");
  CTVX_StartIf(1, 2, 1);
  CTVX_StartIf(1, 3, 3);
  CTVX_GenRSTMT(1, 4, 5, 4, 9, "fassign");
  CTVX_HandleEndIf(1, 5, 8);
  // Here the enclosing END IF comes right after, so the inner IF's line is written only once, with
  // next NA.
  CTVX_HandleEndIf(1, 6, 6);
  CTVX_FinishRoutine();
  EXPECT_EQ(body(), std::string(routine_head) +
                        "rstmt st#2 fassign so#1 4 5 so#1 4 9 NA NA \n"
                        "rstmt st#1 fif so#1 3 3 so#1 5 8 NA st#2 \n"
                        "rstmt st#0 fif so#1 2 1 so#1 6 6 NA st#1 \n"
                        "rbody st#0\n");
}

TEST_F(TvxTest, LogicalIfBecomesSingleIf) {
  start("S");
  CTVX_StartIf(1, 2, 1);
  CTVX_GenRSTMT(1, 2, 12, 2, 16, "fassign");
  // The single end turns the item into fsingle_if, ending where its clause ends (2 16), with the
  // clause as upper.
  CTVX_HandleSingleEndIf(1, 2, 16);
  CTVX_FinishRoutine();
  EXPECT_EQ(body(), std::string(routine_head) +
                        "rstmt st#1 fassign so#1 2 12 so#1 2 16 NA NA \n"
                        "rstmt st#0 fsingle_if so#1 2 1 so#1 2 16 NA st#1 \n"
                        "rbody st#0\n");
}

TEST_F(TvxTest, ClauseOfALogicalIfIsItsInnerStatementAndEndStillReturns) {
  start("S");
  // if (k > 9) return 1 on line 3, if (k < 0) stop 'negative' on line 4,
  // END on line 5.
  CTVX_StartIf(1, 3, 3);
  // The true argument marks this RETURN as a logical IF's clause and sets VTVX_PrevIf. The
  // routine's rloc and rstart take the RETURN's place, 3 14, not the IF's 3 3.
  CTVX_GenRRET(1, 3, 14, true);
  EXPECT_TRUE(tvxstate.VTVX_PrevIf);
  CTVX_HandleSingleEndIf(1, 3, 21);
  CTVX_StartIf(1, 4, 3);
  CTVX_GenRSTOP(1, 4, 14, true);
  EXPECT_TRUE(tvxstate.VTVX_PrevIf);
  CTVX_HandleSingleEndIf(1, 4, 28);
  // Without the flag, this RETURN is a plain statement and VTVX_PrevIf is cleared.
  CTVX_GenRRET(1, 5, 1);
  EXPECT_FALSE(tvxstate.VTVX_PrevIf);
  CTVX_FinishRoutine();
  EXPECT_EQ(body(), std::string(routine_head) +
                        "rloc so#1 3 14\n"
                        "rstart so#1 3 14\n"
                        "rstmt st#1 freturn so#1 3 14 NULL 0 0 NA NA \n"
                        "rstmt st#0 fsingle_if so#1 3 3 so#1 3 21 st#2 st#1 \n"
                        "rstmt st#3 fstop so#1 4 14 NULL 0 0 NA NA \n"
                        "rstmt st#2 fsingle_if so#1 4 3 so#1 4 28 st#4 st#3 \n"
                        "rstmt st#4 freturn so#1 5 1 NULL 0 0 NA NA \n"
                        "rbody st#0\n");
}

TEST_F(TvxTest, ImplicitReturnKeepsItsPlace) {
  start("S");
  // The place given for this RETURN becomes the routine's rloc and rstart, since no earlier
  // statement set them.
  CTVX_GenRRET(1, 8, 1);
  CTVX_FinishRoutine();
  EXPECT_EQ(body(), std::string(routine_head) +
                        "rloc so#1 8 1\n"
                        "rstart so#1 8 1\n"
                        "rstmt st#0 freturn so#1 8 1 NULL 0 0 NA NA \n"
                        "rbody st#0\n");
}

TEST_F(TvxTest, StopStandsWhereGiven) {
  start("S");
  // Unlike RETURN, STOP writes no rloc or rstart line.
  CTVX_GenRSTOP(1, 4, 7);
  EXPECT_FALSE(tvxstate.VTVX_PrevIf);
  CTVX_FinishRoutine();
  EXPECT_EQ(body(), std::string(routine_head) +
                        "rstmt st#0 fstop so#1 4 7 NULL 0 0 NA NA \n"
                        "rbody st#0\n");
}

TEST_F(TvxTest, CallOfExitIsAStop) {
  locsym exit_sym{};
  char exit_name[] = "EXIT";
  exit_sym.name = exit_name;
  start("S");
  // A call to a symbol named EXIT is written as an fstop statement rather than an rcall line.
  CTVX_GenRCALL(&exit_sym, 1, 3, 12);
  CTVX_FinishRoutine();
  EXPECT_EQ(body(), std::string(routine_head) +
                        "rstmt st#0 fstop so#1 3 12 NULL 0 0 NA NA \n"
                        "rbody st#0\n");
}

}  // namespace
