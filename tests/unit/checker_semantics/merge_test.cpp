// The merge of program units into the global symbol table and procedure
// references resolved against it: units built by hand as scope level 1 of
// the local table, merged one after the other with the global-check option
// on, and the messages counted in the catalogue.
#include "tests/unit/checker_semantics/semantics_fixture.h"

#include <algorithm>

#include "checker/base/cmmdline.h"
#include "checker/common/flio.h"
#include "checker/common/glo.h"
#include "checker/base/errmsg.h"
#include "checker/base/passes.h"
#include "checker/reader/commonstmt.h"
#include "checker/reader/unitstmt.h"
#include "checker/semantics/getfun.h"
#include "checker/semantics/interfaces.h"
#include "checker/semantics/merge.h"
#include "checker/semantics/unit_queries.h"

namespace {

class Merge : public CheckerSemanticsTest {
 protected:
  void SetUp() override {
    CheckerSemanticsTest::SetUp();
    errmsg_reset();
    for (const char* line : {" 85 IE t", " 90 IE t", " 94 IE t", " 95 IE t", "121 IE t", "122 IE t",
                             "140 IE t", "185 IE t", "826 IE t"})
      errfileline(line);
    saved_gloopt_ = gloopt;
    saved_libopt_ = libopt;
    saved_xrsave_ = xrsave;
    gloopt = 1;
    libopt = 0;
    an.curfil = 1;
    opensymt();
  }
  void TearDown() override {
    gloopt = saved_gloopt_;
    libopt = saved_libopt_;
    xrsave = saved_xrsave_;
    errmsg_reset();
    CheckerSemanticsTest::TearDown();
  }

  // Starts a new unit at scope level 1 whose own symbol is u.
  void begin(locsym* u) {
    Status.scope_level = 1;
    Scope[1] = loc_scope{};
    Scope[1].unitsym = u;
    prgnam = u;
    u->usage |= QB_SET;
    u->squal = SQ_EXTERNAL;
    u->line = 1;
    add(u);
  }
  // Appends a symbol to the unit's creation-order list.
  locsym* add(locsym* s) {
    s->owner = prgnam;
    if (Scope[1].tail == nullptr) {
      Scope[1].head = s;
    } else {
      Scope[1].tail->snext = s;
    }
    Scope[1].tail = s;
    return s;
  }
  // A COMMON block of the unit with scalar members of the given codes.
  locsym* common(const char* name, const std::vector<std::pair<const char*, uint8_t>>& members) {
    locsym* blk = add(sym(name, SC_COM));
    int32_t offset = 0;
    ComMember** tail = reinterpret_cast<ComMember**>(&blk->list);
    for (const auto& [mname, code] : members) {
      locsym* m = add(sym(mname, SC_VAR, code));
      m->props = CP_COMBLK;
      m->usage = QB_SET;  // the unit assigns its members
      m->link = blk;
      m->offset = offset;
      m->size = getdtsize(code) > 0 ? getdtsize(code) : 4;  // default kinds: 4 bytes
      offset += m->size;
      ComMember& node = members_.emplace_back(ComMember{m, 1, nullptr, nullptr});
      *tail = &node;
      tail = &node.next;
    }
    blk->size = offset;
    return blk;
  }
  // Gives a procedure one more dummy argument.
  void dummy(locsym* proc, locsym* d) {
    d->usage |= QB_DUM;
    DummyNode& node = dummies_.emplace_back(DummyNode{d, nullptr, nullptr, nullptr});
    DummyNode** tail = reinterpret_cast<DummyNode**>(&proc->list);
    while (*tail != nullptr) tail = &(*tail)->next;
    *tail = &node;
  }
  int32_t count(int32_t n) const { return ecat.errcnt[n]; }

  std::deque<ComMember> members_;
  std::deque<DummyNode> dummies_;
  int32_t saved_gloopt_ = 0;
  int32_t saved_libopt_ = 0;
  int32_t saved_xrsave_ = 0;
  // A new record of a name not stored yet, of class sc with attributes.
  static int32_t record(const char* name, uint8_t sc, uint32_t attrs) {
    symrec r;
    int32_t rec = 0;
    lookup(name, r, &rec, 0);
    symrec_clear(r);
    int32_t n = instal(name, r);
    symrec_setname(r, name);
    r.sc = sc;
    r.attrs = attrs;
    writesymh(n, r);
    return n;
  }
  static uint8_t class_of(int32_t n) {
    symrec r;
    readsymi(n, r);
    return r.sc;
  }
  // The related-entity word of a symbol's record.
  static int32_t related(const locsym* s) {
    symrec r;
    readsymh(static_cast<int32_t>(s->glorec), r);
    return r.related;
  }
};

// COMMON /C/ in two units, the second compared with the record the first
// made: the same members are one record and no message; another size is
// 185; a member of another type but the same size is 122; without the
// global-check option nothing is reported. The block always keeps the
// first unit's record.
TEST_F(Merge, CommonInTwoUnitsComparedMemberByMember) {
  using Members = std::vector<std::pair<const char*, uint8_t>>;
  struct Case {
    const char* what;
    Members first, second;
    int32_t glo;
    int32_t m121, m122, m185;
  } cases[] = {
      {"same members", {{"X", DT_REAL}, {"Y", DT_INT}}, {{"X", DT_REAL}, {"Y", DT_INT}}, 1, 0, 0, 0},
      {"another size", {{"X", DT_REAL}, {"Y", DT_REAL}}, {{"X", DT_REAL}}, 1, 0, 0, 1},
      // REAL and INTEGER take 4 bytes each.
      {"another type", {{"X", DT_REAL}, {"Y", DT_REAL}}, {{"X", DT_REAL}, {"Y", DT_INT}}, 1, 0, 1, 0},
      {"no global option", {{"X", DT_REAL}, {"Y", DT_REAL}}, {{"X", DT_INT}}, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    opensymt();
    errmsg_reset();
    for (const char* line : {"121 IE t", "122 IE t", "185 IE t"}) errfileline(line);
    gloopt = c.glo;
    begin(sym("U1", SC_SUB));
    locsym* c1 = common("C", c.first);
    merge2();
    begin(sym("U2", SC_SUB));
    locsym* c2 = common("C", c.second);
    merge2();
    EXPECT_EQ(count(121), c.m121) << c.what;
    EXPECT_EQ(count(122), c.m122) << c.what;
    EXPECT_EQ(count(185), c.m185) << c.what;
    ASSERT_NE(c1->glorec, 0u) << c.what;
    EXPECT_EQ(c1->glorec, c2->glorec) << c.what;
    symrec r;
    readsymb(static_cast<int32_t>(c1->glorec), r);
    EXPECT_EQ(r.nitems, static_cast<int32_t>(c.first.size())) << c.what;
    EXPECT_EQ(r.size, 4 * static_cast<int32_t>(c.first.size())) << c.what;
  }
}

// A POINTER member of COMMON /C/ whose bounds differ between two units:
// the second unit's member takes the first's record all the same, and with
// the global-check option the difference is 826 (the block's record names
// the first unit, merged before its COMMON members were entered).
TEST_F(Merge, PointerCommonMemberWithOtherBounds) {
  struct Case {
    int32_t upper2;  // the second unit's upper bound (the first's is 10)
    int32_t glo;
    int32_t messages;
  } cases[] = {{20, 1, 1}, {10, 1, 0}, {20, 0, 0}};
  for (const Case& c : cases) {
    opensymt();
    errmsg_reset();
    for (const char* line : {"826 IE t"}) errfileline(line);
    gloopt = c.glo;
    locsym* p[2] = {};
    int32_t uppers[2] = {10, c.upper2};
    for (int u = 0; u < 2; ++u) {
      begin(sym(u == 0 ? "U1" : "U2", SC_SUB));
      locsym* blk = common("C", {{"P", DT_REAL}});
      p[u] = static_cast<ComMember*>(blk->list)->sym;
      p[u]->attrib |= 2;
      dim(p[u], 1, uppers[u]);
      merge2();
    }
    EXPECT_EQ(count(826), c.messages) << c.upper2 << " " << c.glo;
    EXPECT_EQ(p[0]->glorec, p[1]->glorec) << c.upper2 << " " << c.glo;
  }
}

// EQUIVALENCE (A, B), (C, A): the partners are B for A, A for B and C. The
// records of A and B link to each other, and C's joins their ring, which
// then runs A, B, C.
TEST_F(Merge, EquivalencedRecordsFormOneRing) {
  xrsave = 2;  // local variables get records
  begin(sym("U1", SC_SUB));
  locsym* a = add(sym("A", SC_VAR, DT_REAL));
  locsym* b = add(sym("B", SC_VAR, DT_REAL));
  locsym* c = add(sym("C", SC_VAR, DT_REAL));
  a->intflink = b;
  b->intflink = a;
  c->intflink = a;
  merge2();
  ASSERT_NE(a->glorec, 0u);
  ASSERT_NE(b->glorec, 0u);
  ASSERT_NE(c->glorec, 0u);
  EXPECT_EQ(related(a), static_cast<int32_t>(b->glorec));
  EXPECT_EQ(related(b), static_cast<int32_t>(c->glorec));
  EXPECT_EQ(related(c), static_cast<int32_t>(a->glorec));
}

// MODULE M with INTERFACE GEN / MODULE PROCEDURE T, G, O: T was stored as
// a subroutine before its definition was read; G's record is a generic
// name's (bit 24), O's is not. A SUBROUTINE T changes nothing; a FUNCTION T
// makes T's record and G's functions, and leaves O's.
TEST_F(Merge, ModuleProcedureNameFollowsItsDefinition) {
  intf_reset();
  begin(sym("M", SC_MODULE));
  locsym* t = add(sym("T", SC_SUB));
  t->attrib |= ATTR_MODPROC;
  t->glorec = static_cast<uint32_t>(record("T", SC_SUB, ATTR_MODPROC));
  locsym* g = add(sym("G", SC_SUB));
  g->glorec = static_cast<uint32_t>(record("G", SC_SUB, 1u << 24));
  locsym* o = add(sym("O", SC_SUB));
  o->glorec = static_cast<uint32_t>(record("O", SC_SUB, 0));
  IntfRec* gen = intf_new_interface(IK_GENERIC, 0, add(sym("GEN", SC_INTERFACE)));
  for (locsym* p : {t, g, o}) intf_update(gen, p);
  Status.scope_level = 2;
  locsym* sub = sym("T", SC_SUB);
  sub->squal = 7;
  update_glointf(sub);
  EXPECT_EQ(class_of(static_cast<int32_t>(t->glorec)), SC_SUB);
  EXPECT_EQ(class_of(static_cast<int32_t>(g->glorec)), SC_SUB);
  locsym* fn = sym("T", SC_FUNC, DT_INT);
  fn->squal = 7;
  update_glointf(fn);
  EXPECT_EQ(class_of(static_cast<int32_t>(t->glorec)), SC_FUNC);
  EXPECT_EQ(class_of(static_cast<int32_t>(g->glorec)), SC_FUNC);
  EXPECT_EQ(class_of(static_cast<int32_t>(o->glorec)), SC_SUB);
  Status.scope_level = 1;
  intf_reset();
}

// SUBROUTINE U(X) passes its dummy X, so far only referenced, to P: the
// global pass writes the pass as four words (P's record, the argument
// word, 0, the usage X had), and X's usage starts again from nothing.
TEST_F(Merge, DummyPassedOnIsWrittenForTheGlobalPass) {
  prgbeg();  // a unit without passes so far
  locsym* u = sym("U", SC_SUB);
  begin(u);
  unit.prgtyp = 6;
  locsym* x = add(sym("X", SC_VAR, DT_REAL));
  dummy(u, x);
  x->usage |= QB_REF;
  locsym* p = add(sym("P", SC_SUB));
  p->squal = SQ_EXTERNAL;
  dummypass(p, x, 7);
  EXPECT_EQ(x->usage & QB_REF, 0u);
  merge1();
  ASSERT_NE(p->glorec, 0u);
  ASSERT_NE(fu_unkargs, 0);
  EXPECT_EQ(itell(fu_unkargs), 16);
  iseek(fu_unkargs, 0);
  uint8_t rec[16] = {};
  ASSERT_EQ(iread(fu_unkargs, rec, 16), 16);
  EXPECT_EQ(get_be32(rec), p->glorec);
  EXPECT_EQ(get_be32(rec + 4), 7u);
  EXPECT_EQ(get_be32(rec + 8), 0u);
  EXPECT_EQ(get_be32(rec + 12), static_cast<uint32_t>(QB_REF));
  doargs();
  EXPECT_EQ(fu_unkargs, 0);
  ASSERT_NE(unkarg_head(), nullptr);
  Status.scope_level = 0;  // the unit has ended
  prgbeg();                // the next one forgets its passes
  EXPECT_EQ(unkarg_head(), nullptr);
}

// A reset of the local table forgets the passes with the symbols they name:
// the next unit merged writes none of them.
TEST_F(Merge, LocalTableResetForgetsThePasses) {
  prgbeg();
  locsym* u = sym("U", SC_SUB);
  begin(u);
  unit.prgtyp = 6;
  locsym* x = add(sym("X", SC_VAR, DT_REAL));
  dummy(u, x);
  locsym* p = add(sym("P", SC_SUB));
  p->squal = SQ_EXTERNAL;
  dummypass(p, x, 7);
  ASSERT_NE(unkarg_head(), nullptr);
  locsym_reset();
  EXPECT_EQ(unkarg_head(), nullptr);
  begin(sym("V", SC_SUB));
  merge1();
  EXPECT_EQ(fu_unkargs, 0);
}

// MODULE MD with a variable V, and its procedure C (scope level 2) that
// refers to V before the module's own merge: V gets its record there,
// with the module's record as its host.
TEST_F(Merge, HostEntityOfAModuleProcedureGetsItsRecord) {
  xrefit_pscope_init();
  locsym* md = sym("MD", SC_MODULE);
  begin(md);
  md->glorec = static_cast<uint32_t>(record("MD", SC_MODULE, 0));
  locsym* v = add(sym("V", SC_VAR, DT_INT));
  locsym* c = sym("C", SC_SUB);
  Status.scope_level = 2;
  Scope[2] = loc_scope{};
  Scope[2].unitsym = c;
  prgnam = c;
  c->usage |= QB_SET;
  c->squal = 7;
  c->owner = c;
  Scope[2].head = Scope[2].tail = c;
  xrefrec occ{};
  occ.sym = v;
  xrefit_pscope(v, &occ);
  merge2();
  ASSERT_NE(c->glorec, 0u);
  ASSERT_NE(v->glorec, 0u);
  symrec r;
  readsymh(static_cast<int32_t>(v->glorec), r);
  EXPECT_EQ(r.host, static_cast<int32_t>(md->glorec));
  Status.scope_level = 1;
  xrefit_pscope_init();
}

// The records of a library run's procedures and of the same run again over
// the table it saved: the records are as many, each of the same record
// number and as many dummy descriptors.
class LibraryMerge : public Merge {
 protected:
  void SetUp() override {
    Merge::SetUp();
    libopt = 1;
    intf_reset();
  }
  void TearDown() override {
    Status.scope_level = 1;
    intf_reset();
    Merge::TearDown();
  }
  // SUBROUTINE name with n dummies, defined at line, as an outermost unit.
  locsym* external_sub(const char* name, int32_t n, int32_t line) {
    locsym* s = sym(name, SC_SUB);
    begin(s);
    s->line = static_cast<uint32_t>(line);
    for (int32_t k = 0; k < n; ++k) dummy(s, add(sym(dummy_names[k], SC_VAR, DT_REAL)));
    return s;
  }
  static int32_t items(uint32_t rec) {
    symrec r;
    readsymh(static_cast<int32_t>(rec), r);
    return r.nitems;
  }
  // A later run that read back the table the store holds: the records are
  // there, and no unit of the run has taken any yet.
  static void next_run() { symt.fills.clear(); }
  static constexpr const char* dummy_names[] = {"A", "B", "C", "D", "E"};
};

// SUBROUTINE INIT(A, B, C) and SUBROUTINE INIT(A) of two units: each keeps
// a record of its own, and a second run takes the same records again in
// the same order, with no physical record more.
TEST_F(LibraryMerge, DefinitionsOfOneNameKeepARecordEach) {
  uint32_t recs[2] = {};
  int32_t counts[2] = {3, 1};
  int32_t symcnt = 0;
  for (int run = 0; run < 2; ++run) {
    next_run();
    for (int u = 0; u < 2; ++u) {
      locsym* s = external_sub("INIT", counts[u], 10 * (u + 1));
      merge1();
      if (run == 0) recs[u] = s->glorec;
      EXPECT_EQ(s->glorec, recs[u]) << "run " << run << " unit " << u;
      EXPECT_EQ(items(s->glorec), counts[u]) << "run " << run << " unit " << u;
    }
    if (run == 0) symcnt = symt.symcnt;
    EXPECT_EQ(symt.symcnt, symcnt) << "run " << run;
  }
  EXPECT_NE(recs[0], recs[1]);
  EXPECT_EQ(items(recs[0]), 3);
}

// MODULE M with INTERFACE G / MODULE PROCEDURE T and its procedure
// SUBROUTINE T(A, B): T's record keeps both dummies when the module's name
// T is merged, in this run and in the next.
TEST_F(LibraryMerge, ModuleProcedureNameLeavesItsDefinitionsDummies) {
  int32_t symcnt = 0;
  uint32_t rec = 0;
  for (int run = 0; run < 2; ++run) {
    next_run();
    intf_reset();
    locsym* m = sym("M", SC_MODULE);
    begin(m);
    locsym* name = add(sym("T", SC_SUB));
    name->attrib |= ATTR_MODPROC | ATTR_IN_INTF;
    name->usage |= QB_SET;
    IntfRec* g = intf_new_interface(IK_GENERIC, 0, add(sym("G", SC_INTERFACE)));
    intf_update(g, name);
    // The contained unit, read and merged before the module's END.
    locsym* t = sym("T", SC_SUB);
    Status.scope_level = 2;
    Scope[2] = loc_scope{};
    Scope[2].unitsym = t;
    prgnam = t;
    t->usage |= QB_SET;
    t->squal = 7;
    t->owner = t;
    t->line = 5;
    Scope[2].head = Scope[2].tail = t;
    for (const char* d : {"A", "B"}) {
      locsym* ds = sym(d, SC_VAR, DT_REAL);
      ds->owner = t;
      Scope[2].tail->snext = ds;
      Scope[2].tail = ds;
      dummy(t, ds);
    }
    merge1();
    EXPECT_EQ(name->glorec, t->glorec) << "run " << run;
    Status.scope_level = 1;
    prgnam = m;
    merge1();
    ASSERT_NE(t->glorec, 0u);
    EXPECT_EQ(name->glorec, t->glorec) << "run " << run;
    EXPECT_EQ(items(t->glorec), 2) << "run " << run;
    if (run == 0) {
      symcnt = symt.symcnt;
      rec = t->glorec;
    }
    EXPECT_EQ(t->glorec, rec) << "run " << run;
    EXPECT_EQ(symt.symcnt, symcnt) << "run " << run;
  }
}

// An interface body of FUNCTION F with two dummies after the definition of
// F with three, as when a library run reads a table whose F the definition
// filled: the body's merge leaves the three descriptors.
TEST_F(LibraryMerge, InterfaceBodyLeavesADefinitionsDummies) {
  locsym* f = sym("F", SC_FUNC, DT_REAL);
  begin(f);
  for (const char* d : {"A", "B", "C"}) dummy(f, add(sym(d, SC_VAR, DT_REAL)));
  merge1();
  int32_t symcnt = symt.symcnt;
  next_run();
  locsym* body = sym("F", SC_FUNC, DT_REAL);
  begin(body);
  body->attrib |= ATTR_INTF_BODY;
  for (const char* d : {"A", "B"}) dummy(body, add(sym(d, SC_VAR, DT_REAL)));
  merge1();
  EXPECT_EQ(body->glorec, f->glorec);
  EXPECT_EQ(items(f->glorec), 3);
  EXPECT_EQ(symt.symcnt, symcnt);
}

// What one unit of a library run gives a name: the definition of a
// function, an interface body for it as an external function or as a
// dummy procedure of the unit, or a module of that name.
enum class Gives { definition, body, dummy_body, module };
struct UnitGives {
  Gives gives;
  int32_t dummies;
};

class LibraryRuns : public LibraryMerge {
 protected:
  // One run over the store as the previous run left it: each unit in turn
  // gives the name; the record each one took.
  std::vector<uint32_t> run(const char* name, const std::vector<UnitGives>& units) {
    next_run();
    std::vector<uint32_t> recs;
    int32_t line = 1;
    for (const UnitGives& u : units) {
      locsym* given = nullptr;
      if (u.gives == Gives::definition) {
        given = sym(name, SC_FUNC, DT_LOG);
        begin(given);
      } else if (u.gives == Gives::module) {
        given = sym(name, SC_MODULE);
        begin(given);
      } else {
        locsym* unit = sym(unit_names[recs.size()], SC_SUB);
        begin(unit);
        given = add(sym(name, SC_FUNC, DT_LOG));
        given->attrib |= ATTR_INTF_BODY;
        given->usage |= QB_SET;
        given->squal = SQ_EXTERNAL;
        if (u.gives == Gives::dummy_body) dummy(unit, given);
      }
      given->line = static_cast<uint32_t>(line);
      line += 10;
      for (int32_t k = 0; k < u.dummies; ++k) dummy(given, add(sym(dummy_names[k], SC_VAR, DT_REAL)));
      merge1();
      recs.push_back(given->glorec);
    }
    return recs;
  }
  // Three runs: the second and third take the records the first made,
  // under the same numbers, without a physical record more.
  std::vector<uint32_t> three_runs(const char* name, const std::vector<UnitGives>& units,
                                   const std::string& row) {
    opensymt();
    std::vector<uint32_t> first = run(name, units);
    int32_t symcnt = symt.symcnt;
    for (int k = 2; k <= 3; ++k) {
      EXPECT_EQ(run(name, units), first) << row << ", run " << k;
      EXPECT_EQ(symt.symcnt, symcnt) << row << ", run " << k;
    }
    return first;
  }
  static constexpr const char* unit_names[] = {"U1", "U2", "U3", "U4"};
};

std::string row_text(const std::vector<UnitGives>& units) {
  static const char* const what[] = {"definition", "body", "dummy body", "module"};
  std::string t;
  for (const UnitGives& u : units)
    t += std::string(t.empty() ? "" : ", ") + what[static_cast<int>(u.gives)] + " of " +
         std::to_string(u.dummies);
  return t;
}

// Interface bodies of one function with other numbers of dummies, in
// several units of a run, for an external function or a dummy procedure:
// each number of dummies keeps a record of its own, with its dummies,
// which the runs over the saved table refill in place; bodies of as many
// dummies share one.
TEST_F(LibraryRuns, InterfaceBodiesOfOtherDummiesKeepARecordEach) {
  const std::vector<std::vector<UnitGives>> rows = {
      {{Gives::body, 1}, {Gives::body, 2}},
      {{Gives::body, 2}, {Gives::body, 1}},
      {{Gives::body, 1}, {Gives::body, 2}, {Gives::body, 5}},
      {{Gives::body, 5}, {Gives::body, 2}, {Gives::body, 1}},
      {{Gives::body, 2}, {Gives::dummy_body, 1}},
      {{Gives::dummy_body, 1}, {Gives::body, 2}},
      {{Gives::dummy_body, 2}, {Gives::dummy_body, 5}},
      {{Gives::body, 2}, {Gives::body, 1}, {Gives::body, 2}},
  };
  for (const auto& units : rows) {
    std::string row = row_text(units);
    std::vector<uint32_t> recs = three_runs("SEL", units, row);
    for (size_t i = 0; i < units.size(); ++i) {
      EXPECT_EQ(items(recs[i]), units[i].dummies) << row << ", unit " << i;
      for (size_t j = 0; j < i; ++j)
        EXPECT_EQ(recs[i] == recs[j], units[i].dummies == units[j].dummies) << row << ", units " << j << i;
    }
  }
}

// A definition of three dummies among interface bodies of one and two, in
// every order: the bodies after the definition leave its record as the
// definition made it (its dummies, and attributes without the interface
// body's), so that a body before it in the next run leaves it too; a body
// before it gives its record to the definition unless another body before
// it took the record first.
TEST_F(LibraryRuns, DefinitionAmongInterfaceBodies) {
  std::vector<UnitGives> units = {{Gives::body, 1}, {Gives::definition, 3}, {Gives::body, 2}};
  std::sort(units.begin(), units.end(), [](const UnitGives& a, const UnitGives& b) { return a.dummies < b.dummies; });
  do {
    std::string row = row_text(units);
    std::vector<uint32_t> recs = three_runs("SEL", units, row);
    size_t def = 0;
    while (units[def].gives != Gives::definition) ++def;
    symrec r;
    readsymh(static_cast<int32_t>(recs[def]), r);
    EXPECT_EQ(r.nitems, 3) << row;
    EXPECT_EQ(r.attrs & ATTR_INTF_BODY, 0u) << row;
    for (size_t i = def + 1; i < units.size(); ++i) EXPECT_EQ(recs[i], recs[def]) << row << ", unit " << i;
  } while (std::next_permutation(units.begin(), units.end(), [](const UnitGives& a, const UnitGives& b) {
    return a.dummies < b.dummies;
  }));
}

// MODULE G and a dummy procedure G of another unit described by an
// interface body, in either order: the module and the function are two
// entities, each with a record of its own that the next runs take again.
TEST_F(LibraryRuns, ModuleNamedLikeADummyProcedure) {
  for (int32_t dummies : {1, 2, 5}) {
    for (bool module_first : {false, true}) {
      std::vector<UnitGives> units = {{Gives::dummy_body, dummies}, {Gives::module, 0}};
      if (module_first) std::swap(units[0], units[1]);
      std::string row = row_text(units);
      std::vector<uint32_t> recs = three_runs("G", units, row);
      ASSERT_NE(recs[0], recs[1]) << row;
      size_t body = module_first ? 1 : 0;
      EXPECT_EQ(items(recs[body]), dummies) << row;
      EXPECT_EQ(class_of(static_cast<int32_t>(recs[body])), SC_FUNC) << row;
      EXPECT_EQ(class_of(static_cast<int32_t>(recs[1 - body])), SC_MODULE) << row;
    }
  }
}

// A unit that defines FUNCTION F(Z) of type REAL, SUBROUTINE S(A, B) and
// COMMON /BLK/, merged as the global pass does.
class GlobalReferences : public Merge {
 protected:
  void SetUp() override {
    Merge::SetUp();
    locsym* f = sym("F", SC_FUNC, DT_REAL);
    begin(f);
    dummy(f, add(sym("Z", SC_VAR, DT_REAL)));
    merge1();
    locsym* s = sym("S", SC_SUB);
    begin(s);
    dummy(s, add(sym("A", SC_VAR, DT_REAL)));
    dummy(s, add(sym("B", SC_VAR, DT_INT)));
    common("BLK", {{"X", DT_REAL}});
    merge1();
    begin(sym("MAIN", SC_PROG));
  }
  // A reference in the new unit: a name used as a function (SC_FUNC) or in
  // a CALL (SC_SUB), of type code.
  int32_t reference(const char* name, uint8_t sclass, uint8_t code, symrec* r = nullptr) {
    locsym* s = add(sym(name, sclass, code));
    symrec scratch;
    int32_t recno = 0;
    return getfun(s, r != nullptr ? r : &scratch, &recno);
  }
};

TEST_F(GlobalReferences, StoredProcedureGivesItsDummies) {
  symrec r;
  EXPECT_EQ(reference("S", SC_SUB, 0, &r), 1);
  ASSERT_EQ(r.nitems, 2);
  argdesc a;
  argdesc_get(a, r.extra.data() + argdesc_bytes);
  EXPECT_STREQ(a.name, "B");
  EXPECT_EQ(a.type.code, DT_INT);
  EXPECT_EQ(reference("F", SC_FUNC, DT_REAL, &r), 1);
  EXPECT_EQ(r.nitems, 1);
  EXPECT_EQ(count(85), 0);
}

TEST_F(GlobalReferences, ReferenceAgainstWhatAnotherUnitDefines) {
  struct Case {
    const char* name;
    uint8_t sclass;
    uint8_t code;
    int32_t message;
    int32_t matched;
  } cases[] = {
      {"F", SC_FUNC, DT_INT, 85, 1},  // function of another type
      {"S", SC_FUNC, DT_REAL, 95, 0},  // a subroutine used as a function
      {"F", SC_SUB, 0, 140, 0},       // CALL of a function
      {"BLK", SC_SUB, 0, 90, 0},      // CALL of a COMMON block name
      {"BLK", SC_FUNC, DT_REAL, 94, 0},
  };
  for (const Case& c : cases) {
    int32_t before = count(c.message);
    EXPECT_EQ(reference(c.name, c.sclass, c.code), c.matched) << c.name << " " << c.message;
    EXPECT_EQ(count(c.message), before + 1) << c.name << " " << c.message;
  }
}

TEST_F(GlobalReferences, WithoutTheGlobalOptionNoRecordIsSearched) {
  gloopt = 0;
  EXPECT_EQ(reference("BLK", SC_SUB, 0), 0);
  EXPECT_EQ(reference("F", SC_FUNC, DT_INT), 0);
  for (int32_t n : {85, 90}) EXPECT_EQ(count(n), 0) << n;
}

}  // namespace
