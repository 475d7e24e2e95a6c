// The expression evaluator on real statements: precedence and folding,
// operand kinds of plain references, literals of every form, subscripts
// and substrings with their messages.
#include <cmath>
#include <cstring>

#include "checker/base/symbols.h"
#include "checker/semantics/interfaces.h"
#include "tests/unit/checker_reader/reader_fixture.h"
#include "checker/reader/expr.h"

namespace {

// Each test evaluates one expression per case; tests with several cases call TearDown and then
// SetUp between them, so every case starts with no messages counted and a reset evaluator.
class Getmeta : public ReaderTest {
 protected:
  void SetUp() override {
    ReaderTest::SetUp();
    // This runs after the base fixture's reset on every SetUp, including the ones called inside a
    // test, so the evaluator starts empty each time; the last case of the stack-limit test needs
    // this after an overflow.
    expr_reset();
  }

  // Reads the program text and stops at the statement "Z = expr" (the
  // last statement of the text); the column stands after "=".
  void at_expression(const std::string& decls, const std::string& expr) {
    open_source("program p\n" + decls + "z = " + expr + "\nend\n", ".f90");
    // The PROGRAM statement is read before prgbeg, and every statement up to the Z= one goes to
    // declare, so declarations are entered in source order before evaluation.
    nextstat();  // PROGRAM
    prgbeg();
    for (;;) {
      ASSERT_NE(nextstat(), -1);
      // The statement text is expected in upper case with blanks removed: the source "z = ..." is
      // matched as "Z=", and declare reads names directly after the keyword. Reaching the end of
      // the source (-1) without finding it fails the test.
      if (text().rfind("Z=", 0) == 0) break;
      declare(text());
    }
    // Skips the two characters "Z=", so getmeta starts at the first character of the expression.
    tk.stacol = rsrc.statbeg + 2;
  }

  // Minimal declarations for the tests: "INTEGER A(2)", "CHARACTER*5 C",
  // "PARAMETER N=3"-style lines written as the text says.
  void declare(const std::string& stmt) {
    // Only one dimension is handled. For "DIMENSIONA(2:7)", rest is "A(2:7)" and lp is 1, so dims
    // holds the 3 characters between the parentheses, "2:7", giving lower 2 and upper 7. "A(2)"
    // has no colon and gives lower 1, upper 2.
    if (stmt.rfind("DIMENSION", 0) == 0) {
      // DIMENSIONname(lo:hi) with one dimension
      std::string rest = stmt.substr(9);
      size_t lp = rest.find('(');
      std::string name = rest.substr(0, lp);
      std::string dims = rest.substr(lp + 1, rest.size() - lp - 2);
      locsym* s = getsym(name.c_str(), static_cast<int32_t>(name.size()), 1, 0);
      arrdim* d = local_new<arrdim>();
      size_t colon = dims.find(':');
      d->lower = colon == std::string::npos ? 1 : std::stoi(dims.substr(0, colon));
      d->upper = std::stoi(colon == std::string::npos ? dims : dims.substr(colon + 1));
      s->arrspec = d;
      s->sclass = SC_VAR;
      imptypit(s, 0);
    } else if (stmt.rfind("CHARACTER", 0) == 0) {
      std::string name = stmt.substr(9);
      locsym* s = getsym(name.c_str(), static_cast<int32_t>(name.size()), 1, 0);
      s->sclass = SC_VAR;
      // Type code 14 with value 5 is the CHARACTER*5 the tests rely on: c(0:9) draws two messages
      // because both bounds lie outside 1..5.
      s->type.code = 14;
      s->type.tag = 'p';
      s->type.value = 5;
    } else if (stmt.rfind("PARAMETER", 0) == 0) {
      std::string name = stmt.substr(9);
      locsym* s = getsym(name.c_str(), static_cast<int32_t>(name.size()), 1, 0);
      s->sclass = SC_PAR;
      imptypit(s, 0);
      // The constant 3 hangs from list; eval("n*2") folds it to 6.
      conval* v = local_new<conval>();
      v->i = 3;
      s->list = v;
    }
  }

  // Returns the operand kind getmeta found, one bit of those asked for in kinds, or 0 when the
  // expression fits none of them; the other results are read from the got_ globals.
  uint32_t eval(const std::string& expr, uint32_t kinds = 0x21,
                const std::string& decls = "") {
    at_expression(decls, expr);
    return getmeta(kinds);
  }
};

TEST_F(Getmeta, IntegerFoldingAndPrecedence) {
  struct Row { const char* expr; int32_t value; };
  // Worked rows: "-2**2" is -(2**2) because ** binds before unary minus. "2**3**2" groups to the
  // right, 2**9 = 512, and "8/2/2" to the left, (8/2)/2 = 2. "-7/2" truncates to -3, integer
  // 2**(-1) folds to 0, and 2147483647+1 wraps to the lowest 32-bit value.
  const Row rows[] = {
      {"-2**2", -4},  {"2**3**2", 512}, {"8/2/2", 2},   {"7/2", 3},
      {"-7/2", -3},   {"2**10", 1024},  {"2**0", 1},    {"2**(-1)", 0},
      {"1+2*3", 7},   {"(1+2)*3", 9},   {"2147483647+1", -2147483647 - 1},
      {"10-4-3", 3},  {"+5", 5},        {"((((3))))", 3},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.expr);
    EXPECT_EQ(eval(r.expr), 0x1u);
    EXPECT_EQ(got_ok, 1u);
    EXPECT_EQ(got_con, 1u);
    EXPECT_EQ(got_val.i, r.value);
    EXPECT_EQ(getdtname(got_typ.code), TC_INTEGER);
    // A fresh fixture per row; without it, one row's counts and evaluator state would carry into
    // the next.
    TearDown();
    SetUp();
  }
  EXPECT_EQ(count(179), 0);
}

TEST_F(Getmeta, LogicalAndRelationalFolding) {
  struct Row { const char* expr; int32_t value; };
  // True folds to -1 and false to 0. "'ab' .EQ. 'ab '" is true because the shorter string is
  // compared as if padded with blanks. ".NOT.1.GT.2" is true because the comparison is done first.
  const Row rows[] = {
      {".TRUE..AND..FALSE.", 0}, {".TRUE.", -1},       {".T.", -1},
      {".F..OR..T.", -1},        {".NOT..TRUE.", 0},   {"1.LT.2", -1},
      {"1 .EQ. 2 .OR. 3 > 2", -1}, {"'ab' .EQ. 'ab '", -1}, {".NOT.1.GT.2", -1},
      {"2.5 >= 3", 0},           {".TRUE..NEQV..TRUE.", 0}, {".TRUE..EQV..FALSE.", 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.expr);
    EXPECT_EQ(eval(r.expr), 0x1u);
    EXPECT_EQ(got_ok, 1u);
    EXPECT_EQ(got_val.i, r.value);
    EXPECT_EQ(getdtname(got_typ.code), TC_LOGICAL);
    TearDown();
    SetUp();
  }
}

TEST_F(Getmeta, RealComplexAndCharacterFolding) {
  // Integer plus double precision takes the double type: 1 + 2.5 = 3.5.
  EXPECT_EQ(eval("1 + 2.5D0"), 0x1u);
  EXPECT_EQ(got_typ.code, defdtypes[6]);  // the unit's DOUBLE PRECISION
  EXPECT_DOUBLE_EQ(got_val.d, 3.5);
  TearDown();
  SetUp();
  EXPECT_EQ(eval("2.0**(-1)"), 0x1u);
  EXPECT_DOUBLE_EQ(got_val.d, 0.5);
  TearDown();
  SetUp();
  // The real 1 is added to the complex constant (0,1), giving (1,1).
  EXPECT_EQ(eval("1 + (0.0, 1.0)"), 0x1u);
  EXPECT_EQ(getdtname(got_typ.code), TC_COMPLEX);
  EXPECT_DOUBLE_EQ(got_val.c[0], 1.0);
  EXPECT_DOUBLE_EQ(got_val.c[1], 1.0);
  TearDown();
  SetUp();
  // A complex constant takes code 8 when a part is written with D, and code 23 when a part is
  // written with Q.
  EXPECT_EQ(eval("(1, 2.0D0)"), 0x1u);
  EXPECT_EQ(got_typ.code, 8);
  TearDown();
  SetUp();
  EXPECT_EQ(eval("(1, 2.0Q0)"), 0x1u);
  EXPECT_EQ(got_typ.code, 23);
  TearDown();
  SetUp();
  // The concatenation has length 2 + 3 = 5, and the folded text is read from got_val.s.
  EXPECT_EQ(eval("'ab' // 'cde'"), 0x1u);
  EXPECT_EQ(got_typ.code, 14);
  EXPECT_EQ(got_typ.value, 5);
  ASSERT_EQ(got_ok, 1u);
  EXPECT_EQ(std::string(got_val.s, 5), "abcde");
  TearDown();
  SetUp();
  EXPECT_EQ(eval("1.5E2"), 0x1u);
  EXPECT_DOUBLE_EQ(got_val.d, 150.0);
  EXPECT_EQ(getdtname(got_typ.code), TC_REAL);
}

// With 1/0, message 179 comes and got_ok 0 marks the value unknown, while the kind is still a
// value. The message also comes when the left operand is not constant (x/0) and for 0**0.
TEST_F(Getmeta, DivisionByZeroIsReportedAndLeavesTheValueUnknown) {
  EXPECT_EQ(eval("1/0"), 0x1u);
  EXPECT_EQ(got_ok, 0u);
  EXPECT_EQ(count(179), 1);
  TearDown();
  SetUp();
  EXPECT_EQ(eval("x/0"), 0x1u);
  EXPECT_EQ(count(179), 1);
  TearDown();
  SetUp();
  EXPECT_EQ(eval("0**0"), 0x1u);
  EXPECT_EQ(count(179), 1);
}

TEST_F(Getmeta, TwoOperatorsInARowAreReportedAndEvaluated) {
  // Message 635 does not stop the evaluation: the result is 3 * (-2) = -6.
  EXPECT_EQ(eval("3*-2"), 0x1u);
  EXPECT_EQ(count(635), 1);
  EXPECT_EQ(got_val.i, -6);
}

TEST_F(Getmeta, PlainReferencesReturnTheirOwnKind) {
  // With 0x2 allowed, a lone name comes back as 0x2 and reading stops at the comma, where
  // tk.stacol then points.
  EXPECT_EQ(eval("x, y", 0x3), 0x2u);
  ASSERT_NE(got_sym, nullptr);
  EXPECT_STREQ(got_sym->name, "X");
  EXPECT_EQ(pstat[tk.stacol], ',');
  TearDown();
  SetUp();
  EXPECT_EQ(eval("x)", 0x1), 0x1u);
  ASSERT_NE(got_sym, nullptr);
  EXPECT_NE(got_sym->usage & QB_REF, 0u);  // read as a value
  TearDown();
  SetUp();
  // An operator turns the reference into a value (0x1): no symbol is returned, and the value is
  // unknown because x is no constant.
  EXPECT_EQ(eval("x + 1", 0x3), 0x1u);
  EXPECT_EQ(got_sym, nullptr);
  EXPECT_EQ(got_ok, 0u);
  TearDown();
  SetUp();
  EXPECT_EQ(eval("n", 0x21, "parameter n\n"), 0x1u);
  EXPECT_EQ(got_ok, 1u);
  EXPECT_EQ(got_val.i, 3);
  TearDown();
  SetUp();
  EXPECT_EQ(eval("n*2", 0x21, "parameter n\n"), 0x1u);
  EXPECT_EQ(got_val.i, 6);
  EXPECT_EQ(got_con, 1u);
}

TEST_F(Getmeta, SyntaxMessagesStopTheExpression) {
  struct Row { const char* expr; int32_t msg; };
  const Row rows[] = {{"(1+2", 7}, {"1 .FOO. 2", 72}, {"x .AND 2", 73}, {"1 .MATCHES. 2", 72}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.expr);
    // Each error returns 0 with exactly one message.
    EXPECT_EQ(eval(r.expr, 0x1), 0u);
    EXPECT_EQ(count(r.msg), 1);
    TearDown();
    SetUp();
  }
}

TEST_F(Getmeta, DefinedOperatorNamesNeedAnInterfaceInFortran77Too) {
  ropt.Language = 1;
  // Under Language 1 an unknown dotted operator still draws message 72.
  EXPECT_EQ(eval("1 .PLUS. 2", 0x1), 0u);
  EXPECT_EQ(count(72), 1);
}

TEST_F(Getmeta, ColonLookAheadKeepsTheTokenState) {
  at_expression("character c\n", "c(2:3) + f(a(1), 2:3)");
  getokn();  // C
  getokn();  // (
  TokenState before = tk;
  // itacolon finds the colon of c(2:3) and leaves tk where it was, so the caller can read the
  // parentheses afterwards.
  EXPECT_EQ(itacolon(), 1);
  EXPECT_EQ(tk.stacol, before.stacol);
  EXPECT_EQ(tk.tokbeg, before.tokbeg);
  // "C(2:3)+" is 7 characters, so this position is the F of f(a(1), 2:3).
  tk.stacol = rsrc.statbeg + 2 + 7;  // at F
  getokn();
  getokn();  // (
  EXPECT_EQ(itacolon(), 0);  // the ":" stands after the first ","
}

TEST_F(Getmeta, DefinedOperatorsGiveAnUnknownValue) {
  at_expression("", "1 .PLUS. 2 * 3");
  // An OPERATOR(.PLUS.) interface whose functions are not known.
  if (prgnam == nullptr) set_current_unit(getsym("P", 1, 1, 0));
  locsym* op = getsym("OPERATOR_PLUS", 13, 1, 0);
  IntfRec* rec = intf_new_interface(IK_OPERATOR, OP_DEFINED, op);
  ASSERT_NE(rec, nullptr);
  rec->usrop = intf_add_usrop(IK_OPERATOR, OP_DEFINED, op);
  // With an interface known but none of its functions, the operator is accepted without message
  // 72, and the result is a value whose value is unknown.
  EXPECT_EQ(getmeta(0x1), 0x1u);
  EXPECT_EQ(got_ok, 0u);
  EXPECT_EQ(count(72), 0);
}

TEST_F(Getmeta, SubscriptsAgainstDeclaredBounds) {
  // a(3) exceeds the upper bound 2 and draws 176. For a(2:7), the whole array has 7 - 2 + 1 = 6
  // elements in one dimension. a(0:) draws no bound message, a zero stride draws 747, and two
  // subscripts on a rank-1 array draw 445.
  EXPECT_EQ(eval("a(3)", 0x3, "dimension a(2)\n"), 0x2u);
  EXPECT_EQ(count(176), 1);
  TearDown();
  SetUp();
  EXPECT_EQ(eval("a, b", 0x5, "dimension a(2:7)\n"), 0x4u);
  EXPECT_EQ(got_arrelm, 6);
  EXPECT_EQ(got_arrsecdims, 1);
  TearDown();
  SetUp();
  EXPECT_EQ(eval("a(0:)", 0x201, "dimension a(2)\n"), 0x200u);
  EXPECT_EQ(count(176), 0);
  EXPECT_EQ(got_arrsecdims, 1);
  TearDown();
  SetUp();
  EXPECT_EQ(eval("a(1:2:0)", 0x201, "dimension a(2)\n"), 0x200u);
  EXPECT_EQ(count(747), 1);
  TearDown();
  SetUp();
  EXPECT_EQ(eval("a(1,1)", 0x3, "dimension a(2)\n"), 0x2u);
  EXPECT_EQ(count(445), 1);
  TearDown();
  SetUp();
  EXPECT_EQ(eval("a", 0x1, "dimension a(2)\n"), 0u);
  EXPECT_EQ(count(167), 1);  // a whole array where only scalars are read
  TearDown();
  SetUp();
  EXPECT_EQ(eval("a(1:2)", 0x1, "dimension a(2)\n"), 0u);
  EXPECT_EQ(count(449), 1);
  TearDown();
  SetUp();
  EXPECT_EQ(eval("x + 1", 0x2), 0u);
  EXPECT_EQ(count(8), 1);  // a value where a variable is required
}

TEST_F(Getmeta, Substrings) {
  // c(2:1) is empty, giving 822 and length 0. c(2:4) has 4 - 2 + 1 = 3 characters. c(0:9) has both
  // bounds outside 1..5, one message 169 each.
  EXPECT_EQ(eval("c(2:1)", 0x3, "character c\n"), 0x2u);
  EXPECT_EQ(count(822), 1);
  EXPECT_EQ(charsubsize, 0);
  TearDown();
  SetUp();
  EXPECT_EQ(eval("c(2:4)", 0x3, "character c\n"), 0x2u);
  EXPECT_EQ(charsubsize, 3);
  EXPECT_EQ(got_typ.value, 3);
  TearDown();
  SetUp();
  EXPECT_EQ(eval("c(0:9)", 0x3, "character c\n"), 0x2u);
  EXPECT_EQ(count(169), 2);
}

TEST_F(Getmeta, IntegerLiteralTypesFollowTheDialect) {
  struct Row { uint32_t compiler; const char* expr; uint8_t code; };
  const Row rows[] = {{8, "40000", 4}, {8, "32767", 20}, {0, "32767", 3}, {0, "40000", 4},
                      {65536, "32767", 20}, {65536, "32768", 4}, {64, "1", 4},
                      {128, "40000", 20}, {4, "000001", 4}, {8, "5I", 3}, {8, "5J", 4}};
  // The dialect and the default integer code 20 are set after at_expression and just before
  // getmeta. With compiler 8, 32767 takes the default 20 and 40000 takes 4; with compiler 0, 32767
  // takes 3.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.expr);
    at_expression("", r.expr);
    ropt.compiler = r.compiler;
    defdtypes[3] = 20;
    EXPECT_EQ(getmeta(0x21), 0x1u);
    EXPECT_EQ(got_typ.code, r.code);
    TearDown();
    SetUp();
  }
}

TEST_F(Getmeta, PrefixedAndTypelessLiterals) {
  // Y'FF' folds to 255 with code 4, while Z'FF' gets code 16 and no known value. $1F reads as 31
  // when compiler is 256.
  EXPECT_EQ(eval("Y'FF'"), 0x1u);
  EXPECT_EQ(got_typ.code, 4);
  EXPECT_EQ(got_val.i, 255);
  TearDown();
  SetUp();
  EXPECT_EQ(eval("Z'FF'"), 0x1u);
  EXPECT_EQ(got_typ.code, 16);
  EXPECT_EQ(got_ok, 0u);
  TearDown();
  SetUp();
  at_expression("", "$1F");
  ropt.compiler = 256;  // "$" is no name character in this dialect
  EXPECT_EQ(getmeta(0x21), 0x1u);
  EXPECT_EQ(got_val.i, 31);
}

TEST_F(Getmeta, KindsWrittenWithLiterals) {
  // The kind written after _ is kept in dnkind. A kind written before a character literal is
  // checked: 1 is accepted, and 3 draws 732.
  EXPECT_EQ(eval("2.5_8"), 0x1u);
  EXPECT_EQ(got_typ.code, 6);
  EXPECT_EQ(dnkind, 8);
  EXPECT_DOUBLE_EQ(got_val.d, 2.5);
  TearDown();
  SetUp();
  EXPECT_EQ(eval("1_'ab'"), 0x1u);
  EXPECT_EQ(got_typ.code, 14);
  EXPECT_EQ(got_typ.value, 2);
  EXPECT_EQ(count(732), 0);
  TearDown();
  SetUp();
  EXPECT_EQ(eval("3_'ab'"), 0x1u);
  EXPECT_EQ(count(732), 1);
}

TEST_F(Getmeta, FunctionReferencesAndArrayValuedOperands) {
  // An unknown function reference gives a value of unknown value and sets got_epflags. Where only
  // a variable is allowed (0x2) it returns 0 with message 115. With 0x800 allowed, an array
  // operand or constructor comes back as a rank-1 array expression.
  EXPECT_EQ(eval("f(1, 2) + 1", 0x1), 0x1u);
  EXPECT_EQ(got_ok, 0u);
  TearDown();
  SetUp();
  EXPECT_EQ(eval("f(1)", 0x1), 0x1u);
  EXPECT_EQ(got_epflags, 1);
  TearDown();
  SetUp();
  EXPECT_EQ(eval("f(1)", 0x2), 0u);
  EXPECT_EQ(count(115), 1);
  TearDown();
  SetUp();
  EXPECT_EQ(eval("a + 1", 0x801, "dimension a(4)\n"), 0x800u);
  EXPECT_EQ(got_arrsecdims, 1);
  TearDown();
  SetUp();
  EXPECT_EQ(eval("(/ 1, 2, 3 /)", 0x801), 0x800u);
  EXPECT_EQ(got_arrsecdims, 1);
  EXPECT_EQ(got_arrelm, 3);
  TearDown();
  SetUp();
  // The elements of an implied DO are not counted, so got_arrelm stays 0; reading stops at the
  // statement's end byte 10.
  EXPECT_EQ(eval("(/ 0, (i, i = 1, 3) /)", 0x801), 0x800u);
  EXPECT_EQ(got_arrsecdims, 1);
  EXPECT_EQ(got_arrelm, 0);  // not counted
  EXPECT_EQ(pstat[tk.stacol], 10);
}

TEST_F(Getmeta, StructureComponents) {
  at_expression("", "v%x * 2");
  // TYPE T with a REAL component X and an INTEGER array component K(3);
  // V is of type T.
  locsym* t = getsym("T", 1, 1, 0);
  // T is built by hand: X and K are entered with -1 as the last getsym argument, unlike the 0 used
  // for V, and hung from T's list in the order X, K.
  t->sclass = SC_STRUCT90;
  locsym* x = getsym("X", 1, 1, -1);
  x->type.code = 21;
  x->type.tag = 'p';
  locsym* k = getsym("K", 1, 1, -1);
  k->type.code = 20;
  k->type.tag = 'p';
  arrdim* d = local_new<arrdim>();
  d->lower = 1;
  d->upper = 3;
  k->arrspec = d;
  FieldNode* m2 = local_new<FieldNode>();
  m2->sym = k;
  FieldNode* m1 = local_new<FieldNode>();
  m1->sym = x;
  m1->next = m2;
  t->list = m1;
  locsym* v = getsym("V", 1, 1, 0);
  v->sclass = SC_REC90;
  v->type.code = 26;
  // V is linked to T through its type, so v%x takes X's code 21 and got_toprec names V.
  PSetQStructsym(&v->type, t);
  EXPECT_EQ(getmeta(0x1), 0x1u);
  EXPECT_EQ(got_typ.code, 21);
  EXPECT_EQ(got_toprec, v);
  // Another component name, and an array component where scalars are read.
  tk.stacol = rsrc.statbeg + 2;
  std::memcpy(pstat + tk.stacol, "V%Y", 3);
  pstat[tk.stacol + 3] = 10;
  rsrc.statend = tk.stacol + 3;
  getmeta(0x1);  // an unknown component is reported and reading goes on
  EXPECT_EQ(count(147), 1);
  EXPECT_EQ(got_ok, 0u);
  tk.stacol = rsrc.statbeg + 2;
  std::memcpy(pstat + tk.stacol, "V%K+1", 5);
  pstat[tk.stacol + 5] = 10;
  rsrc.statend = tk.stacol + 5;
  // V%K is an array component, so with 0x800 allowed it comes back as a rank-1 integer array
  // operand. V%K(4) exceeds the bound 3 and draws 176.
  EXPECT_EQ(getmeta(0x801), 0x800u);
  EXPECT_EQ(got_arrsecdims, 1);
  EXPECT_EQ(getdtname(got_typ.code), TC_INTEGER);
  tk.stacol = rsrc.statbeg + 2;
  std::memcpy(pstat + tk.stacol, "V%K(4)", 6);
  pstat[tk.stacol + 6] = 10;
  rsrc.statend = tk.stacol + 6;
  EXPECT_EQ(getmeta(0x1), 0x1u);
  EXPECT_EQ(count(176), 1);
}

TEST_F(Getmeta, TheStackLimitIsReported) {
  // The statement buffer is filled directly: no source line is that long.
  auto fill = [](const std::string& expr) {
    int32_t p = tk.stacol;
    std::memcpy(pstat + p, expr.data(), expr.size());
    rsrc.statend = p + static_cast<int32_t>(expr.size());
    pstat[rsrc.statend] = 10;
  };
  at_expression("", "1");
  fill(std::string(3000, '(') + "1" + std::string(3000, ')'));
  EXPECT_EQ(getmeta(0x1), 0x1u);  // parentheses take no records
  EXPECT_EQ(got_val.i, 1);
  TearDown();
  SetUp();
  at_expression("", "1");
  std::string sum;
  // 4,997 copies of "1+" followed by a last 1 add up 4,998 ones.
  for (int i = 0; i < 4997; ++i) sum += "1+";
  fill(sum + "1");
  EXPECT_EQ(getmeta(0x1), 0x1u);  // "+" is left-associative: one record at a time
  EXPECT_EQ(got_val.i, 4998);
  TearDown();
  SetUp();
  at_expression("", "1");
  // 4,998 unary minus signs are an even number, so the value stays 1.
  fill(std::string(4998, '-') + "1");
  EXPECT_EQ(getmeta(0x1), 0x1u);  // 4,998 records and the base marker: 4,999 in use
  EXPECT_EQ(got_val.i, 1);
  EXPECT_EQ(count(166), 0);
  TearDown();
  SetUp();
  at_expression("", "1");
  fill(std::string(4999, '-') + "1");
  // One more minus exceeds the limit: the kind is 0, message 166 is raised and unit.statfe is set
  // to 1.
  EXPECT_EQ(getmeta(0x1), 0u);
  EXPECT_EQ(count(166), 1);
  EXPECT_EQ(unit.statfe, 1);
  // The stack is free again.
  TearDown();
  SetUp();
  // After the reset in SetUp, a short expression evaluates again.
  at_expression("", "2*3");
  EXPECT_EQ(getmeta(0x1), 0x1u);
}

}  // namespace

namespace {

TEST(ExprKinds, ExpressionAndArrayMasks) {
  struct Row { uint32_t kind; int32_t exp, arr; };
  // Kind bits: 0x800, 0x40000 and 0x200000 count both as expressions and as array expressions.
  // 0x4, 0x40, 0x200 and 0x400 count only as arrays; 0x1, 0x80000 and 0x100000 only as
  // expressions. A null array spec has rank 0.
  const Row rows[] = {{0, 0, 0},       {0x1, 1, 0},      {0x2, 0, 0},     {0x4, 0, 1},
                      {0x8, 0, 0},     {0x10, 0, 0},     {0x40, 0, 1},    {0x100, 0, 0},
                      {0x200, 0, 1},   {0x400, 0, 1},    {0x800, 1, 1},   {0x1000, 0, 0},
                      {0x40000, 1, 1}, {0x80000, 1, 0},  {0x100000, 1, 0}, {0x200000, 1, 1}};
  for (const Row& r : rows) {
    EXPECT_EQ(is_exp(r.kind), r.exp) << std::hex << r.kind;
    EXPECT_EQ(is_arrayexp(r.kind), r.arr) << std::hex << r.kind;
  }
  EXPECT_EQ(get_array_rank(nullptr), 0);
}

}  // namespace

// A name that only the argument-list reader finds to be an intrinsic (one
// the global store already knows, so the expression reader does not take
// it for an intrinsic itself): an array-valued result (CSHIFT of a rank-1
// array) makes the reference an array operand of that rank.
TEST_F(Getmeta, IntrinsicFoundByTheArgumentListKeepsItsArrayResult) {
  ropt.compiler = 8;  // a dialect that offers the intrinsics
  at_expression("dimension a(1:4)\n", "cshift(a, 1)");
  locsym* f = getsym("CSHIFT", 6, 1, 0);
  ASSERT_NE(f, nullptr);
  f->glorec = 1;
  EXPECT_EQ(getmeta(0x801), 0x800u);
  EXPECT_EQ(got_arrsecdims, 1);
  EXPECT_EQ(f->squal, SQ_INTRINSIC);
}
