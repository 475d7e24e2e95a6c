// Constant-value records (const_value): creation, conversion between host
// and stored form, type conversion and tests.
#include "frontend/model/const_value.h"

#include <cmath>
#include <cstring>
#include <string>

#include "frontend/base/diagnostics.h"
#include "frontend/base/pools.h"
#include "frontend/model/types.h"

namespace {

// Bytes of stored value for a type: its size, or what its kind row gives.
uint32_t stored_size(const ::type* t) {
  // A nonzero size wins. Otherwise the kind row gives the size, doubled for COMPLEX because it
  // stores two reals; a row size of 4 gives 8 bytes. Without a row, 0 is returned.
  if (t->size != 0) return t->size;
  const kind_row* row = kind_row_of_type(t);
  if (row == nullptr) return 0;
  return t->type_code == tk_complex ? 2 * row->size : row->size;
}

// The constant length of a CHARACTER type (0 for an unknown or negative one).
uint32_t char_length(::type* t) {
  // An unknown, non-constant or negative length reads as 0. has_constant_length tells a real zero
  // length apart from these.
  bound_record* len = char_len_record(t);
  if (len == nullptr || len->kind != bk_constant || len->value < 0) return 0;
  return static_cast<uint32_t>(len->value);
}

bool has_constant_length(::type* t) {
  bound_record* len = char_len_record(t);
  return len != nullptr && len->kind == bk_constant && len->value >= 0;
}

uint8_t* storage_alloc(uint32_t n) {
  // A zero size still asks the pool for one byte.
  return static_cast<uint8_t*>(pool_alloc_zeroed(n == 0 ? 1 : n));
}

// The largest magnitude a double may have and still round to a finite value

// A truncation toward zero of a double into a 32-bit word; false (and no
// conversion) when the value is not a number or outside the word's range.
bool truncate_to_int32(double d, int32_t* out) {
  // The negated test also refuses NaN. The bounds lie one past the 32-bit range, so -2147483648.9
  // truncates to INT_MIN while -2147483649.0 is refused, and 2147483647.9 gives 2147483647.
  if (!(d > -2147483649.0 && d < 2147483648.0)) return false;
  *out = static_cast<int32_t>(d);
  return true;
}

// Whether an integer value lies in the range of an integer kind: the kind
// row's digits give -2**d .. 2**d - 1.
bool int_fits_kind(int32_t word, const kind_row* row) {
  // Without a row, or with digits outside 1..30, the value is accepted as any 32-bit word. With
  // digits 7, the limit is 128, so -128..127 fit and 128 does not.
  if (row == nullptr || row->digits >= 31 || row->digits <= 0) return true;
  int64_t limit = int64_t{1} << row->digits;
  return word >= -limit && word < limit;
}

// Whether a finite value stays finite in a real kind's storage.
bool real_fits_kind(double d, const kind_row* row) {
  // Tests by a round trip through the kind's own store and load in a zeroed buffer. Non-finite
  // input, or a row without both functions, is accepted.
  if (row == nullptr || row->set_real == nullptr || row->get_real == nullptr || !std::isfinite(d)) return true;
  alignas(8) uint8_t bytes[16] = {};
  row->set_real(d, bytes);
  return std::isfinite(row->get_real(bytes));
}

}  // namespace

// Writes the pad character's code in the kind's own encoding into out, which must hold 8 bytes.
// Without a row or setter, a blank goes in the first byte.
void character_pad_bytes(const kind_row* row, uint8_t* out) {
  std::memset(out, 0, 8);
  if (row != nullptr && row->set_int != nullptr)
    row->set_int(static_cast<uint8_t>(row->pad), out);
  else
    out[0] = ' ';
}

void fill_character_pad(const kind_row* row, uint8_t* out, uint32_t count) {
  if (count == 0) return;  // out may be the null data of an empty buffer
  uint8_t pad[8];
  character_pad_bytes(row, pad);
  // unit is bytes per character. A one-byte kind uses memset. Wider kinds copy the pad's first
  // unit bytes per character, so a 4-byte kind with count 3 fills 12 bytes.
  uint32_t unit = row != nullptr && row->size != 0 ? row->size : 1;
  if (unit == 1) {
    std::memset(out, pad[0], count);
    return;
  }
  for (uint32_t i = 0; i < count; ++i) std::memcpy(out + size_t{i} * unit, pad, unit);
}

int32_t character_code(const kind_row* row, const uint8_t* chars) {
  if (row == nullptr) return chars[0];
  uint32_t code = static_cast<uint32_t>(row->get_int(chars));
  // Kinds narrower than 4 bytes have bits above the character's width masked off: a 1-byte kind
  // keeps 0..255. Without a row, the first byte is the code.
  if (row->size < 4) code &= (1u << (8 * row->size)) - 1u;
  return static_cast<int32_t>(code);
}

const kind_row* kind_row_of_type(const ::type* t) {
  if (t == nullptr) return nullptr;
  switch (t->type_code) {
    // COMPLEX uses the real row, since each of its parts is stored as one real. Other type codes
    // have no row.
    case tk_integer: return kind_row_of(kf_integer, t->kind);
    case tk_logical: return kind_row_of(kf_logical, t->kind);
    case tk_float:
    case tk_complex: return kind_row_of(kf_real, t->kind);
    case tk_fcharacter: return kind_row_of(kf_character, t->kind);
    default: return nullptr;
  }
}

// Resets v to an error constant. The conversion paths use this after reporting a value that does
// not fit.
void const_init(const_value* v) {
  v->c = ::constant{};
  v->c.next = nullptr;
  v->c.kind = ck_error;
  v->c.header = 0;
  v->c.source_pos = null_pos;
  v->c.type = error_type();
}

uint8_t* const_init_sized(const_value* v, uint32_t n) {
  v->c = ::constant{};
  std::memset(v->inline_value, 0, sizeof v->inline_value);
  v->c.next = nullptr;
  const_set_kind(v, ck_value);
  // Values up to const_inline_size bytes live inline, with c.value left null by const_set_kind.
  // Larger ones get pool storage. const_chars follows the same choice.
  if (n <= const_inline_size) return v->inline_value;
  v->c.value = storage_alloc(n);
  return v->c.value;
}

void const_set_kind(const_value* v, int ck) {
  ::constant& c = v->c;
  c.kind = static_cast<uint8_t>(ck);
  switch (ck) {
    // Each kind resets only its own fields. Index strides and repeat counts default to 1, not 0.
    case ck_value: c.value = nullptr; c.short_value = 0; break;
    case ck_expression: c.value = nullptr; c.expr = nullptr; c.short_value = 0; break;
    case ck_aggregate:
      c.first_constant = nullptr;
      c.last_constant = nullptr;
      c.packed = nullptr;
      break;
    case ck_init_position: c.offset = 0; c.segment_size = 0; break;
    case ck_init_index: c.first = 0; c.second = 0; c.stride = 1; break;
    case ck_init_repeat: c.repeat_constant = nullptr; c.count = 1; break;
    default: break;
  }
}

int32_t const_int(const const_value* v) {
  int32_t x;
  // Integers and logicals occupy the first 4 inline bytes. Reals sit at 8 * part, so a complex
  // imaginary part starts at byte 8.
  std::memcpy(&x, v->inline_value, sizeof x);
  return x;
}

void const_set_int(const_value* v, int32_t value) {
  std::memcpy(v->inline_value, &value, sizeof value);
}

double const_real(const const_value* v, int part) {
  double d;
  std::memcpy(&d, v->inline_value + 8 * part, sizeof d);
  return d;
}

void const_set_real(const_value* v, double value, int part) {
  std::memcpy(v->inline_value + 8 * part, &value, sizeof value);
}

const uint8_t* const_chars(const const_value* v) {
  return v->c.value != nullptr ? v->c.value : v->inline_value;
}

uint32_t const_chars_held(const const_value* v) {
  const kind_row* row = kind_row_of_type(v->c.type);
  uint32_t unit = row != nullptr && row->size != 0 ? row->size : 1;
  // A short value stores only its held characters, so the count comes from its stored size.
  // Otherwise the full length is held. Either way the count is capped at the type's length.
  uint32_t held = v->c.short_value != 0 ? constant_value_size(&v->c) / unit : char_length(v->c.type);
  uint32_t len = char_length(v->c.type);
  return held < len ? held : len;
}

int32_t const_char_code(const const_value* v, uint32_t i) {
  const kind_row* row = kind_row_of_type(v->c.type);
  // Positions past the held characters are unstored pad, so the kind's pad code, or a blank, is
  // returned without reading storage.
  if (i >= const_chars_held(v)) return row != nullptr ? static_cast<uint8_t>(row->pad) : ' ';
  uint32_t unit = row != nullptr && row->size != 0 ? row->size : 1;
  return character_code(row, const_chars(v) + size_t{i} * unit);
}

void const_set_chars(const_value* v, ::type* t, const uint8_t* text, uint32_t held) {
  const kind_row* row = kind_row_of_type(t);
  uint32_t unit = row != nullptr && row->size != 0 ? row->size : 1;
  uint32_t len = char_length(t);
  if (held > len) held = len;
  // Only the held characters are kept when more than short_value_min_pad pad characters would
  // follow. For a length of 100 with 10 held, if that exceeds the minimum, only 10 characters are
  // stored and short_value records their byte count.
  bool short_form = len - held > short_value_min_pad;
  uint32_t keep = short_form ? held : len;
  // Copy first: text may lie in v's own storage.
  std::string old;
  if (held != 0) old.assign(reinterpret_cast<const char*>(text), size_t{held} * unit);
  // const_init_sized clears the whole constant, so the source position is saved and restored
  // around it.
  source_pos_record pos = v->c.source_pos;
  uint8_t* bytes = const_init_sized(v, keep * unit);
  std::memcpy(bytes, old.data(), old.size());
  if (keep > held) fill_character_pad(row, bytes + size_t{held} * unit, keep - held);
  v->c.type = t;
  v->c.source_pos = pos;
  if (short_form) v->c.short_value = short_value_flag | held * unit;
}

void const_to_host_form(const ::constant* source, const_value* dest) {
  // Copies the stored constant and turns an expression constant into a value. Numeric values are
  // decoded through the kind row into inline host words, and c.value is cleared so readers use the
  // inline form.
  dest->c = *source;
  std::memset(dest->inline_value, 0, sizeof dest->inline_value);
  dest->c.next = nullptr;
  if (dest->c.kind == ck_expression) dest->c.kind = ck_value;
  const ::type* t = dest->c.type;
  const kind_row* row = kind_row_of_type(t);
  const uint8_t* bytes = source->value;
  // Characters, types without a row, and constants with no stored bytes keep c.value pointing at
  // the source's bytes.
  if (row == nullptr || t->type_code == tk_fcharacter || bytes == nullptr) return;
  switch (t->type_code) {
    case tk_integer:
    case tk_logical: const_set_int(dest, row->get_int(bytes)); break;
    case tk_float: const_set_real(dest, row->get_real(bytes)); break;
    case tk_complex:
      const_set_real(dest, row->get_real(bytes), 0);
      const_set_real(dest, row->get_real(bytes + row->size), 1);
      break;
    default: return;
  }
  dest->c.value = nullptr;
}

uint32_t const_numeric_stored_size(const const_value* v) {
  const ::type* t = v->c.type;
  // Returns 0 for anything that const_store_numeric cannot encode. Callers can use the result both
  // as a byte count and as a test.
  if (v->c.kind != ck_value || t == nullptr || kind_row_of_type(t) == nullptr) return 0;
  switch (t->type_code) {
    case tk_integer:
    case tk_logical:
    case tk_float:
    case tk_complex: return stored_size(t);
    default: return 0;
  }
}

// The inverse of const_to_host_form for numbers. out must hold stored_size bytes, and the type
// must have a kind row. The imaginary part goes row->size bytes after the real part.
void const_store_numeric(const const_value* v, uint8_t* out) {
  const ::type* t = v->c.type;
  const kind_row* row = kind_row_of_type(t);
  switch (t->type_code) {
    case tk_integer:
    case tk_logical: row->set_int(const_int(v), out); break;
    case tk_float: row->set_real(const_real(v), out); break;
    case tk_complex:
      row->set_real(const_real(v, 0), out);
      row->set_real(const_real(v, 1), out + row->size);
      break;
    default: break;
  }
}

// Moves a value into pool storage in its stored form. Numbers are encoded fresh. A character value
// is copied from inline only when it is not already stored elsewhere, and at most the inline
// capacity is copied into zeroed storage.
void const_to_indirect(const_value* v) {
  v->c.header = 0;
  if (v->c.kind != ck_value) return;
  ::type* t = v->c.type;
  const kind_row* row = kind_row_of_type(t);
  if (row == nullptr) return;
  switch (t->type_code) {
    case tk_integer:
    case tk_logical:
    case tk_float:
    case tk_complex: {
      uint8_t* s = storage_alloc(stored_size(t));
      const_store_numeric(v, s);
      v->c.value = s;
      break;
    }
    case tk_fcharacter: {
      if (v->c.value != nullptr) break;
      uint32_t len = constant_value_size(&v->c);
      uint8_t* s = storage_alloc(len);
      std::memcpy(s, v->inline_value, len < const_inline_size ? len : const_inline_size);
      v->c.value = s;
      break;
    }
    default: break;
  }
}

int const_convert_to_type(const_value* v, ::type* target) {
  ::type* source = v->c.type;
  // Every path returns 1. A value that does not fit is reported and v is reset to an error
  // constant instead. A null or unknown target, or an equal type, leaves v unchanged.
  if (target == nullptr || target->type_code == tk_unknown || target == source ||
      (source != nullptr && type_equal(source, target)))
    return 1;
  if (target->type_code == tk_error) {
    v->c = ::constant{};
    v->c.next = nullptr;
    return 1;
  }
  int from = source != nullptr ? static_cast<int>(source->type_code) : static_cast<int>(tk_error);
  int to = target->type_code;
  // The new type is set first. The character branch puts the source type back, because its
  // characters must be read with it.
  v->c.type = target;
  // A value that its new kind cannot hold is an error, not a value wrapped
  // or overflowed in storage: the constant has one value everywhere.
  const kind_row* target_row = kind_row_of_type(target);
  switch (from) {
    case tk_integer: {
      int32_t word = const_int(v);
      if (to == tk_integer && !int_fits_kind(word, target_row)) {
        error_at(295, v->c.source_pos);
        const_init(v);
        return 1;
      }
      if (to == tk_float) {
        const_set_real(v, static_cast<double>(word));
      } else if (to == tk_complex) {
        const_set_real(v, static_cast<double>(word), 0);
        const_set_real(v, 0.0, 1);
      } else if (to == tk_fcharacter) {
        // An integer becomes a character by storing the word as that kind's code, in a zeroed
        // inline buffer.
        const kind_row* row = kind_row_of_type(target);
        std::memset(v->inline_value, 0, sizeof v->inline_value);
        v->c.value = nullptr;
        if (row != nullptr) row->set_int(word, v->inline_value);
      }
      break;
    }
    case tk_float:
    case tk_complex: {
      // Only the real part is converted to an integer. Truncation goes toward zero, so 3.9 gives 3
      // and -3.9 gives -3, while 3e10 gets message 295.
      double re = const_real(v, 0);
      if (to == tk_integer) {
        // A value no 32-bit word can hold is refused rather than converted.
        int32_t word = 0;
        if (!truncate_to_int32(re, &word) || !int_fits_kind(word, target_row)) {
          source_pos_record pos = v->c.source_pos;
          error_at(295, pos);
          const_init(v);
          return 1;
        }
        const_set_int(v, word);
      } else if ((to == tk_float || to == tk_complex) &&
                 !(real_fits_kind(re, target_row) && (from != tk_complex || real_fits_kind(const_real(v, 1), target_row)))) {
        error_at(72, v->c.source_pos);
        const_init(v);
        return 1;
      } else if (to == tk_complex && from == tk_float) {
        // Widening a real to complex gives a zero imaginary part. Narrowing complex to real clears
        // it.
        const_set_real(v, 0.0, 1);
      } else if (to == tk_float && from == tk_complex) {
        const_set_real(v, 0.0, 1);
      }
      break;
    }
    case tk_fcharacter: {
      // The source's own type answers for its characters until it is replaced.
      v->c.type = source;
      if (to == tk_integer) {
        // (A value of no characters gives the code of its zeroed storage.)
        int32_t first = char_length(source) == 0 ? character_code(kind_row_of_type(source), const_chars(v))
                                                 : const_char_code(v, 0);
        v->c.type = target;
        std::memset(v->inline_value, 0, sizeof v->inline_value);
        v->c.value = nullptr;
        v->c.short_value = 0;
        const_set_int(v, first);
      } else if (to == tk_fcharacter && has_constant_length(target) &&
                 (v->c.short_value != 0 || char_length(target) > char_length(source))) {
        // Padded to a longer length, a long pad not stored, or cut (a value
        // held short) to a length that may need its pad spelt out
        // (const_set_chars). A value cut otherwise keeps its bytes.
        const_set_chars(v, target, const_chars(v), const_chars_held(v));
      } else {
        v->c.type = target;
      }
      break;
    }
    case tk_error:
      v->c.type = error_type();
      break;
    default:
      break;
  }
  return 1;
}

// Only numeric and logical host values can be zero, and -0.0 counts as zero. Characters, other
// types and a null type give false.
bool const_host_is_zero(const const_value* v) {
  const ::type* t = v->c.type;
  if (t == nullptr) return false;
  switch (t->type_code) {
    case tk_integer:
    case tk_logical: return const_int(v) == 0;
    case tk_float: return const_real(v) == 0.0;
    case tk_complex: return const_real(v, 0) == 0.0 && const_real(v, 1) == 0.0;
    default: return false;
  }
}

bool const_is_zero(const ::constant* c) {
  // Decodes the stored form into a temporary host copy and tests that copy.
  const_value host;
  const_to_host_form(c, &host);
  return const_host_is_zero(&host);
}

bool const_is_true(const ::constant* c) {
  // Only a logical constant with stored bytes can be true. Any nonzero stored word counts as true.
  if (c->type == nullptr || c->type->type_code != tk_logical || c->value == nullptr)
    return false;
  const kind_row* row = kind_row_of_type(c->type);
  return row != nullptr && row->get_int(c->value) != 0;
}

// ---- Literal constructors ----
