// ilshow's versions of the walker's type, expression and scope walks, and the
// walk of a routine body. They keep routine bodies out of the ordinary passes,
// keep declarations out of the body walk, and keep the current scope and the
// nesting counter that the type pass reads. They are child walks that hand
// each child to the walker (see il_children), so the walker holds the open
// entries and its depth limit bounds them too.
#include "frontend/model/il_enums.h"
#include "frontend/model/il_walk.h"
#include "ilshow/il_display_kvt.h"
#include "ilshow/tvx_chain.h"

namespace {

// True while a routine body is walked.
bool in_body() { return tvx.pass == 2; }

}  // namespace

// Each chain below is followed with a TvxChainCursor, which catches a chain
// that runs into itself.
#define TVX_YIELD_CHAIN(first, kind) \
  for (TvxChainCursor c(first.get()); c.entry(); c.advance()) co_yield il_child(c.entry(), kind)

void il_walk_statements(statement* s) {
  if (il_walk_pending(s)) il_walk_entry(s, ilk_statement, il_entry_size(ilk_statement));
}

// tk_routine: result and dummies count as nested types; the routine object
// is not visited. tk_derived_type: components nested, then the module
// (except from a body).
il_children il_walk_type(void* entry) {
  type* t = static_cast<type*>(entry);
  switch (t->type_code) {
    case tk_routine:
      ++tvx.nesting;
      co_yield il_child(t->return_type, ilk_type);
      TVX_YIELD_CHAIN(t->param_type_list, ilk_param_type);
      --tvx.nesting;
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
        TVX_YIELD_CHAIN(t->bound_args, ilk_expr_node);
      }
      break;
    case tk_derived_type:
      ++tvx.nesting;
      TVX_YIELD_CHAIN(t->first_field, ilk_object);
      --tvx.nesting;
      // From a routine body the module would lead to the module's
      // procedures, which would then be marked and miss their blocks.
      if (!in_body()) co_yield il_child(t->module, ilk_object);
      break;
    default:
      break;
  }
}

// Like the walker's, except that calls and object references lead to no
// routine or variable, and that nothing in a body leads to an interface.
il_children il_walk_expr_node(void* entry) {
  expr_node* n = static_cast<expr_node*>(entry);
  co_yield il_child(n->type, ilk_type);
  if (!n->is_specifier) co_yield il_child(n->arg_keyword, ilk_atom);
  switch (n->node_kind) {
    case enk_operation:
    case enk_intrinsic:
    case enk_call: TVX_YIELD_CHAIN(n->operands, ilk_expr_node); break;
    case enk_constant: co_yield il_child(n->constant, ilk_constant); break;
    case enk_stmt_label_value: co_yield il_child(n->stmt_label_value, ilk_label); break;
    case enk_field:
      co_yield il_child(n->base_expr, ilk_expr_node);
      co_yield il_child(n->field_var, ilk_object);
      break;
    case enk_subscript:
    case enk_substring:
    case enk_section:
      co_yield il_child(n->array_expr, ilk_expr_node);
      TVX_YIELD_CHAIN(n->ind_list, ilk_expr_node);
      break;
    case enk_constructor: TVX_YIELD_CHAIN(n->constructor, ilk_expr_node); break;
    case enk_implied_do:
    case enk_isum:
      TVX_YIELD_CHAIN(n->expr_list, ilk_expr_node);
      co_yield il_child(n->do_info, ilk_do_loop);
      break;
    case enk_triplet:
      co_yield il_child(n->first, ilk_expr_node);
      co_yield il_child(n->second, ilk_expr_node);
      co_yield il_child(n->stride, ilk_expr_node);
      break;
    case enk_ref: co_yield il_child(n->reference, ilk_expr_node); break;
    case enk_param: co_yield il_child(n->parameter, ilk_param_type); break;
    // A body leads to no interface: its specific procedures would be marked
    // by the body walk and miss their routine blocks.
    case enk_generic_call:
      if (!in_body()) co_yield il_child(n->generic_routine, ilk_interface);
      TVX_YIELD_CHAIN(n->operands, ilk_expr_node);
      break;
    case enk_interface_ref:
      if (!in_body()) co_yield il_child(n->interface_block, ilk_interface);
      break;
    default: break;
  }
}

// The scope's lists with the scope current; never its body.
il_children il_walk_scope(void* entry) {
  scope* s = static_cast<scope*>(entry);
  scope* saved = tvx.current_scope;
  tvx.current_scope = s;
  TVX_YIELD_CHAIN(s->constants, ilk_constant);
  if (s->assoc_routine) TVX_YIELD_CHAIN(s->types, ilk_type);
  TVX_YIELD_CHAIN(s->labels, ilk_label);
  TVX_YIELD_CHAIN(s->entries, ilk_entry_description);
  TVX_YIELD_CHAIN(s->namelist_groups, ilk_namelist_group);
  co_yield il_child(s->assoc_routine, ilk_object);
  TVX_YIELD_CHAIN(s->parameters, ilk_object_list_member);
  co_yield il_child(s->function_result_var, ilk_object);
  TVX_YIELD_CHAIN(s->objects, ilk_object);
  TVX_YIELD_CHAIN(s->interfaces, ilk_interface);
  tvx.current_scope = saved;
}

#undef TVX_YIELD_CHAIN

void tvx_install_walks(bool on) {
  il_set_child_walker(ilk_type, on ? il_walk_type : nullptr);
  il_set_child_walker(ilk_expr_node, on ? il_walk_expr_node : nullptr);
  il_set_child_walker(ilk_scope, on ? il_walk_scope : nullptr);
}
