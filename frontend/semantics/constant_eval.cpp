// The constant evaluator: walks a checked IL expression and computes its
// value in the target arithmetic (32-bit integers, doubles), folding the
// intrinsic operators element by element over array values. Intrinsic
// procedures and designators with subscripts are folded by their own files.
#include "frontend/semantics/constant_eval.h"

#include <cstring>
#include <vector>

#include "frontend/base/diagnostics.h"
#include "frontend/model/const_value.h"
#include "frontend/base/pools.h"
#include "frontend/model/symbols.h"
#include "frontend/model/types.h"
#include "frontend/semantics/constant_designators.h"
#include "frontend/semantics/expr_check.h"
#include "frontend/semantics/intrinsic_folding.h"
#include "frontend/semantics/target_arith.h"

// The evaluator's shared state: the ISUM variables and their current values, which evaluate_object
// searches from the innermost slot outwards, and the optional_fold switch that selects the
// constructor element cap.
ConstEvalState const_eval;

// Empties the ISUM stack and turns optional folding off. The isum arrays are left as they are,
// because only slots below isum_depth are ever read.
void const_eval_reset() {
  const_eval.isum_depth = 0;
  const_eval.optional_fold = false;
}

// The cap on the number of elements a constructor may gather. append_items checks it before each
// element, and evaluate_constructor checks it up front against the declared extent.
uint32_t constructor_element_limit() {
  return const_eval.optional_fold ? max_optional_fold_elements : max_constant_elements;
}

// ---- Value records ----

uint32_t char_length_of(type* t) {
  // Gives 0 for a type that is not character, and also for a length that is not a constant or is
  // negative. A length given by an expression therefore counts as 0 here.
  if (!t || t->type_code != tk_fcharacter) return 0;
  bound_record* len = char_len_record(t);
  if (!len || len->kind != bk_constant || len->value < 0) return 0;
  return static_cast<uint32_t>(len->value);
}

// Only an aggregate whose type is an array counts. A structure value is also ck_aggregate, so the
// type test is what keeps it out of element-wise folding.
bool value_is_array(const const_value* v) {
  return v->c.kind == ck_aggregate && v->c.type && v->c.type->type_code == tk_farray;
}

// const_init clears the whole record, its position included, so the position is saved first and
// put back afterwards. The result is an empty aggregate of type t, which aggregate_append then
// extends.
void aggregate_start(const_value* result, type* t) {
  source_pos_record pos = result->c.source_pos;
  const_init(result);
  const_set_kind(result, ck_aggregate);
  result->c.type = t;
  result->c.source_pos = pos;
}

void aggregate_append(const_value* aggregate, const_value* element) {
  // The aggregate is unpacked first, as ElementCollector::append does before it appends, so the
  // new entry joins the chain after any values that were held packed.
  aggregate_unpack(&aggregate->c);
  const_value copy = *element;
  constant* c = new_il_constant(&copy);
  // The new entry always ends the chain. first_constant is set only for the first element, and
  // last_constant lets each append reach the end without walking the chain.
  c->next = nullptr;
  if (aggregate->c.last_constant)
    aggregate->c.last_constant->next = c;
  else
    aggregate->c.first_constant = c;
  aggregate->c.last_constant = c;
}

// A DATA repeat entry holds its value inside (repeat_constant); an entry
// without one repeats the entry that follows it.
static const constant* repeated_value(const constant* repeat, bool* uses_next) {
  *uses_next = repeat->repeat_constant == nullptr;
  // When the value is the following entry, every caller must skip that entry after counting the
  // repeat. Otherwise it would also be counted as an element of its own.
  return *uses_next ? repeat->next : repeat->repeat_constant;
}

// A packed aggregate knows its own count; otherwise the chain is walked. Position and index
// markers count nothing, a repeat counts its count, and any other entry counts one. Example: the
// chain [repeat 3 without value, 7, 8] counts 3, skips the 7 that it repeats, then counts 1 for
// the 8, giving 4.
uint32_t aggregate_count(const constant* aggregate) {
  if (aggregate->kind == ck_aggregate && aggregate->packed) return aggregate->packed->count;
  uint32_t n = 0;
  for (const constant* c = aggregate_first(aggregate); c; c = c->next) {
    if (c->kind == ck_init_position || c->kind == ck_init_index) continue;
    if (c->kind == ck_init_repeat) {
      bool uses_next = false;
      repeated_value(c, &uses_next);
      n += c->count;
      // The repeated entry is stepped over here, and the loop's own c = c->next then moves past
      // it. If no entry follows the repeat, the walk ends.
      if (uses_next && !(c = c->next)) break;
      continue;
    }
    ++n;
  }
  return n;
}

namespace {
// A packed element in host form.
void packed_element_value(packed_elements* p, uint32_t index, const_value* out) {
  // The entry is read into a zeroed local constant and then converted, so out holds host form just
  // as it does for chain entries.
  constant e{};
  packed_element_entry(p, index, &e);
  const_to_host_form(&e, out);
}
}  // namespace

// index is zero-based over the elements as aggregate_count counts them. An index past the end
// gives false, and out is left untouched.
bool aggregate_element_value(const constant* aggregate, uint32_t index, const_value* out) {
  if (aggregate->kind == ck_aggregate && aggregate->packed) {
    packed_elements* p = aggregate->packed;
    if (index >= p->count) return false;
    packed_element_value(p, index, out);
    return true;
  }
  const constant* e = aggregate_element(aggregate_first(aggregate), index);
  if (e) const_to_host_form(e, out);
  return e != nullptr;
}

// The remainder is counted down in 64 bits, so a repeat count larger than what is left can drive
// it negative without wrapping. Example: for index 4 in [5, repeat 3 of 9, 6], the 5 leaves 3, the
// repeat leaves 0 (not below 0, so the walk goes on), and the 6 is then returned.
const constant* aggregate_element(const constant* first, uint32_t index) {
  int64_t remaining = index;
  for (const constant* c = first; c; c = c->next) {
    switch (c->kind) {
      case ck_value:
      case ck_aggregate:
        if (remaining == 0) return c;
        --remaining;
        break;
      case ck_init_position:
      case ck_init_index:
        break;
      case ck_init_repeat: {
        bool uses_next = false;
        const constant* value = repeated_value(c, &uses_next);
        remaining -= c->count;
        if (remaining < 0) return value;
        if (uses_next && !(c = c->next)) return nullptr;
        break;
      }
      default:
        return c;
    }
  }
  return nullptr;
}

// For a packed aggregate only packed and packed_index are used, and the chain is ignored. Any
// other value is walked through its chain, with repeat and repeat_left holding the repeat that is
// being expanded.
ElementWalk::ElementWalk(const const_value* v)
    : entry(v->c.kind == ck_aggregate && v->c.packed ? nullptr : v->c.first_constant.get()),
      repeat(nullptr),
      repeat_left(0),
      packed(v->c.kind == ck_aggregate ? v->c.packed.get() : nullptr),
      packed_index(0) {}

// Each call gives one element in host form, expanding repeats as it goes. It returns false once
// every element has been given.
bool ElementWalk::next(const_value* out) {
  if (packed) {
    if (packed_index >= packed->count) return false;
    packed_element_value(packed, packed_index++, out);
    return true;
  }
  for (;;) {
    if (repeat_left > 0) {
      --repeat_left;
      const_to_host_form(repeat, out);
      return true;
    }
    if (!entry) return false;
    const constant* c = entry;
    entry = entry->next;
    switch (c->kind) {
      case ck_init_position:
      case ck_init_index:
        continue;
      case ck_init_repeat: {
        bool uses_next = false;
        repeat = repeated_value(c, &uses_next);
        // The repeated entry is skipped so that it is not given once more as an element of its
        // own.
        if (uses_next && entry) entry = entry->next;
        // A repeat whose value is missing yields no elements at all.
        repeat_left = repeat ? c->count : 0;
        continue;
      }
      default:
        const_to_host_form(c, out);
        return true;
    }
  }
}

// The kind comes from char_kind_type when that is a character type, and otherwise from the default
// character kind. The type carries the full length, but only min(held, length) characters are
// stored. Example: length 10 with held 4 stores 4 characters under a length-10 type.
void make_char_value(const_value* result, type* char_kind_type, const uint8_t* text,
                     uint32_t length, uint32_t held) {
  uint32_t row = char_kind_type && char_kind_type->type_code == tk_fcharacter
                     ? char_kind_type->kind
                     : kind_defaults.default_character;
  const_set_chars(result, character_type(row, false, length), text, held < length ? held : length);
}

// A constant bound is taken directly. An expression bound is folded non-strictly. A result that
// does not fold, or is not a scalar value, gives false and leaves *value untouched.
bool bound_value(const bound_record& b, int32_t* value) {
  if (b.kind == bk_constant) {
    *value = b.value;
    return true;
  }
  if (b.kind != bk_expression || !b.expr) return false;
  const_value v;
  if (!evaluate_constant_expression(b.expr, &v, 0) || v.c.kind != ck_value) return false;
  *value = const_int(&v);
  return true;
}

// Multiplies the extents in 64 bits. An empty dimension makes the count 0, and the product is
// capped at 0xFFFFFFFF. Example: bounds 1:3 and 0:4 give 3*5 = 15, and bounds 5:4 give 0. The
// result is false as soon as any bound fails to fold.
bool array_element_count(type* t, uint32_t* count) {
  bound_info_entry* b = array_bounds(t);
  if (!b) return false;
  uint64_t n = 1;
  for (uint32_t d = 0; d < b->rank; ++d) {
    int32_t lo = 0, hi = 0;
    if (!bound_value(b->lower(d), &lo) || !bound_value(b->upper(d), &hi)) return false;
    int64_t extent = int64_t{hi} - lo + 1;
    n = extent <= 0 ? 0 : n * static_cast<uint64_t>(extent);
    if (n > 0xFFFFFFFFu) n = 0xFFFFFFFFu;
  }
  *count = static_cast<uint32_t>(n);
  return true;
}

// Builds a fresh explicit-shape array type whose lower bounds are all 1 and whose upper bounds are
// the given extents, then computes its storage size.
type* constant_array_type(type* element, uint32_t rank, const int32_t* extents) {
  type* t = new_type(tk_farray);
  t->element_type = element;
  t->rank = static_cast<uint8_t>(rank);
  t->shape_kind = explicit_shape;
  t->bound_info = new_bounds_array(rank);
  for (uint32_t d = 0; d < rank; ++d) {
    t->bound_info->lower(d) = make_bound(1, bk_constant, nullptr);
    t->bound_info->upper(d) = make_bound(extents[d], bk_constant, nullptr);
  }
  type_storage_size(t);
  return t;
}

type* explicit_shape_copy(type* t, uint32_t count) {
  // Non-arrays and arrays whose shape_kind is below same_shape come back unchanged. Otherwise a
  // copy with constant bounds is made, so that a folded value has a fixed shape.
  if (!t || t->type_code != tk_farray || t->shape_kind < same_shape) return t;
  bound_info_entry* from = constant_bounds_block(t);
  uint32_t rank = from ? from->rank : t->rank;
  std::vector<int32_t> lower(rank, 1), upper(rank, 0);
  bool known = from != nullptr;
  for (uint32_t d = 0; known && d < rank; ++d)
    known = bound_value(from->lower(d), &lower[d]) && bound_value(from->upper(d), &upper[d]);
  if (!known) {  // a rank-1 value gives its element count
    // With rank above 1 and bounds that do not fold, no shape can be derived from a count, so the
    // type stays as it is. Example: a rank-1 value with count 5 gets bounds 1:5.
    if (rank != 1) return t;
    lower[0] = 1;
    upper[0] = static_cast<int32_t>(count);
  }
  type* copy = pool_new<type>();
  copy_type_entry(t, copy);
  // The copy is a separate entry: it is unlinked from any type list and its check mark is cleared.
  copy->next = nullptr;
  copy->header &= ~il_check_mark;
  copy->shape_kind = explicit_shape;
  copy->bound_args = nullptr;
  copy->rank = static_cast<uint8_t>(rank);
  copy->bound_info = new_bounds_array(rank);
  for (uint32_t d = 0; d < rank; ++d) {
    copy->bound_info->lower(d) = make_bound(lower[d], bk_constant, nullptr);
    copy->bound_info->upper(d) = make_bound(upper[d], bk_constant, nullptr);
  }
  // The size copied from t is reset so that type_storage_size computes the size from the new
  // bounds.
  copy->size = 0;
  type_storage_size(copy);
  return copy;
}

// ---- DO variables ----

// A temporary DO-value symbol is its own entity: that tells it from the
// symbols of class 16 that the parser makes.
symbol_entry* new_do_value_symbol(int32_t value) {
  symbol_entry* s = pool_new<symbol_entry>();
  s->cls = sym_outer_implied_do_var;
  s->entity = s;
  // The value is held in word1 as raw bits, and readers cast it back to int32_t, so negative
  // values survive. Example: -1 is stored as 0xFFFFFFFF.
  s->word1 = static_cast<uint32_t>(value);
  return s;
}

bool is_do_value_symbol(const symbol_entry* s) {
  return s && s->cls == sym_outer_implied_do_var && s->entity == s;
}

// Points the DO variable's symbol at a temporary value symbol, so that evaluate_object reads the
// current value through it. The old symbol is saved for unbind_do_variable, which must follow. A
// null var still gets a temporary, so set_do_value can always be called.
void bind_do_variable(DoVarBinding* b, object* var) {
  b->var = var;
  b->saved = var ? var->symbol : nullptr;
  b->temp = new_do_value_symbol(0);
  if (var) var->symbol = b->temp;
}

void set_do_value(DoVarBinding* b, int32_t value) { b->temp->word1 = static_cast<uint32_t>(value); }

void unbind_do_variable(DoVarBinding* b) {
  if (b->var) b->var->symbol = b->saved;
}

// ---- Operator folding ----

namespace {

int32_t word(const const_value* v) { return const_int(v); }
bool truth(const const_value* v) { return const_int(v) != 0; }

// The value record becomes ck_value of t with a cleared value area.
void start_value(const_value* r, type* t) {
  // The position is saved across const_init_sized, as in aggregate_start.
  source_pos_record pos = r->c.source_pos;
  const_init_sized(r, 16);
  r->c.type = t;
  r->c.source_pos = pos;
}

void set_logical(const_value* r, type* t, bool b) {
  start_value(r, t);
  const_set_int(r, b ? 1 : 0);
}

}  // namespace

// A three-way comparison in the kind's character units, returning -1, 0 or 1. The shorter stored
// text is extended with the kind's pad value, or a blank when there is no kind row. So texts that
// differ only in trailing pad compare equal.
int compare_chars(const const_value* a, const const_value* b) {
  const kind_row* row = kind_row_of_type(element_type_of(a->c.type));
  uint32_t unit = row ? row->size : 1;
  uint8_t pad_bytes[4] = {};
  int32_t pad = row ? static_cast<uint8_t>(row->pad) : ' ';
  if (row) row->set_int(pad, pad_bytes);
  // Past the characters that either value holds, pad meets pad.
  uint32_t la = const_chars_held(a), lb = const_chars_held(b);
  const uint8_t* ta = const_chars(a);
  const uint8_t* tb = const_chars(b);
  uint32_t n = la > lb ? la : lb;
  for (uint32_t i = 0; i < n; ++i) {
    // With a kind row, each character is decoded from unit bytes; without one, each byte is one
    // character.
    int32_t ca = i < la ? (row ? row->get_int(ta + i * unit) : ta[i]) : pad;
    int32_t cb = i < lb ? (row ? row->get_int(tb + i * unit) : tb[i]) : pad;
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return 0;
}

namespace {

// A message number of 0 means success. Any other number is issued at the result's position, and
// the fold is refused.
bool report(int msg, const const_value* r) {
  if (msg == 0) return true;
  error_at(msg, r->c.source_pos);
  return false;
}

// The fold helpers return a message number, with 0 meaning success. On a message, r is left
// untouched and 0 is returned.
int fold_integer_binary(int op, int32_t a, int32_t b, type* t, const_value* r) {
  int32_t v = 0;
  int msg = 0;
  switch (op) {
    case eok_iadd: msg = fold_int_add(a, b, &v); break;
    case eok_isubtract: msg = fold_int_sub(a, b, &v); break;
    case eok_imultiply: msg = fold_int_mul(a, b, &v); break;
    case eok_idivide: msg = fold_int_div(a, b, &v); break;
    // Every op not listed above, eok_i_to_i_expon included, is folded as an integer power.
    default: {
      Int32Result p = int_power(a, b);
      msg = int_result_message(p);
      v = p.value;
      break;
    }
  }
  if (!report(msg, r)) return 0;
  start_value(r, t);
  const_set_int(r, v);
  return 1;
}

int fold_real_binary(int op, double a, double b, type* t, const_value* r) {
  double v = 0.0;
  int msg = 0;
  switch (op) {
    case eok_fadd: msg = fold_real_add(a, b, &v); break;
    case eok_fsubtract: msg = fold_real_sub(a, b, &v); break;
    case eok_fmultiply: msg = fold_real_mul(a, b, &v); break;
    // Every op other than add, subtract and multiply is folded as a division.
    default: msg = fold_real_div(a, b, &v); break;
  }
  if (!report(msg, r)) return 0;
  start_value(r, t);
  const_set_real(r, v);
  return 1;
}

int fold_complex_binary(int op, const const_value* l, const const_value* rt, type* t,
                        const_value* r) {
  // Parts 0 and 1 are the real and imaginary halves. Add and subtract are done inline, and for
  // every op the message comes from real_result_message on the result pair.
  double a = const_real(l, 0), b = const_real(l, 1);
  double c = const_real(rt, 0), d = const_real(rt, 1);
  RealResult z{};
  switch (op) {
    case eok_xadd: z.re = a + c; z.im = b + d; break;
    case eok_xsubtract: z.re = a - c; z.im = b - d; break;
    case eok_xmultiply: z = complex_mul(a, b, c, d); break;
    default: z = complex_div(a, b, c, d); break;
  }
  if (!report(real_result_message(z), r)) return 0;
  start_value(r, t);
  const_set_real(r, z.re, 0);
  const_set_real(r, z.im, 1);
  return 1;
}

// Each relation is taken as an offset from the eq operator of its own group, in the order eq, ne,
// gt, lt, ge, le, and every caller passes that group's eq. Example: eok_ilt - eok_ieq is 3, which
// holds when cmp < 0.
bool compare_holds(int op, int first_relation, int cmp) {
  switch (op - first_relation) {
    case 0: return cmp == 0;  // eq
    case 1: return cmp != 0;  // ne
    case 2: return cmp > 0;   // gt
    case 3: return cmp < 0;   // lt
    case 4: return cmp >= 0;  // ge
    default: return cmp <= 0; // le
  }
}

}  // namespace

int fold_unary_operation(int op, const const_value* operand, type* result_type,
                         const_value* result) {
  // The operand is copied before result is reset, so result may be the same record as operand.
  const_value in = *operand;
  switch (op) {
    case eok_not:
      set_logical(result, result_type, word(&in) == 0);
      return 1;
    case eok_inegate:
      start_value(result, result_type);
      const_set_int(result, int_negate(word(&in)));
      return 1;
    case eok_fnegate:
      start_value(result, result_type);
      const_set_real(result, -const_real(&in));
      return 1;
    case eok_xnegate:
      start_value(result, result_type);
      const_set_real(result, -const_real(&in, 0), 0);
      const_set_real(result, -const_real(&in, 1), 1);
      return 1;
    case eok_cast: {
      // A cast keeps the whole value, an aggregate included, and converts it in place. Only the
      // result's own position is kept from before.
      source_pos_record pos = result->c.source_pos;
      *result = in;
      result->c.source_pos = pos;
      const_convert_to_type(result, result_type);
      return 1;
    }
    // Any other operator gives a cleared value of the result type and still counts as folded.
    default:
      start_value(result, result_type);
      return 1;
  }
}

int fold_binary_operation(int op, const const_value* left, const const_value* right,
                          type* result_type, const_value* result) {
  // Both operands are copied first, so result may be the same record as either of them.
  const_value l = *left, r = *right;
  switch (op) {
    case eok_concat: {
      uint32_t ll = char_length_of(l.c.type), lr = char_length_of(r.c.type);
      if (uint64_t{ll} + lr > 0x7FFFFFFFu) {  // no string of that length can be made
        error_at(147, result->c.source_pos);
        return 0;
      }
      // The left operand's pad is spelt out only when the right operand
      // holds characters after it; a result that would hold more than a
      // constant may is not folded.
      uint32_t hl = const_chars_held(&l), hr = const_chars_held(&r);
      uint32_t held = hr == 0 ? hl : ll + hr;
      if (!held_chars_fit(held)) return 0;
      const kind_row* row = kind_row_of_type(l.c.type);
      uint32_t unit = row ? row->size : 1;
      std::vector<uint8_t> text(const_chars(&l), const_chars(&l) + size_t{hl} * unit);
      // Example: a left operand of length 5 holding 2 characters, joined with a right operand
      // holding 1, gives held = 5 + 1 = 6 and the text: two characters, three pad, one character.
      // If the right operand held none, only the left's 2 characters would be stored.
      if (hr != 0) {
        text.resize(size_t{ll} * unit);
        fill_character_pad(row, text.data() + size_t{hl} * unit, ll - hl);
        text.insert(text.end(), const_chars(&r), const_chars(&r) + size_t{hr} * unit);
      }
      // The result takes the left operand's kind, and its length is the sum of both lengths.
      make_char_value(result, l.c.type, text.data(), ll + lr, held);
      return 1;
    }
    case eok_land: set_logical(result, result_type, truth(&l) && truth(&r)); return 1;
    case eok_lor: set_logical(result, result_type, truth(&l) || truth(&r)); return 1;
    // EQV and NEQV compare the whole stored words rather than their truth values.
    case eok_eqv: set_logical(result, result_type, word(&l) == word(&r)); return 1;
    case eok_neqv: set_logical(result, result_type, word(&l) != word(&r)); return 1;
    case eok_iadd:
    case eok_isubtract:
    case eok_imultiply:
    case eok_idivide:
    case eok_i_to_i_expon:
      return fold_integer_binary(op, word(&l), word(&r), result_type, result);
    case eok_ieq: case eok_ine: case eok_igt: case eok_ilt: case eok_ige: case eok_ile: {
      int32_t a = word(&l), b = word(&r);
      set_logical(result, result_type, compare_holds(op, eok_ieq, a < b ? -1 : a > b ? 1 : 0));
      return 1;
    }
    case eok_fadd:
    case eok_fsubtract:
    case eok_fmultiply:
    case eok_fdivide:
      return fold_real_binary(op, const_real(&l), const_real(&r), result_type, result);
    case eok_f_to_i_expon: {
      // A real base raised to an integer exponent goes through real_power.
      RealResult p = real_power(const_real(&l), word(&r));
      if (!report(real_result_message(p), result)) return 0;
      start_value(result, result_type);
      const_set_real(result, p.re);
      return 1;
    }
    case eok_feq: case eok_fne: case eok_fgt: case eok_flt: case eok_fge: case eok_fle:
      set_logical(result, result_type,
                  compare_holds(op, eok_feq, fold_real_compare(const_real(&l), const_real(&r))));
      return 1;
    case eok_xadd:
    case eok_xsubtract:
    case eok_xmultiply:
    case eok_xdivide:
      return fold_complex_binary(op, &l, &r, result_type, result);
    case eok_x_to_i_expon: {
      RealResult p = complex_power(const_real(&l, 0), const_real(&l, 1), word(&r));
      if (!report(real_result_message(p), result)) return 0;
      start_value(result, result_type);
      const_set_real(result, p.re, 0);
      const_set_real(result, p.im, 1);
      return 1;
    }
    case eok_xeq:
    case eok_xne: {
      // Complex values are equal only when both parts compare equal.
      bool equal = fold_real_compare(const_real(&l, 0), const_real(&r, 0)) == 0 &&
                   fold_real_compare(const_real(&l, 1), const_real(&r, 1)) == 0;
      set_logical(result, result_type, op == eok_xeq ? equal : !equal);
      return 1;
    }
    case eok_ceq: case eok_cne: case eok_cgt: case eok_clt: case eok_cge: case eok_cle:
      set_logical(result, result_type, compare_holds(op, eok_ceq, compare_chars(&l, &r)));
      return 1;
    default:
      return 0;  // assignments, real and complex powers: not folded
  }
}

// ---- The walk ----

namespace {

int evaluate(expr_node* node, const_value* result, int strict);

// Evaluates an operand (strict 0) at its own position; *empty set when it is
// the error constant.
int evaluate_operand(expr_node* e, const_value* v, bool* empty) {
  if (!evaluate_constant_expression(e, v, 0)) return 0;
  *empty = *empty || v->c.kind == ck_error;
  return 1;
}

}  // namespace

int evaluate_elementwise_operand(expr_node* e, const_value* v, bool* empty) {
  // A spread of a scalar to an array type folds to just the scalar cast to the element type.
  // evaluate_binary then pairs that single value with every element, without building an expanded
  // array. A spread of an array value, and any other operand, is evaluated as it stands.
  if (e->node_kind == enk_operation && e->op_kind == eok_spread && e->operands &&
      !e->operands->next && e->type && e->type->type_code == tk_farray) {
    const_value inner;
    if (!evaluate_operand(e->operands, &inner, empty)) return 0;
    // After an error constant, v holds nothing usable; callers test *empty before reading it.
    if (*empty) return 1;
    if (!value_is_array(&inner)) {
      const_init(v);
      v->c.source_pos = e->source_pos;
      return fold_unary_operation(eok_cast, &inner, element_type_of(e->type), v);
    }
  }
  return evaluate_operand(e, v, empty);
}

namespace {

int evaluate_unary(expr_node* node, const_value* operand, const_value* result, int strict) {
  type* t = node->type;
  int op = node->op_kind;
  // A result that is not an array folds once. An array operand is folded element by element, and
  // the first element that fails or gives the error constant makes the whole operation not
  // constant.
  if (!t || t->type_code != tk_farray) return fold_unary_operation(op, operand, t, result);
  type* et = element_type_of(t);
  if (value_is_array(operand)) {
    aggregate_start(result, t);
    ElementWalk walk(operand);
    const_value e, r;
    while (walk.next(&e)) {
      const_init(&r);
      r.c.source_pos = node->source_pos;
      if (!fold_unary_operation(op, &e, et, &r) || r.c.kind == ck_error) return 0;
      aggregate_append(result, &r);
    }
    return 1;
  }
  // A scalar operand under an array result is expanded only in strict mode.
  if (!strict) return 0;
  // A scalar spread over the array type: the operand cast to the element
  // type (or the operation applied to it), repeated for every element.
  const_value r;
  const_init(&r);
  r.c.source_pos = node->source_pos;
  int element_op = op == eok_spread ? eok_cast : op;
  if (!fold_unary_operation(element_op, operand, et, &r) || r.c.kind == ck_error) return 0;
  uint32_t n = 0;
  // When the bounds do not fold, the count is taken from the storage sizes, and a zero element
  // size gives no elements. Example: a type size of 40 with 4-byte elements gives 10.
  if (!array_element_count(t, &n)) {
    type_storage_size(et);
    n = et->size ? t->size / et->size : 0;
  }
  // Above the element cap, nothing is built.
  if (n > max_constant_elements) return 0;
  aggregate_start(result, t);
  for (uint32_t i = 0; i < n; ++i) aggregate_append(result, &r);
  return 1;
}

int evaluate_binary(expr_node* node, const_value* left, const_value* right, const_value* result) {
  type* t = node->type;
  int op = node->op_kind;
  // A result that is not an array folds directly. For an array result, at least one operand must
  // be an array; the two operands are walked in step, and a scalar operand is reused for every
  // element.
  if (!t || t->type_code != tk_farray) {
    result->c.source_pos = node->source_pos;
    return fold_binary_operation(op, left, right, t, result);
  }
  type* et = element_type_of(t);
  bool la = value_is_array(left), ra = value_is_array(right);
  if (!la && !ra) return 0;
  ElementWalk wl(left), wr(right);
  aggregate_start(result, t);
  bool failed = false;
  for (;;) {
    const_value a = *left, b = *right;  // a scalar goes with every element
    bool more_a = la && wl.next(&a);
    bool more_b = ra && wr.next(&b);
    // Two array operands with differing element counts: message 539, and the node becomes an error
    // node.
    if (la && ra && more_a != more_b) {
      error_at(539, node->source_pos);
      expr_set_error(node);
      return 0;
    }
    // The loop ends when an array operand runs out of elements.
    if ((la && !more_a) || (ra && !more_b)) break;
    const_value r;
    const_init(&r);
    r.c.source_pos = node->source_pos;
    if (!fold_binary_operation(op, &a, &b, et, &r) || r.c.kind == ck_error) {
      failed = true;  // the remaining pairs are still visited
      continue;
    }
    if (!failed) aggregate_append(result, &r);
  }
  return failed ? 0 : 1;
}

// Loops a DO variable over start, start + stride, ... while the value stays
// on its side of the limit; stops before a value would leave the 32-bit
// range. body returns 1 to go on, 0 to stop (its result is returned).
template <class Body>
int run_do_values(int32_t start, int32_t limit, int32_t stride, Body body) {
  // A zero stride runs nothing and succeeds. Its callers leave earlier, because do_parameters has
  // already reported it.
  if (stride == 0) return 1;
  // The count in 64 bits, so that a span beyond the 32-bit range is seen.
  int64_t count = (static_cast<int64_t>(limit) - start + stride) / stride;
  // Example: start 1, limit 10, stride 3 give (10 - 1 + 3) / 3 = 4 values, namely 1, 4, 7 and 10.
  // Start 5, limit 1, stride 1 give -3, which means no values.
  if (count > static_cast<int64_t>(max_constant_elements)) return 0;  // too long to fold
  // v is 64-bit, so stepping past the limit cannot wrap around.
  for (int64_t v = start; stride > 0 ? v <= limit : v >= limit; v += stride) {
    int r = body(static_cast<int32_t>(v));
    // A body result other than 1 (0 or -1) ends the loop and is passed on unchanged.
    if (r != 1) return r;
    // Stops before a value outside the 32-bit range could be cast for the body.
    if (v + stride < INT32_MIN || v + stride > INT32_MAX) break;
  }
  return 1;
}

// Start, limit and stride of an implied DO: 1 with the values, 0 when not
// constant; *empty after an error constant or a reported zero stride (the
// node then becomes an error node).
int do_parameters(expr_node* node, int32_t* start, int32_t* limit, int32_t* stride, bool* empty) {
  do_loop* d = node->do_info;
  if (!d) return 0;
  const_value a, b, c;
  if (!evaluate_operand(d->initial_value, &a, empty)) return 0;
  if (!evaluate_operand(d->final_value, &b, empty)) return 0;
  *stride = 1;
  if (d->increment && d->increment->node_kind != enk_empty) {
    if (!evaluate_operand(d->increment, &c, empty)) return 0;
    // The stride is read only when no error constant has been met; the start and limit values are
    // likewise read only then.
    if (!*empty) *stride = const_int(&c);
  }
  if (*empty) return 1;
  *start = const_int(&a);
  *limit = const_int(&b);
  // An omitted increment gives stride 1, so a zero stride here comes from a written increment, and
  // it is reported at that increment.
  if (*stride == 0) {
    error_at(170, d->increment->source_pos);
    expr_set_error(node);
    *empty = true;
  }
  return 1;
}

object* do_variable_object(expr_node* node) {
  // Follows reference nodes down to the DO variable's object. The result is null when the variable
  // is not an object.
  expr_node* v = node->do_info ? node->do_info->variable : nullptr;
  while (v && v->node_kind == enk_ref) v = v->reference;
  return v && v->node_kind == enk_object ? v->object : nullptr;
}

// The elements of an array constructor as they are folded: their value bytes
// side by side while they are scalars of one numeric type and one position
// (an implied DO's values), else entries of the aggregate's chain.
class ElementCollector {
 public:
  ElementCollector(const_value* aggregate, uint32_t expected)
      : aggregate_(aggregate), expected_(expected) {}
  void append(const_value* element);
  void finish();  // the packed values go to the aggregate

 private:
  bool fits(const const_value* e) const {
    // A value joins the packed bytes only if it has the first value's type, position (seq and
    // column) and stored size.
    return e->c.type == type_ && e->c.source_pos.seq == pos_.seq &&
           e->c.source_pos.column == pos_.column && const_numeric_stored_size(e) == size_;
  }
  packed_elements* block();  // the values so far in a pool block
  const_value* aggregate_;
  uint32_t expected_;         // the elements the constructor's type gives, or 0
  bool packing_ = true;       // no element has been appended to the chain
  type* type_ = nullptr;
  source_pos_record pos_{};
  uint32_t size_ = 0;         // stored bytes of one value
  // Example: a 6-byte value gets an 8-byte stride, because (6 + 3) & ~3 = 8.
  uint32_t stride_ = 0;       // those rounded up to 4
  uint32_t count_ = 0;
  std::vector<uint8_t> bytes_;
};

packed_elements* ElementCollector::block() {
  // Moves the gathered bytes into a new pool block of count_ values at stride_. Assigning a fresh
  // vector empties bytes_ and frees its memory.
  packed_elements* p = new_packed_elements(type_, pos_, count_, stride_);
  if (!bytes_.empty()) std::memcpy(p->values(), bytes_.data(), bytes_.size());
  bytes_ = std::vector<uint8_t>();
  return p;
}

void ElementCollector::append(const_value* element) {
  // The first element decides whether packing is tried at all. Only a numeric value whose stored
  // size equals its type's size starts packing, and its type, position and stride then fix what
  // later values must match.
  if (packing_ && count_ == 0) {
    size_ = const_numeric_stored_size(element);
    if (size_ != 0 && size_ == element->c.type->size) {
      type_ = element->c.type;
      pos_ = element->c.source_pos;
      stride_ = (size_ + 3) & ~3u;
      bytes_.reserve(size_t{expected_} * stride_);
    } else {
      packing_ = false;
    }
  }
  if (packing_ && fits(element)) {
    size_t at = bytes_.size();
    bytes_.resize(at + stride_);
    const_store_numeric(element, bytes_.data() + at);
    ++count_;
    return;
  }
  // The first value that does not fit ends packing for good. The values so far go into a block
  // that is unpacked into the chain, and this value and every later one are appended to the chain.
  if (packing_ && count_ > 0) {
    // The values so far become the chain's first entries.
    aggregate_->c.packed = block();
    aggregate_unpack(&aggregate_->c);
  }
  packing_ = false;
  aggregate_append(aggregate_, element);
}

void ElementCollector::finish() {
  // Must be called after the last append. Without it, a constructor whose values all packed would
  // keep none of them.
  if (packing_ && count_ > 0) aggregate_->c.packed = block();
}

// Appends the values of constructor items to an aggregate: 1, 0 (not
// constant), or -1 after an error constant.
int append_items(expr_node* items, ElementCollector* aggregate, uint32_t* count);

// Binds the DO variable for the loop and restores it whatever the items return. An error constant
// or a zero stride gives -1.
int append_implied_do(expr_node* item, ElementCollector* aggregate, uint32_t* count) {
  int32_t start = 0, limit = 0, stride = 1;
  bool empty = false;
  if (!do_parameters(item, &start, &limit, &stride, &empty)) return 0;
  if (empty) return -1;
  DoVarBinding binding;
  bind_do_variable(&binding, do_variable_object(item));
  int r = run_do_values(start, limit, stride, [&](int32_t v) {
    set_do_value(&binding, v);
    return append_items(item->expr_list, aggregate, count);
  });
  unbind_do_variable(&binding);
  return r;
}

int append_items(expr_node* items, ElementCollector* aggregate, uint32_t* count) {
  // The elements of an array-valued item are appended one by one. count is checked against the
  // limit before each append, so reaching the limit makes the constructor not constant. An error
  // constant ends the walk at once with -1.
  for (expr_node* item = items; item; item = item->next) {
    if (item->node_kind == enk_implied_do) {
      int r = append_implied_do(item, aggregate, count);
      if (r != 1) return r;
      continue;
    }
    const_value v;
    if (!evaluate_constant_expression(item, &v, 0)) return 0;
    if (v.c.kind == ck_error) return -1;
    if (value_is_array(&v)) {
      ElementWalk walk(&v);
      const_value e;
      while (walk.next(&e)) {
        if (++*count > constructor_element_limit()) return 0;
        aggregate->append(&e);
      }
      continue;
    }
    if (++*count > constructor_element_limit()) return 0;
    aggregate->append(&v);
  }
  return 1;
}

int evaluate_constructor(expr_node* node, const_value* result) {
  type* t = node->type;
  aggregate_start(result, t);
  if (!t || t->type_code != tk_farray) {
    // Structure constructor: the component values in order.
    for (expr_node* item = node->constructor; item; item = item->next) {
      const_value v;
      if (!evaluate_constant_expression(item, &v, 0)) return 0;
      // An error component makes the whole structure the error constant, and that counts as
      // folded.
      if (v.c.kind == ck_error) {
        const_init(result);
        return 1;
      }
      aggregate_append(result, &v);
    }
    return 1;
  }
  // The element count the checks gave the constructor's type decides
  // before anything is built whether it may be folded at all.
  bound_info_entry* b = t->shape_kind == explicit_shape ? t->bound_info.get() : nullptr;
  int64_t expected = 0;
  if (b && b->rank == 1 && b->lower(0).kind == bk_constant && b->upper(0).kind == bk_constant) {
    // Example: bounds 1:10 give 10, and the fold is refused if 10 exceeds the cap. Bounds 5:4 give
    // 0, which the collector takes as no expected count.
    expected = int64_t{b->upper(0).value} - b->lower(0).value + 1;
    if (expected > int64_t{constructor_element_limit()}) return 0;
  }
  uint32_t count = 0;
  ElementCollector elements(result, expected > 0 ? static_cast<uint32_t>(expected) : 0);
  int r = append_items(node->constructor, &elements, &count);
  if (r == 0) return 0;
  // An error constant among the items makes the whole value the error constant.
  if (r < 0) {
    const_init(result);
    return 1;
  }
  elements.finish();
  // The type gets fixed bounds from the number of elements actually gathered, unless its shape is
  // already explicit.
  result->c.type = explicit_shape_copy(t, aggregate_count(&result->c));
  return 1;
}

// Sums the body's integer value over the implied-DO values, adding through wrapping_add, and gives
// a default integer. The DO variable and its current value are pushed on the const_eval stack so
// that evaluate_object finds them. Beyond max_isum_depth of nesting, the sum is not folded.
int evaluate_isum(expr_node* node, const_value* result) {
  int32_t start = 0, limit = 0, stride = 1;
  bool empty = false;
  if (!do_parameters(node, &start, &limit, &stride, &empty)) return 0;
  if (empty) {
    const_init(result);
    return 1;
  }
  if (const_eval.isum_depth >= ConstEvalState::max_isum_depth) return 0;
  int slot = const_eval.isum_depth++;
  const_eval.isum_var[slot] = do_variable_object(node);
  int32_t sum = 0;
  bool error_body = false;
  int r = run_do_values(start, limit, stride, [&](int32_t v) {
    const_eval.isum_value[slot] = v;
    const_value body;
    if (!evaluate_constant_expression(node->expr_list, &body, 0)) return 0;
    if (body.c.kind == ck_error) {
      error_body = true;
      return -1;
    }
    sum = wrapping_add(sum, const_int(&body));
    return 1;
  });
  // The stack is popped whatever the loop returned, so a failed body leaves no stale slot behind.
  const_eval.isum_depth = slot;
  if (r == 0) return 0;
  source_pos_record pos = result->c.source_pos;
  if (error_body) {
    const_init(result);
    return 1;
  }
  start_value(result, default_integer_type());
  result->c.source_pos = pos;
  const_set_int(result, sum);
  return 1;
}

// Looks for a value in three places, in order: a named constant's initializer, a DO variable bound
// by bind_do_variable, and the ISUM stack from its innermost slot. An inner ISUM over the same
// variable therefore hides an outer one. Anything else is not constant.
int evaluate_object(expr_node* node, const_value* result) {
  object* o = node->object;
  if (!o) return 0;
  source_pos_record pos = result->c.source_pos;
  if (o->is_constant) {
    constant* c = o->initializer;
    if (!c) return 0;
    if (c->kind == ck_error) {
      const_init(result);
      return 1;
    }
    if (c->kind == ck_expression && !c->value) {
      // Not yet checked into a value: its expression, when that folds.
      if (!c->expr || !evaluate_constant_expression(c->expr, result, 0)) return 0;
      result->c.source_pos = pos;
      return 1;
    }
    // An array value without its elements is none.
    if (c->kind != ck_aggregate && c->type && c->type->type_code == tk_farray) return 0;
    const_to_host_form(c, result);
    result->c.source_pos = pos;
    return 1;
  }
  if (is_do_value_symbol(o->symbol)) {
    start_value(result, o->type);
    const_set_int(result, static_cast<int32_t>(o->symbol->word1));
    return 1;
  }
  for (int i = const_eval.isum_depth - 1; i >= 0; --i) {
    if (const_eval.isum_var[i] == o) {
      start_value(result, o->type);
      const_set_int(result, const_eval.isum_value[i]);
      return 1;
    }
  }
  return 0;
}

// The component of a structure value whose field entry is field.
const constant* component_of(const constant* structure, type* t, object* field) {
  // Walks the type's fields and the structure's entries in step, so the n-th field matches the
  // n-th entry. The result is null if field is not reached before either list ends.
  const constant* c = aggregate_first(structure);
  for (object* f = t ? t->first_field.get() : nullptr; f && c; f = f->next, c = c->next)
    if (f == field) return c;
  return nullptr;
}

int evaluate_field(expr_node* node, const_value* result) {
  const_value base;
  if (!evaluate_constant_expression(node->base_expr, &base, 0)) return 0;
  if (base.c.kind == ck_error) {
    const_init(result);
    return 1;
  }
  if (base.c.kind != ck_aggregate) return 0;
  source_pos_record pos = result->c.source_pos;
  // For an array of structures, the component is gathered from each element into an aggregate of
  // the node's type. Elements that are not aggregates are skipped, and a missing component makes
  // the whole value not constant.
  if (value_is_array(&base)) {
    type* st = element_type_of(base.c.type);
    aggregate_start(result, node->type);
    for (const constant* e = aggregate_first(&base.c); e; e = e->next) {
      if (e->kind != ck_aggregate) continue;
      const constant* c = component_of(e, st, node->field_var);
      if (!c) return 0;
      const_value v;
      const_to_host_form(c, &v);
      aggregate_append(result, &v);
    }
    return 1;
  }
  const constant* c = component_of(&base.c, base.c.type, node->field_var);
  if (!c) return 0;
  const_to_host_form(c, result);
  result->c.source_pos = pos;
  return 1;
}

// A binary operation whose left operand is evaluated as the next step of a
// chain such as a//b//c//d (left-deep): the same tests as evaluate() and
// evaluate_operation() make before they evaluate the operands.
bool is_chain_link(const expr_node* a) {
  return a && a->node_kind == enk_operation && a->op_kind != eok_spread && !a->fold_failed &&
         a->type && a->type->type_code != tk_void && a->operands && a->operands->next;
}

// The binary operation node with its left operand's value in hand (empty
// when that is the error constant): evaluates the right operand and folds.
int fold_binary_step(expr_node* node, const_value* left, bool empty, const_value* result) {
  if (empty) {
    const_init(result);
    return 1;
  }
  const_value right;
  // The right operand is evaluated only now, after the left side has folded.
  if (!evaluate_elementwise_operand(node->operands->next, &right, &empty)) return 0;
  if (empty) {
    const_init(result);
    return 1;
  }
  return evaluate_binary(node, left, &right, result);
}

// A binary operation. The binary operations down its left side (a chain of
// 1,000 operands is legal Fortran) are evaluated in a loop from the innermost
// out, each as evaluate_constant_expression would, so that the stack does
// not grow with the chain.
int evaluate_binary_chain(expr_node* node, const_value* result) {
  std::vector<expr_node*> links;  // the operations below node, outermost first
  // Only left operands are followed. A right operand that is itself an operation is folded through
  // the usual recursion.
  for (expr_node* a = node->operands; is_chain_link(a); a = a->operands) links.push_back(a);
  uint32_t errors_before = diag.errors;
  // A failed step fails every operation around it; those that saw a message
  // are marked, as evaluate() marks each level.
  auto fail_from = [&](size_t level) {
    // Links are marked only when the failure issued a message, as failed_fold_marked does. A
    // silent "not constant" leaves them unmarked.
    if (diag.errors != errors_before)
      for (size_t i = 0; i < level; ++i) links[i]->fold_failed = true;
    return 0;
  };
  const_value left;
  bool empty = false;
  expr_node* innermost = links.empty() ? node : links.back();
  // If the innermost left operand fails, every link is marked; the node itself is marked by
  // evaluate.
  if (!evaluate_elementwise_operand(innermost->operands, &left, &empty)) return fail_from(links.size());
  for (size_t i = links.size(); i-- > 0;) {
    expr_node* n = links[i];
    const_value v;
    const_init(&v);
    v.c.source_pos = n->source_pos;
    // Example: for node = ((x+y)+z)+w, links are [(x+y)+z, x+y]. i runs 1 then 0, folding x+y and
    // then adding z. A failure at i = 1 marks both links.
    if (!fold_binary_step(n, &left, empty, &v)) return fail_from(i + 1);
    // Each link's type gets fixed bounds, as evaluate_constant_expression gives its node.
    if (v.c.kind == ck_aggregate && n->type && n->type->type_code == tk_farray &&
        n->type->shape_kind >= same_shape) {
      type* t = explicit_shape_copy(n->type, aggregate_count(&v.c));
      n->type = t;
      v.c.type = t;
    }
    empty = v.c.kind == ck_error;
    left = v;
  }
  return fold_binary_step(node, &left, empty, result);
}

int evaluate_operation(expr_node* node, const_value* result, int strict) {
  if (!node->type || node->type->type_code == tk_void) return 0;
  expr_node* a = node->operands;
  if (!a) return 0;
  // Two or more operands go through the chain evaluator. A single operand is unary, and strict is
  // passed on for the scalar-to-array spread.
  if (a->next) return evaluate_binary_chain(node, result);
  const_value left;
  bool empty = false;
  if (!evaluate_operand(a, &left, &empty)) return 0;
  if (empty) {
    const_init(result);
    return 1;
  }
  return evaluate_unary(node, &left, result, strict);
}

// A fold that failed with a message marks its node, so that the folds of
// enclosing expressions take it as not constant without reporting it again.
int failed_fold_marked(expr_node* node, int folded, uint32_t errors_before) {
  if (!folded && diag.errors != errors_before) node->fold_failed = true;
  return folded;
}

int evaluate(expr_node* node, const_value* result, int strict) {
  uint32_t errors_before = diag.errors;
  switch (node->node_kind) {
    case enk_error:
      // An error node is the error constant and counts as folded.
      const_init(result);
      return 1;
    case enk_operation:
      if (node->fold_failed) return 0;
      return failed_fold_marked(node, evaluate_operation(node, result, strict), errors_before);
    case enk_intrinsic:
      if (node->fold_failed) return 0;
      return failed_fold_marked(node, fold_intrinsic(node, result), errors_before);
    case enk_constant: {
      if (!node->constant) return 0;
      source_pos_record pos = result->c.source_pos;
      const_to_host_form(node->constant, result);
      result->c.source_pos = pos;
      // An error constant stored in the node is returned as a freshly initialised record, as every
      // other error constant is.
      if (result->c.kind == ck_error) const_init(result);
      return 1;
    }
    case enk_object: return evaluate_object(node, result);
    case enk_field: return evaluate_field(node, result);
    case enk_subscript: return evaluate_subscript(node, result);
    case enk_substring: return evaluate_substring(node, result);
    case enk_section: return evaluate_section(node, result);
    case enk_constructor: return evaluate_constructor(node, result);
    case enk_ref:
      if (!node->reference) return 0;
      return evaluate_constant_expression(node->reference, result, 0);
    case enk_isum: return evaluate_isum(node, result);
    case enk_data_implied_do_var:
      // Only a temporary value symbol, not a parser's DO symbol, has a value to read.
      if (!is_do_value_symbol(node->symbol)) return 0;
      start_value(result, default_integer_type());
      const_set_int(result, static_cast<int32_t>(node->symbol->word1));
      return 1;
    default:
      return 0;
  }
}

}  // namespace

int evaluate_constant_expression(expr_node* node, const_value* result, int strict) {
  // result always starts initialised and carries the node's position. On success, an array
  // aggregate whose shape is not explicit gets a fixed-shape type, which is stored on the node as
  // well.
  const_init(result);
  if (node) {
    result->c.source_pos = node->source_pos;
    if (evaluate(node, result, strict)) {
      if (result->c.kind == ck_aggregate && node->type && node->type->type_code == tk_farray &&
          node->type->shape_kind >= same_shape) {
        type* t = explicit_shape_copy(node->type, aggregate_count(&result->c));
        node->type = t;
        result->c.type = t;
      }
      return 1;
    }
  }
  // When the expression is not constant: 0 if not strict. If strict, message 85 is issued, the
  // node becomes an error node, and the error constant is returned with 1. A null node under
  // strict gives the error constant without a message.
  if (!strict) return 0;
  if (node) {
    error_at(85, node->source_pos);
    expr_set_error(node);
  }
  const_init(result);
  return 1;
}
