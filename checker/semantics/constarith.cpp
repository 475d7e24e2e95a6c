// Typed constant arithmetic: the parser-value primitives (wrapping 32-bit
// integers, doubles) and the typed operations on operand values that the
// expression evaluator uses to fold constant expressions.
#include "checker/semantics/constarith.h"

#include <cstring>

#include "checker/common/mystring.h"
#include "checker/common/qualcodes.h"
#include "checker/base/errmsg.h"
#include "checker/base/tokens.h"
#include "checker/semantics/intrinsics.h"
#include "checker/semantics/locsym.h"

namespace {
// Integer arithmetic goes through uint32_t because unsigned overflow is defined to wrap modulo
// 2^32 while signed overflow is not; s turns the wrapped bits back into a signed value, so
// INT32_MAX + 1 gives INT32_MIN.
uint32_t u(int32_t v) { return static_cast<uint32_t>(v); }
int32_t s(uint32_t v) { return static_cast<int32_t>(v); }

// The default LOGICAL of the unit (its data-type code).
uint8_t default_logical() { return static_cast<uint8_t>(defdtypes[2] != 0 ? defdtypes[2] : 19); }

// Only the value is marked unknown; the type, rank and constness of r stay as they were.
void set_unknown(typedval* r) { r->valok = 0; }

// The message is placed at the column of the division operator that the caller passes.
void report_zero_division(int32_t col) {
  tk.errcol = col;
  errmsg(179, "");
}
}  // namespace

// Each parser-value primitive returns 0 and delivers its result through the pointer, so callers
// may ignore the return value.
int32_t itopint(int32_t* r, int32_t v) {
  *r = v;
  return 0;
}
// Negation by subtraction from 0u wraps, so INT32_MIN negates to itself.
int32_t pintneg(int32_t* r, int32_t a) {
  *r = s(0u - u(a));
  return 0;
}
int32_t pintadd(int32_t* r, int32_t a, int32_t b) {
  *r = s(u(a) + u(b));
  return 0;
}
int32_t pintsub(int32_t* r, int32_t a, int32_t b) {
  *r = s(u(a) - u(b));
  return 0;
}
int32_t pintmul(int32_t* r, int32_t a, int32_t b) {
  *r = s(u(a) * u(b));
  return 0;
}
// A zero divisor quietly yields 0 here; op_div tests for zero and reports message 179 before it
// ever calls this.
int32_t pintdiv(int32_t* r, int32_t a, int32_t b) {
  if (b == 0) {
    *r = 0;
    return 0;
  }
  if (b == -1) return pintneg(r, a);  // INT32_MIN / -1 wraps to INT32_MIN
  *r = a / b;
  return 0;
}
int32_t pintcmp(int32_t a, int32_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

// The 64 bits, high word first, are copied into the double unchanged rather than converted as a
// number; memcpy avoids reading one type through a pointer to another.
int32_t ftopreal(double* r, uint32_t high, uint32_t low) {
  uint64_t bits = (static_cast<uint64_t>(high) << 32) | low;
  std::memcpy(r, &bits, sizeof *r);
  return 0;
}
int32_t prealneg(double* r, double a) {
  *r = -a;
  return 0;
}
int32_t prealadd(double* r, double a, double b) {
  *r = a + b;
  return 0;
}
int32_t prealsub(double* r, double a, double b) {
  *r = a - b;
  return 0;
}
int32_t prealmul(double* r, double a, double b) {
  *r = a * b;
  return 0;
}
int32_t prealdiv(double* r, double a, double b) {
  *r = a / b;
  return 0;
}
int32_t prealcmp(double a, double b) { return a < b ? -1 : (a > b ? 1 : 0); }

// Digits are 0-9 then letters in either case from 10 upward, accumulated with wrapping arithmetic:
// "1F" in base 16 gives 1*16+15 = 31. Any other character gets 99, which every base is below, so
// "12Z" in base 10 stops with *r = 12 and returns 2.
int32_t atopint(const char* text, int32_t len, int32_t base, int32_t* r) {
  int32_t v = 0;
  *r = 0;
  for (int32_t i = 0; i < len; ++i) {
    char c = text[i];
    int32_t d = 99;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'A' && c <= 'Z') d = c - 'A' + 10;
    else if (c >= 'a' && c <= 'z') d = c - 'a' + 10;
    if (d >= base) {
      *r = v;
      return 2;
    }
    pintmul(&v, v, base);
    pintadd(&v, v, d);
  }
  *r = v;
  return 0;
}

namespace {
// A code past the end of dtstuff takes the rank of row 0.
int32_t conversion_rank(uint8_t code) { return dtstuff[code < dtstuff_rows ? code : 0].rank; }
}  // namespace

// Maps a real or complex code to the code of the other class with the same kind, e.g. DT_C16 asked
// for as TC_REAL gives DT_R8; a code already of tclass comes back unchanged, and no match gives 0.
uint8_t code_of_kind(uint8_t code, int tclass) {
  code = changeinftyp(code);
  if (getdtname(code) == tclass) return code;
  static constexpr uint8_t pairs[][2] = {{DT_R4, DT_C8}, {DT_R8, DT_C16}, {DT_R16, DT_C32}};
  for (const auto& p : pairs) {
    if (tclass == TC_REAL && code == p[1]) return p[0];
    if (tclass == TC_COMPLEX && code == p[0]) return p[1];
  }
  return 0;
}

// The operand of higher conversion rank gives the type, with a winning ties. The one exception:
// complex against a real of greater rank than the complex's parts widens to the complex of the
// real's kind, so DT_C8 with DT_R8 gives DT_C16 when DT_R8 outranks DT_R4; the other fields then
// come from the real operand.
dtdesc operation_type(const dtdesc& a, const dtdesc& b) {
  const bool b_higher = conversion_rank(b.code) > conversion_rank(a.code);
  const dtdesc& hi = b_higher ? b : a;
  const dtdesc& lo = b_higher ? a : b;
  if (getdtname(changeinftyp(hi.code)) == TC_COMPLEX && getdtname(changeinftyp(lo.code)) == TC_REAL) {
    const uint8_t part = code_of_kind(hi.code, TC_REAL);
    const uint8_t wider = code_of_kind(lo.code, TC_COMPLEX);
    if (part != 0 && wider != 0 && conversion_rank(lo.code) > conversion_rank(part)) {
      dtdesc t = lo;
      t.code = wider;
      return t;
    }
  }
  return hi;
}

// Both operands end up with the common type, but only those of a different rank are converted; a
// failed dtconvert marks that value unknown. Returns 1 only when both values are still known.
int32_t promote(typedval* a, typedval* b) {
  // An operand whose type is not known here (a function's, settled later)
  // leaves the type of the result unknown as well.
  if (a->type.code == 0 || b->type.code == 0) {
    a->type = b->type = dtdesc{};
    a->valok = b->valok = 0;
    return 0;
  }
  const dtdesc common = operation_type(a->type, b->type);
  for (typedval* x : {a, b}) {
    if (conversion_rank(x->type.code) == conversion_rank(common.code)) continue;
    if (x->valok) x->valok = dtconvert(&x->value, &x->type, &common) ? 1 : 0;
    x->type = common;
  }
  return a->valok && b->valok ? 1 : 0;
}

// The result is a copy of a after promotion, so it carries the common type and a's other fields;
// con holds only when both operands are constants. Store classes 1, 2 and 3 use the integer,
// double and complex-pair members; any other class leaves the value unknown.
void op_add(typedval* a, typedval* b, typedval* r) {
  uint32_t con = a->con && b->con;
  bool known = promote(a, b) != 0;
  typedval res = *a;
  res.con = con;
  if (!known) {
    set_unknown(&res);
  } else {
    switch (getdtstore(a->type.code)) {
      case 1: pintadd(&res.value.i, a->value.i, b->value.i); break;
      case 2: prealadd(&res.value.d, a->value.d, b->value.d); break;
      case 3:
        prealadd(&res.value.c[0], a->value.c[0], b->value.c[0]);
        prealadd(&res.value.c[1], a->value.c[1], b->value.c[1]);
        break;
      default: set_unknown(&res); break;
    }
  }
  *r = res;
}

// Negates in place; an unknown value is left untouched.
void op_neg(typedval* a) {
  if (!a->valok) return;
  switch (getdtstore(a->type.code)) {
    case 1: pintneg(&a->value.i, a->value.i); break;
    case 2: prealneg(&a->value.d, a->value.d); break;
    case 3:
      prealneg(&a->value.c[0], a->value.c[0]);
      prealneg(&a->value.c[1], a->value.c[1]);
      break;
    default: break;
  }
}

void op_mult(typedval* a, typedval* b, typedval* r) {
  uint32_t con = a->con && b->con;
  bool known = promote(a, b) != 0;
  typedval res = *a;
  res.con = con;
  if (!known) {
    set_unknown(&res);
  } else {
    switch (getdtstore(a->type.code)) {
      case 1: pintmul(&res.value.i, a->value.i, b->value.i); break;
      case 2: prealmul(&res.value.d, a->value.d, b->value.d); break;
      // (ar + ai i)(br + bi i) = (ar br - ai bi) + (ar bi + ai br) i.
      case 3: {
        double ar = a->value.c[0], ai = a->value.c[1];
        double br = b->value.c[0], bi = b->value.c[1];
        res.value.c[0] = ar * br - ai * bi;
        res.value.c[1] = ar * bi + ai * br;
        break;
      }
      default: set_unknown(&res); break;
    }
  }
  *r = res;
}

// A known value equal to zero in its store class.
static bool is_zero(const typedval* v) {
  switch (getdtstore(v->type.code)) {
    case 1: return v->value.i == 0;
    case 2: return v->value.d == 0.0;
    // A complex value counts as zero when its squared modulus is 0.0, which also holds when both
    // squares underflow.
    case 3: return v->value.c[0] * v->value.c[0] + v->value.c[1] * v->value.c[1] == 0.0;
    default: return false;
  }
}

void op_div(typedval* a, typedval* b, typedval* r, int32_t col) {
  uint32_t con = a->con && b->con;
  bool known = promote(a, b) != 0;
  typedval res = *a;
  res.con = con;
  if (!known) set_unknown(&res);
  // A known zero divisor is reported even when the dividend is unknown, and the result is then
  // always unknown.
  if (b->valok && is_zero(b)) {
    report_zero_division(col);
    set_unknown(&res);
  } else if (known) {
    switch (getdtstore(a->type.code)) {
      case 1: pintdiv(&res.value.i, a->value.i, b->value.i); break;
      case 2: prealdiv(&res.value.d, a->value.d, b->value.d); break;
      case 3: {
        double ar = a->value.c[0], ai = a->value.c[1];
        double br = b->value.c[0], bi = b->value.c[1];
        // Multiplies by the conjugate over |b|^2: (1+2i)/(3+4i) gives n = 25, real part (3+8)/25 =
        // 0.44, imaginary part (6-4)/25 = 0.08.
        double n = br * br + bi * bi;
        res.value.c[0] = (ar * br + ai * bi) / n;
        res.value.c[1] = (ai * br - ar * bi) / n;
        break;
      }
      default: set_unknown(&res); break;
    }
  }
  *r = res;
}

// Multiplies acc by base n times; long runs square instead, so that a huge
// exponent costs a few dozen steps.
static void mult_times(typedval* acc, typedval* base, uint32_t n) {
  // Both loops stop as soon as acc becomes unknown.
  if (n <= 64) {
    for (uint32_t i = 0; i < n && acc->valok; ++i) op_mult(acc, base, acc);
    return;
  }
  // For n = 5 (binary 101): acc gains base, sq becomes base^2 then base^4, and acc gains base^4,
  // so base^5 in all.
  typedval sq = *base;
  while (n != 0 && acc->valok) {
    if (n & 1u) op_mult(acc, &sq, acc);
    n >>= 1;
    if (n != 0) op_mult(&sq, &sq, &sq);
  }
}

// A constant power needs an integer-stored exponent that is not logical and not of code 16 or 12;
// otherwise the result is unknown and not constant.
void op_exp(typedval* a, typedval* b, typedval* r, int32_t col) {
  uint32_t con = a->con && b->con;
  if (getdtstore(b->type.code) != 1 || getdtname(b->type.code) == TC_LOGICAL ||
      b->type.code == 16 || b->type.code == 12) {
    promote(a, b);
    typedval res = *a;
    res.con = 0;
    set_unknown(&res);
    *r = res;
    return;
  }
  if (!b->valok) {
    typedval res = *a;
    res.con = con;
    set_unknown(&res);
    *r = res;
    return;
  }
  // e = 3 multiplies base in twice more; e = 1 leaves acc = a; e = 0 makes one division, a/a; e =
  // -2 makes three, a/a/a/a = a^-2.
  int32_t e = b->value.i;
  typedval base = *a;
  typedval acc = *a;
  if (e >= 2) {
    mult_times(&acc, &base, u(e) - 1u);
  } else if (e <= 0) {
    // 1 - e divisions: the base by itself, then the quotient by the base.
    uint32_t n = 1u - u(e);
    // A zero base with e <= 0 reaches op_div's message 179 here.
    op_div(&acc, &base, &acc, col);
    --n;
    if (n != 0 && acc.valok) {
      // Integer quotients truncate, so with base 2 and e = -2, 1/2 is already 0; with base -1 an
      // even n gives 1.
      if (getdtstore(acc.type.code) == 1) {
        // 1 / b / b ...: 0 once |b| > 1, 1 for b = 1, alternating for b = -1.
        int32_t bv = base.value.i;
        if (bv == 1) acc.value.i = 1;
        else if (bv == -1) acc.value.i = (n & 1u) ? -1 : 1;
        else acc.value.i = 0;
      } else if (n <= 64) {
        for (uint32_t i = 0; i < n && acc.valok; ++i) op_div(&acc, &base, &acc, col);
      } else {
        // Beyond 64 divisions, base^n is built by repeated squaring and divided into acc once.
        typedval p = base;
        mult_times(&p, &base, n - 1u);
        op_div(&acc, &p, &acc, col);
      }
    }
  }
  // The power keeps the rank of its base operand.
  acc.con = con;
  acc.rank = a->rank;
  *r = acc;
}

// opr 10 to 15 select >, >=, ==, /=, <, <= on a three-way comparison; any other code leaves the
// result unknown. The result is the unit's default LOGICAL, true stored as -1 and false as 0.
void op_relop(typedval* a, typedval* b, typedval* r, int32_t opr) {
  uint32_t con = a->con && b->con;
  bool known = promote(a, b) != 0;
  int32_t c = 0;
  if (known) {
    switch (getdtstore(a->type.code)) {
      case 1: c = pintcmp(a->value.i, b->value.i); break;
      case 2: c = prealcmp(a->value.d, b->value.d); break;
      case 4: {
        // A character length is taken from the type only when its tag is 'p', else 0 is passed to
        // fffcmp.
        int32_t la = a->type.tag == 'p' ? a->type.value : 0;
        int32_t lb = b->type.tag == 'p' ? b->type.value : 0;
        if (a->value.s == nullptr || b->value.s == nullptr) {
          known = false;
          break;
        }
        int x = fffcmp(a->value.s, b->value.s, la, lb);
        c = x < 0 ? -1 : (x > 0 ? 1 : 0);
        break;
      }
      default: known = false; break;
    }
  }
  typedval res = *a;
  res.type = dtdesc{};
  res.type.code = default_logical();
  res.type.tag = 'p';
  res.con = con;
  res.valok = known ? 1 : 0;
  if (known) {
    bool t = false;
    switch (opr) {
      case 10: t = c > 0; break;
      case 11: t = c >= 0; break;
      case 12: t = c == 0; break;
      case 13: t = c != 0; break;
      case 14: t = c < 0; break;
      case 15: t = c <= 0; break;
      default: res.valok = 0; break;
    }
    res.value = conval{};
    res.value.i = t ? -1 : 0;
  }
  *r = res;
}
