// Constant values in their working record, const_value: the header of an IL
// constant entry plus a 40-byte inline area for the value in host form. The
// scanner builds one for every literal token; the evaluator, DATA and
// PARAMETER processing convert and test them; IL constant entries hold the
// stored (target) form written through the kind table.
#pragma once
#include <cstdint>

#include "frontend/model/il_entries.h"

struct kind_row;

inline constexpr uint32_t const_inline_size = 40;  // bytes of the inline area

struct const_value {
  ::constant c;                                   // IL constant entry layout
  alignas(8) uint8_t inline_value[const_inline_size];  // host-form value
};

// Header cleared, then an error constant: ck_error, the no-position value,
// the error type.
void const_init(const_value* v);
// A ck_value record with room for n value bytes (inline up to 40 bytes, else
// zeroed IL storage); returns the value bytes. The caller sets type and position.
uint8_t* const_init_sized(const_value* v, uint32_t n);
// Sets the constant kind and clears the kind-specific words for it.
void const_set_kind(const_value* v, int ck);
// dest := source (stored form) with the value in host form.
void const_to_host_form(const ::constant* source, const_value* dest);
// Gives a host-form ck_value record its stored-form storage.
void const_to_indirect(const_value* v);
// The stored size of a host-form scalar INTEGER, LOGICAL, REAL or COMPLEX
// value, else 0; const_store_numeric writes that many bytes of its stored form.
uint32_t const_numeric_stored_size(const const_value* v);
void const_store_numeric(const const_value* v, uint8_t* out);
// Converts a host-form value to the target type in place; returns 1.
int const_convert_to_type(const_value* v, ::type* target);
bool const_is_zero(const ::constant* c);
bool const_host_is_zero(const const_value* v);
bool const_is_true(const ::constant* c);

// Host-form accessors.
int32_t const_int(const const_value* v);
void const_set_int(const_value* v, int32_t value);
double const_real(const const_value* v, int part = 0);  // part 1: imaginary
void const_set_real(const_value* v, double value, int part = 0);
// The held characters of a CHARACTER value (inline or out of line).
const uint8_t* const_chars(const const_value* v);
// How many characters a CHARACTER value holds: its length, or fewer when it
// is held short and the rest of its length is its kind's pad character.
uint32_t const_chars_held(const const_value* v);
// The code of character i (below the length) of a CHARACTER value: a held
// character or the pad. A reader of the characters reads const_chars up to
// const_chars_held and the pad after them, never the bytes beyond.
int32_t const_char_code(const const_value* v, uint32_t i);
// Makes v a CHARACTER value of type t (of constant length) whose first held
// characters are at text (which may lie in v itself), the rest pad: held
// short when more than short_value_min_pad pad characters follow, else
// with every byte. The position is kept.
void const_set_chars(const_value* v, ::type* t, const uint8_t* text, uint32_t held);

// The kind-table row of an intrinsic type (COMPLEX uses the REAL rows), or
// null for other types.
const kind_row* kind_row_of_type(const ::type* t);
// The bytes of a CHARACTER kind's pad character (a blank) at out, which has
// room for 8 (row null: the one byte of a blank).
void character_pad_bytes(const kind_row* row, uint8_t* out);
// Writes count pad characters of row's kind at out (row null: blanks).
void fill_character_pad(const kind_row* row, uint8_t* out, uint32_t count);
// The code of the first character at chars, of a character type whose kind
// row is row (null: one byte). Codes are unsigned: the getter sign-extends.
int32_t character_code(const kind_row* row, const uint8_t* chars);
