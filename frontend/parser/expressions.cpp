// The expression parser: precedence climbing over the operator levels,
// designators with argument lists, subscripts, substrings and components,
// complex constants, array and structure constructors and implied-DO lists.
#include "frontend/parser/expressions.h"

#include <cstring>
#include <string>

#include "frontend/base/diagnostics.h"
#include "frontend/lexer/keywords.h"
#include "frontend/lexer/literal_constants.h"
#include "frontend/lexer/scanner.h"
#include "frontend/model/cross_reference.h"
#include "frontend/model/decl_context.h"
#include "frontend/model/dummies.h"
#include "frontend/model/labels.h"
#include "frontend/model/name_resolution.h"
#include "frontend/model/names.h"
#include "frontend/model/symbol_typing.h"
#include "frontend/model/symbols.h"
#include "frontend/model/types.h"
#include "frontend/parser/list_append.h"
#include "frontend/parser/other_spec_statements.h"
#include "frontend/parser/parser_tokens.h"
#include "frontend/parser/program_units.h"
#include "frontend/parser/statement_loop.h"
#include "frontend/semantics/expr_check.h"

// Shared by the parsers below. next_name_modified and next_name_internal_file are read by
// parse_designator for the first name it meets and cleared there. open_constructors counts the
// array constructors being read, which makes implied-DO variables take their own scope. When
// operator_generics is set, it collects every generic operator symbol that is looked up.
ExpressionState expr_state;

namespace {

constexpr uint32_t arg_mode = argument_list_mode;  // operand mode + keyword names

// Levels of the operators.
enum : int {
  // Higher numbers bind tighter, and binary_level returns 0 for a token that is no binary
  // operator, so parse_expr_prec(0) accepts every operator. In A + B * C, "+" is level 9 and "*"
  // level 10, so B * C becomes the right operand of "+".
  level_defined_binary = 2,
  level_eqv = 3,
  level_or = 4,
  level_and = 5,
  level_not = 6,
  level_relational = 7,
  level_concat = 8,
  level_additive = 9,
  level_multiplicative = 10,
  level_power = 11,
  level_defined_unary = 12,
};

// A null node counts as an error too, so callers can test a parse result without checking for null
// first.
bool is_error(const expr_node* n) { return !n || n->node_kind == enk_error; }


// The error node keeps a source position so that later messages about it point into the statement.
expr_node* error_at_pos(source_pos_record pos) {
  expr_node* n = error_expr_node();
  n->source_pos = pos;
  return n;
}

// The symbol of an operator token (predefined operator or .name.), or null.
symbol_entry* operator_symbol(int token) {
  ::atom* a = nullptr;
  // Tokens from tok_power through tok_equals are looked up by their spelling. Any other token,
  // such as a defined .name. operator, is looked up through the atom the scanner recorded for it.
  if (token >= tok_power && token <= tok_equals)
    a = intern_cstring(operator_atom_spelling(token));
  else
    a = scan.token_atom;
  if (!a) return nullptr;
  symbol_entry* s = resolve_alias_chain(a->first_symbol, symtab.cur_scope);
  // Every lookup of a generic operator is appended, so the same symbol can be listed more than
  // once.
  if (expr_state.operator_generics && s && s->cls == sym_generic) expr_state.operator_generics->push_back(s);
  return s;
}

// A constant node for the current literal token.
expr_node* literal_node() {
  // Takes its value from token_constant, which belongs to the current token, so the caller must
  // build the node before moving the scanner on.
  expr_node* n = const_il_node(&token_constant);
  n->source_pos = scan.token_pos;
  return n;
}

// Whether the parenthesis just opened (scanner after "(") holds a "=" at its
// own level: the shape of an implied-DO. With skip_first the first token
// inside does not count (an input item such as (A = ...) is no implied-DO
// on its own).
bool paren_holds_equals(bool skip_first) {
  // The search is a quiet lookahead; the scanner is put back at the end, so the caller's position
  // does not change.
  scan_cursor saved = scan_save();
  int depth = 0;
  bool found = false;
  // first is true only on the first pass, so skip_first ignores an "=" only when it is the very
  // first token inside the parenthesis.
  for (bool first = true;; first = false) {
    int t = scan_token(quiet_mode);
    if (t == tok_eos) break;
    // "(" and "(/" both open a level, and ")" and "/)" both close one; only the depth is counted,
    // not which kinds pair up.
    if (t == tok_lparen || t == tok_lparen_slash) {
      ++depth;
    } else if (t == tok_rparen || t == tok_slash_rparen) {
      // A closing token at depth 0 is the caller's own parenthesis, so the search ends there
      // without finding "=".
      if (depth == 0) break;
      --depth;
    } else if (t == tok_equals && depth == 0 && !(first && skip_first)) {
      found = true;
      break;
    }
  }
  scan_restore(saved);
  return found;
}

// These are declared ahead because the primary, designator, subscript, constructor and implied-DO
// parsers call one another recursively.
expr_node* parse_primary(int min_level);
expr_node* parse_designator();
expr_node* parse_substring(expr_node* base);
expr_node* parse_subscripts(expr_node* base);
expr_node* parse_array_constructor();
expr_node* parse_implied_do(bool (*item_parser)(expr_node**), int mode);

// The operator at the current token and the operand read after it at the
// given level; message 519 at the operator when it has no symbol.
struct operator_and_operand {
  // Null when the operator names no symbol in the current scope.
  symbol_entry* symbol;
  // The position of the operator token itself, taken before the scanner moves past it.
  source_pos_record pos;
  expr_node* operand;
};
// The position and symbol are read before scan_token, which replaces scan.token_pos and
// scan.cur_token. The operand is parsed even when the symbol is missing, so the scan moves past it
// before 519 is reported.
operator_and_operand read_operator_and_operand(int operand_level) {
  operator_and_operand r{};
  r.pos = scan.token_pos;
  r.symbol = operator_symbol(scan.cur_token);
  scan_token(operand_mode);
  r.operand = parse_expr_prec(operand_level);
  if (!r.symbol) error_at(519, r.pos);
  return r;
}

// operand_level limits what the operand may take in. For -A*B the operand is parsed at level 9,
// which still accepts "*" (level 10), giving -(A*B). For -A+B the operand stops at "+" (also level
// 9), giving (-A)+B.
expr_node* parse_unary_op(int operand_level) {
  operator_and_operand r = read_operator_and_operand(operand_level);
  if (!r.symbol) return error_at_pos(r.pos);
  expr_node* n = new_operator_node(r.symbol, r.operand);
  n->source_pos = r.pos;
  return n;
}

// Because the operand is parsed at the operator's own level, a following operator of that level
// ends it and is taken by the caller's loop. This makes A-B-C into (A-B)-C.
expr_node* parse_binary_op(int level, expr_node* left) {
  operator_and_operand r = read_operator_and_operand(level);
  // The error node takes the left operand's position, and both operands are dropped.
  if (!r.symbol) return error_at_pos(left->source_pos);
  // An operator's operands form one chain through next, left operand first.
  left->next = r.operand;
  expr_node* n = new_operator_node(r.symbol, left);
  n->source_pos = left->source_pos;
  return n;
}

// A signed literal followed by "**" is the negation of a power, not a
// negative base: -2**2 is -(2**2).
expr_node* negated_power() {
  source_pos_record pos = scan.token_pos;
  const_value positive = token_constant;
  if (positive.c.type && positive.c.type->type_code == tk_integer)
    const_set_int(&positive, static_cast<int32_t>(0u - static_cast<uint32_t>(const_int(&positive))));
  else
    const_set_real(&positive, -const_real(&positive));
  expr_node* base = const_il_node(&positive);
  base->source_pos = pos;
  scan_token(after_operand_mode);
  expr_node* power = base;
  while (binary_level(scan.cur_token) == level_power) power = parse_binary_op(level_power, power);
  // The "-" is looked up the same way as any other predefined operator. Without a symbol, the
  // whole expression becomes an error at the literal.
  symbol_entry* minus = resolve_alias_chain(intern_cstring("-")->first_symbol, symtab.cur_scope);
  expr_node* n = minus ? new_operator_node(minus, power) : error_at_pos(pos);
  n->source_pos = pos;
  return n;
}

expr_node* parse_primary(int min_level) {
  source_pos_record pos = scan.token_pos;
  switch (scan.cur_token) {
    case tok_name:
      return parse_designator();
    case tok_int_const:
    case tok_real_const: {
      // A signed literal whose next character is "*" is checked with a quiet scan that is then
      // undone. Only a real "**" token leads to negated_power. In -2*3 the literal -2 stays as it
      // is.
      if (token_text[0] == '-' && scan_peek_char() == '*') {
        scan_cursor saved = scan_save();
        bool power = scan_token(quiet_mode) == tok_power;
        scan_restore(saved);
        if (power) return negated_power();
      }
      expr_node* n = literal_node();
      // after_operand_mode tells the scanner that an operand has just ended, so what follows is
      // read as an operator.
      scan_token(after_operand_mode);
      return n;
    }
    case tok_hollerith:
      // Taken as the CHARACTER constant of its characters, as older
      // compilers do; a faulty one was reported by the scanner.
      if (token_constant.c.kind == ck_value) warning_at(486, pos);
      [[fallthrough]];
    case tok_logical_const: {
      expr_node* n = literal_node();
      scan_token(after_operand_mode);
      return n;
    }
    case tok_char_const: {
      expr_node* n = literal_node();
      scan_token(after_operand_mode);
      // A character literal may be followed directly by a substring, as in 'ABCDE'(2:3).
      if (scan.cur_token == tok_lparen) n = parse_substring(n);
      return n;
    }
    // BOZ constants are not accepted as operands here; 575 is reported and an error node is
    // returned.
    case tok_boz_const:
      syntax_error(575);
      return error_at_pos(pos);
    case tok_defined_op:
      // A unary operator that appears where a tighter level is expected draws 501, but it is still
      // parsed. In A * -B the operand of "*" is read at level 10, which is at least 9, so 501 is
      // reported and -B is kept.
      if (min_level >= level_defined_unary) error_here(501);
      return parse_unary_op(level_defined_unary);
    case tok_plus:
    case tok_minus:
      if (min_level >= level_additive) error_here(501);
      return parse_unary_op(level_additive);
    case tok_not:
      if (min_level >= level_not) error_here(501);
      return parse_unary_op(level_not);
    case tok_lparen: {
      // When quiet_peek_for(tok_comma) answers 1, the parenthesis is taken as a complex constant
      // such as (1.0, -2). A failed part there yields an error node at the "(".
      if (quiet_peek_for(tok_comma) == 1) {
        const_value v;
        bool ok = parse_complex_constant(&v);
        if (!ok) return error_at_pos(pos);
        expr_node* n = const_il_node(&v);
        n->source_pos = pos;
        return n;
      }
      scan_token(operand_mode);
      // The raise and lower calls come in pairs around the nested parse, with no return between
      // them.
      stop_token_raise(tok_rparen);
      expr_node* inner = parse_expr_prec(0);
      stop_token_lower(tok_rparen);
      // The flag is cleared so that (A) keeps its grouping. parse_actual_arg also uses the cleared
      // flag to tell an argument (X) from the variable X.
      inner->allow_reordering = false;
      if (!expect_token(tok_rparen, 231, after_operand_mode)) return error_at_pos(pos);
      return inner;
    }
    case tok_lparen_slash:
      return parse_array_constructor();
    default:
      syntax_error(215);
      return error_at_pos(pos);
  }
}

// The type of a designator node, for "%".
type* designator_type(expr_node* n) {
  type* t = nullptr;
  switch (n->node_kind) {
    case enk_error: return error_type();
    case enk_constant: t = n->constant ? n->constant->type.get() : error_type(); break;
    case enk_object: t = n->object ? n->object->type.get() : error_type(); break;
    case enk_field: t = n->field_var ? n->field_var->type.get() : error_type(); break;
    case enk_subscript:
    case enk_substring:
    case enk_section: t = n->array_expr ? designator_type(n->array_expr) : error_type(); break;
    case enk_name_ref:
    case enk_apply: {
      symbol_entry* s = n->symbol;
      // The alias chain is followed at most 64 steps, so a chain that comes back on itself cannot
      // loop forever.
      for (int i = 0; s && i < 64; ++i) {
        s = symbol_complete(s);
        if (s && s->cls == sym_alias && s->entity) {
          s = static_cast<symbol_entry*>(s->entity.get());
          continue;
        }
        break;
      }
      if (!s) return error_type();
      name_pos_record np{s->name, n->source_pos};
      s = symbol_as_variable(s, &np);
      object* o = s ? static_cast<object*>(s->entity.get()) : nullptr;
      // A symbol that does not resolve to a variable, or resolves to the error name, gives the
      // error type. parse_designator then passes over the components without a second message.
      if (!o || o->corresp.name == names.error_name) return error_type();
      t = o->type;
      break;
    }
    default:
      // Any other node kind, such as an operator result, cannot be followed by "%"; 241 is
      // reported at the node.
      error_at(241, n->source_pos);
      return error_type();
  }
  if (t && t->type_code == tk_farray && t->element_type) t = t->element_type;
  return t ? t : error_type();
}

// Passes over the "%name(...)(...)" parts of a designator whose base failed.
void skip_component_tail() {
  // Each "%name" may be followed by any number of parenthesised groups. The walk stops silently at
  // the first part that does not have this shape.
  while (scan.cur_token == tok_percent) {
    if (scan_token(after_operand_mode) != tok_name) return;
    scan_token(after_operand_mode);
    while (scan.cur_token == tok_lparen) {
      skip_paren_group();
      if (scan.cur_token != tok_rparen) return;
      scan_token(after_operand_mode);
    }
  }
}

// A null type, or any type that is not an array, is returned unchanged.
type* element_type_now(type* t) { return t && t->type_code == tk_farray ? t->element_type.get() : t; }

// The type of the variable a name stands for, as far as the declarations
// read so far tell; null when it stands for no variable. A name that no
// type statement has typed yet (not declared, or named only by statements
// such as COMMON, DIMENSION or SAVE) has the type of its IMPLICIT rule, as
// an array's element the element type.
type* variable_type_now(symbol_entry* s) {
  s = host_path_end(s);
  if (!s) return nullptr;
  type* t = nullptr;
  if (s->cls == sym_variable || s->cls == sym_dummy) {
    object* o = entity_object(s);
    // A named constant is no variable, so the result is null.
    if (!o || o->is_constant) return nullptr;
    t = o->type;
  } else if (s->cls == sym_undeclared || s->cls == sym_host_link) {
    t = static_cast<type*>(s->entity.get());
  } else {
    return nullptr;
  }
  type* element = element_type_now(t);
  // When the element type is still unknown, the whole result is replaced by the IMPLICIT type of
  // the name at its scope level.
  if (!element || element->type_code == tk_unknown) return implicit_map_type(s->name, s->level);
  return t;
}

// Whether the designator that begins with the current name token (of symbol
// s), read as the unit of a WRITE, is an internal file: of type CHARACTER,
// the variable itself, an element or a substring of it, or a component
// reached through "%", whose names are read ahead quietly and the scanner
// put back.
bool designates_internal_file(symbol_entry* s) {
  // A name that stands for no variable is never an internal file.
  type* t = variable_type_now(s);
  if (!t) return false;
  scan_cursor back = scan_save();
  int token = scan_token(quiet_mode);
  for (;;) {
    // Subscripts and substrings do not change whether the result is CHARACTER, so their
    // parenthesis groups are skipped unread.
    while (token == tok_lparen) {
      skip_paren_group(quiet_mode);
      token = scan_token(quiet_mode);
    }
    if (token != tok_percent) break;
    type* d = element_type_now(t);
    t = nullptr;
    // A "%" after a non-derived type, or one not followed by a name, ends the walk with no type,
    // and the answer is false.
    if (!d || d->type_code != tk_derived_type || scan_token(quiet_mode) != tok_name) break;
    ::atom* name = nullptr;
    // When the spelling has no atom, no component can match, so t stays null and the walk stops.
    name_hash_lookup(token_text, scan.token_length, &name);
    for (object* c = d->first_field; c && name; c = c->next)
      if (c->corresp.name == name) t = c->type;
    if (!t) break;
    token = scan_token(quiet_mode);
  }
  // The scanner goes back to the token after the first name, so parse_designator reads the
  // designator again in the normal way.
  scan_restore(back);
  t = element_type_now(t);
  // For example, with C(2)%TEXT(1:4), where TEXT is a CHARACTER component of C's derived type, the
  // walk ends on CHARACTER and the answer is true.
  return t && t->type_code == tk_fcharacter;
}

expr_node* parse_designator() {
  source_pos_record pos = scan.token_pos;
  if (scan.cur_token != tok_name) {
    syntax_error(218);
    return error_at_pos(pos);
  }
  symbol_entry* s = lookup_current_name();
  // Either flag makes the cross-reference record a modification. A WRITE unit counts as modified
  // only when it designates a CHARACTER internal file.
  bool modified = expr_state.next_name_modified ||
                  (expr_state.next_name_internal_file && designates_internal_file(s));
  xref_note_line(modified ? xref_modification : xref_reference, s, pos);
  // Both flags are cleared right after the leading name, so names inside its subscripts are
  // recorded only as references.
  expr_state.next_name_modified = false;
  expr_state.next_name_internal_file = false;
  if (!decl_ctx.spec_part_done) settle_prefix_type_of(s);
  scan_token(after_operand_mode);
  expr_node* node;
  // A name without "(" stays an unresolved name reference.
  if (scan.cur_token != tok_lparen) {
    node = new_expr_node(enk_name_ref);
    node->symbol = s;
    node->source_pos = pos;
  } else {
    // One argument-list parse covers calls, array elements and sections. The apply node tells them
    // apart later.
    node = parse_actual_arg_list(s);
    node->source_pos = pos;
    // Only an apply without a triplet can be a procedure reference, so only that case marks the
    // symbol.
    if (node->node_kind == enk_apply && !apply_has_triplet(node) && s) s->flags |= symf_proc_ref;
    // A second "(" after an apply is a substring, as in S(3)(1:2).
    if (scan.cur_token == tok_lparen && !is_error(node)) node = parse_substring(node);
  }
  bool failed = false;
  while (!failed && !is_error(node) && scan.cur_token == tok_percent) {
    // The type is found again from the designator built so far for each "%".
    type* t = designator_type(node);
    if (t->type_code == tk_error) {
      // Reported where the error type came from: the components that follow
      // are passed over without a message.
      skip_component_tail();
      failed = true;
      break;
    }
    if (t->type_code != tk_derived_type) {
      // err_pos is set to the base, so 579 points at what was not of a derived type.
      err_pos = node->source_pos;
      syntax_error(579);
      failed = true;
      break;
    }
    if (scan_token(after_operand_mode) != tok_name) {
      syntax_error(218);
      failed = true;
      break;
    }
    if (derived_components_hidden(t, unit_routine_of_level(symtab.cur_scope))) {
      syntax_error(366);
      failed = true;
      break;
    }
    ::atom* component_name = scan.token_atom;
    object* component = nullptr;
    // Components are matched by their interned name atom.
    for (object* c = t->first_field; c; c = c->next)
      if (c->corresp.name == component_name) {
        component = c;
        break;
      }
    if (!component) {
      syntax_error(70);
      failed = true;
      break;
    }
    expr_node* field = new_expr_node(enk_field);
    field->base_expr = node;
    field->field_var = component;
    field->type = component->type;
    // The component node keeps the position of the whole designator, not of the component name.
    field->source_pos = pos;
    node = field;
    scan_token(after_operand_mode);
    // A CHARACTER component that is not an array takes a substring directly. Any other component
    // takes subscripts first and may then take a substring, as in X%NAMES(2)(1:3).
    if (scan.cur_token == tok_lparen) {
      if (component->type && component->type->type_code == tk_fcharacter) {
        node = parse_substring(node);
      } else {
        node = parse_subscripts(node);
        if (!is_error(node) && scan.cur_token == tok_lparen) node = parse_substring(node);
      }
      if (is_error(node)) failed = true;
    }
  }
  // A designator that failed part way through is turned into an error node as a whole, so no
  // partial designator reaches the caller.
  if (failed && !is_error(node)) expr_set_error(node);
  return node;
}

// The rest of a section triplet [lo]:[hi][:st] or [lo]::st, the current
// token on its first ":" or "::"; lower is the part before it (or null).
expr_node* parse_triplet_rest(expr_node* lower, source_pos_record at) {
  expr_node* tr = new_expr_node(enk_triplet);
  tr->source_pos = lower ? lower->source_pos : at;
  tr->first = lower;
  // After "::" there is no upper bound, only a stride: 1::2 gives first 1, no second, stride 2.
  bool double_colon = scan.cur_token == tok_double_colon;
  scan_token(operand_mode);
  if (double_colon) {
    tr->stride = parse_expr_prec(0);
    return tr;
  }
  // A ":" directly followed by ",", ")" or another ":" leaves the upper bound empty. In A(3:) only
  // first is set; in A(1:10:2) all three parts are set.
  if (scan.cur_token != tok_colon && scan.cur_token != tok_comma && scan.cur_token != tok_rparen)
    tr->second = parse_expr_prec(0);
  if (scan.cur_token == tok_colon) {
    scan_token(operand_mode);
    tr->stride = parse_expr_prec(0);
  }
  return tr;
}

expr_node* parse_subscripts(expr_node* base) {
  source_pos_record pos = base->source_pos;
  type* t = designator_type(base);  // the element type of an array
  // The rank comes from the base's own type: a component's is its field's.
  type* own = base->node_kind == enk_field && base->field_var && base->field_var->type
                  ? base->field_var->type.get()
                  : t;
  // With rank -1, no count check is made.
  int rank = -1;  // unknown: no count check
  bool failed = false;
  // The rank comes from own, while t stays the element type that the subscript node takes.
  if (own->type_code == tk_farray) {
    rank = own->rank;
  } else if (own->type_code != tk_unknown && own->type_code != tk_error) {
    // Subscripts on a type that is known but is no array draw 430. The list is still read, so the
    // scan moves past it.
    error_at(430, pos);
    failed = true;
  }
  stop_token_raise(tok_rparen);
  stop_token_raise(tok_comma);
  stop_token_raise(tok_colon);
  stop_token_raise(tok_double_colon);
  scan_token(operand_mode);
  expr_node* first = nullptr;
  expr_node* last = nullptr;
  int count = 0;
  bool too_many_reported = false;
  for (;;) {
    ++count;
    // Too many subscripts are reported once, at the first extra one. For A declared A(3,4), the
    // reference A(1,2,3) draws 450 at the third subscript.
    if (rank >= 0 && count > rank && !too_many_reported) {
      error_here(450);
      too_many_reported = true;
      failed = true;
    }
    expr_node* item = nullptr;
    source_pos_record item_pos = scan.token_pos;
    if (scan.cur_token != tok_colon && scan.cur_token != tok_double_colon) item = parse_expr_prec(0);
    if (scan.cur_token == tok_colon || scan.cur_token == tok_double_colon)
      item = parse_triplet_rest(item, item_pos);
    if (is_error(item) || (item->node_kind == enk_triplet &&
                           ((item->first && is_error(item->first)) ||
                            (item->second && is_error(item->second)) ||
                            (item->stride && is_error(item->stride)))))
      failed = true;
    list_append(first, last, item);
    if (scan.cur_token != tok_comma) break;
    scan_token(operand_mode);
  }
  stop_token_lower(tok_rparen);
  stop_token_lower(tok_comma);
  stop_token_lower(tok_colon);
  stop_token_lower(tok_double_colon);
  // Too few subscripts are reported only if nothing else failed. For A(3,4), the reference A(1)
  // draws 443.
  if (!failed && rank >= 0 && count < rank) {
    error_here(443);
    failed = true;
  }
  expr_node* n;
  if (failed) {
    n = error_at_pos(pos);
  } else {
    n = new_expr_node(enk_subscript);
    n->array_expr = base;
    n->ind_list = first;
    n->source_pos = pos;
    // The error type is not copied into the node, which then keeps its default type.
    if (t->type_code != tk_error) n->type = t;
  }
  // A missing ")" turns even a good subscript node into an error.
  if (!expect_token(tok_rparen, 231, after_operand_mode)) return is_error(n) ? n : error_at_pos(pos);
  return n;
}

expr_node* parse_substring(expr_node* base) {
  source_pos_record pos = base->source_pos;
  stop_token_raise(tok_colon);
  stop_token_raise(tok_rparen);
  scan_token(operand_mode);
  expr_node* lower = nullptr;
  expr_node* upper = nullptr;
  bool failed = false;
  // Both bounds may be left out: S(:3) has no lower bound, and S(2:) has no upper bound.
  if (scan.cur_token != tok_colon) {
    lower = parse_expr_prec(0);
    failed = is_error(lower);
  }
  // The ":" is required (205); S(2) by itself is not a substring here.
  if (!expect_token(tok_colon, 205, operand_mode)) failed = true;
  if (!failed && scan.cur_token != tok_rparen) {
    upper = parse_expr_prec(0);
    failed = is_error(upper);
  }
  stop_token_lower(tok_colon);
  stop_token_lower(tok_rparen);
  expr_node* n;
  if (failed) {
    n = error_at_pos(pos);
  } else {
    expr_node* tr = new_expr_node(enk_triplet);
    tr->first = lower;
    tr->second = upper;
    tr->source_pos = pos;
    n = new_expr_node(enk_substring);
    n->array_expr = base;
    n->ind_list = tr;
    n->source_pos = pos;
    // A substring keeps the type of its base.
    n->type = base->type;
  }
  if (!expect_token(tok_rparen, 231, after_operand_mode)) return error_at_pos(pos);
  return n;
}

expr_node* parse_array_constructor() {
  source_pos_record pos = scan.token_pos;
  stop_token_raise(tok_slash_rparen);
  bool ok = false;
  expr_node* items = nullptr;
  if (expect_token(tok_lparen_slash, 228, operand_mode)) {
    // The counter stays raised only while the items are read. Implied-DOs inside then give their
    // variable a scope of its own.
    ++expr_state.open_constructors;
    ok = parse_item_list(&items);
    --expr_state.open_constructors;
  }
  if (!expect_token(tok_slash_rparen, 232, after_operand_mode)) ok = false;
  stop_token_lower(tok_slash_rparen);
  if (!ok) return error_at_pos(pos);
  expr_node* n = new_expr_node(enk_constructor);
  // The type is a rank-1 array of an unknown element type; only the items can tell the element
  // type.
  n->type = array_type(unknown_type(), 1);
  n->constructor = items;
  n->source_pos = pos;
  return n;
}

// A complex part: [+|-] integer or real literal.
bool parse_complex_part(const_value* out) {
  bool negate = false;
  if (scan.cur_token == tok_plus || scan.cur_token == tok_minus) {
    negate = scan.cur_token == tok_minus;
    scan_token(operand_mode);
  }
  if (scan.cur_token != tok_int_const && scan.cur_token != tok_real_const) {
    syntax_error(221);
    const_init(out);
    return false;
  }
  *out = token_constant;
  // The sign is applied only to a literal that has a value. The integer is negated through
  // uint32_t so that it cannot overflow.
  if (negate && out->c.kind == ck_value) {
    if (scan.cur_token == tok_int_const)
      const_set_int(out, static_cast<int32_t>(0u - static_cast<uint32_t>(const_int(out))));
    else
      const_set_real(out, -const_real(out));
  }
  scan_token(operand_mode);
  // A literal without a value still moves the scanner on, but it makes the part fail.
  return out->c.kind == ck_value;
}

// Whether the next tokens (scanner after a ",") are a name and "=": the
// start of an implied-DO's loop control.
bool loop_control_follows() {
  // Only a name can start the loop control. In (A(I), I = 1, N), the "I =" after the comma ends
  // the list of items.
  if (scan.cur_token != tok_name) return false;
  scan_cursor saved = scan_save();
  bool eq = scan_token(quiet_mode) == tok_equals;
  scan_restore(saved);
  return eq;
}

// This wraps parse_expression so that it has the item-parser signature.
bool parse_expression_item(expr_node** out) { return parse_expression(out); }

// The DATA object parser: name, then its designator; naming the object in
// DATA does not count as a reference.
bool parse_data_object(expr_node** out) {
  if (scan.cur_token != tok_name) {
    syntax_error(218);
    *out = error_at_pos(scan.token_pos);
    return false;
  }
  name_pos_record np = current_name_token();
  symbol_entry* s = symbol_here(np.name);
  // A name that only refers to a host entity is reported with 112 and made undeclared again, so
  // that the DATA object becomes a local variable.
  if (is_host_alias(s)) {
    error_here(112, {np.name && np.name->text ? np.name->text : ""});
    symbol_set_class(s, sym_undeclared);
  }
  bool was_referenced = s && (s->flags & symf_referenced);
  s = symbol_as_variable(s, &np);
  if (s) {
    // Before its designator is read, the variable is marked as initialized by DATA and as saved,
    // and it is given its implicit type.
    s->word3 |= varf_data_initialized;
    if (s->entity) static_cast<object*>(s->entity.get())->is_saved = true;
    implicit_type_of(s);
  }
  *out = parse_designator();
  // The referenced flag is taken back off only when it was not set before the DATA statement.
  if (s && !was_referenced) s->flags &= ~symf_referenced;
  return !is_error(*out);
}

// One item of an item list: an implied-DO or an item parser's item.
bool parse_list_item(expr_node** out, bool (*item_parser)(expr_node**), int mode, bool input) {
  // The input flag is passed as skip_first to the lookahead.
  if (scan.cur_token == tok_lparen && paren_holds_equals(input)) {
    *out = parse_implied_do(item_parser, mode);
    return !is_error(*out);
  }
  return item_parser(out);
}

bool parse_list(expr_node** first, bool (*item_parser)(expr_node**), int mode, bool input) {
  *first = nullptr;
  expr_node* last = nullptr;
  bool ok = true;
  stop_token_raise(tok_comma);
  for (;;) {
    expr_node* item = nullptr;
    // A failed item is still appended, and the list goes on at the next comma, so later items are
    // still checked.
    if (!parse_list_item(&item, item_parser, mode, input)) ok = false;
    list_append(*first, last, item);
    if (scan.cur_token != tok_comma) break;
    scan_token(operand_mode);
  }
  stop_token_lower(tok_comma);
  return ok;
}

// This works in four steps: a lookahead finds the DO variable, the variable is declared, the items
// are read, and then the loop control. The scanner is rewound between the first two steps.
expr_node* parse_implied_do(bool (*item_parser)(expr_node**), int mode) {
  source_pos_record pos = scan.token_pos;
  scan_cursor open = scan_save();
  // 1. The DO variable, found by looking ahead at this parenthesis level.
  ::atom* var_name = nullptr;
  source_pos_record var_pos = null_pos;
  {
    int depth = 0;
    bool remembered = false;
    std::string remembered_text;
    source_pos_record remembered_pos = null_pos;
    int t = scan_token(quiet_mode);
    for (;;) {
      if (t == tok_eos) break;
      if (t == tok_lparen || t == tok_lparen_slash) {
        ++depth;
      } else if (t == tok_rparen || t == tok_slash_rparen) {
        if (depth == 0) break;
        --depth;
      } else if (depth == 0 && t == tok_name) {
        remembered = true;
        remembered_pos = scan.token_pos;
        std::string text(token_text, scan.token_length);
        remembered_text = text;
        t = scan_token(quiet_mode);
        if (t == tok_equals) {
          if (!names.case_sensitive_identifiers)
            for (char& c : text) c = static_cast<char>(name_fold[static_cast<unsigned char>(c)]);
          var_name = name_intern(text);
          var_pos = remembered_pos;
          break;
        }
        continue;
      } else if (depth == 0 && t == tok_equals) {
        if (remembered) {
          scan_restore(open);
          err_pos = remembered_pos;
          syntax_error(369);
          return error_at_pos(pos);
        }
        break;
      } else if (depth == 0 && t == tok_comma) {
        // A comma starts a new part, so any name seen before it no longer counts.
        remembered = false;
      }
      t = scan_token(quiet_mode);
    }
  }
  // The scanner goes back to the "(" so that the items are read in the normal way.
  scan_restore(open);
  // 2. Declare the variable.
  symbol_entry* var = nullptr;
  bool own_scope = false;
  uint32_t saved_active = 0;
  symbol_entry* io_var = nullptr;
  if (var_name) {
    name_pos_record np{var_name, var_pos};
    symbol_entry* found = resolve_alias_chain(var_name->first_symbol, symtab.cur_scope);
    // In DATA (mode 1) and inside array constructors, implied_do_var gives a variable of the
    // implied-DO's own. It is visible only until symbol_unlink below.
    if (mode == 1 || expr_state.open_constructors > 0) {
      var = implied_do_var(found, &np);
      if (var) {
        symbol_make_visible(var);
        own_scope = true;
        xref_note_line(xref_modification, var, var_pos);
      }
    } else {
      // In other lists the ordinary variable is used. It is marked as an active DO variable while
      // the items are read, so parse_defined_variable can warn when an item names it.
      symbol_entry* here = lookup_name(var_name, var_pos);
      var = symbol_as_variable(here, &np);
      if (var) {
        // The variable of an enclosing loop draws 476, not warning 3 as well.
        saved_active = var->cls == sym_variable ? var->word3 & varf_active_do_var : 0;
        var->word3 &= ~saved_active;
        xref_note_use(xref_modification, var, var_pos);
        var->word3 |= saved_active;
        if (var->cls == sym_variable) {
          // The variable is already active when an enclosing implied-DO uses it too.
          if (saved_active) error_at(476, var_pos);
          var->word3 |= varf_active_do_var;
          io_var = var;
        }
      }
    }
  }
  // 3. The items up to the loop control.
  expr_node* node = new_expr_node(enk_implied_do);
  node->source_pos = pos;
  stop_token_raise(tok_rparen);
  scan_token(operand_mode);
  bool ok = true;
  expr_node* last = nullptr;
  for (;;) {
    expr_node* item = nullptr;
    if (scan.cur_token == tok_equals) {
      syntax_error(218);
      ok = false;
      break;
    }
    // Items are read as input items in DATA mode and when they are defined variables. There, a "("
    // followed at once by "=" does not start an implied-DO.
    if (!parse_list_item(&item, item_parser, mode, mode == 1 || item_parser == parse_defined_variable))
      ok = false;
    list_append(node->expr_list, last, item);
    if (!ok) break;
    // Each item, including the last one before the loop control, must be followed by a comma
    // (206).
    if (!expect_token(tok_comma, 206, operand_mode)) {
      ok = false;
      break;
    }
    if (loop_control_follows()) break;
  }
  // 4. The loop control.
  if (ok) {
    expr_node* v = new_expr_node(enk_name_ref);
    v->symbol = var;
    v->source_pos = scan.token_pos;
    node->do_info->variable = v;
    // The current token is the variable's name: the first call moves onto the "=", and the second
    // moves past it.
    scan_token(operand_mode);  // "="
    scan_token(operand_mode);
    node->do_info->initial_value = parse_expr_prec(0);
    if (expect_token(tok_comma, 206, operand_mode)) {
      node->do_info->final_value = parse_expr_prec(0);
      // The increment is optional, so (A(I), I = 1, N) has none.
      if (scan.cur_token == tok_comma) {
        scan_token(operand_mode);
        node->do_info->increment = parse_expr_prec(0);
      }
    } else {
      ok = false;
    }
  }
  // A scope of its own ends here in every case. has_a_scope records whether the variable was an
  // outer implied-DO variable.
  if (var && own_scope) {
    node->has_a_scope = var->cls == sym_outer_implied_do_var;
    symbol_unlink(var);
  }
  // The variable's active bit goes back to what it was before this implied-DO, whether the parse
  // succeeded or not.
  if (io_var) io_var->word3 = (io_var->word3 & ~varf_active_do_var) | saved_active;
  stop_token_lower(tok_rparen);
  if (!expect_token(tok_rparen, 231, after_operand_mode)) ok = false;
  if (!ok) return error_at_pos(pos);
  return node;
}

}  // namespace

// ---------------------------------------------------------------------------

int binary_level(int token) {
  switch (token) {
    case tok_defined_op: return level_defined_binary;
    case tok_eqv:
    case tok_neqv: return level_eqv;
    case tok_or: return level_or;
    case tok_and: return level_and;
    case tok_lt:
    case tok_le:
    case tok_eq:
    case tok_ne:
    case tok_gt:
    case tok_ge: return level_relational;
    case tok_concat: return level_concat;
    case tok_plus:
    case tok_minus: return level_additive;
    case tok_star:
    case tok_slash: return level_multiplicative;
    case tok_power: return level_power;
    default: return 0;
  }
}

expr_node* parse_expr_prec(int min_level) {
  source_pos_record start = scan.token_pos;
  expr_node* left = parse_primary(min_level);
  for (;;) {
    int level = binary_level(scan.cur_token);
    // At the same level only "**" goes on, which makes powers right-associative: 2**3**2 is
    // 2**(3**2).
    if (level == 0 || level < min_level) break;
    if (level == min_level && level != level_power) break;
    // The left operand of a binary operator is used as a value, so it is marked as input only.
    if (!is_error(left)) {
      left->intent_in = true;
      left->intent_out = false;
    }
    left = parse_binary_op(level, left);
  }
  // err_pos is set back to the start of the expression for messages given later at err_pos.
  err_pos = start;
  return left;
}

bool parse_expression(expr_node** out) {
  *out = parse_expr_prec(0);
  return !is_error(*out);
}

// This is the same parse as parse_expression; whether the result really is a variable is not
// checked here.
bool parse_variable(expr_node** out) {
  *out = parse_expr_prec(0);
  return !is_error(*out);
}

bool parse_modified_variable(expr_node** out) {
  // The flag is taken up by parse_designator at the first name. It is cleared again here in case
  // no name was read, such as for a literal.
  expr_state.next_name_modified = true;
  bool ok = parse_variable(out);
  expr_state.next_name_modified = false;
  return ok;
}

bool parse_write_unit(expr_node** out) {
  expr_state.next_name_internal_file = true;
  bool ok = parse_expression(out);
  expr_state.next_name_internal_file = false;
  return ok;
}

bool parse_defined_variable(expr_node** out) {
  bool ok = parse_modified_variable(out);
  if (ok && (*out)->node_kind == enk_name_ref) warn_if_active_do_var((*out)->symbol, (*out)->source_pos);
  return ok;
}

expr_node* new_operator_node(symbol_entry* s, expr_node* operands) {
  // An operator or procedure with the error name yields an error node, and its operands are
  // dropped.
  if (s && s->name == names.error_name) return error_expr_node();
  expr_node* n = new_expr_node(enk_apply);
  n->symbol = s;
  n->operands = operands;
  return n;
}

bool parse_actual_arg(expr_node** out) {
  ::atom* keyword = nullptr;
  bool specifier = false;
  uint8_t spec_code = 0;
  // A keyword argument (NAME = value) comes as one token that carries the keyword's atom. A
  // specifier keyword is stored by its code.
  if (scan.cur_token == tok_keyword_arg) {
    keyword = scan.token_atom;
    scan_token(operand_mode);
  } else if (scan.cur_token >= first_specifier_keyword && scan.cur_token <= last_specifier_keyword) {
    specifier = true;
    spec_code = static_cast<uint8_t>(token_to_code(scan.cur_token));
    scan_token(operand_mode);
  }
  *out = parse_expr_prec(0);
  // A designator in parentheses: an expression, never the variable itself.
  if (!(*out)->allow_reordering && ((*out)->node_kind == enk_name_ref || (*out)->node_kind == enk_apply))
    decl_ctx.parenthesized_actuals.insert(*out);
  // The dummy that it meets is known only once the call is checked (perhaps
  // after the procedure's definition), when the loop is no longer open.
  if ((*out)->allow_reordering && (*out)->node_kind == enk_name_ref && is_active_do_var((*out)->symbol))
    (*out)->names_do_variable = true;
  if (keyword) (*out)->arg_keyword = keyword;
  if (specifier) {
    (*out)->is_specifier = true;
    (*out)->specifier = spec_code;
  }
  return !is_error(*out);
}

expr_node* parse_actual_arg_list(symbol_entry* s) {
  source_pos_record pos = scan.token_pos;
  if (!expect_token(tok_lparen, 228, arg_mode)) return error_at_pos(pos);
  stop_token_raise(tok_rparen);
  stop_token_raise(tok_comma);
  expr_node* first = nullptr;
  expr_node* last = nullptr;
  bool keyword_seen = false;
  bool omitted_reported = false;
  bool has_triplet = false;
  bool failed = false;
  if (scan.cur_token != tok_rparen && scan.cur_token != tok_eos) {
    for (;;) {
      expr_node* item = nullptr;
      // "*label" is an alternate-return argument. Its label is noted as a reference to an
      // executable statement, and the item has the statement-label type.
      if (scan.cur_token == tok_star) {
        // A positional item after a keyword argument draws 387, and "*label" counts as positional
        // here. The message is given once per list.
        if (keyword_seen && !omitted_reported) {
          error_here(387);
          omitted_reported = true;
        }
        source_pos_record star_pos = scan.token_pos;
        if (scan_token(label_mode) == tok_label) {
          name_pos_record np{scan.token_atom, scan.token_pos};
          symbol_entry* found = symbol_here(np.name);
          symbol_entry* l = label_reference(found, &np, lk_executable, false, xref_reference);
          item = new_expr_node(enk_stmt_label_value);
          item->stmt_label_value = l ? static_cast<label*>(l->entity.get()) : nullptr;
          item->type = stmt_label_type();
          item->source_pos = star_pos;
          scan_token(after_operand_mode);
        } else {
          syntax_error(224);
          item = error_at_pos(star_pos);
          failed = true;
        }
      } else {
        source_pos_record item_pos = scan.token_pos;
        // A triplet may start with ":" or "::" only while no keyword argument has been seen.
        bool starts_triplet =
            !keyword_seen && (scan.cur_token == tok_colon || scan.cur_token == tok_double_colon);
        if (!starts_triplet) {
          bool has_keyword = scan.cur_token == tok_keyword_arg;
          if (!parse_actual_arg(&item)) failed = true;
          if (has_keyword) {
            keyword_seen = true;
          } else if (keyword_seen && !omitted_reported) {
            err_pos = item->source_pos;
            error_here(387);
            omitted_reported = true;
          }
        }
        // The ":" after an item (or the leading ":") makes a triplet with that item as its lower
        // bound, as in A(1:N) or A(:).
        if (!keyword_seen && (scan.cur_token == tok_colon || scan.cur_token == tok_double_colon)) {
          expr_node* tr = parse_triplet_rest(item, item_pos);
          if ((tr->second && is_error(tr->second)) || (tr->stride && is_error(tr->stride)))
            failed = true;
          item = tr;
          has_triplet = true;
        }
      }
      list_append(first, last, item);
      if (scan.cur_token != tok_comma) break;
      scan_token(arg_mode);
    }
  }
  stop_token_lower(tok_rparen);
  stop_token_lower(tok_comma);
  if (!expect_token(tok_rparen, 231, after_operand_mode)) return error_at_pos(pos);
  // The positional-after-keyword error makes the whole list fail, after the ")" has been read.
  if (omitted_reported) return error_at_pos(pos);
  (void)failed;
  // A host name standing alone in the list may be a procedure that the
  // host declares later, unless the list is the subscripts of an array or
  // holds a triplet (a section or a substring).
  if (!has_triplet && !symbol_names_array(s))
    for (expr_node* e = first; e; e = e->next)
      if (e->node_kind == enk_name_ref && e->symbol && e->symbol->cls == sym_host_link)
        e->symbol->word2 |= linkf_actual_argument;
  // The apply node records whether any item was a triplet, so a section or substring can be told
  // apart from a call.
  expr_node* n = new_operator_node(s, first);
  n->source_pos = pos;
  apply_set_triplet(n, has_triplet);
  return n;
}

bool parse_complex_constant(const_value* out) {
  stop_token_raise(tok_rparen);
  stop_token_raise(tok_comma);
  scan_token(operand_mode);
  const_value re, im;
  bool ok = parse_complex_part(&re);
  if (!expect_token(tok_comma, 206, operand_mode)) {
    ok = false;
  } else if (!parse_complex_part(&im)) {
    ok = false;
  }
  stop_token_lower(tok_rparen);
  stop_token_lower(tok_comma);
  // Both parts must be literals with values. Otherwise the result is reset and false is returned.
  if (ok && re.c.kind == ck_value && im.c.kind == ck_value) {
    type* rt = re.c.type;
    type* it = im.c.type;
    double r = rt->type_code == tk_integer ? static_cast<double>(const_int(&re)) : const_real(&re);
    double i = it->type_code == tk_integer ? static_cast<double>(const_int(&im)) : const_real(&im);
    uint32_t row;
    // Two integers give the default real kind. One integer takes the kind of the real part. Two
    // reals take the larger kind, so (1, 2.5D0) has the kind of 2.5D0.
    if (rt->type_code == tk_integer && it->type_code == tk_integer)
      row = kind_defaults.default_real;
    else if (rt->type_code == tk_integer)
      row = it->kind;
    else if (it->type_code == tk_integer)
      row = rt->kind;
    else
      row = rt->kind > it->kind ? rt->kind : it->kind;
    const_init_sized(out, 16);
    out->c.type = complex_type(row);
    out->c.source_pos = re.c.source_pos;
    // The real part is stored at index 0 and the imaginary part at index 1.
    const_set_real(out, r, 0);
    const_set_real(out, i, 1);
  } else {
    const_init(out);
    ok = false;
  }
  if (!expect_token(tok_rparen, 231, after_operand_mode)) ok = false;
  return ok;
}

bool parse_structure_constructor(type* t, expr_node** out) {
  source_pos_record pos = scan.token_pos;
  // The current token is the type's name, so the scan moves past it to the "(".
  scan_token(after_operand_mode);
  if (!expect_token(tok_lparen, 228, operand_mode)) {
    *out = error_at_pos(pos);
    return false;
  }
  stop_token_raise(tok_rparen);
  stop_token_raise(tok_comma);
  expr_node* first = nullptr;
  expr_node* last = nullptr;
  bool ok = true;
  // A type whose components are private to its module has no constructor
  // here: the values are read over, and counted against nothing.
  bool hidden = derived_components_hidden(t, unit_routine_of_level(symtab.cur_scope));
  // With hidden, component stays null and the values are still parsed, so the scan reaches the
  // ")".
  if (hidden) {
    error_at(366, pos);
    ok = false;
  }
  object* component = t && !hidden ? t->first_field.get() : nullptr;
  for (;;) {
    // Values are matched with the components in order. For a type with two components, T(1, 2, 3)
    // draws 520 at the third value, before it is parsed.
    if (!component && !hidden) {
      error_at(520, scan.token_pos);
      ok = false;
      break;
    }
    expr_node* item = parse_expr_prec(0);
    if (is_error(item)) ok = false;
    if (last)
      last->next = item;
    else
      first = item;
    last = item;
    if (component) component = component->next;
    if (scan.cur_token != tok_comma) break;
    scan_token(operand_mode);
  }
  // Components left over after the last value draw 521, so T(1) also fails for that type.
  if (ok && component) {
    error_at(521, scan.token_pos);
    ok = false;
  }
  stop_token_lower(tok_rparen);
  stop_token_lower(tok_comma);
  if (!expect_token(tok_rparen, 231, after_operand_mode)) ok = false;
  if (!ok) {
    *out = error_at_pos(pos);
    return false;
  }
  expr_node* n = new_expr_node(enk_constructor);
  n->type = t;
  n->constructor = first;
  n->source_pos = pos;
  *out = n;
  return true;
}

// General item lists (mode 0) are not input lists, and any expression is accepted as an item.
bool parse_item_list(expr_node** first) { return parse_list(first, parse_expression_item, 0, false); }

bool parse_input_item_list(expr_node** first, int mode) {
  // Mode 1 reads DATA objects, and any other mode reads defined variables as in READ. Both count
  // as input for the implied-DO lookahead.
  return parse_list(first, mode == 1 ? parse_data_object : parse_defined_variable, mode, true);
}
