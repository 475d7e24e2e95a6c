// Data-type descriptors: the table of data types, accessors of the qualifier,
// type names for messages, conversion of constant values and the type
// statement mapping.
#include "checker/common/dtype.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

#include "checker/common/error.h"
#include "checker/common/qmalloc.h"
#include "checker/common/symtable.h"

// One row per DT entry of dtstuff.def, in the file's order; the entry's code argument is dropped,
// so a code's row is its position in that file.
const dtrow dtstuff[dtstuff_rows] = {
#define DT(code, sname, lname, size, rank, store, usg) {sname, lname, size, rank, store, usg},
#include "checker/common/dtstuff.def"
};
namespace {
// Counts the DT entries so the static_assert can require exactly dtstuff_rows of them; too few
// would otherwise silently leave zero-filled rows at the end of dtstuff.
constexpr int dtstuff_count = 0
#define DT(code, sname, lname, size, rank, store, usg) +1
#include "checker/common/dtstuff.def"
    ;
static_assert(dtstuff_count == dtstuff_rows);

const char* no_locsym_name(const locsym*) { return nullptr; }
void no_message(int) {}
int no_kind_rule(int, int) { return 0; }

// deflen is indexed by type class: CHARACTER 1, LOGICAL, INTEGER and REAL 4, COMPLEX and DOUBLE 8,
// DCOMPLEX 16, BYTE 1. So INTEGER with length -4 becomes INTEGER*4.
constexpr DtypeOptions default_options = {
    2, 0, {0, 1, 4, 4, 4, 8, 8, 16, 1, 0, 0, 0, 0},
    no_message, no_kind_rule, no_locsym_name};

// The table accessors below accept only codes 1 to 26; any other code gives 0 instead of a table
// read.
bool valid_code(int code) { return code >= 1 && code <= 26; }

}  // namespace

DtypeOptions dtopts = default_options;

void dtype_reset() { dtopts = default_options; }

// Layout: byte 0 code, byte 1 kind, byte 4 tag, bytes 8 to 11 value big-endian, and every other
// byte zero. A 'q' descriptor writes value 0 because its symbol pointer cannot go to the file.
void dtdesc_put(const dtdesc& d, unsigned char* out) {
  std::memset(out, 0, dtdesc_bytes);
  out[0] = d.code;
  out[1] = d.kind;
  out[4] = static_cast<unsigned char>(d.tag);
  put_be32(out + 8, d.tag == 'q' ? 0u : static_cast<uint32_t>(d.value));
}

// sym is always null after a read, so a descriptor read back with tag 'q' has no symbol.
void dtdesc_get(dtdesc& d, const unsigned char* in) {
  d.code = in[0];
  d.kind = in[1];
  d.tag = static_cast<char>(in[4]);
  d.value = static_cast<int32_t>(get_be32(in + 8));
  d.sym = nullptr;
}

// Each setter rewrites tag, value and sym together, so no field from the previous tag survives.
void PSetQCharsize(dtdesc* d, int32_t value) {
  if (d == nullptr) interr("PSetQCharsize");
  d->tag = 'p';
  d->value = value;
  d->sym = nullptr;
}

void PSetQStructsym(dtdesc* d, locsym* sym) {
  if (d == nullptr) interr("PSetQStructsym");
  d->tag = 'q';
  d->value = 0;
  d->sym = sym;
}

void PSetQGlostruct(dtdesc* d, int32_t record) {
  if (d == nullptr) interr("PSetQGlostruct");
  d->tag = 'r';
  d->value = record;
  d->sym = nullptr;
}

// Code 0 returns 0 before the tag check. Tag 'q' returns value, which PSetQStructsym set to 0, and
// tag 'r' returns the record number; the result alone does not show which tag was set.
int32_t PGetQCharsize(const dtdesc* d) {
  if (d == nullptr) interr("PGetQCharsize");
  if (d->code == 0) return 0;
  if (d->tag != 'p' && d->tag != 'q' && d->tag != 'r') interr("PGetQCharsize");
  return d->value;
}

locsym* PGetQStructsym(const dtdesc* d) {
  if (d == nullptr || d->tag != 'q') interr("PGetQStructsym");
  return d->sym;
}

int32_t PGetQGlostruct(const dtdesc* d) {
  if (d == nullptr || d->tag != 'r') interr("PGetQGlostruct");
  return d->value;
}

// Any tag outside 'p' to 'r', such as a never-set one, is an internal error here, not a plain 0.
int IsQCharsize(const dtdesc* d) {
  if (d == nullptr || d->tag < 'p' || d->tag > 'r') interr("IsQCharsize");
  return d->tag == 'p' ? 1 : 0;
}

int IsQStructsym(const dtdesc* d) {
  if (d == nullptr || d->tag < 'p' || d->tag > 'r') interr("IsQStructsym");
  return d->tag == 'q' ? 1 : 0;
}

int IsQGlostruct(const dtdesc* d) {
  if (d == nullptr || d->tag < 'p' || d->tag > 'r') interr("IsQGlostruct");
  return d->tag == 'r' ? 1 : 0;
}

int getdtstore(int code) { return valid_code(code) ? dtstuff[code].store : 0; }

int32_t getdtsize(int code) { return valid_code(code) ? dtstuff[code].size : 0; }

uint32_t getdtusg(int code) { return valid_code(code) ? dtstuff[code].usg : 0; }

// Codes 13 and 16, like unknown codes, have no type class and give 0.
int getdtname(int code) {
  switch (code) {
    case 1: case 2: case 11: case 18: case 19: return TC_LOGICAL;
    case 3: case 4: case 17: case 20: case 25: return TC_INTEGER;
    case 5: case 6: case 9: case 21: case 22: return TC_REAL;
    case 7: case 8: case 23: case 24: return TC_COMPLEX;
    case 10: return TC_BYTE;
    case 12: case 14: return TC_CHARACTER;
    case 15: case 26: return TC_STRUCT;
    default: return 0;
  }
}

// Returns the family's representative code. For example, 2 and 11 give 19, and 4 gives 20. Codes
// 13, 15, 16 and 26 are families of their own.
int getdtclass(int code) {
  switch (code) {
    case 1: case 2: case 11: case 18: case 19: return 19;
    case 3: case 4: case 17: case 20: case 25: return 20;
    case 5: case 6: case 9: case 21: case 22: return 21;
    case 7: case 8: case 23: case 24: return 24;
    case 10: return 10;
    case 12: case 14: return 14;
    case 15: return 15;
    case 26: return 26;
    case 13: case 16: return code;
    default: return 0;
  }
}

// Structure codes 15 and 26 are never in the same class as anything, not even themselves. For
// example, a=3 and b=4 both map to 20, so 20 is returned; the nonzero result doubles as true.
int is_same_dtclass(int a, int b) {
  if (!valid_code(a) || !valid_code(b) || a == 15 || a == 26 || b == 15 || b == 26) return 0;
  if (a == b) return a;
  int fa = getdtclass(a);
  return fa == getdtclass(b) ? fa : 0;
}

// Returns the code itself as the true value; every numeric code is at least 3, so it is never 0.
int isNumericType(int code) {
  if ((code >= 3 && code <= 9) || code == 17 || (code >= 20 && code <= 25)) return code;
  return 0;
}

// Store 2 must lie strictly within ±1e9 and is truncated toward zero (2.7 gives 2). Complex and
// text values give 0 and leave *result unchanged.
int intval(const dtdesc* d, const conval* value, int32_t* result) {
  if (d == nullptr || value == nullptr) return 0;
  int store = getdtstore(d->code);
  if (store == 1 && (getdtusg(d->code) & (0x2 | 0x200)) != 0) {
    *result = value->i;
    return 1;
  }
  if (store == 2 && value->d > -1e9 && value->d < 1e9) {
    *result = static_cast<int32_t>(value->d);
    return 1;
  }
  return 0;
}

std::string dtypname(const dtdesc* d, int flags) {
  if (d == nullptr) interr("dtypname");
  int code = d->code;
  // An unknown code is shown with its number, for example "(**99**)", instead of reading beyond
  // the table.
  if (!valid_code(code)) return "(**" + std::to_string(code) + "**)";
  bool longname = (flags & 4) != 0;
  std::string s = longname ? dtstuff[code].lname : dtstuff[code].sname;
  // The name is followed by '*' and the length, for example "*8". A tag other than 'p', or length
  // 0, prints "(*)".
  if (code == 14) {
    int32_t len = d->tag == 'p' ? d->value : 0;
    s += '*';
    s += len != 0 ? std::to_string(len) : std::string("(*)");
  } else if (code == 15 || code == 26) {
    s += longname ? "/" : " ";
    std::string name = "???";
    if (d->tag == 'q') {
      if ((flags & 1) == 0) interr("dtypname");
      const char* n = dtopts.locsym_name(d->sym);
      if (n != nullptr) name = n;
    } else if (d->tag == 'r' && d->value >= 1 && d->value <= getnumsyms()) {
      symrec r;
      readsymi(d->value, r);
      name = r.namebuf;
    }
    s += name;
    if (longname) s += '/';
  }
  return s;
}

namespace {

// A double truncated toward zero into 32 bits; NaN by its sign, values beyond
// the range held at the nearest end.
int32_t real_to_int(double x) {
  // Positive NaN gives INT32_MAX. The lower limit is -2147483649.0, not -2147483648.0, because
  // truncation toward zero takes -2147483648.5 to INT32_MIN, which fits.
  if (std::isnan(x)) return std::signbit(x) ? INT32_MIN : INT32_MAX;
  if (x >= 2147483648.0) return INT32_MAX;
  if (x <= -2147483649.0) return INT32_MIN;
  return static_cast<int32_t>(x);
}

// Any tag other than 'p' counts as length 0, that is, no text value.
int32_t char_length(const dtdesc* d) { return d->tag == 'p' ? d->value : 0; }

}  // namespace

int dtconvert(conval* value, const dtdesc* from, const dtdesc* to) {
  if (value == nullptr || from == nullptr || to == nullptr) return 0;
  int fs = getdtstore(from->code);
  int ts = getdtstore(to->code);
  // Equal store classes need no change because the value already sits in the right member. Text to
  // text still goes on, since the two lengths may differ.
  if (fs == ts && fs != 4) return 1;
  switch (ts) {
    case 1:
      if (fs == 4) {
        int32_t n = dtstuff[to->code].size;
        // A size of -1 (default kind) packs 4 bytes. The bytes are packed big-endian and padded
        // with blanks, so "AB" into 4 bytes gives 0x41 0x42 0x20 0x20.
        if (n < 0) n = 4;
        int32_t have = value->s != nullptr ? char_length(from) : 0;
        uint32_t v = 0;
        for (int32_t i = 0; i < n; ++i) {
          unsigned char c = i < have ? static_cast<unsigned char>(value->s[i]) : 0x20;
          v = (v << 8) | c;
        }
        value->i = static_cast<int32_t>(v);
        return 1;
      }
      if (fs == 2 || fs == 3) {
        // Complex keeps only its real part; real_to_int clamps out-of-range values.
        value->i = real_to_int(fs == 2 ? value->d : value->c[0]);
        return 1;
      }
      return 0;
    case 2:
      if (fs == 1) {
        value->d = static_cast<double>(value->i);
        return 1;
      }
      // In the union, d and c[0] share storage, so the real part is already the double. The same
      // holds for the real-to-complex case, where only the imaginary part is cleared.
      if (fs == 3) return 1;  // the real part stays where it is
      return 0;
    case 3:
      if (fs == 1) {
        double re = static_cast<double>(value->i);
        value->c[0] = re;
        value->c[1] = 0.0;
        return 1;
      }
      if (fs == 2) {
        value->c[1] = 0.0;
        return 1;
      }
      return 0;
    case 4: {
      int32_t len = char_length(to);
      // A target length below 1, as for CHARACTER*(*), gives no value (0).
      if (len < 1) return 0;
      if (fs == 4) {
        int32_t have = value->s != nullptr ? char_length(from) : 0;
        // A source at least as long is kept as it is, with no copy and no truncation; the
        // descriptor's length governs reads.
        if (have >= len) return 1;
        // Padding beyond max_text_value gives 0, so the constant keeps its type but loses its
        // value.
        if (len > max_text_value) return 0;
        char* t = static_cast<char*>(qmalloc(qnamed("local"), int64_t{len} + 1));
        if (have > 0) std::memcpy(t, value->s, static_cast<size_t>(have));
        std::memset(t + (have > 0 ? have : 0), ' ', static_cast<size_t>(len - (have > 0 ? have : 0)));
        t[len] = '\0';
        value->s = t;
        return 1;
      }
      if (fs == 1) {
        if (len > max_text_value) return 0;
        // The buffer starts zero-filled and bytes are stored from the end until v is 0. For
        // example, len 4 and i 0x4142 give bytes 0, 0, 0x41, 0x42.
        char* t = static_cast<char*>(qcalloc(qnamed("local"), int64_t{len} + 1));
        uint32_t v = static_cast<uint32_t>(value->i);
        for (int32_t k = len - 1; k >= 0 && v != 0; --k) {
          t[k] = static_cast<char>(v & 0xFF);
          v >>= 8;
        }
        value->s = t;
        return 1;
      }
      return 0;
    }
    default:
      return 0;
  }
}

int figtyp(dtdesc* d, int tclass, int32_t length, int32_t kind) {
  if (d == nullptr) return 0;
  // The descriptor is reset first, so every failure below leaves code 0. kind is kept only when it
  // lies in 1 to 255.
  d->code = 0;
  d->tag = 'p';
  d->value = 0;
  d->sym = nullptr;
  d->kind = static_cast<uint8_t>(kind > 0 && kind <= 255 ? kind : 0);
  // A structure gets code 26 whatever its length, except 0, which is message 12.
  if (tclass == TC_STRUCT) {
    if (length == 0) {
      dtopts.message(12);
      return 0;
    }
    d->code = 26;
    return 1;
  }
  // Message 283 is always issued here. A numeric class with length -1 then continues and, with no
  // KIND rule, fails the power-of-two lookup, so message 12 follows as well.
  if (length == -1) {
    dtopts.message(283);
    if (tclass == TC_NONE) return 1;
    if (tclass == TC_BYTE) {
      d->code = 10;
      return 1;
    }
    if (tclass == TC_CHARACTER) {
      dtopts.message(12);
      return 0;
    }
  }
  if (tclass == TC_NONE) return 1;
  if (length == -4 && tclass >= 0 && tclass < static_cast<int>(std::size(dtopts.deflen)))
    length = dtopts.deflen[tclass];
  if (tclass == TC_BYTE) {
    d->code = 10;
    return 1;
  }
  if (tclass == TC_CHARACTER) {
    if (length < 0) {
      dtopts.message(12);
      return 0;
    }
    d->code = 14;
    d->value = length;
    return 1;
  }
  // KIND rules apply only outside Fortran 77 and only when kind > 0. A positive code from the rule
  // wins over the length tables.
  if (dtopts.language != 1 && kind > 0) {
    int c = dtopts.kindcode(tclass, kind);
    if (c > 0) {
      d->code = static_cast<uint8_t>(c);
      return 1;
    }
  }
  // Lengths 1, 2, 4, 8, 16, 32 by class 2..7, standard and Cray dialect.
  static const uint8_t standard[6][6] = {
      {11, 1, 2, 0, 0, 0}, {25, 3, 4, 17, 0, 0}, {0, 0, 5, 6, 9, 0},
      {0, 0, 0, 7, 8, 23}, {0, 0, 0, 6, 0, 0},  {0, 0, 0, 0, 8, 0}};
  // Rows are type classes LOGICAL to DCOMPLEX; columns are lengths 1 to 32. For example, INTEGER*8
  // is row 1, column 3, giving 17 in standard and also in Cray; REAL*4 is 5 in standard and 6 in
  // Cray.
  static const uint8_t cray[6][6] = {
      {0, 18, 18, 18, 0, 0}, {0, 17, 17, 17, 0, 0}, {0, 0, 6, 6, 9, 0},
      {0, 0, 8, 8, 8, 0},    {0, 0, 0, 0, 9, 0},    {0, 0, 0, 0, 8, 0}};
  // A length that is not 1, 2, 4, 8, 16 or 32, such as 3, leaves log2 at -1 and ends in message
  // 12.
  int log2 = -1;
  for (int i = 0; i < 6; ++i)
    if (length == (1 << i)) log2 = i;
  uint8_t code = 0;
  if (log2 >= 0 && tclass >= TC_LOGICAL && tclass <= TC_DCOMPLEX)
    code = ((dtopts.compiler & 0x80) ? cray : standard)[tclass - TC_LOGICAL][log2];
  // A zero entry is an unsupported pairing, for example LOGICAL*8 in the standard table.
  if (code == 0) {
    dtopts.message(12);
    return 0;
  }
  d->code = code;
  return 1;
}
