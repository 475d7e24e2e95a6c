// The intrinsic tables: each specific in exactly one list, the generic
// names found by binary search, the dialect and language rules that decide
// which specific may be used, and the defaults of the class rules.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <map>
#include <string>

#include "checker/base/cmmdline.h"
#include "checker/base/services.h"
#include "checker/semantics/intrinsics.h"
#include "checker/semantics/kinds.h"
#include "checker/semantics/locsym.h"

namespace {

class IntrinsicTables : public ::testing::Test {
 protected:
  void SetUp() override {
    ropt = ReaderOptions{};
    ropt.compiler = 8;  // the default dialect
    flopt_ansimaxloc = 0;
    for (int32_t& d : defdtypes) d = 0;
  }
  void TearDown() override {
    ropt = ReaderOptions{};
    for (int32_t& d : defdtypes) d = 0;
  }
  static const intrin_spec* first(const char* name) {
    const intrin_spec* const* p = intrin_lookup(name);
    return p != nullptr ? *p : nullptr;
  }
};

TEST_F(IntrinsicTables, EachSpecificStandsInExactlyOneList) {
  std::map<const intrin_spec*, int32_t> seen;
  std::map<std::string, int32_t> names;
  size_t generics = 0;
  for (const intrin_generic* g = intrin_generics_begin(); g != intrin_generics_end(); ++g) {
    ++generics;
    ASSERT_NE(g->specs[0], nullptr) << g->name;
    for (const intrin_spec* const* p = g->specs; *p != nullptr; ++p) {
      ++seen[*p];
      ++names[(*p)->name];
      // The entry's name carries its generic's.
      EXPECT_EQ(std::string((*p)->name).rfind(std::string("f_") + g->name + "_", 0), 0u) << (*p)->name;
      EXPECT_LE((*p)->nargs, 8);
      EXPECT_TRUE((*p)->lang >= 1 && (*p)->lang <= 3);
    }
  }
  for (const auto& [spec, n] : seen) EXPECT_EQ(n, 1) << spec->name;
  for (const auto& [name, n] : names) EXPECT_EQ(n, 1) << name;
  EXPECT_GT(generics, 350u);
  EXPECT_GT(seen.size(), 550u);
}

TEST_F(IntrinsicTables, GenericsAreFoundByNameAndOnlyByName) {
  for (const intrin_generic* g = intrin_generics_begin(); g != intrin_generics_end(); ++g) {
    EXPECT_EQ(findgeneric(g->name, nullptr), g) << g->name;
    EXPECT_EQ(findgeneric(g->name, g), nullptr) << g->name;
    if (g + 1 != intrin_generics_end()) {
      EXPECT_LT(std::strcmp(g->name, (g + 1)->name), 0);
    }
  }
  for (const char* n : {"", "AAA", "ABSS", "ZZZZ", "abs", "SQRT2"}) EXPECT_EQ(findgeneric(n, nullptr), nullptr) << n;
  EXPECT_EQ(findgeneric(nullptr, nullptr), nullptr);
}

TEST_F(IntrinsicTables, DialectAndLanguageDecideTheSpecific) {
  struct Case {
    const char* name;
    uint32_t compiler;
    int32_t language;
    int32_t hpf;
    bool known;
  };
  const Case cases[] = {
      {"SQRT", 1, 1, 0, true},          {"SQRT", 8, 2, 0, true},
      {"SIND", 8, 2, 0, true},          {"SIND", 1, 1, 0, false},
      {"SIND", 0x80, 2, 0, false},      {"CVMGT", 0x80, 1, 0, true},
      {"CVMGT", 8, 1, 0, false},        {"TIMER", 0x10000, 1, 0, true},
      {"TIMER", 18, 1, 0, false},       {"ERRSNS", 18, 1, 0, true},
      {"TRIM", 8, 1, 0, false},         {"TRIM", 8, 2, 0, true},
      {"NUMBER_OF_PROCESSORS", 8, 2, 0, false},
      {"NUMBER_OF_PROCESSORS", 8, 2, 1, true},
      {"ILEN", 0x1000, 2, 1, true},     {"DCMPLX", 0x1000, 2, 0, false},
      // SGI in Fortran 90 takes only what ANSI Fortran 90 has.
      {"DCMPLX", 0x100, 2, 0, false},   {"DCMPLX", 0x100, 1, 0, true},
  };
  for (const Case& c : cases) {
    ropt.compiler = c.compiler;
    ropt.Language = c.language;
    ropt.hpf = c.hpf;
    EXPECT_EQ(intrin_lookup(c.name) != nullptr, c.known) << c.name << " " << c.compiler;
  }
}

TEST_F(IntrinsicTables, MaxlocFormFollowsTheAnsiMaxlocOption) {
  ropt.hpf = 1;
  flopt_ansimaxloc = 0;
  ASSERT_NE(first("MAXLOC"), nullptr);
  EXPECT_EQ(first("MAXLOC")->iclass, 25u);
  flopt_ansimaxloc = 1;
  EXPECT_EQ(first("MAXLOC")->iclass, 24u);
  ropt.hpf = 0;
  flopt_ansimaxloc = 0;
  EXPECT_EQ(first("MAXLOC")->iclass, 24u);
}

// The vendor names by the dialects that have them, with the argument and
// result types of the first specific usable there (data-type codes: 3
// INTEGER*2, 4 INTEGER*4, 5 REAL*4, 6 REAL*8, 9 REAL*16, 17 INTEGER*8, 20
// default INTEGER, 21 default REAL, 22 DOUBLE PRECISION, 23 COMPLEX*32, 25
// INTEGER*1, 0 any type or no result).
TEST_F(IntrinsicTables, VendorNamesExistInTheirDialects) {
  // The dialect masks of -V: decvms, vaxultrix, decunix, decnt, cvf, cray,
  // sun, ansi90.
  const uint32_t dialects[] = {18, 34, 16386, 131074, 262144, 128, 8, 4096};
  enum : uint32_t { VMS = 1, ULX = 2, UNX = 4, NT = 8, CVF = 16, CRAY = 32, SUN = 64 };
  constexpr uint32_t DEC = VMS | ULX | UNX | NT, DEC90 = VMS | UNX | NT, DECQ = VMS | UNX;
  struct Case {
    const char* name;
    uint32_t in;  // bits of the dialects above
    uint8_t argtype;
    uint8_t rettype;
  };
  const Case cases[] = {
      {"IINT", DEC, 21, 3},      {"JINT", DEC, 21, 4},       {"KINT", DEC90, 21, 17},
      {"IIDINT", DEC, 22, 3},    {"JIDINT", DEC, 22, 4},     {"KIDINT", DEC90, 22, 17},
      {"IIQINT", DECQ, 9, 3},    {"JIQINT", DECQ, 9, 4},     {"KIQINT", DECQ, 9, 17},
      {"IIDNNT", DEC, 22, 3},    {"JIDNNT", DEC, 22, 4},     {"KIDNNT", DEC90, 22, 17},
      {"IIQNNT", DECQ, 9, 3},    {"JIQNNT", DECQ, 9, 4},     {"KIQNNT", DECQ, 9, 17},
      {"KIFIX", DEC90, 21, 17},  {"JFIX", DEC, 20, 4},
      {"IIDIM", DEC, 3, 3},      {"JIDIM", DEC, 4, 4},       {"KIDIM", DEC90, 17, 17},
      {"IISIGN", DEC, 3, 3},     {"JISIGN", DEC, 4, 4},      {"KISIGN", DEC90, 17, 17},
      {"IMVBITS", DEC, 3, 0},    {"JMVBITS", DEC, 4, 0},     {"KMVBITS", DEC90, 17, 0},
      {"FLOATI", DEC, 3, 21},    {"FLOATJ", DEC, 4, 21},     {"FLOATK", DEC90, 17, 21},
      {"DFLOTI", DEC, 3, 22},    {"DFLOTJ", DEC, 4, 22},     {"DFLOTK", DEC90, 17, 22},
      {"QFLOAT", DECQ, 20, 9},   {"QFLOTI", DECQ, 3, 9},     {"QFLOTJ", DECQ, 4, 9},
      {"QFLOTK", DECQ, 17, 9},   {"QEXT", DECQ, 20, 9},      {"QEXTD", DECQ, 22, 9},
      {"QREAL", DECQ, 23, 9},    {"QCMPLX", DECQ, 20, 23},   {"QCONJG", DECQ, 23, 23},
      {"QIMAG", DECQ, 23, 9},    {"QPROD", DECQ, 22, 9},     {"IQINT", DECQ, 9, 20},
      {"IQNINT", DECQ, 9, 20},   {"SNGLQ", DECQ, 9, 21},     {"DBLEQ", DECQ, 9, 22},
      {"QSIND", DECQ, 9, 9},     {"QCOSD", DECQ, 9, 9},      {"QTAND", DECQ, 9, 9},
      {"QASIND", DECQ, 9, 9},    {"QACOSD", DECQ, 9, 9},     {"QATAND", DECQ, 9, 9},
      {"QATAN2D", DECQ, 9, 9},   {"CQABS", DECQ, 23, 9},     {"CQCOS", DECQ, 23, 23},
      {"CQEXP", DECQ, 23, 23},   {"CQLOG", DECQ, 23, 23},    {"CQSIN", DECQ, 23, 23},
      {"CQSQRT", DECQ, 23, 23},  {"RAN", DEC | CVF, 20, 21},
      {"ISHA", DEC90 | CVF, 20, 20}, {"ISHC", DEC90 | CVF, 20, 20},
      {"ISHL", DEC90 | CVF, 20, 20}, {"IXOR", DEC90 | CVF, 20, 20},
      {"INT1", DEC90 | CVF, 20, 25}, {"BADDRESS", NT | CVF, 0, 4},
      {"COTAN", DEC90 | CVF, 21, 21}, {"DCOTAN", DEC90 | CVF, 22, 22},
      {"FP_CLASS", DEC90 | CVF, 21, 20}, {"IBCHNG", DEC90 | CVF, 20, 20},
      {"ISNAN", DEC90 | CVF, 21, 19},
      // VAX FORTRAN has no INTEGER*8.
      {"KIABS", DEC90, 17, 17},  {"KMAX0", DEC90, 17, 17},   {"KZEXT", DEC90, 4, 17},
      {"BKTEST", DEC90, 17, 19}, {"INT8", DEC90 | CVF | SUN, 20, 17},
      {"MASK", CRAY, 20, 20},    {"COMPL", CRAY, 20, 20},    {"CSMG", CRAY, 20, 20},
      {"MY_PROCESSOR", UNX, 20, 20},
      // Character to number (14 CHARACTER) and HFIX.
      {"INUM", DEC90 | CVF, 14, 3}, {"JNUM", DEC90 | CVF, 14, 4},
      {"KNUM", DEC90, 14, 17},       {"RNUM", DEC90 | CVF, 14, 21},
      {"DNUM", DEC90 | CVF, 14, 22}, {"QNUM", DECQ, 14, 9},
      {"HFIX", DEC90 | CVF, 21, 3},
      // The cotangents in radians and degrees.
      {"QCOTAN", DECQ, 9, 9},    {"COTAND", DECQ, 21, 21},   {"DCOTAND", DECQ, 22, 22},
      {"QCOTAND", DECQ, 9, 9},
      // The bit counts: Cray has the default INTEGER form of three of them.
      {"LEADZ", DECQ | CRAY, 20, 20}, {"POPCNT", DECQ | CRAY, 20, 20},
      {"POPPAR", DECQ | CRAY, 20, 20}, {"TRAILZ", DECQ, 20, 20},
      {"ILEN", DECQ, 20, 20},
      {"FREE", DEC90 | CVF | SUN, 20, 0},
  };
  ropt.Language = 2;
  for (const Case& c : cases) {
    for (size_t d = 0; d < std::size(dialects); ++d) {
      ropt.compiler = dialects[d];
      const intrin_spec* s = first(c.name);
      bool expected = (c.in >> d) & 1u;
      EXPECT_EQ(s != nullptr, expected) << c.name << " under " << dialects[d];
      if (s == nullptr || !expected) continue;
      EXPECT_EQ(s->argtype, c.argtype) << c.name;
      EXPECT_EQ(s->rettype, c.rettype) << c.name;
    }
  }
}

// The specific to choose for an argument type under the dialect: the bit
// counts return the argument's kind, MALLOC an address of the dialect's
// size, the cotangent of a REAL*16 argument a REAL*16 value.
TEST_F(IntrinsicTables, SpecificFollowsTheArgumentType) {
  struct Case {
    const char* name;
    uint32_t compiler;
    uint8_t argtype;
    uint8_t rettype;  // 0: no specific of that type
  };
  const Case cases[] = {
      {"LEADZ", 18, 25, 25},     {"TRAILZ", 16386, 3, 3},    {"POPCNT", 18, 17, 17},
      {"POPPAR", 16386, 20, 20}, {"ILEN", 18, 17, 17},       {"LEADZ", 128, 17, 0},
      {"MALLOC", 18, 20, 17},    {"MALLOC", 16386, 20, 17},  {"MALLOC", 131074, 20, 4},
      {"MALLOC", 262144, 20, 4}, {"COTAN", 18, 9, 9},        {"COTAN", 131074, 9, 0},
      {"COTAND", 16386, 22, 22}, {"COTAND", 16386, 9, 9},
  };
  ropt.Language = 2;
  for (const Case& c : cases) {
    ropt.compiler = c.compiler;
    const intrin_generic* g = findgeneric(c.name, nullptr);
    ASSERT_NE(g, nullptr) << c.name;
    uint8_t found = 0;
    for (const intrin_spec* const* p = g->specs; *p != nullptr; ++p) {
      if ((*p)->argtype == c.argtype && specificIntrinIsAcceptable(p)) {
        found = (*p)->rettype;
        break;
      }
    }
    EXPECT_EQ(found, c.rettype) << c.name << " under " << c.compiler;
  }
}

// The REAL*16 specific names of VAX FORTRAN are known under the vendor
// dialects whose compilers have REAL*16 (all but DEC NT, Compaq Visual
// Fortran and Lahey), while the generic names take a REAL*16 argument under
// every vendor dialect.
TEST_F(IntrinsicTables, QuadNamesOnlyWhereRealSixteenIs) {
  const char* const names[] = {"QABS",  "QACOS", "QASIN", "QATAN", "QATAN2", "QCOS",
                               "QCOSH", "QDIM",  "QEXP",  "QINT",  "QLOG",   "QLOG10",
                               "QMAX1", "QMIN1", "QMOD",  "QNINT", "QSIGN",  "QSIN",
                               "QSINH", "QSQRT", "QTAN",  "QTANH"};
  struct Dialect {
    uint32_t compiler;
    bool quad;
  };
  const Dialect dialects[] = {{18, true},    {16386, true},  {34, true},  {131074, false},
                              {262144, false}, {8, true},   {256, true}, {512, true},
                              {128, true},  {65536, false}, {4, true}};
  for (int32_t language : {1, 2}) {
    ropt.Language = language;
    for (const Dialect& d : dialects) {
      ropt.compiler = d.compiler;
      const bool sgi90 = d.compiler == 256 && language == 2;  // SGI: ANSI Fortran 90 only
      for (const char* n : names) EXPECT_EQ(first(n) != nullptr, d.quad && !sgi90) << n << " under " << d.compiler;
      if (sgi90) continue;
      for (const char* n : {"SQRT", "ABS", "MAX", "MOD", "ATAN2"}) {
        const intrin_generic* g = findgeneric(n, nullptr);
        ASSERT_NE(g, nullptr);
        bool quad_form = false;
        for (const intrin_spec* const* p = g->specs; *p != nullptr; ++p)
          if ((*p)->argtype == 9 && specificIntrinIsAcceptable(p)) quad_form = true;
        EXPECT_TRUE(quad_form) << n << " under " << d.compiler;
      }
    }
  }
}

// Under the DEC dialects both forms of MAXLOC and MINLOC exist: the one
// without DIM is found first, and the one with DIM is there for a
// reference whose second argument is DIM.
TEST_F(IntrinsicTables, DimFormOfMaxlocUnderTheDecDialects) {
  ropt.Language = 2;
  for (const char* n : {"MAXLOC", "MINLOC"}) {
    const intrin_generic* g = findgeneric(n, nullptr);
    ASSERT_NE(g, nullptr);
    for (uint32_t dec : {18u, 34u, 16386u, 131074u}) {
      ropt.compiler = dec;
      const intrin_spec* const* std_form = intrin_find_specific(g);
      ASSERT_NE(std_form, nullptr);
      EXPECT_EQ((*std_form)->iclass, 24u);
      const intrin_spec* const* dim_form = intrin_dim_form(g, std_form);
      ASSERT_NE(dim_form, nullptr) << n << " " << dec;
      EXPECT_EQ((*dim_form)->iclass, 25u);
      EXPECT_EQ(intrin_dim_form(g, dim_form), nullptr);
    }
    // Neither Sun nor ANSI Fortran 90 has the form with DIM; HPF without
    // the ANSI option has only it.
    for (uint32_t other : {8u, 4096u}) {
      ropt.compiler = other;
      EXPECT_EQ(intrin_dim_form(g, intrin_find_specific(g)), nullptr) << other;
    }
    ropt.compiler = 8;
    ropt.hpf = 1;
    EXPECT_EQ((*intrin_find_specific(g))->iclass, 25u);
    EXPECT_EQ(intrin_dim_form(g, intrin_find_specific(g)), nullptr);
    ropt.hpf = 0;
  }
  EXPECT_EQ(intrin_dim_form(nullptr, nullptr), nullptr);
  const intrin_generic* sum = findgeneric("SUM", nullptr);
  EXPECT_EQ(intrin_dim_form(sum, intrin_find_specific(sum)), nullptr);
}

TEST_F(IntrinsicTables, SubroutineClasses) {
  for (uint32_t c = 0; c <= 81; ++c) {
    bool sub = c == 19 || c == 28 || c == 31 || c == 39 || c == 45 || (c >= 47 && c <= 52) ||
               (c >= 58 && c <= 60) || c == 65 || c == 67 || c == 68 || c == 69 || c == 70 ||
               c == 74 || c == 77 || c == 78;
    EXPECT_EQ(isIntrinsicSub(c), sub ? 1 : 0) << c;
  }
  // Every subroutine entry has no result type, every function one (or a
  // result that follows its arguments).
  for (const intrin_generic* g = intrin_generics_begin(); g != intrin_generics_end(); ++g) {
    for (const intrin_spec* const* p = g->specs; *p != nullptr; ++p) {
      if (isIntrinsicSub((*p)->iclass)) {
        EXPECT_EQ((*p)->rettype, 0) << (*p)->name;
      }
    }
  }
}

TEST_F(IntrinsicTables, DefaultCodesFollowTheOptions) {
  EXPECT_EQ(changeinftyp(20), 20);
  defdtypes[TC_INTEGER] = 3;
  defdtypes[TC_REAL] = 5;
  defdtypes[TC_DOUBLE] = 6;
  defdtypes[TC_LOGICAL] = 2;
  defdtypes[TC_COMPLEX] = 7;
  EXPECT_EQ(changeinftyp(20), 3);
  EXPECT_EQ(changeinftyp(21), 5);
  EXPECT_EQ(changeinftyp(22), 6);
  EXPECT_EQ(changeinftyp(19), 2);
  EXPECT_EQ(changeinftyp(24), 7);
  for (uint8_t c : {0, 3, 4, 8, 14, 17, 23, 26}) EXPECT_EQ(changeinftyp(c), c);
}

TEST_F(IntrinsicTables, KeywordsOfMaxAndMin) {
  for (const char* n : {"MAX", "MIN", "AMAX1", "DMIN1"}) {
    const intrin_spec* s = first(n);
    ASSERT_NE(s, nullptr) << n;
    ASSERT_NE(s->keywords, nullptr);
    EXPECT_STREQ(s->keywords[0].keyword, "A1");
    EXPECT_EQ(s->keywords[0].flags & KW_OPTIONAL, 0u);
    EXPECT_EQ(s->keywords[1].flags & KW_OPTIONAL, 0u);
    for (int32_t i = 2; i < 9; ++i) {
      EXPECT_EQ(s->keywords[i].keyword, std::string("A") + std::to_string(i + 1));
      EXPECT_NE(s->keywords[i].flags & KW_OPTIONAL, 0u);
    }
    EXPECT_EQ(s->keywords[9].keyword, nullptr);
  }
}

// Every generic whose result takes its kind from the first argument is a
// generic of the tables (a misspelt row would apply to nothing).
TEST_F(IntrinsicTables, ResultKindRowsNameGenerics) {
  const char* const names[] = {
#define RESULT_KIND(generic, result, others) #generic,
#include "checker/semantics/resultkinds.def"
  };
  for (const char* n : names) EXPECT_NE(findgeneric(n, nullptr), nullptr) << n;
}

// A reference to the generic name with a first argument of type t0 and, when
// t1 is not 0, a second of type t1 at position pos1 (a known constant value1
// when kind is set): the specific its first argument chooses, as the
// argument-list reader does, in *cur. False when there is none.
bool refer(const char* name, uint8_t t0, uint8_t t1, int32_t pos1, int32_t value1, actarg (&args)[2],
           const intrin_generic** g, const intrin_spec* const** cur) {
  *g = findgeneric(name, nullptr);
  *cur = *g != nullptr ? intrin_find_specific(*g) : nullptr;
  if (*cur == nullptr) return false;
  args[0] = actarg{};
  args[1] = actarg{};
  args[0].type.code = t0;
  args[0].type.tag = 'p';
  args[0].present = 1;
  if (t1 != 0) {
    args[1].position = pos1;
    args[1].type.code = t1;
    args[1].type.tag = 'p';
    args[1].present = 1;
    args[1].valok = args[1].con = value1 != 0;
    args[1].value.i = value1;
    args[0].next = &args[1];
  }
  dtdesc expected{};
  return intrin_get_dumarg_datatype(0, 0, args, &args[0], *g, cur, &expected) == 1;
}

// The default types of the ANSI and most vendor dialects.
void standard_defaults() {
  defdtypes[TC_LOGICAL] = 2;
  defdtypes[TC_INTEGER] = 4;
  defdtypes[TC_REAL] = 5;
  defdtypes[TC_COMPLEX] = 7;
  defdtypes[TC_DOUBLE] = 6;
  defdtypes[TC_DCOMPLEX] = 8;
}

// The result type of a reference whose arguments are of the given types (a
// KIND argument by keyword, a known constant). Data-type codes: 2
// LOGICAL*4, 3 INTEGER*2, 4 INTEGER*4, 5 REAL*4, 6 REAL*8, 7 COMPLEX*8, 8
// COMPLEX*16, 9 REAL*16, 11 LOGICAL*1, 17 INTEGER*8, 23 COMPLEX*32, 25
// INTEGER*1.
TEST_F(IntrinsicTables, ResultKindFollowsTheArgument) {
  struct Case {
    const char* name;
    uint32_t compiler;
    int32_t language;
    uint8_t arg0, arg1;  // argument types (0: no second argument)
    int32_t kind;        // a KIND argument's value (0: none)
    uint8_t result;
  };
  const Case cases[] = {
      // ANSI Fortran 90 has rows of the default kinds only.
      {"ABS", 4096, 2, 8, 0, 0, 6},       {"ABS", 4096, 2, 23, 0, 0, 9},
      {"AIMAG", 4096, 2, 8, 0, 0, 6},     {"CONJG", 4096, 2, 8, 0, 0, 8},
      {"SQRT", 4096, 2, 23, 0, 0, 23},    {"ATAN2", 4096, 2, 9, 9, 0, 9},
      {"MAX", 4096, 2, 9, 9, 0, 9},       {"HUGE", 4096, 2, 17, 0, 0, 17},
      {"IAND", 4096, 2, 17, 17, 0, 17},   {"ISHFT", 4096, 2, 25, 4, 0, 25},
      {"NOT", 4096, 2, 3, 0, 0, 3},       {"BIT_SIZE", 4096, 2, 17, 0, 0, 17},
      {"ABS", 4096, 2, 5, 0, 0, 5},       {"ABS", 4096, 2, 7, 0, 0, 5},
      // REAL of a complex argument has its kind in Fortran 90, where the
      // vendor's row of COMPLEX*16 says REAL*4; Fortran 77 keeps the row.
      {"REAL", 8, 2, 8, 0, 0, 6},         {"REAL", 8, 1, 8, 0, 0, 5},
      {"REAL", 4096, 2, 23, 0, 0, 9},     {"REAL", 4096, 2, 6, 0, 0, 5},
      {"REAL", 4096, 2, 4, 0, 0, 5},      {"REAL", 4096, 2, 8, 0, 4, 5},
      // A KIND argument, of the conversions of every class.
      {"CMPLX", 4096, 2, 6, 0, 8, 8},     {"CMPLX", 4096, 2, 5, 0, 8, 8},
      {"INT", 4096, 2, 6, 0, 8, 17},      {"LOGICAL", 4096, 2, 2, 0, 1, 11},
      {"AINT", 4096, 2, 6, 0, 4, 5},      {"CMPLX", 4096, 2, 6, 6, 0, 7},
      // Specific names keep their rows' types.
      {"CDABS", 8, 2, 7, 0, 0, 6},        {"DREAL", 8, 2, 7, 0, 0, 6},
      {"DIMAG", 8, 2, 7, 0, 0, 6},        {"CABS", 8, 2, 8, 0, 0, 5},
      {"DABS", 8, 2, 5, 0, 0, 6},         {"DBLE", 8, 2, 8, 0, 0, 6},
      // ALL and ANY keep the kind of MASK; COUNT is a default INTEGER.
      {"ANY", 4096, 2, 11, 0, 0, 11},     {"ALL", 4096, 2, 11, 0, 0, 11},
      {"ANY", 4096, 2, 2, 0, 0, 2},       {"COUNT", 4096, 2, 11, 0, 0, 4},
      // DOT_PRODUCT and MATMUL: the type of the product of the arguments
      // (a logical pair: that of .AND.), whichever comes first.
      {"DOT_PRODUCT", 4096, 2, 5, 6, 0, 6},  {"DOT_PRODUCT", 4096, 2, 6, 5, 0, 6},
      {"DOT_PRODUCT", 4096, 2, 7, 8, 0, 8},  {"DOT_PRODUCT", 4096, 2, 8, 7, 0, 8},
      {"DOT_PRODUCT", 4096, 2, 7, 6, 0, 8},  {"DOT_PRODUCT", 4096, 2, 6, 7, 0, 8},
      {"DOT_PRODUCT", 4096, 2, 4, 6, 0, 6},  {"DOT_PRODUCT", 4096, 2, 9, 4, 0, 9},
      {"DOT_PRODUCT", 4096, 2, 11, 11, 0, 11}, {"DOT_PRODUCT", 4096, 2, 11, 2, 0, 2},
      {"MATMUL", 4096, 2, 5, 9, 0, 9},       {"MATMUL", 4096, 2, 7, 9, 0, 23},
      {"MATMUL", 4096, 2, 3, 17, 0, 17},
  };
  const int32_t saved_sizemode = Sizemode;
  Sizemode = 8;  // the kind tables of the ANSI and most vendor dialects
  kinds_reset();
  standard_defaults();
  for (const Case& c : cases) {
    ropt.compiler = c.compiler;
    ropt.Language = c.language;
    // The KIND argument at its keyword's place in the first specific.
    const intrin_spec* const* first_spec = intrin_lookup(c.name);
    ASSERT_NE(first_spec, nullptr) << c.name;
    int32_t pos = 1;
    for (int32_t i = 0; c.kind != 0 && (*first_spec)->keywords[i].keyword != nullptr; ++i)
      if (std::strcmp((*first_spec)->keywords[i].keyword, "KIND") == 0) pos = i;
    actarg args[2];
    const intrin_generic* g = nullptr;
    const intrin_spec* const* cur = nullptr;
    ASSERT_TRUE(refer(c.name, c.arg0, c.kind != 0 ? 4 : c.arg1, pos, c.kind, args, &g, &cur)) << c.name;
    dtdesc ret{};
    intrin_set_ret_datatype(args, *cur, &ret);
    EXPECT_EQ(ret.code, c.result) << c.name << " of " << int(c.arg0) << " under " << c.compiler
                                  << " in language " << c.language;
  }
  Sizemode = saved_sizemode;
  kinds_reset();
}

// The further arguments of MAX, ATAN2, SIGN... have the first argument's
// type whatever row it chose; NEAREST's S is of any REAL kind; the others
// keep their class rules (SCALE's I is a default INTEGER).
TEST_F(IntrinsicTables, FurtherArgumentsFollowTheFirst) {
  struct Case {
    const char* name;
    uint8_t arg0, arg1;
    uint8_t expected;  // the type expected of the second argument
  };
  const Case cases[] = {
      {"MAX", 9, 5, 9},     {"MIN", 9, 9, 9},      {"ATAN2", 9, 5, 9}, {"SIGN", 9, 6, 9},
      {"DIM", 9, 9, 9},     {"MOD", 9, 9, 9},      {"NEAREST", 6, 5, 5}, {"NEAREST", 9, 6, 6},
      {"SCALE", 9, 4, 4},   {"ATAN2", 6, 5, 6},    {"MAX", 5, 6, 5},
  };
  standard_defaults();
  ropt.compiler = 4096;
  ropt.Language = 2;
  for (const Case& c : cases) {
    actarg args[2];
    const intrin_generic* g = nullptr;
    const intrin_spec* const* cur = nullptr;
    ASSERT_TRUE(refer(c.name, c.arg0, c.arg1, 1, 0, args, &g, &cur)) << c.name;
    dtdesc expected{};
    ASSERT_EQ(intrin_get_dumarg_datatype(0, 1, args, &args[1], g, &cur, &expected), 1) << c.name;
    EXPECT_EQ(expected.code, c.expected) << c.name << " of " << int(c.arg0) << ", " << int(c.arg1);
  }
}

// A logical argument that the intrinsic reads (MASK, BACK, the second
// vector of a logical DOT_PRODUCT) may be of any logical kind; an argument
// of another type there is expected to be a default LOGICAL.
TEST_F(IntrinsicTables, LogicalArgumentsOfAnyKind) {
  struct Case {
    const char* name;
    uint8_t arg0, arg1;
    int32_t pos1;      // the second argument's position
    uint8_t expected;  // the type expected of it
  };
  const Case cases[] = {
      {"MERGE", 5, 11, 2, 11},  {"MERGE", 5, 4, 2, 2},   {"MAXVAL", 5, 11, 2, 11},
      {"SUM", 6, 11, 2, 11},    {"PACK", 5, 11, 1, 11},  {"UNPACK", 5, 11, 1, 11},
      {"INDEX", 14, 11, 2, 11}, {"SCAN", 14, 11, 2, 11}, {"DOT_PRODUCT", 11, 11, 1, 11},
      {"DOT_PRODUCT", 2, 11, 1, 11}, {"DOT_PRODUCT", 11, 4, 1, 2}, {"MAXLOC", 5, 11, 1, 11},
  };
  standard_defaults();
  ropt.compiler = 4096;
  ropt.Language = 2;
  for (const Case& c : cases) {
    actarg args[2];
    const intrin_generic* g = nullptr;
    const intrin_spec* const* cur = nullptr;
    ASSERT_TRUE(refer(c.name, c.arg0, c.arg1, c.pos1, 0, args, &g, &cur)) << c.name;
    dtdesc expected{};
    ASSERT_EQ(intrin_get_dumarg_datatype(0, c.pos1, args, &args[1], g, &cur, &expected), 1) << c.name;
    EXPECT_EQ(expected.code, c.expected) << c.name << " of " << int(c.arg0) << ", " << int(c.arg1);
  }
}

TEST_F(IntrinsicTables, ConstantResults) {
  const intrin_spec* lb = first("LBOUND");
  const intrin_spec* sq = first("SQRT");
  ASSERT_NE(lb, nullptr);
  dtdesc i{};
  i.code = 4;
  dtdesc r{};
  r.code = 5;
  EXPECT_EQ(intrinRetIsAConst(lb, &i, 0), 1);
  EXPECT_EQ(intrinRetIsAConst(lb, &r, 1), 0);
  EXPECT_EQ(intrinRetIsAConst(sq, &r, 1), 1);
  EXPECT_EQ(intrinRetIsAConst(sq, &r, 0), 0);
  EXPECT_EQ(intrinRetIsAConst(nullptr, &r, 1), 0);
}

}  // namespace
