// Program-unit statements and the end of a unit: the unit's scope level and
// statement block are opened by its header and closed by its END statement,
// where unused declarations are reported.
#include "frontend/parser/program_units.h"

#include <string>
#include <vector>

#include "frontend/base/diagnostics.h"
#include "frontend/base/host.h"
#include "frontend/lexer/scanner.h"
#include "frontend/model/attributes.h"
#include "frontend/model/line_map.h"
#include "frontend/model/cross_reference.h"
#include "frontend/model/decl_context.h"
#include "frontend/model/dummies.h"
#include "frontend/model/name_resolution.h"
#include "frontend/model/names.h"
#include "frontend/model/symbol_typing.h"
#include "frontend/model/symbols.h"
#include "frontend/model/types.h"
#include "frontend/model/unit_declarations.h"
#include "frontend/parser/block_stack.h"
#include "frontend/parser/other_spec_statements.h"
#include "frontend/parser/parser_tokens.h"
#include "frontend/parser/pending_services.h"
#include "frontend/parser/statement_handlers.h"
#include "frontend/parser/statement_loop.h"
#include "frontend/parser/type_prefix.h"
#include "frontend/parser/type_specifiers.h"
#include "frontend/semantics/unit_pass.h"

namespace {

// Per scope level: what the unit parsers remember about the level.
struct unit_level_flags {
  bool no_executable_part;  // BLOCK DATA and modules
  bool executable_part_done;  // end_executable_part ran
};
std::vector<unit_level_flags> level_flags;

unit_level_flags& flags_of(int level) {
  if (level < 0) level = 0;
  if (static_cast<size_t>(level) >= level_flags.size()) level_flags.resize(static_cast<size_t>(level) + 1);
  return level_flags[static_cast<size_t>(level)];
}

bool interface_open() { return symtab.interface_depth > 0; }

// The first in-scope symbol of a name at exactly the given level.
symbol_entry* symbol_at_level(::atom* name, int level) {
  for (symbol_entry* s = name ? name->first_symbol : nullptr; s; s = s->next_same_name)
    if ((s->flags & symf_in_scope) && s->cls != sym_common_block && s->level == level) return s;
  return nullptr;
}

// The first in-scope symbol of a name, at any level.
symbol_entry* visible_symbol(::atom* name) {
  for (symbol_entry* s = name ? name->first_symbol : nullptr; s; s = s->next_same_name)
    if ((s->flags & symf_in_scope) && s->cls != sym_common_block) return s;
  return nullptr;
}

const char* name_text(const ::atom* a) { return a && a->text ? a->text : ""; }

}  // namespace

void main_program_flag_clear() { units.main_program_declared = false; }

void open_unit_block(int kind) {
  scope* sc = scope_push(sk_unit);
  int level = symtab.cur_scope;
  unit_level_flags& f = flags_of(level);
  f.no_executable_part = kind == uc_block_data || kind == uc_module;
  f.executable_part_done = false;
  if (kind != uc_module) {  // a module has no statement block
    statement* block = new_statement(stmk_block);
    push_block(blk_unit, block);
    if (sc) sc->assoc_block = block;
  }
  decl_ctx.spec_part_done = false;
  units.cur_unit_kind = kind;
}

void main_program_stmt(source_pos_record pos) {
  if (!units.main_program_declared) {
    units.main_program_declared = true;
  } else {
    error_at(398, source_pos_record{pos.seq, 0});
  }
  open_unit_block(uc_main_program);
  declare_unnamed_main_program(pos);
}

void end_executable_part() {
  int level = symtab.cur_scope;
  unit_level_flags& f = flags_of(level);
  if (f.executable_part_done) return;
  f.executable_part_done = true;
  storage_association();
  int cls = program_unit_class(level);
  if (cls == uc_module) return;  // no statement block to close
  close_open_blocks();
  if (statement_is_reachable()) {
    if (cls == uc_main_program) append_statement(stmk_stop);
    if ((cls == uc_subroutine || cls == uc_function) && !interface_open())
      append_statement(stmk_return);
  }
  block_frame* top = innermost_block();
  if (top && top->kind == blk_unit) pop_block();
}

namespace {

// The report for a symbol of the closing level that was never referenced.
void report_unreferenced(symbol_entry* s, int unit, object* unit_routine, scope* unit_scope) {
  int msg = 0;
  bool can_warn = false;
  switch (s->cls) {
    case sym_derived_type:
      msg = 452;
      break;
    case sym_variable: {
      if (unit == uc_block_data) return;
      object* o = static_cast<object*>(s->entity.get());
      if (!o) return;
      if (o->is_result && unit_scope && o != unit_scope->function_result_var) {
        msg = 555;
        can_warn = true;
      } else if (o->is_constant) {
        msg = 164;
      } else if (o->is_parameter) {
        msg = 173;
      } else {
        msg = 459;
        can_warn = true;
      }
      break;
    }
    case sym_external_subroutine:
    case sym_external_function:
    case sym_internal_subroutine:
    case sym_internal_function:
      if (s->entity && s->entity == unit_routine) return;
      msg = 414;
      break;
    case sym_stmt_function:
      msg = 422;
      can_warn = true;
      break;
    case sym_specific_intrinsic:
    case sym_specific_intrinsic_sub:
    case sym_intrinsic_function:
    case sym_intrinsic_subroutine:
      msg = 297;
      break;
    case sym_stmt_label: {
      label* l = static_cast<label*>(s->entity.get());
      if (!l || l->kind == lk_specification || l->kind == lk_else_or_elseif) return;
      msg = 307;
      break;
    }
    case sym_undeclared:
      msg = 459;
      can_warn = true;
      break;
    case sym_dummy:
    case sym_dummy_function:
    case sym_dummy_subroutine:
    case sym_dummy_procedure:
      msg = 173;
      break;
    case sym_generic:
      msg = 163;
      break;
    case sym_namelist:
      msg = 363;
      break;
    default:
      return;
  }
  std::string name = name_text(s->name);
  if (can_warn && !position_in_include_file(s->decl_position.seq))
    warning_at(msg, s->decl_position, {name});
  else
    remark_at(msg, s->decl_position, {name});
}

}  // namespace

void end_program_unit() {
  int level = symtab.cur_scope;
  if (level < 1) return;
  scope_record& r = scope_at(level);
  scope* unit_scope = r.il_scope;
  object* unit_routine = unit_scope ? unit_scope->assoc_routine : nullptr;
  int unit = program_unit_class(level);
  bool stmt_function = unit_routine && unit_routine->storage_class == sc_stmt_func;

  // 1. Symbols completed; unused ones reported.
  std::vector<symbol_entry*> symbols;
  for (symbol_entry* s = r.sym_head; s; s = s->next_same_level) symbols.push_back(s);
  for (symbol_entry* s : symbols) settle_link_at_unit_end(s);
  settle_waiting_names(level);
  if (unit == uc_block_data)
    for (symbol_entry* s : symbols) check_block_data_values(s);
  if (!interface_open()) {
    for (symbol_entry* s = r.sym_head; s; s = s->next_same_level) {
      // A name used in a bound or length is referenced as well.
      if (s->flags & (symf_referenced | symf_in_bound)) continue;
      if (s->name == names.error_name) continue;
      // What a BLOCK DATA unit or a module declares is for other units, unless
      // it was made PRIVATE.
      bool made_private = (s->flags & symf_access_explicit) && !(s->flags & symf_public);
      bool visible_outside = unit == uc_block_data || (unit == uc_module && !made_private);
      if (visible_outside) continue;
      report_unreferenced(s, unit, unit_routine, unit_scope);
    }
  }
  // 2. Dummies become the parameter types of their routine types.
  if (unit == uc_subroutine || unit == uc_function) unit_param_types_complete();
  // 3. A unit that is not contained: entity checks and external names; an
  // interface body joins its interface's procedure list.
  if (level == 1) {
    if (unit_routine) check_entity_decl(unit_routine);
    unit_external_names_check();
    std::vector<object*> adopted;
    adopted.swap(decl_ctx.adopted_interface_bodies);
    for (object* o : adopted) check_adopted_interface_body(o);
  } else if (interface_open() && unit_routine) {
    interface_add_procedure(unit_routine, level - 1);
  }
  // 4. The executable part ends.
  if (!stmt_function) end_executable_part();
  // 5. The scope closes.
  if (unit_routine && unit_routine->type) type_storage_size(unit_routine->type);
  host_names_unit_closing(level);
  scope_end_unit();
  namelist_members_unit_closed(level);
  units.cur_unit_kind = current_program_unit_class();
}

// ---------------------------------------------------------------------------
// Handlers.

// PROGRAM [name]
int parse_program_stmt() {
  int t = scan_after_keyword(expression_mode);
  if (t == tok_eos) {
    if (units.main_program_declared) error_at(397, loop.stmt_pos);
    units.main_program_declared = true;
    open_unit_block(uc_main_program);
    declare_unnamed_main_program(scan.token_pos);
    return 1;
  }
  if (units.main_program_declared) error_here(397);
  units.main_program_declared = true;
  open_unit_block(uc_main_program);
  if (t != tok_name) {
    declare_unnamed_main_program(loop.stmt_pos);
    syntax_error(218);
    return 0;
  }
  name_pos_record n = current_name_token();
  symbol_entry* s = declare_program(&n);
  if (s) xref_note(s, n.pos, false);
  scan_token(expression_mode);
  return 1;
}

// MODULE name
int parse_module_stmt() {
  int t = scan_after_keyword(expression_mode);
  open_unit_block(uc_module);
  if (t != tok_name) {
    name_pos_record none{nullptr, loop.stmt_pos};
    declare_module(&none);
    syntax_error(218);
    return 0;
  }
  name_pos_record n = current_name_token();
  symbol_entry* s = declare_module(&n);
  if (s) xref_note(s, n.pos, false);
  scan_token(expression_mode);
  return 1;
}

// BLOCK DATA [name]
int parse_block_data_stmt() {
  scan_after_keyword(expression_mode);
  open_unit_block(uc_block_data);
  block_data_stmt_name();
  return 1;
}

namespace {

// With the current token the name of an ENTRY: whether a RESULT clause
// follows its dummy arguments. The scanner is put back.
bool result_clause_follows() {
  scan_cursor before = scan_save();
  int t = scan_token(expression_mode | keyword_mode | quiet_mode);
  if (t == tok_lparen) {
    skip_paren_group(quiet_mode | expression_mode);
    t = scan.cur_token == tok_rparen ? scan_token(expression_mode | keyword_mode | quiet_mode) : tok_eos;
  }
  scan_restore(before);
  return t == tok_result;
}

// Reads the name, dummy arguments and RESULT clause of a FUNCTION,
// SUBROUTINE or ENTRY statement: name [ ( [dummy {, dummy}] ) ] [RESULT (r)].
// The current token is the name; result_type is the prefix type (functions).
int declare_subprogram_header(bool is_function, bool is_entry, type* result_type,
                              bool recursive) {
  if (scan.cur_token != tok_name) {
    syntax_error(218);
    name_pos_record none{nullptr, scan.token_pos};
    if (!is_entry) {
      if (is_function)
        declare_function(nullptr, &none, result_type, false);
      else
        declare_subroutine(nullptr, &none, false);
    }
    return 0;
  }
  name_pos_record n = current_name_token();
  ::atom* routine_name = n.name;
  int host = symtab.cur_scope - 1;
  symbol_entry* existing = symbol_at_level(n.name, host);
  // An ENTRY of a function takes its type from its result variable: one named
  // by RESULT, or a local of the entry's name typed in the specification part.
  bool typed_by_result = false;
  if (is_function && is_entry) {
    symbol_entry* local = symbol_at_level(n.name, symtab.cur_scope);
    typed_by_result = (local && (local->flags & symf_type_explicit)) || result_clause_follows();
  }
  symbol_entry* s = is_function ? declare_function(existing, &n, result_type, is_entry, typed_by_result)
                                : declare_subroutine(existing, &n, is_entry);
  object* routine = s ? static_cast<object*>(s->entity.get()) : nullptr;
  if (routine && routine->type && routine->type->type_code == tk_routine) {
    if (routine->type->has_param_info && !is_entry)
      error_at(93, n.pos);
    else
      routine->type->has_param_info = true;
  }
  if (s) xref_note(s, n.pos, false);
  if (s && !interface_open()) namelist_members_meet_procedure(routine_name, host);
  entry_description* entry = is_entry ? current_scope_record().entries_tail : nullptr;

  // Dummy argument list.
  int t = scan_token(expression_mode | keyword_mode);
  bool ok = true;
  if (t == tok_lparen) {
    stop_token_raise(tok_rparen);
    t = scan_token(expression_mode);
    int alt_returns = 0;
    while (t != tok_rparen && t != tok_eos) {
      if (t == tok_name) {
        name_pos_record d = current_name_token();
        // 112 for a host symbol; a link that an earlier use of the name left
        // becomes an undeclared name, which an ENTRY refuses as a dummy (175).
        bool left_by_use = !is_host_alias(symbol_here(d.name));
        symbol_entry* here = declared_here(d);
        if (is_entry && left_by_use && here && here->cls == sym_undeclared &&
            (here->flags & symf_referenced)) {
          error_at(175, d.pos);
          drop_name(&d);
          here = nullptr;
        }
        declare_dummy_argument(here, &d, entry);
      } else if (t == tok_star && !is_function) {
        declare_alt_return_dummy(++alt_returns, scan.token_pos, entry);
      } else {
        stop_token_raise(tok_comma);
        syntax_error(218);
        stop_token_lower(tok_comma);
        ok = false;
        if (scan.cur_token != tok_comma) break;
      }
      t = scan_token(expression_mode);
      if (t != tok_comma) break;
      t = scan_token(expression_mode);
    }
    stop_token_lower(tok_rparen);
    if (!expect_token(tok_rparen, 231, expression_mode | keyword_mode)) return 0;
    if (!ok) return 0;
  } else if (is_function) {
    expect_token_report(tok_lparen, 228);
    return 0;
  }

  // Function result.
  if (is_function) {
    if (scan.cur_token == tok_eos) {
      declare_result_variable(visible_symbol(routine_name), nullptr, entry, n.pos);
    } else {
      if (scan.cur_token != tok_result) {
        syntax_error(230);
        return 0;
      }
      if (scan_token(expression_mode) != tok_lparen) {
        syntax_error(228);
        return 0;
      }
      if (scan_token(expression_mode) != tok_name) {
        syntax_error(218);
        return 0;
      }
      name_pos_record r = current_name_token();
      symbol_entry* here = symbol_at_level(r.name, symtab.cur_scope);
      // An ENTRY's result may have been declared before (a local variable
      // that is no other result); anything else of that name clashes.
      object* prior = here && here->cls == sym_variable ? static_cast<object*>(here->entity.get()) : nullptr;
      bool declared_before = here && !(here->flags & symf_external) &&
                             (here->cls == sym_undeclared || (here->cls == sym_variable && prior && !prior->is_result));
      if (is_entry && here && !declared_before) {
        error_at(19, r.pos);
        drop_name(&r);
        here = nullptr;
      } else if (r.name == routine_name) {
        error_at(177, r.pos);
        drop_name(&r);
        here = nullptr;
      } else if (here && here->cls == sym_host_link) {
        error_at(112, r.pos, {name_text(r.name)});
        symbol_set_class(here, sym_undeclared);
      }
      declare_result_variable(here, &r, entry, n.pos);
      if (!is_entry && s && routine_name && r.name && !symbol_at_level(routine_name, symtab.cur_scope)) {
        // Inside the function its name stands for the function itself (the
        // result has a name of its own): a link to the routine's symbol.
        symbol_entry* self = symbol_create(sym_host_link, routine_name, n.pos, symtab.cur_scope);
        self->link = s;
      }
      scan_token(expression_mode);
      if (!expect_token(tok_rparen, 231, expression_mode)) return 0;
    }
  }
  if (is_entry) {
    statement* st = append_statement(stmk_fentry);
    if (entry) {
      st->entry_descr = entry;
      entry->entry_point = st;
    }
  }
  if (typed_by_result && s && routine && routine->type && routine->type->type_code == tk_routine &&
      (!routine->type->return_type || routine->type->return_type->type_code == tk_unknown))
    implicit_type_of(s, n.pos);
  if (recursive && routine && routine->type) routine->type->is_recursive = true;
  return 1;
}

}  // namespace

namespace {

// A FUNCTION prefix whose selector may name entities of the function's own
// specification part (a kind or length from a module the function uses):
// the statement is kept and the prefix read again when the
// specification part is complete.
struct deferred_prefix {
  int level;                 // scope level of the function
  int code;                  // the type keyword
  statement_snapshot stmt;   // the statement, the scanner just after the keyword
};
std::vector<deferred_prefix> deferred_prefixes;

// With the scanner just after the type keyword: when a parenthesised
// selector follows (also CHARACTER*( )), the statement is kept aside, the
// specifier skipped and true returned.
bool defer_prefix_type(int code) {
  // TYPE(name) is settled by the derived-type lookup, which waits for the
  // specification part by itself.
  if (code != tok_integer && code != tok_real && code != tok_complex && code != tok_logical &&
      code != tok_character)
    return false;
  statement_snapshot snap = statement_take_snapshot();
  scan_cursor before = scan_save();
  int t = scan_token(quiet_mode | expression_mode);
  if (t == tok_star && code == tok_character) t = scan_token(quiet_mode | expression_mode);
  if (t != tok_lparen) {
    scan_restore(before);
    return false;
  }
  skip_paren_group(quiet_mode | expression_mode);
  if (scan.cur_token != tok_rparen) {
    scan_restore(before);
    return false;
  }
  int level = symtab.cur_scope;
  while (!deferred_prefixes.empty() && deferred_prefixes.back().level >= level) deferred_prefixes.pop_back();
  deferred_prefixes.push_back(deferred_prefix{level, code, std::move(snap)});
  return true;
}

// The symbol of the result variable of the function at the level, or null.
symbol_entry* function_result_at(int level) {
  const scope* unit = scope_at(level).il_scope;
  object* result = unit ? unit->function_result_var.get() : nullptr;
  return result ? result->symbol : nullptr;
}

// Reads the prefix kept aside for the function at the level (the last one
// kept) and gives its type to the result. A reference to the result may ask
// for it in the middle of another declaration, and from a scope opened inside
// the function (a derived-type definition, a statement function): what that
// declaration has read so far is kept aside, and the prefix is read in the
// function's own scope, the scopes above hidden.
void settle_prefix_at(int level) {
  deferred_prefix d = std::move(deferred_prefixes.back());
  deferred_prefixes.pop_back();
  statement_snapshot now = statement_take_snapshot();
  TypeSpecState spec = type_spec;
  EntityDeclState decl = entity_decl;
  bool in_bound = symtab.in_bound_expr;
  bool in_type_definition = decl_ctx.in_type_definition;
  int cur = symtab.cur_scope;
  std::vector<symbol_entry*> hidden;
  for (int k = level + 1; k <= cur; ++k)
    for (symbol_entry* h = scope_at(k).sym_head; h; h = h->next_same_level)
      if (h->flags & symf_in_scope) {
        h->flags &= ~symf_in_scope;
        hidden.push_back(h);
      }
  symtab.cur_scope = level;
  symtab.in_bound_expr = false;
  decl_ctx.in_type_definition = false;
  type_spec.cur_derived_type = nullptr;
  statement_put_snapshot(d.stmt);
  bool guard = scan.continuation_guard;
  scan.continuation_guard = true;
  type* t = parse_prefix_type(d.code);
  scan.continuation_guard = guard;
  if (t && t->type_code != tk_error) {
    // The result variable is typed as by a type declaration statement.
    // The prefix is part of the FUNCTION statement, which has noted the
    // result already: the type goes in without a cross-reference line.
    symbol_entry* s = function_result_at(level);
    if (s && s->name != names.error_name) {
      // A conflict is reported at the name that takes the type, as in a type
      // declaration statement: the function's name, or its RESULT name.
      source_pos_record at = s->decl_position;
      attr_set set{};
      set[attr_type_supplied] = 1;
      if (t->type_code == tk_fcharacter && t->length.kind == bk_assumed) set[attr_assumed_length] = 1;
      entity_decl.entity_type = t;
      // Typed in the specification part as well: the type is supplied twice.
      if (attr_check(s, &set, at) && !(s->flags & symf_type_explicit)) apply_declared_type(s, t, at);
    }
  }
  statement_put_snapshot(now);
  for (symbol_entry* h : hidden) h->flags |= symf_in_scope;
  symtab.cur_scope = cur;
  symtab.in_bound_expr = in_bound;
  decl_ctx.in_type_definition = in_type_definition;
  type_spec = spec;
  entity_decl = decl;
}

// Forgets what was kept for functions whose level has been closed.
void drop_closed_prefixes() {
  while (!deferred_prefixes.empty() && deferred_prefixes.back().level > symtab.cur_scope)
    deferred_prefixes.pop_back();
}

}  // namespace

void settle_deferred_prefix_type() {
  drop_closed_prefixes();
  if (!deferred_prefixes.empty() && deferred_prefixes.back().level == symtab.cur_scope)
    settle_prefix_at(symtab.cur_scope);
}

void settle_prefix_type_of(const symbol_entry* s) {
  if (deferred_prefixes.empty()) return;
  drop_closed_prefixes();
  if (deferred_prefixes.empty()) return;
  // From a scope inside the function the name is a link to the result.
  for (int i = 0; s && s->cls == sym_host_link && i < 64; ++i) s = s->link;
  int level = deferred_prefixes.back().level;
  if (s && s == function_result_at(level)) settle_prefix_at(level);
}

// [RECURSIVE] [type-spec] [RECURSIVE] FUNCTION name ( [dummies] ) [RESULT (r)]
// [RECURSIVE] SUBROUTINE name [ ( [dummies] ) ]
int parse_subprogram_stmt() {
  scan_restore(loop.stmt_start);
  bool recursive = false;
  bool opened = false;
  type* result_type = nullptr;
  for (;;) {
    int t = scan_token(keyword_mode | quiet_mode);
    source_pos_record at = scan.token_pos;
    int code = read_statement_keyword(t);
    if (code == tok_recursive) {
      if (recursive) error_at(176, at);
      recursive = true;
      continue;
    }
    if (code == tok_function) {
      if (!opened) open_unit_block(uc_function);
      if (!result_type) result_type = unknown_type();
      scan_token(expression_mode);
      return declare_subprogram_header(true, false, result_type, recursive);
    }
    if (code == tok_subroutine && !opened) {
      open_unit_block(uc_subroutine);
      scan_token(expression_mode);
      return declare_subprogram_header(false, false, nullptr, recursive);
    }
    if (!opened && (is_prefix_type_keyword(code))) {
      open_unit_block(uc_function);
      opened = true;
      if (!defer_prefix_type(code)) result_type = parse_prefix_type(code);
      continue;
    }
    // Neither a prefix nor FUNCTION / SUBROUTINE: the unit is opened all the
    // same, so that the statements that follow are parsed in it.
    error_at(opened ? 580 : 239, at);
    if (!opened) open_unit_block(uc_subroutine);
    name_pos_record none{nullptr, at};
    if (opened)
      declare_function(nullptr, &none, result_type, false);
    else
      declare_subroutine(nullptr, &none, false);
    scan.cur_token = tok_no_token;
    skip_to_end_of_statement();
    return 0;
  }
}

// ENTRY name [ ( [dummies] ) ] [RESULT (r)]
int parse_entry_stmt() {
  int cls = current_program_unit_class();
  if (cls != uc_subroutine && cls != uc_function) {
    error_at(194, loop.stmt_pos);
    skip_to_end_of_statement();
    return 0;
  }
  block_frame* f = innermost_block();
  if (f && f->kind != blk_unit) {
    error_at(195, loop.stmt_pos);
    return 0;
  }
  scan_after_keyword(expression_mode);
  return declare_subprogram_header(cls == uc_function, true, nullptr, false);
}

// CONTAINS
int parse_contains_stmt() {
  scan_after_keyword(expression_mode);
  end_executable_part();
  return 1;
}

// END
int parse_end_stmt() {
  scan_after_keyword(expression_mode);
  end_program_unit();
  if (!interface_open() && symtab.cur_scope >= 1 && program_unit_class(symtab.cur_scope) != uc_none)
    error_at(189, loop.stmt_pos);
  units.cur_unit_kind = current_program_unit_class();
  return 1;
}

namespace {

// END PROGRAM / BLOCK DATA / MODULE / FUNCTION / SUBROUTINE [name]
int finish_end_stmt(int cls) {
  int t = scan_after_keyword(expression_mode);
  if (current_program_unit_class() != cls) error_at(191, loop.stmt_pos);
  int result = 1;
  if (t != tok_eos) {
    if (t != tok_name) {
      syntax_error(218);
      result = 0;
    } else {
      object* routine = routine_of_level(symtab.cur_scope);
      ::atom* unit_name = routine ? routine->corresp.name : nullptr;
      if (scan.token_atom != unit_name) error_here(190, {name_text(unit_name)});
      scan_token(expression_mode);
    }
  }
  end_program_unit();
  units.cur_unit_kind = current_program_unit_class();
  return result;
}

}  // namespace

int parse_end_program_stmt() { return finish_end_stmt(uc_main_program); }
int parse_end_block_data_stmt() { return finish_end_stmt(uc_block_data); }
int parse_end_module_stmt() { return finish_end_stmt(uc_module); }
int parse_end_function_stmt() { return finish_end_stmt(uc_function); }
int parse_end_subroutine_stmt() { return finish_end_stmt(uc_subroutine); }

// BLOCK DATA [name], with the current token the one after BLOCK DATA; a name
// is consumed (the scanner is left after it).
void block_data_stmt_name() {
  if (scan.cur_token == tok_name) {
    name_pos_record name{scan.token_atom, scan.token_pos};
    declare_block_data(&name);
    scan_token(0);
  } else if (scan.cur_token != tok_eos) {
    if (scan.cur_token != tok_invalid) error_at(218, scan.token_pos);
    name_pos_record name{nullptr, scan.token_pos};
    declare_block_data(&name);
  } else {
    declare_block_data(nullptr);
  }
}
