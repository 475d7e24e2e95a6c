// The IL walker: visits every entry reachable from a root once per pass, in a
// fixed order (an entry's name atoms, the entry, then its children by kind),
// flipping bit 30 of each header; two passes leave every mark as it was.
#include "frontend/model/il_walk.h"

#include <algorithm>
#include <string>
#include <vector>

#include "frontend/base/diagnostics.h"
#include "frontend/model/symbols.h"

WalkState walk;

void il_walk_noop(void*, int, uint32_t) {}

uint32_t il_entry_size(int kind) {
  switch (kind) {
    case ilk_il_header: return sizeof(il_header);
    case ilk_source_file: return sizeof(source_file);
    case ilk_constant: return sizeof(constant);
    case ilk_param_type: return sizeof(param_type);
    case ilk_type: return sizeof(type);
    case ilk_label: return sizeof(label);
    case ilk_expr_node: return sizeof(expr_node);
    case ilk_object: return sizeof(object);
    case ilk_interface: return sizeof(interface);
    case ilk_statement: return sizeof(statement);
    case ilk_scope: return sizeof(scope);
    case ilk_atom: return sizeof(atom);
    case ilk_do_loop: return sizeof(do_loop);
    case ilk_label_list_entry: return sizeof(label_list_entry);
    case ilk_object_list_member: return sizeof(object_list_member);
    case ilk_alloc: return sizeof(alloc);
    case ilk_case_range: return sizeof(case_range);
    case ilk_namelist_group: return sizeof(namelist_group);
    case ilk_input_output_description: return sizeof(input_output_description);
    case ilk_entry_description: return sizeof(entry_description);
    case ilk_symbol_entry: return sizeof(symbol_entry);
    default: return 0;
  }
}

namespace {
// One pass from root: the entries that have root's mark are visited.
void walk_pass(void* root, int kind, uint32_t size, il_visitor before, il_visitor visitor) {
  walk.visitor = visitor;
  walk.parity = (*static_cast<il_entry_header*>(root) & il_walk_mark) ^ il_walk_mark;
  if (before) before(root, kind, size);
  il_walk_entry(root, kind, size);
}

void begin_walk() {
  walk.depth = 0;
  walk.derived_types = 0;
  walk.too_deep = false;
  walk.module_root = nullptr;
}
}  // namespace

void il_walk(void* root, int kind, uint32_t size, il_visitor before1, il_visitor visitor1,
             il_visitor before2, il_visitor visitor2) {
  if (!root) return;
  begin_walk();
  walk_pass(root, kind, size, before1, visitor1);
  if (!walk.too_deep) walk_pass(root, kind, size, before2, visitor2);
}

void il_walk_once(void* root, int kind, uint32_t size, il_visitor visitor) {
  if (!root) return;
  begin_walk();
  walk_pass(root, kind, size, nullptr, visitor);
}

namespace {
// The first entry of a list, however its head is held.
template <class T>
T* head_of(T* head) {
  return head;
}
template <class T>
T* head_of(const pool_ref_field<T>& head) {
  return head.get();
}

// A statement that a statement or a scope holds. The walker's caller may ask
// to hear of one reached before (WalkState::statements_once).
il_walk_child held(statement* s) {
  if (walk.statements_once && s && !il_walk_pending(s)) walk.statement_held_twice = true;
  return il_child(s, ilk_statement);
}

// The name atoms an entry bears, walked before the entry itself.
void open_name(void* atom_entry);
void names_of(void* e, int kind) {
  switch (kind) {
    case ilk_param_type: open_name(static_cast<param_type*>(e)->corresp.name); break;
    case ilk_type: open_name(static_cast<type*>(e)->corresp.name); break;
    case ilk_label: open_name(static_cast<label*>(e)->corresp.name); break;
    case ilk_object: open_name(static_cast<object*>(e)->corresp.name); break;
    case ilk_interface: open_name(static_cast<interface*>(e)->corresp.name); break;
    case ilk_namelist_group: open_name(static_cast<namelist_group*>(e)->corresp.name); break;
    case ilk_expr_node: {
      auto* n = static_cast<expr_node*>(e);
      if (!n->is_specifier) open_name(n->arg_keyword);
      break;
    }
    case ilk_symbol_entry: {
      auto* s = static_cast<symbol_entry*>(e);
      open_name(s->name);
      if (s->cls >= sym_specific_intrinsic && s->cls <= sym_intrinsic_subroutine)
        open_name(intrinsic_entity_name(s));
      break;
    }
    default:
      break;
  }
}

// The child walks by kind. Each yields the entry's children in the walker's
// order; a list is followed through its next links, each read after the
// entry before it has been walked.

il_children walk_header(il_header* h) {
  co_yield il_child(h->primary_source_file, ilk_source_file);
  co_yield il_child(h->primary_scope, ilk_scope);
  co_yield il_child(h->main_routine, ilk_object);
}

il_children walk_source_file(source_file* f) {
  co_yield il_child(f->first_child_file, ilk_source_file);
  co_yield il_child(f->last_child_file, ilk_source_file);
  co_yield il_next_same_level{f->next};
}

il_children walk_constant(constant* c) {
  co_yield il_child(c->type, ilk_type);
  switch (c->kind) {
    case ck_expression:
      if (!walk.il_module_mode) co_yield il_child(c->expr, ilk_expr_node);
      break;
    case ck_aggregate:
      aggregate_unpack(c);  // packed elements are written as entries
      for (constant* p = head_of(c->first_constant); p; p = p->next) co_yield il_child(p, ilk_constant);
      break;
    case ck_init_repeat:
      for (constant* p = head_of(c->repeat_constant); p; p = p->next) co_yield il_child(p, ilk_constant);
      break;
    default:
      break;
  }
}

il_children walk_param_type(param_type* p) { co_yield il_child(p->type, ilk_type); }

il_children walk_type(type* t) {
  switch (t->type_code) {
    case tk_routine:
      co_yield il_child(t->return_type, ilk_type);
      for (param_type* p = head_of(t->param_type_list); p; p = p->next) co_yield il_child(p, ilk_param_type);
      co_yield il_child(t->assoc_routine, ilk_object);
      break;
    case tk_fcharacter:
      if (t->length.kind == bk_expression || t->length.kind == bk_same_as)
        co_yield il_child(t->length.expr, ilk_expr_node);
      break;
    case tk_farray:
      co_yield il_child(t->element_type, ilk_type);
      if (t->shape_kind <= as_shaped) {
        co_yield il_walk_child{t->bound_info, ilk_bound_info_entry, bound_info_size(t->rank)};
      } else if (t->shape_kind <= delete_dimension) {
        for (expr_node* p = head_of(t->bound_args); p; p = p->next) co_yield il_child(p, ilk_expr_node);
      }
      break;
    case tk_derived_type:
      if (!walk.il_module_mode || (t->first_field && t->first_field->is_public))
        for (object* p = head_of(t->first_field); p; p = p->next) co_yield il_child(p, ilk_object);
      co_yield il_child(t->module, ilk_object);
      break;
    default:
      break;
  }
}

il_children walk_label(label* l) {
  if (l->kind == lk_format) co_yield il_child(l->format_constant, ilk_constant);
}

il_children walk_expr(expr_node* n) {
  co_yield il_child(n->type, ilk_type);
  if (!n->is_specifier) co_yield il_child(n->arg_keyword, ilk_atom);
  switch (n->node_kind) {
    case enk_operation:
    case enk_intrinsic:
      for (expr_node* p = head_of(n->operands); p; p = p->next) co_yield il_child(p, ilk_expr_node);
      break;
    case enk_call:
      for (expr_node* p = head_of(n->operands); p; p = p->next) co_yield il_child(p, ilk_expr_node);
      co_yield il_child(n->routine, ilk_object);
      co_yield il_child(n->call_interface, ilk_interface);
      break;
    case enk_constant: co_yield il_child(n->constant, ilk_constant); break;
    case enk_stmt_label_value: co_yield il_child(n->stmt_label_value, ilk_label); break;
    case enk_object: co_yield il_child(n->object, ilk_object); break;
    case enk_field:
      co_yield il_child(n->base_expr, ilk_expr_node);
      co_yield il_child(n->field_var, ilk_object);
      break;
    case enk_subscript:
    case enk_substring:
    case enk_section:
      co_yield il_child(n->array_expr, ilk_expr_node);
      for (expr_node* p = head_of(n->ind_list); p; p = p->next) co_yield il_child(p, ilk_expr_node);
      break;
    case enk_constructor:
      for (expr_node* p = head_of(n->constructor); p; p = p->next) co_yield il_child(p, ilk_expr_node);
      break;
    case enk_implied_do:
    case enk_isum:
      for (expr_node* p = head_of(n->expr_list); p; p = p->next) co_yield il_child(p, ilk_expr_node);
      co_yield il_child(n->do_info, ilk_do_loop);
      break;
    case enk_triplet:
      co_yield il_child(n->first, ilk_expr_node);
      co_yield il_child(n->second, ilk_expr_node);
      co_yield il_child(n->stride, ilk_expr_node);
      break;
    case enk_ref: co_yield il_child(n->reference, ilk_expr_node); break;
    case enk_param: co_yield il_child(n->parameter, ilk_param_type); break;
    case enk_generic_call:
      co_yield il_child(n->generic_routine, ilk_interface);
      for (expr_node* p = head_of(n->operands); p; p = p->next) co_yield il_child(p, ilk_expr_node);
      break;
    case enk_interface_ref: co_yield il_child(n->interface_block, ilk_interface); break;
    default:
      break;
  }
}

il_children walk_object(object* o) {
  co_yield il_child(o->type, ilk_type);
  switch (o->storage_class) {
    case sc_local:
      if (o->is_result)
        co_yield il_child(o->result_var_function, ilk_object);
      else
        co_yield il_child(o->initializer, ilk_constant);
      co_yield il_child(o->assoc_routine, ilk_object);
      break;
    case sc_common: co_yield il_child(o->initializer, ilk_constant); break;
    case sc_associated: co_yield il_child(o->assoc_variable, ilk_object); break;
    case sc_mod_proc: co_yield il_child(o->assoc_module, ilk_object); break;
    case sc_implied_do_var: co_yield il_child(o->assoc_implied_do, ilk_expr_node); break;
    case sc_use_associated:
      co_yield il_child(o->initializer, ilk_constant);
      co_yield il_child(o->assoc_module, ilk_object);
      break;
    case sc_type_field: co_yield il_child(o->assoc_derived_type, ilk_type); break;
    case sc_external:
    case sc_program:
    case sc_blockdata:
      // The files write the routine link of every unit object.
      co_yield il_child(o->assoc_routine, ilk_object);
      if (!walk.il_module_mode) co_yield il_child(o->assoc_scope, ilk_scope);
      break;
    case sc_internal:
    case sc_stmt_func:
    case sc_unspecified:
      co_yield il_child(o->assoc_routine, ilk_object);
      if (!walk.il_module_mode) co_yield il_child(o->assoc_scope, ilk_scope);
      break;
    case sc_module:
      if (!walk.il_module_mode) {
        co_yield il_child(o->assoc_scope, ilk_scope);
      } else {
        // The first module reached (the written module, the header's main
        // routine) gives its symbols; a module reached from it does not.
        if (!walk.module_root) walk.module_root = o;
        if (o->symbol && o == walk.module_root)
          for (symbol_entry* s = o->symbol->link; s; s = s->next_same_level)
            co_yield il_child(s, ilk_symbol_entry);
      }
      break;
    default:  // sc_intrinsic
      break;
  }
}

il_children walk_interface(interface* i) {
  for (object_list_member* p = head_of(i->routine_prototype_list); p; p = p->next)
    co_yield il_child(p, ilk_object_list_member);
}

// An IF's ELSE part, which is the next arm of an ELSE IF chain, is walked in
// the IF's place.
il_children walk_statement(statement* s) {
  for (expr_node* p = head_of(s->expr); p; p = p->next) co_yield il_child(p, ilk_expr_node);
  switch (s->kind) {
    case stmk_if:
      co_yield held(s->then_statement);
      // The ELSE part is walked next, in the IF's place (il_walk_entry).
      if (walk.statements_once && s->else_statement && !il_walk_pending(s->else_statement))
        walk.statement_held_twice = true;
      co_yield il_next_same_level{s->else_statement};
      break;
    case stmk_where:
      co_yield held(s->where_assignment);
      co_yield held(s->elsewhere_assignment);
      break;
    case stmk_while:
    case stmk_select:
      co_yield held(s->body_statement);
      break;
    case stmk_exit:
    case stmk_cycle:
      co_yield il_child(s->constr_label, ilk_statement);
      break;
    case stmk_goto:
    case stmk_label:
      co_yield il_child(s->label, ilk_label);
      break;
    case stmk_block:
      for (statement* p = head_of(s->statements); p; p = p->next) co_yield held(p);
      break;
    case stmk_fentry:
      co_yield il_child(s->entry_descr, ilk_entry_description);
      for (statement* p = head_of(s->prologue); p; p = p->next) co_yield held(p);
      break;
    case stmk_ido:
    case stmk_fdo:
      co_yield held(s->loop_statement);
      co_yield il_child(s->loop, ilk_do_loop);
      break;
    case stmk_iarith_if:
    case stmk_farith_if:
    case stmk_computed_goto:
    case stmk_assigned_goto:
      for (label_list_entry* p = head_of(s->label_list); p; p = p->next)
        co_yield il_child(p, ilk_label_list_entry);
      break;
    case stmk_stop:
    case stmk_pause:
      co_yield il_child(s->stop_pause_string, ilk_constant);
      break;
    case stmk_case:
      for (case_range* p = head_of(s->case_range_list); p; p = p->next) co_yield il_child(p, ilk_case_range);
      co_yield held(s->statements);
      break;
    case stmk_alloc:
      for (alloc* p = head_of(s->alloc_list); p; p = p->next) co_yield il_child(p, ilk_alloc);
      co_yield il_child(s->stat_variable, ilk_expr_node);
      break;
    case stmk_dealloc:
      for (expr_node* p = head_of(s->dealloc_list); p; p = p->next) co_yield il_child(p, ilk_expr_node);
      co_yield il_child(s->stat_variable, ilk_expr_node);
      break;
    case stmk_set_array_shape: co_yield il_child(s->array_variable, ilk_object); break;
    case stmk_set_char_length: co_yield il_child(s->string_variable, ilk_object); break;
    default:
      if (s->kind >= stmk_open && s->kind <= stmk_rewind)
        co_yield il_child(s->io_descr, ilk_input_output_description);
      break;
  }
}

il_children walk_scope(scope* u) {
  scope* saved = walk.current_scope;
  walk.current_scope = u;
  for (object_list_member* p = head_of(u->parameters); p; p = p->next)
    co_yield il_child(p, ilk_object_list_member);
  co_yield il_child(u->function_result_var, ilk_object);
  for (constant* p = head_of(u->constants); p; p = p->next) co_yield il_child(p, ilk_constant);
  if (u->assoc_routine)  // the file scope's types are reached by reference
    for (type* p = head_of(u->types); p; p = p->next) co_yield il_child(p, ilk_type);
  for (object* p = head_of(u->objects); p; p = p->next) co_yield il_child(p, ilk_object);
  for (label* p = head_of(u->labels); p; p = p->next) co_yield il_child(p, ilk_label);
  for (entry_description* p = head_of(u->entries); p; p = p->next)
    co_yield il_child(p, ilk_entry_description);
  for (namelist_group* p = head_of(u->namelist_groups); p; p = p->next)
    co_yield il_child(p, ilk_namelist_group);
  for (interface* p = head_of(u->interfaces); p; p = p->next) co_yield il_child(p, ilk_interface);
  co_yield il_child(u->assoc_routine, ilk_object);
  co_yield held(u->assoc_block);
  walk.current_scope = saved;
}

il_children walk_bounds(bound_info_entry* b, uint32_t size) {
  uint32_t records = 2 * std::min(bound_info_rank(size), b->rank);
  for (uint32_t i = 0; i < records; ++i)
    if (b->bounds[i].kind == bk_expression) co_yield il_child(b->bounds[i].expr, ilk_expr_node);
}

il_children walk_do_loop(do_loop* d) {
  co_yield il_child(d->variable, ilk_expr_node);
  co_yield il_child(d->initial_value, ilk_expr_node);
  co_yield il_child(d->final_value, ilk_expr_node);
  co_yield il_child(d->increment, ilk_expr_node);
}

il_children walk_label_list_entry(label_list_entry* l) { co_yield il_child(l->label, ilk_label); }

il_children walk_object_list_member(object_list_member* m) { co_yield il_child(m->object, ilk_object); }

il_children walk_alloc(alloc* a) {
  co_yield il_child(a->var, ilk_expr_node);
  co_yield il_walk_child{a->bounds, ilk_bound_info_entry, bound_info_size(a->rank)};
}

il_children walk_case_range(case_range* r) {
  co_yield il_child(r->low, ilk_constant);
  co_yield il_child(r->high, ilk_constant);
}

il_children walk_namelist_group(namelist_group* g) {
  co_yield il_child(g->original_name, ilk_atom);
  for (expr_node* p = head_of(g->member_list); p; p = p->next) co_yield il_child(p, ilk_expr_node);
}

il_children walk_io_description(input_output_description* d) {
  if (d->unit_kind == iou_external || d->unit_kind == iou_internal)
    co_yield il_child(d->unit_expr, ilk_expr_node);
  switch (d->format_kind) {
    case iof_format_label: co_yield il_child(d->format_label, ilk_label); break;
    case iof_assigned_var:
    case iof_char_expr: co_yield il_child(d->format_expr, ilk_expr_node); break;
    case iof_namelist_directed: co_yield il_child(d->format_namelist_group, ilk_namelist_group); break;
    default: break;
  }
  for (expr_node* p = head_of(d->specifier_list); p; p = p->next) co_yield il_child(p, ilk_expr_node);
}

il_children walk_entry_description(entry_description* d) {
  co_yield il_child(d->assoc_routine, ilk_object);
  for (object_list_member* p = head_of(d->parameters); p; p = p->next)
    co_yield il_child(p, ilk_object_list_member);
  co_yield il_child(d->function_result_var, ilk_object);
}

// The kind of the entity that a symbol of class cls leads to, 0 for none.
int symbol_entity_kind(int cls) {
  switch (cls) {
    case sym_derived_type: return ilk_type;
    case sym_external_subroutine:
    case sym_external_function:
    case sym_variable:
    case sym_internal_subroutine:
    case sym_internal_function: return ilk_object;
    case sym_generic: return ilk_interface;
    case sym_namelist: return ilk_namelist_group;
    default: return 0;
  }
}

il_children walk_symbol(symbol_entry* s) {
  if ((s->cls == sym_external_subroutine || s->cls == sym_external_function) && s->entity)
    static_cast<object*>(s->entity.get())->symbol = s;
  if (int kind = symbol_entity_kind(s->cls)) co_yield il_child(s->entity, kind);
}

// The walker's own child walk of an entry; an empty one for atoms, which
// have no children.
il_children children_of(void* e, int kind, uint32_t size) {
  switch (kind) {
    case ilk_il_header: return walk_header(static_cast<il_header*>(e));
    case ilk_source_file: return walk_source_file(static_cast<source_file*>(e));
    case ilk_constant: return walk_constant(static_cast<constant*>(e));
    case ilk_param_type: return walk_param_type(static_cast<param_type*>(e));
    case ilk_type: return walk_type(static_cast<type*>(e));
    case ilk_label: return walk_label(static_cast<label*>(e));
    case ilk_expr_node: return walk_expr(static_cast<expr_node*>(e));
    case ilk_object: return walk_object(static_cast<object*>(e));
    case ilk_interface: return walk_interface(static_cast<interface*>(e));
    case ilk_statement: return walk_statement(static_cast<statement*>(e));
    case ilk_scope: return walk_scope(static_cast<scope*>(e));
    case ilk_bound_info_entry: return walk_bounds(static_cast<bound_info_entry*>(e), size);
    case ilk_do_loop: return walk_do_loop(static_cast<do_loop*>(e));
    case ilk_label_list_entry: return walk_label_list_entry(static_cast<label_list_entry*>(e));
    case ilk_object_list_member: return walk_object_list_member(static_cast<object_list_member*>(e));
    case ilk_alloc: return walk_alloc(static_cast<alloc*>(e));
    case ilk_case_range: return walk_case_range(static_cast<case_range*>(e));
    case ilk_namelist_group: return walk_namelist_group(static_cast<namelist_group*>(e));
    case ilk_input_output_description:
      return walk_io_description(static_cast<input_output_description*>(e));
    case ilk_entry_description: return walk_entry_description(static_cast<entry_description*>(e));
    case ilk_symbol_entry: return walk_symbol(static_cast<symbol_entry*>(e));
    default: return il_children();  // atoms
  }
}
}  // namespace

// Child walks that replace the walker's own, by kind (see il_set_child_walker).
static il_child_walker child_walkers[il_kind_count];

void il_set_child_walker(int kind, il_child_walker walker) {
  if (kind >= 0 && kind < il_kind_count) child_walkers[kind] = walker;
}

// The frames of the child walks: taken back from a list of free ones by
// size, as the walk opens and closes entries all the time. The lists live
// as long as the process, so that the frames on them stay reachable to the
// end.
namespace {
constexpr size_t frame_grain = 64;
constexpr size_t frame_classes = 64;  // frames up to 4 KB are kept for reuse
std::vector<void*>& free_frames(size_t size_class) {
  static auto* lists = new std::vector<void*>[frame_classes];
  return lists[size_class];
}
size_t frame_class(size_t size) { return (size + frame_grain - 1) / frame_grain; }
}  // namespace

void* il_children::promise_type::operator new(size_t size) {
  size_t c = frame_class(size);
  if (c >= frame_classes) return ::operator new(size);
  std::vector<void*>& free = free_frames(c);
  if (free.empty()) return ::operator new(c * frame_grain);
  void* frame = free.back();
  free.pop_back();
  return frame;
}

void il_children::promise_type::operator delete(void* frame, size_t size) noexcept {
  size_t c = frame_class(size);
  if (c < frame_classes) {
    try {
      free_frames(c).push_back(frame);
      return;
    } catch (...) {  // no room to keep it: give it back
    }
  }
  ::operator delete(frame);
}

namespace {
// Where an entry stands in the walk (see il_walk_depth_limit): its depth
// and the derived types open along the path to it, itself included.
struct Level {
  uint32_t depth;
  uint32_t types;
};
Level current_level() { return {walk.depth, walk.derived_types}; }
void enter(Level l) {
  walk.depth = l.depth;
  walk.derived_types = l.types;
}

// The entries the walk holds open: the walked entry on top, below it those it
// was reached through, each with the rest of its child walk.
struct OpenEntry {
  il_children children;
  int kind;
  uint32_t size;
  Level level;
};
std::vector<OpenEntry> open_entries;

// The level of an entry reached from one at parent.
Level level_below(void* e, int kind, Level parent) {
  Level l{parent.depth + 1, parent.types};
  if (kind == ilk_scope) {
    l.depth = std::min(l.depth, il_walk_definition_depth);
  } else if (kind == ilk_type && static_cast<type*>(e)->type_code == tk_derived_type) {
    l.depth = std::min(l.depth, il_walk_definition_depth);
    ++l.types;
  }
  return l;
}

// The one check of il_walk_depth_limit: true when an entry may be opened at
// level l; past the limit the walk stops, quietly or with the catastrophic
// error.
bool may_open(Level l) {
  if (walk.too_deep) return false;
  if (l.depth <= il_walk_depth_limit && l.types <= il_walk_depth_limit) return true;
  walk.too_deep = true;
  if (!walk.quiet_too_deep) {
    err_pos = null_pos;  // the fault lies in the graph, not at a source line
    catastrophe_here(78);
  }
  return false;
}

// Flips the entry's mark and visits it at level l: its names, then the
// visitor. Name atoms are walked in every pass, with or without a visitor,
// so that a pass without one still puts their marks back.
void visit(void* e, int kind, uint32_t size, Level l) {
  *static_cast<il_entry_header*>(e) ^= il_walk_mark;
  enter(l);
  names_of(e, kind);
  enter(l);
  if (walk.visitor) walk.visitor(e, kind, size);
}

// A name atom: visited one level below the entry that bears it; it has no
// children.
void open_name(void* atom_entry) {
  if (!il_walk_pending(atom_entry)) return;
  Level l = level_below(atom_entry, ilk_atom, current_level());
  if (!may_open(l)) return;
  visit(atom_entry, ilk_atom, sizeof(atom), l);
}

// Visits the entry and puts it on the stack with its child walk.
bool open(void* e, int kind, uint32_t size, Level l) {
  if (!may_open(l)) return false;
  visit(e, kind, size, l);
  il_child_walker own = kind >= 0 && kind < il_kind_count ? child_walkers[kind] : nullptr;
  if (kind == ilk_atom && !own) return true;  // no children
  open_entries.push_back({own ? own(e) : children_of(e, kind, size), kind, size, l});
  return true;
}

// Closes the entries that one il_walk_entry opened, also when it is left by
// an exception or at the depth limit.
struct OpenedSince {
  size_t base;
  ~OpenedSince() {
    while (open_entries.size() > base) open_entries.pop_back();
  }
};
}  // namespace

void il_walk_symbol_reach(symbol_entry* s) {
  il_walk_entry(s->name, ilk_atom, il_entry_size(ilk_atom));
  bool intrinsic = s->cls >= sym_specific_intrinsic && s->cls <= sym_intrinsic_subroutine;
  if (int kind = intrinsic ? ilk_atom : symbol_entity_kind(s->cls))
    il_walk_entry(s->entity, kind, il_entry_size(kind));
}

// Walks the entry and all it leads to, holding the open entries on
// open_entries rather than on the machine's stack. Called from a visitor (as
// ilshow's routine pass does), the walk goes one level below the visited
// entry and ends before the call returns.
void il_walk_entry(void* e, int kind, uint32_t size) {
  if (!il_walk_pending(e)) return;
  Level outer = current_level();
  scope* outer_scope = walk.current_scope;
  OpenedSince opened{open_entries.size()};
  if (open(e, kind, size, level_below(e, kind, outer))) {
    while (open_entries.size() > opened.base) {
      OpenEntry& top = open_entries.back();
      enter(top.level);
      if (!top.children.next()) {
        open_entries.pop_back();
        continue;
      }
      const il_children::promise_type& p = top.children.promise();
      il_walk_child c = p.current;
      if (!il_walk_pending(c.entry)) continue;
      if (p.same_level) {
        // In the place of the entry, of its kind and at its level.
        c.kind = top.kind;
        c.size = top.size;
        Level l = top.level;
        open_entries.pop_back();
        if (!open(c.entry, c.kind, c.size, l)) break;
        continue;
      }
      if (!open(c.entry, c.kind, c.size, level_below(c.entry, c.kind, top.level))) break;
    }
  }
  // A walk stopped at the limit leaves open entries whose child walks did
  // not finish, nor restore the current scope.
  enter(outer);
  walk.current_scope = outer_scope;
}
