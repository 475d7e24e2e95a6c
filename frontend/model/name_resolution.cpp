// Name resolution and symbol completion: the symbol a name denotes through
// aliases (host and USE association) and host links, and what every symbol
// turns out to be when it is used or its unit's specification part ends.
#include "frontend/model/name_resolution.h"

#include <string>
#include <vector>

#include "frontend/base/diagnostics.h"
#include "frontend/model/decl_context.h"
#include "frontend/model/dummies.h"
#include "frontend/model/labels.h"
#include "frontend/model/names.h"
#include "frontend/model/symbol_typing.h"
#include "frontend/model/types.h"
#include "frontend/model/unit_declarations.h"

namespace {

// Alias chains are never longer than the scope levels; the bound only keeps a
// damaged chain from looping.
constexpr int alias_chain_limit = 256;

std::string name_text(const symbol_entry* s) {
  return s && s->name && s->name->text ? std::string(s->name->text, s->name->length) : std::string();
}

symbol_entry* follow_aliases(symbol_entry* s) {
  for (int n = 0; s && s->cls == sym_alias && s->entity && n < alias_chain_limit; ++n)
    s = static_cast<symbol_entry*>(s->entity.get());
  return s;
}

// Changes the class of a symbol whose entity stays the same object.
void reclass_keep_entity(symbol_entry* s, int cls) {
  void* entity = s->entity;
  symbol_set_class(s, cls);
  s->entity = entity;
}

// The type a symbol has or will have; "untyped" means unknown (or an array of
// unknown elements, or a routine of unknown result).
type* current_type(symbol_entry* s) {
  type* t = symbol_type(s);
  if (t && t->type_code == tk_routine) t = t->return_type;
  return t;
}
bool untyped(symbol_entry* s) {
  type* t = current_type(s);
  if (!t) return true;
  if (t->type_code == tk_farray) t = t->element_type;
  return !t || t->type_code == tk_unknown;
}
bool is_array(const type* t) { return t && t->type_code == tk_farray; }

bool is_character_assumed(type* t) {
  if (is_array(t)) t = t->element_type;
  return t && t->type_code == tk_fcharacter && t->length.kind == bk_assumed;
}

// The flags of a link's own uses, in the bits of the symbol flags.
uint32_t link_use_flags(const symbol_entry* s) {
  uint32_t f = s->flags & (symf_referenced | symf_in_bound);
  if (s->word2 & linkf_referenced) f |= symf_referenced;
  if (s->word2 & linkf_in_bound) f |= symf_in_bound;
  return f;
}

// The object of a variable of a BLOCK DATA unit outside COMMON and
// EQUIVALENCE, or null.
object* block_data_local(symbol_entry* s) {
  auto* o = static_cast<object*>(s->entity.get());
  if (!o || s->cls != sym_variable) return nullptr;
  object* unit = unit_routine_of_level(s->level);
  if (unit && unit->storage_class == sc_blockdata && !(s->word3 & (varf_in_common | varf_in_equivalence)) &&
      o->storage_class != sc_common && !o->is_constant && o->storage_class != sc_implied_do_var)
    return o;
  return nullptr;
}

// In BLOCK DATA a variable outside COMMON and EQUIVALENCE is declared for
// nothing: 316 drops its initial value, 315 reports a bare declaration.
void check_block_data_local(symbol_entry* s) {
  if (object* o = block_data_local(s)) {
    if (o->initializer && (s->word3 & varf_init_in_decl)) {
      warning_at(316, s->decl_position, {name_text(s)});
      o->initializer = nullptr;
    } else if (!o->initializer && !(s->word3 & varf_data_initialized)) {
      warning_at(315, s->decl_position, {name_text(s)});
    }
  }
}

void complete_variable(symbol_entry* s) {
  auto* o = static_cast<object*>(s->entity.get());
  if (!o) return;
  if (untyped(s)) implicit_type_of(s);
  int level = s->level;
  if (level >= 0 && level <= symtab.cur_scope && o->storage_class == sc_local &&
      (scope_at(level).flags & scopef_save_all))
    o->is_saved = true;
  if (is_character_assumed(o->type) && !o->is_parameter && !o->is_result && !o->is_constant)
    error_at(150, s->decl_position, {name_text(s)});
  if (array_is_assumed_size(o->type) && !o->is_parameter && !o->is_result)
    error_at(381, s->decl_position, {name_text(s)});
  check_block_data_local(s);
}

// An external procedure (class 19, or 17 referenced as a procedure): its
// routine object, subroutine or function by its use and type.
void complete_external(symbol_entry* s) {
  type* t = static_cast<type*>(s->entity.get());
  bool no_type = !t || t->type_code == tk_unknown;
  type* result;
  int cls;
  if (s->flags & symf_proc_ref) {
    if ((s->flags & symf_called) && (no_type || (s->flags & symf_type_implicit))) {
      result = void_type();
    } else {
      if (no_type) {
        implicit_type_of(s);
        t = static_cast<type*>(s->entity.get());
      }
      result = t ? t : error_type();
    }
    cls = result->type_code != tk_void ? sym_external_function : sym_external_subroutine;
  } else if (!no_type) {
    result = t;
    cls = sym_external_function;
  } else {
    result = unspec_routine_type();
    cls = sym_unknown_external;
  }
  symbol_set_class(s, cls);
  object* o = new_routine_object(s, result);
  o->type->has_param_info = false;
  o->corresp.scope_depth = 0;
  o->storage_class = sc_external;
  s->entity = o;
  external_name_check(s);
}

type* routine_result(symbol_entry* s) {
  auto* o = static_cast<object*>(s->entity.get());
  return o && o->type && o->type->type_code == tk_routine ? o->type->return_type.get() : nullptr;
}
void set_routine_result(symbol_entry* s, type* t) {
  auto* o = static_cast<object*>(s->entity.get());
  if (o && o->type && o->type->type_code == tk_routine) o->type->return_type = t;
}

// A dummy known to be a procedure gets a routine type of result t.
void make_procedure_dummy(symbol_entry* s, int cls, type* t) {
  reclass_keep_entity(s, cls);
  auto* o = static_cast<object*>(s->entity.get());
  if (!o) return;
  if (!o->type || o->type->type_code != tk_routine) o->type = routine_type(o, t);
  else o->type->return_type = t;
  o->storage_class = sc_external;
}

// Whether a link's path through the outer levels ends at a declared
// symbol (a link that still has a target somewhere).
bool declared_in_a_host(const symbol_entry* link) {
  const symbol_entry* t = link->link;
  for (int n = 0; t && t->cls == sym_host_link && n < alias_chain_limit; ++n) t = t->link;
  return t != nullptr && t->cls != sym_host_link;
}

// Whether the level that holds a link used the name itself (a link that
// only stands on the way from an inner level to the outer ones has none of
// these marks: its inner levels' uses are in its link word).
bool used_at_own_level(const symbol_entry* link) { return (link->flags & (symf_referenced | symf_in_bound)) != 0; }

// Whether a host has the name: the link's path reaches a declaration, or a
// host that used the name itself (in its executable part or specification
// part, which come before its contained procedures), making it that host's.
bool host_has_name(const symbol_entry* link) {
  const symbol_entry* t = link->link;
  for (int n = 0; t && n < alias_chain_limit; ++n) {
    t = follow_aliases(const_cast<symbol_entry*>(t));
    if (!t || t->cls != sym_host_link || used_at_own_level(t)) return t != nullptr;
    t = t->link;
  }
  return false;
}

// The lowest level of the links on a link's way out (its own level when it
// has none).
int32_t lowest_link_level(const symbol_entry* link) {
  int32_t lowest = link->level;
  const symbol_entry* t = link->link;
  for (int n = 0; t && t->cls == sym_host_link && n < alias_chain_limit; ++n, t = t->link)
    if (t->level < lowest) lowest = t->level;
  return lowest;
}

// A name of a contained procedure that no host had when the procedure
// ended, but that a procedure its hosts define later may still be (it was
// used as a procedure or passed alone as an actual argument): it waits
// until such a host takes it or the outermost host ends. `unit` indexes the
// record of its level as it was when the procedure ended.
struct PendingName {
  symbol_entry* link;
  size_t unit;
};
struct ClosedUnit {
  scope* il_scope;
  scope_record record;
};
std::vector<PendingName> pending_names;
std::vector<ClosedUnit> closed_units;

size_t closed_unit_of(int32_t level) {
  scope* s = scope_at(level).il_scope;
  for (size_t i = 0; i < closed_units.size(); ++i)
    if (closed_units[i].il_scope == s) return i;
  closed_units.push_back({s, scope_at(level)});
  return closed_units.size() - 1;
}

// The uses a link saw go to the next symbol on its way out: to a
// declaration as its flags, to an outer link in that link's word.
void pass_link_uses(symbol_entry* s, symbol_entry* target) {
  uint32_t procedure_flags = s->flags & (symf_proc_ref | symf_called);
  // A host variable stays one: the reference here is what is wrong.
  if (decl_ctx.assigned_names.count(target)) procedure_flags = 0;
  if (target->cls == sym_host_link) {
    uint32_t uses = link_use_flags(s);
    if (uses & symf_referenced) target->word2 |= linkf_referenced;
    if (uses & symf_in_bound) target->word2 |= linkf_in_bound;
    // Passed as an actual argument in a procedure the host contains: a
    // procedure of the host defined later may still take it, unless the
    // host used the name already.
    if ((s->word2 & linkf_actual_argument) && !used_at_own_level(target))
      target->word2 |= linkf_actual_argument;
  } else {
    target->flags |= link_use_flags(s);
  }
  target->flags |= procedure_flags;
}

// A waiting name that no host took becomes its own procedure's: a variable
// with that procedure's implicit type, or an external procedure. The
// procedure's level has closed; its record is put back in place meanwhile.
void settle_as_own(const PendingName& p) {
  int32_t level = p.link->level;
  if (level < 0 || static_cast<size_t>(level) >= symtab.scope_tab.size()) return;
  ClosedUnit& u = closed_units[p.unit];
  int saved_level = symtab.cur_scope;
  scope_record saved = scope_at(level);
  scope_at(level) = u.record;
  symtab.cur_scope = level;
  p.link->link = nullptr;
  symbol_complete(p.link);
  u.record = scope_at(level);
  scope_at(level) = saved;
  symtab.cur_scope = saved_level;
}

}  // namespace

void host_names_reset() {
  pending_names.clear();
  closed_units.clear();
}

symbol_entry* settle_link_at_unit_end(symbol_entry* s) {
  if (!s || s->cls != sym_host_link || !s->link || s->level < 0 || scope_at(s->level).kind != sk_unit)
    return symbol_complete(s);
  bool may_be_procedure = ((s->flags & (symf_proc_ref | symf_called)) || (s->word2 & linkf_actual_argument)) &&
                          !decl_ctx.assigned_names.count(s);
  if (symtab.interface_depth > 0) {
    // An interface body sees no host's names but the procedures it may call.
    if (!may_be_procedure && !declared_in_a_host(s)) s->link = nullptr;
    return symbol_complete(s);
  }
  // A link that only stands on the way to the outer levels, or a name that
  // a host has, keeps its link.
  if (!used_at_own_level(s) || host_has_name(s)) return symbol_complete(s);
  if (may_be_procedure) {
    pending_names.push_back({s, closed_unit_of(s->level)});
    return symbol_complete(s);
  }
  // No host has the name: it is this procedure's own local.
  s->link = nullptr;
  return symbol_complete(s);
}

void host_names_unit_closing(int32_t level) {
  // The closing unit's record as it stands at its end.
  for (ClosedUnit& u : closed_units)
    if (u.il_scope == scope_at(level).il_scope) u.record = scope_at(level);
}

void settle_waiting_names(int32_t level) {
  if (pending_names.empty()) return;
  std::vector<PendingName> waiting;
  waiting.swap(pending_names);
  for (const PendingName& p : waiting) {
    if (p.link->cls != sym_host_link || host_has_name(p.link)) continue;
    // Called or referenced as a function: the external procedure that the
    // outermost level's link becomes.
    if (p.link->flags & symf_proc_ref) continue;
      if (lowest_link_level(p.link) >= level)
      settle_as_own(p);
    else
      pending_names.push_back(p);
  }
}

symbol_entry* resolve_alias_link(symbol_entry* link) {
  if (!link || link->cls != sym_host_link) return link;
  symbol_entry* target = link->link;
  for (int n = 0; target && target->cls == sym_host_link && n < alias_chain_limit; ++n) {
    symbol_entry* next = resolve_alias_link(target);
    if (next == target) break;
    target = next;
  }
  target = follow_aliases(target);
  if (target && target->cls != sym_host_link) {
    uint32_t uses = link_use_flags(link);
    symbol_set_class(link, sym_alias);
    link->entity = target;
    target->flags |= uses;
    return target;
  }
  // Only a use at the link's own level makes it a name of that level: the
  // variables of its inner levels, in its link word, are theirs. An external
  // procedure that they call is one, that of the outermost level.
  bool own_use = used_at_own_level(link);
  if (!own_use && !(link->flags & symf_proc_ref)) return nullptr;
  if (!own_use) link->flags |= symf_inner_uses_only;
  uint32_t uses = link_use_flags(link);
  type* carried = static_cast<type*>(link->entity.get());
  symbol_set_class(link, sym_undeclared);
  // The name keeps the uses its link saw: those of contained procedures
  // came as the link's own marks, not as its flags.
  link->flags |= symf_unresolved | uses;
  if (carried && carried->type_code != tk_unknown) {
    link->entity = carried;
    link->flags |= symf_type_explicit | symf_type_implicit;
  }
  return link;
}

const symbol_entry* symbol_named_by(const symbol_entry* s) {
  for (int n = 0; s && n < alias_chain_limit; ++n) {
    if (s->cls == sym_alias)
      s = static_cast<const symbol_entry*>(s->entity.get());
    else if (s->cls == sym_host_link)
      s = s->link;
    else
      break;
  }
  return s;
}

bool symbol_names_array(const symbol_entry* s) {
  s = symbol_named_by(s);
  if (!s || !s->entity) return false;
  // A name declared and not used yet holds its type; a variable its object.
  if (s->cls == sym_undeclared) return static_cast<const type*>(s->entity.get())->type_code == tk_farray;
  if (s->cls != sym_variable && s->cls != sym_dummy) return false;
  const auto* o = static_cast<const object*>(s->entity.get());
  return o->type && o->type->type_code == tk_farray;
}

symbol_entry* resolve_alias_chain(symbol_entry* first, int level) {
  int cur = symtab.cur_scope;
  bool in_body = symtab.interface_depth > 0;
  symbol_entry* s = first;
  for (; s; s = s->next_same_name) {
    if (!(s->flags & symf_in_scope) || s->cls == sym_common_block) continue;
    if (in_body && s->level >= 1 && s->level <= cur - 1) continue;
    break;
  }
  if (!s) return nullptr;
  symbol_entry* first_alias = s->cls == sym_alias ? s : nullptr;
  symbol_entry* result = s;
  for (int n = 0; result && result->cls == sym_alias && result->entity && n < alias_chain_limit; ++n) {
    result = static_cast<symbol_entry*>(result->entity.get());
    result->flags |= symf_referenced;
  }
  if (!result) return nullptr;
  if (result->cls == sym_host_link) {
    result = resolve_alias_link(result);
  } else if (result->cls == sym_forward_derived_type) {
    result = follow_aliases(symbol_complete(result));
  }
  if (!result) return nullptr;
  if (result->level >= level || !first_alias) return result;
  // Found in an outer level through an alias: the levels in between get
  // their own alias, so that the next lookups there find the symbol directly.
  for (int l = level; l > first_alias->level; --l) {
    if (l < 0 || l > cur) continue;
    symbol_entry* a = symbol_create(sym_alias, result->name, result->decl_position, l);
    a->entity = result;
  }
  return result;
}

// The predefined symbol of a name of the generic class, else of the
// specific class.
static symbol_entry* find_predefined(symbol_entry* s, int generic_cls, int specific_cls) {
  if (!s || !s->name || s->name == names.error_name) return nullptr;
  symbol_entry* specific = nullptr;
  for (symbol_entry* p = s->name->first_symbol; p; p = p->next_same_name) {
    if (p->level != predefined_level) continue;
    if (p->cls == generic_cls) return p;
    if (p->cls == specific_cls && !specific) specific = p;
  }
  return specific;
}

symbol_entry* find_intrinsic_function(symbol_entry* s) {
  return find_predefined(s, sym_intrinsic_function, sym_specific_intrinsic);
}

symbol_entry* find_intrinsic_subroutine(symbol_entry* s) {
  return find_predefined(s, sym_intrinsic_subroutine, sym_specific_intrinsic_sub);
}

bool type_from_use(const type* t) {
  if (!t || !t->module) return false;
  // The unit's record of a module read from its file has no scope; a module
  // of the same source is the module itself, and differs from the unit that
  // holds the type's symbol.
  if (!t->module->assoc_scope) return true;
  return t->symbol && t->module != unit_routine_of_level(t->symbol->level);
}

void check_block_data_values(symbol_entry* s) {
  // Settled only here: COMMON and EQUIVALENCE may name it after the DATA.
  if (block_data_local(s) && (s->word3 & varf_data_initialized) && !(s->word3 & varf_init_in_decl))
    warning_at(316, s->decl_position, {name_text(s)});
}

symbol_entry* symbol_complete(symbol_entry* s) {
  if (!s) return s;
  switch (s->cls) {
    case sym_derived_type:
      // A type brought in by USE was declared in its own module, public
      // there; PRIVATE here only keeps its name from being passed on, so
      // the flag its module gave it stands.
      if (auto* t = static_cast<type*>(s->entity.get()); t && !type_from_use(t))
        t->is_public = (s->flags & symf_public) != 0;
      break;
    case sym_variable:
      complete_variable(s);
      break;
    case sym_external_subroutine:
    case sym_external_function:
      if (untyped(s)) implicit_type_of(s);
      external_name_check(s);
      break;
    case sym_stmt_function:
    case sym_stmt_func_dummy:
    case sym_dummy_function:
      if (untyped(s)) implicit_type_of(s);
      break;
    case sym_stmt_label:
      if (!(s->word2 & labelf_defined)) error_at(308, s->decl_position, {name_text(s)});
      break;
    case sym_outer_implied_do_var: {
      type* t = static_cast<type*>(s->entity.get());
      symbol_set_class(s, sym_variable);
      object* o = new_object();
      o->type = t ? t : unknown_type();
      o->storage_class = sc_implied_do_var;
      set_source_corresp(o, s);
      s->entity = o;
      break;
    }
    case sym_undeclared: {
      if (!(s->flags & symf_proc_ref) || is_array(static_cast<type*>(s->entity.get())) ||
          decl_ctx.assigned_names.count(s)) {
        if (untyped(s)) implicit_type_of(s);
        name_pos_record n{s->name, s->decl_position};
        symbol_entry* v = symbol_as_variable(s, &n);
        // A name only declared, never used, is a variable all the same.
        if (v == s) check_block_data_local(v);
        return v;
      }
      // Only an intrinsic of the kind the reference asks for: a name called
      // by CALL that is an intrinsic function only (CALL RANGE(...)) is an
      // external subroutine, and a function reference to a name that is an
      // intrinsic subroutine only is an external function.
      bool called = (s->flags & symf_called) != 0;
      symbol_entry* intrinsic = called ? find_intrinsic_subroutine(s) : find_intrinsic_function(s);
      if (intrinsic) {
        name_pos_record n{s->name, s->decl_position};
        return declare_intrinsic_name(s, &n);
      }
      reclass_keep_entity(s, sym_external_named);
      complete_external(s);
      break;
    }
    case sym_external_named:
      complete_external(s);
      break;
    case sym_module_procedure:
      error_at(337, s->decl_position, {name_text(s)});
      break;
    case sym_forward_derived_type:
      if (s->link) {
        symbol_entry* target = s->link;
        symbol_set_class(s, sym_alias);
        s->entity = target;
        return target;
      }
      error_at(455, s->decl_position, {name_text(s)});
      reclass_keep_entity(s, sym_derived_type);
      break;
    case sym_unknown_external:
      if (!(s->flags & symf_proc_ref)) {
        set_routine_result(s, unspec_routine_type());
      } else if (s->flags & symf_called) {
        reclass_keep_entity(s, sym_external_subroutine);
        set_routine_result(s, void_type());
      } else {
        reclass_keep_entity(s, sym_external_function);
        type* r = routine_result(s);
        if (!r || r->type_code == tk_unspec_routine || r->type_code == tk_unknown) {
          set_routine_result(s, unknown_type());
          s->flags &= ~symf_type_explicit;
          implicit_type_of(s);
        }
      }
      external_name_check(s);
      break;
    case sym_dummy: {
      auto* o = static_cast<object*>(s->entity.get());
      if ((s->flags & symf_proc_ref) && !(o && is_array(o->type))) {
        if ((s->flags & symf_called) && untyped(s)) {
          make_procedure_dummy(s, sym_dummy_subroutine, void_type());
        } else {
          bool no_type = untyped(s);
          make_procedure_dummy(s, sym_dummy_function, no_type ? unspec_routine_type() : o->type.get());
          if (no_type) {
            s->flags &= ~symf_type_explicit;
            implicit_type_of(s);
          }
        }
      } else {
        reclass_keep_entity(s, sym_variable);
        if (untyped(s)) implicit_type_of(s);
      }
      break;
    }
    case sym_dummy_procedure:
      if (!(s->flags & symf_proc_ref)) {
        make_procedure_dummy(s, sym_dummy_procedure, unspec_routine_type());
      } else if (s->flags & symf_called) {
        make_procedure_dummy(s, sym_dummy_subroutine, void_type());
      } else {
        type* r = routine_result(s);
        make_procedure_dummy(s, sym_dummy_function, r ? r : unspec_routine_type());
        if (!r || r->type_code == tk_unspec_routine || r->type_code == tk_unknown) {
          set_routine_result(s, unspec_routine_type());
          s->flags &= ~symf_type_explicit;
          implicit_type_of(s);
        }
      }
      break;
    case sym_generic:
      if (auto* i = static_cast<interface*>(s->entity.get())) i->is_public = (s->flags & symf_public) != 0;
      break;
    case sym_namelist:
      if (auto* g = static_cast<namelist_group*>(s->entity.get())) g->is_public = (s->flags & symf_public) != 0;
      break;
    case sym_host_link: {
      symbol_entry* target = s->link;
      if (!target) {
        // A name used in this unit and declared nowhere: settled here like
        // an undeclared name (a variable with its implicit type, or an
        // external procedure), unless it was never really used.
        if (resolve_alias_link(s) == s && s->cls == sym_undeclared) return symbol_complete(s);
        break;
      }
      pass_link_uses(s, target);
      break;
    }
    default:
      break;
  }
  return s;
}
