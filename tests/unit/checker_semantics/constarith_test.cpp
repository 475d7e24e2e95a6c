// Typed constant arithmetic: wrapping integer primitives, digit strings,
// promotion and the folding of +, *, /, ** and the relational operators.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "checker/base/errmsg.h"
#include "checker/semantics/constarith.h"
#include "checker/semantics/locsym.h"

namespace {

// Builds a known constant integer operand: tag 'p', with valok and con both set. The code defaults
// to 20, and a test may pass another code to pick a different integer type.
typedval ival(int32_t v, uint8_t code = 20) {
  typedval t{};
  t.type.code = code;
  t.type.tag = 'p';
  t.valok = 1;
  t.con = 1;
  t.value.i = v;
  return t;
}
// A known constant real operand, code 21 by default. The promotion tests pass 22 or 6 to give the
// real a wider kind than the integer or complex it meets.
typedval rval(double v, uint8_t code = 21) {
  typedval t{};
  t.type.code = code;
  t.type.tag = 'p';
  t.valok = 1;
  t.con = 1;
  t.value.d = v;
  return t;
}
// A known constant complex of code 24, with the real part in c[0] and the imaginary part in c[1].
// OperationTypes overwrites the code with 7 after the call.
typedval cval(double re, double im) {
  typedval t{};
  t.type.code = 24;
  t.type.tag = 'p';
  t.valok = 1;
  t.con = 1;
  t.value.c[0] = re;
  t.value.c[1] = im;
  return t;
}
// A character constant whose length goes in type.value, taken from strlen. Only the pointer is
// stored, so the text must outlive the operand; the tests pass string literals.
typedval sval(const char* text) {
  typedval t{};
  t.type.code = 14;
  t.type.tag = 'p';
  t.type.value = static_cast<int32_t>(std::strlen(text));
  t.valok = 1;
  t.con = 1;
  t.value.s = const_cast<char*>(text);
  return t;
}

class ConstArith : public ::testing::Test {
 protected:
  // errmsg_reset puts the error counts back to zero, so zero_divisions counts from 0 in each test.
  // Zeroing defdtypes removes every default-type mapping left by an earlier test; OperationTypes
  // sets only the two it needs.
  void SetUp() override {
    errmsg_reset();
    for (int32_t& d : defdtypes) d = 0;
  }
  // The count of error 179. In these tests it goes up by one for each zero divisor: an integer, a
  // complex, a divisor met with an unknown dividend, and 0**0.
  static int32_t zero_divisions() { return ecat.errcnt[179]; }
};

TEST_F(ConstArith, IntegerPrimitivesWrapAtTheEdges) {
  struct Row { int32_t a, b, add, sub, mul, div; };
  // Each row holds the two's-complement results. INT32_MAX+1 wraps to INT32_MIN. INT32_MIN*-1 and
  // INT32_MIN/-1 stay INT32_MIN. 65536*65536 is 2**32, which wraps to 0. Division truncates toward
  // zero, so -7/2 is -3.
  const Row rows[] = {
      {INT32_MAX, 1, INT32_MIN, INT32_MAX - 1, INT32_MAX, INT32_MAX},
      {INT32_MIN, -1, INT32_MAX, INT32_MIN + 1, INT32_MIN, INT32_MIN},
      {-7, 2, -5, -9, -14, -3},
      {7, -2, 5, 9, -14, -3},
      {0, 5, 5, -5, 0, 0},
      {65536, 65536, 131072, 0, 0, 1},
  };
  for (const Row& r : rows) {
    int32_t v = 0;
    pintadd(&v, r.a, r.b);
    EXPECT_EQ(v, r.add) << r.a << "+" << r.b;
    pintsub(&v, r.a, r.b);
    EXPECT_EQ(v, r.sub) << r.a << "-" << r.b;
    pintmul(&v, r.a, r.b);
    EXPECT_EQ(v, r.mul) << r.a << "*" << r.b;
    pintdiv(&v, r.a, r.b);
    EXPECT_EQ(v, r.div) << r.a << "/" << r.b;
  }
  int32_t v = 0;
  // Negation wraps the same way as the other primitives, so -INT32_MIN is INT32_MIN again.
  pintneg(&v, INT32_MIN);
  EXPECT_EQ(v, INT32_MIN);
  // The comparisons return the sign of a-b, as -1, 0 or 1, for both integers and reals.
  EXPECT_EQ(pintcmp(-1, 0), -1);
  EXPECT_EQ(pintcmp(3, 3), 0);
  EXPECT_EQ(prealcmp(2.5, 1.0), 1);
}

TEST_F(ConstArith, DigitStringsInEveryBase) {
  int32_t v = 0;
  // atopint takes the text, its length, the base and the output. It returns 0 on success. An empty
  // text of length 0 succeeds with the value 0.
  EXPECT_EQ(atopint("123", 3, 10, &v), 0);
  EXPECT_EQ(v, 123);
  EXPECT_EQ(atopint("ff", 2, 16, &v), 0);
  EXPECT_EQ(v, 255);
  EXPECT_EQ(atopint("777", 3, 8, &v), 0);
  EXPECT_EQ(v, 511);
  EXPECT_EQ(atopint("", 0, 10, &v), 0);
  EXPECT_EQ(v, 0);
  // A digit outside the base, such as '9' in octal or 'G' in hex, makes atopint return 2.
  EXPECT_EQ(atopint("129", 3, 8, &v), 2);
  EXPECT_EQ(atopint("1G", 2, 16, &v), 2);
  // A value one past INT32_MAX is not rejected. It wraps to INT32_MIN and still returns 0.
  EXPECT_EQ(atopint("2147483648", 10, 10, &v), 0);
  EXPECT_EQ(v, INT32_MIN);
  double d = 0;
  // The two words are a double's bit pattern, high half first and low half second; this pattern
  // yields 1.0.
  ftopreal(&d, 0x3ff00000u, 0);
  EXPECT_EQ(d, 1.0);
}

TEST_F(ConstArith, DivisionTruncatesAndReportsZero) {
  typedval a = ival(7), b = ival(2), r{};
  // Integer division truncates toward zero: 7/2 gives 3 and -7/2 gives -3. Neither case counts as
  // a zero division.
  op_div(&a, &b, &r, 5);
  EXPECT_EQ(r.value.i, 3);
  a = ival(-7);
  b = ival(2);
  op_div(&a, &b, &r, 5);
  EXPECT_EQ(r.value.i, -3);
  EXPECT_EQ(zero_divisions(), 0);
  a = ival(1);
  b = ival(0);
  op_div(&a, &b, &r, 5);
  EXPECT_EQ(r.valok, 0u);
  EXPECT_EQ(zero_divisions(), 1);
  // A zero divisor is reported even when the dividend is neither known nor constant. The result is
  // still marked not known.
  a = ival(0);
  a.valok = 0;
  a.con = 0;
  b = ival(0);
  op_div(&a, &b, &r, 5);
  EXPECT_EQ(r.valok, 0u);
  EXPECT_EQ(zero_divisions(), 2);
  a = cval(1, 1);
  b = cval(0, 0);
  op_div(&a, &b, &r, 5);
  EXPECT_EQ(zero_divisions(), 3);
  // (1+2i)/(3+4i) is (1+2i)(3-4i)/25, which is (3+8 + (6-4)i)/25 = (11+2i)/25.
  a = cval(1, 2);
  b = cval(3, 4);
  op_div(&a, &b, &r, 5);
  EXPECT_DOUBLE_EQ(r.value.c[0], 11.0 / 25);
  EXPECT_DOUBLE_EQ(r.value.c[1], 2.0 / 25);
}

TEST_F(ConstArith, PowersByRepeatedMultiplicationAndDivision) {
  struct Row { int32_t base, e; int32_t value; };
  // A negative exponent truncates the way 1/base does: 2**-1 is 0, while the bases 1 and -1 keep
  // magnitude 1. The parity of the exponent sets the sign, so (-1)**INT32_MIN is 1. Overflow
  // wraps: 2**31 becomes INT32_MIN and 2**32 becomes 0.
  const Row rows[] = {{2, 10, 1024}, {2, 0, 1}, {2, -1, 0}, {2, 1, 2},
                      {-1, -3, -1}, {1, -7, 1}, {-1, INT32_MIN, 1}, {2, 31, INT32_MIN},
                      {3, 2, 9}, {2, 32, 0}, {1, INT32_MAX, 1}};
  for (const Row& row : rows) {
    typedval a = ival(row.base), b = ival(row.e), r{};
    op_exp(&a, &b, &r, 1);
    EXPECT_EQ(r.valok, 1u) << row.base << "**" << row.e;
    EXPECT_EQ(r.value.i, row.value) << row.base << "**" << row.e;
  }
  EXPECT_EQ(zero_divisions(), 0);
  // A real base with an integer exponent of -1 gives the reciprocal, 0.5.
  typedval a = rval(2.0), b = ival(-1), r{};
  op_exp(&a, &b, &r, 1);
  EXPECT_DOUBLE_EQ(r.value.d, 0.5);
  // 0**0 is not folded and is counted as a zero division.
  a = ival(0);
  b = ival(0);
  op_exp(&a, &b, &r, 1);
  EXPECT_EQ(r.valok, 0u);
  EXPECT_EQ(zero_divisions(), 1);
  // A real exponent is never folded here. The result is marked neither known nor constant.
  a = rval(2.0);
  b = rval(0.5);
  op_exp(&a, &b, &r, 1);
  EXPECT_EQ(r.valok, 0u);
  EXPECT_EQ(r.con, 0u);
}

TEST_F(ConstArith, MixedOperandsArePromoted) {
  // Integer plus real takes the real's code, 22, and the value 1 + 2.5 = 3.5.
  typedval a = ival(1), b = rval(2.5, 22), r{};
  op_add(&a, &b, &r);
  EXPECT_EQ(r.type.code, 22);
  EXPECT_DOUBLE_EQ(r.value.d, 3.5);
  a = ival(1);
  b = cval(0.0, 1.0);
  op_add(&a, &b, &r);
  EXPECT_EQ(r.type.code, 24);
  EXPECT_DOUBLE_EQ(r.value.c[0], 1.0);
  EXPECT_DOUBLE_EQ(r.value.c[1], 1.0);
  // (1+2i)(3+4i) = 3 - 8 + (4+6)i = -5+10i.
  a = cval(1, 2);
  b = cval(3, 4);
  op_mult(&a, &b, &r);
  EXPECT_DOUBLE_EQ(r.value.c[0], -5.0);
  EXPECT_DOUBLE_EQ(r.value.c[1], 10.0);
  a = ival(INT32_MAX);
  b = ival(1);
  op_add(&a, &b, &r);
  EXPECT_EQ(r.value.i, INT32_MIN);
  a = ival(5);
  // op_neg negates its single operand in place.
  op_neg(&a);
  EXPECT_EQ(a.value.i, -5);
  a = ival(1);
  b = ival(2);
  // con and valok are kept apart. A known but non-constant operand gives a known result (valok 1)
  // that is not constant (con 0).
  b.con = 0;
  op_add(&a, &b, &r);
  EXPECT_EQ(r.con, 0u);
  EXPECT_EQ(r.valok, 1u);
}

// The type of a binary operation (and of DOT_PRODUCT and MATMUL): the
// operand of the higher rank, but a complex and a real of greater
// precision give the complex of the real's kind. Codes: 2 L*4, 3 I*2,
// 4 I*4, 5 R*4, 6 R*8, 7 C*8, 8 C*16, 9 R*16, 11 L*1, 17 I*8, 23 C*32,
// 24 the default COMPLEX (C*8 here), 22 DOUBLE PRECISION (R*8 here).
TEST_F(ConstArith, OperationTypes) {
  // These map the default COMPLEX (24) to C*8 and DOUBLE PRECISION (22) to R*8, so the rows
  // {24,22} and {22,24} resolve to C*16.
  defdtypes[TC_COMPLEX] = 7;
  defdtypes[TC_DOUBLE] = 6;
  struct Case {
    uint8_t a, b, result;
  };
  // Worked rows: C*8 with R*8 gives C*16 (8), and C*8 with R*16 gives C*32 (23). C*8 with R*4
  // stays C*8, because the real is not wider. L*1 with L*4 gives L*4, in either order.
  const Case cases[] = {
      {5, 6, 6},   {6, 5, 6},   {4, 5, 5},   {5, 4, 5},   {3, 4, 4},   {4, 17, 17},
      {7, 6, 8},   {6, 7, 8},   {7, 9, 23},  {9, 7, 23},  {8, 5, 8},   {5, 8, 8},
      {8, 7, 8},   {7, 8, 8},   {7, 4, 7},   {23, 6, 23}, {8, 9, 23},  {24, 22, 8},
      {22, 24, 8}, {7, 5, 7},   {11, 11, 11}, {11, 2, 2}, {2, 11, 2},
  };
  for (const Case& c : cases) {
    dtdesc a{}, b{};
    a.code = c.a;
    b.code = c.b;
    EXPECT_EQ(operation_type(a, b).code, c.result) << int(c.a) << " with " << int(c.b);
  }
  // Both operands take the common type: COMPLEX*8 (1, 2) times REAL*8 2 is
  // the COMPLEX*16 (2, 4), whichever comes first.
  typedval x = cval(1.0, 2.0), y = rval(2.0, 6), r{};
  // cval builds code 24, so the code is overwritten with 7 to make the operand C*8 itself.
  x.type.code = 7;
  op_mult(&x, &y, &r);
  EXPECT_EQ(r.type.code, 8);
  EXPECT_DOUBLE_EQ(r.value.c[0], 2.0);
  EXPECT_DOUBLE_EQ(r.value.c[1], 4.0);
  x = cval(1.0, 2.0);
  x.type.code = 7;
  y = rval(2.0, 6);
  // The operands are reversed: the real comes first. The result is still the complex type.
  op_add(&y, &x, &r);
  EXPECT_EQ(r.type.code, 8);
  EXPECT_DOUBLE_EQ(r.value.c[0], 3.0);
  EXPECT_DOUBLE_EQ(r.value.c[1], 2.0);
}

TEST_F(ConstArith, Comparisons) {
  typedval a = sval("ab"), b = sval("ab "), r{};
  // A character comparison folds to a known truth of code 19, where -1 means true. Here 'ab' and
  // 'ab ' give true under operator 12.
  op_relop(&a, &b, &r, 12);
  EXPECT_EQ(r.valok, 1u);
  EXPECT_EQ(r.value.i, -1);
  EXPECT_EQ(r.type.code, 19);
  a = cval(1, 0);
  b = cval(1, 0);
  // A complex pair under operator 12 is not folded.
  op_relop(&a, &b, &r, 12);
  EXPECT_EQ(r.valok, 0u);
  struct Row { int32_t a, b, opr, truth; };
  // Each row gives the truth for one operator code. A true result is -1 and a false result is 0.
  const Row rows[] = {{1, 2, 10, 0}, {2, 1, 10, -1}, {2, 2, 11, -1}, {1, 2, 13, -1},
                      {1, 2, 14, -1}, {2, 2, 15, -1}, {3, 2, 15, 0}};
  for (const Row& row : rows) {
    a = ival(row.a);
    b = ival(row.b);
    op_relop(&a, &b, &r, row.opr);
    EXPECT_EQ(r.value.i, row.truth) << row.a << " op" << row.opr << " " << row.b;
  }
  a = ival(1);
  b = rval(1.5);
  // The integer 1 is compared with the real 1.5 after promotion, and operator 14 gives true.
  op_relop(&a, &b, &r, 14);
  EXPECT_EQ(r.value.i, -1);
}

}  // namespace
