// Constant entries and constant nodes made from the working constant values
// of the scanner and the constant evaluator.
#include "frontend/model/const_value.h"
#include "frontend/model/il_entries.h"

#include "frontend/base/pools.h"

constant* new_il_constant(const_value* v) {
  const_to_indirect(v);
  return new_il_constant_copy(v->c);
}

expr_node* const_il_node(const_value* v) {
  expr_node* n = new_expr_node(enk_constant);
  n->constant = new_il_constant(v);
  n->type = v->c.type;
  n->source_pos = v->c.source_pos;
  return n;
}

packed_elements* new_packed_elements(type* t, source_pos_record pos, uint32_t count,
                                     uint32_t stride) {
  size_t n = sizeof(packed_elements) + size_t{count} * stride;
  auto* p = static_cast<packed_elements*>(pool_alloc_zeroed_in(current_pool, n, 8));
  p->type = t;
  p->source_pos = pos;
  p->count = count;
  p->stride = stride;
  return p;
}

void packed_element_entry(packed_elements* p, uint32_t index, constant* e) {
  e->source_pos = p->source_pos;
  init_constant(e, ck_value);
  e->type = p->type;
  e->value = p->values() + size_t{index} * p->stride;
}

namespace {
// The entries of packed elements, as appending each value one by one to the
// aggregate makes them: each refers to its value bytes in the block.
void make_element_entries(packed_elements* p) {
  if (p->first || p->count == 0) return;
  constant* last = nullptr;
  for (uint32_t i = 0; i < p->count; ++i) {
    constant* e = pool_new<constant>();
    packed_element_entry(p, i, e);
    if (last)
      last->next = e;
    else
      p->first = e;
    last = e;
  }
  p->last = last;
}
}  // namespace

constant* aggregate_first(const constant* c) {
  if (c->kind != ck_aggregate) return nullptr;
  packed_elements* p = c->packed;
  if (!p) return c->first_constant;
  make_element_entries(p);
  return p->first;
}

void aggregate_unpack(constant* c) {
  packed_elements* p = c->kind == ck_aggregate ? c->packed.get() : nullptr;
  if (!p) return;
  make_element_entries(p);
  c->first_constant = p->first;
  c->last_constant = p->last;
  c->packed = nullptr;
}
