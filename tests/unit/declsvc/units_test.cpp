// Program units, procedures and external names: the symbol class from the
// context, attachment to the unit, and the checks of every use of an external
// name against its one global record.
#include "tests/unit/declsvc/decl_fixture.h"

namespace {

using UnitTest = DeclTest;

// A unit whose body calls `callee` (as CALL, or as a function), closed.
void unit_calling(const char* unit, const char* callee, bool called) {
  DeclTest::open_subroutine(unit);
  DeclTest::use_as_procedure(callee, called);
  DeclTest::close_unit();
}

// PROGRAM P and MODULE M each get a level-0 symbol whose routine object is the scope's
// assoc_routine. Looking up P from inside the program returns the program's own symbol.
TEST_F(UnitTest, ProgramAndModuleAreVisibleInsideThroughAnAlias) {
  scope_push(sk_unit);
  name_pos_record p = np("P");
  symbol_entry* prog = declare_program(&p);
  EXPECT_EQ(prog->cls, sym_main_program);
  EXPECT_EQ(prog->level, 0);
  auto* o = static_cast<object*>(prog->entity.get());
  EXPECT_EQ(o->storage_class, sc_program);
  // The named program's routine object is recorded as the main routine in the IL header.
  EXPECT_EQ(the_il_header.main_routine, o);
  EXPECT_EQ(scope_at(1).il_scope->assoc_routine, o);
  EXPECT_EQ(o->type->return_type, void_type());
  EXPECT_EQ(lookup_name(name("P"), source_pos_record{2, 1}), prog);
  close_unit();

  scope_push(sk_unit);
  name_pos_record m = np("M");
  symbol_entry* mod = declare_module(&m);
  EXPECT_EQ(mod->cls, sym_module);
  EXPECT_EQ(static_cast<object*>(mod->entity.get())->storage_class, sc_module);
  EXPECT_EQ(static_cast<object*>(mod->entity.get())->type->return_type->type_code, tk_module);
  close_unit();
  // The symbols of the module and the named program are the global records
  // of their names, which no external procedure may take.
  EXPECT_EQ(global_symbol_of(name("M")), mod);
  EXPECT_EQ(global_symbol_of(name("P")), prog);
  EXPECT_EQ(messages(), "");
}

// The class comes from the context in which the subprogram opens. S opens outside any unit, so it
// is an external subroutine at level 0. F opens inside S, so it is an internal function at level 1
// tied to S's object and listed first among S's objects.
TEST_F(UnitTest, SubprogramClassFromTheContext) {
  symbol_entry* ext = open_subroutine("S");
  EXPECT_EQ(ext->cls, sym_external_subroutine);
  EXPECT_EQ(ext->level, 0);
  auto* so = static_cast<object*>(ext->entity.get());
  EXPECT_EQ(so->storage_class, sc_external);
  EXPECT_EQ(scope_at(1).il_scope->assoc_routine, so);
  symbol_entry* internal = open_function("F", default_integer_type());
  EXPECT_EQ(internal->cls, sym_internal_function);
  EXPECT_EQ(internal->level, 1);
  auto* fo = static_cast<object*>(internal->entity.get());
  EXPECT_EQ(fo->storage_class, sc_internal);
  EXPECT_EQ(fo->assoc_routine, so);
  EXPECT_EQ(fo->type->return_type, default_integer_type());
  EXPECT_EQ(scope_at(1).il_scope->objects, fo);  // listed in the host
  EXPECT_EQ(messages(), "");
}

// An ENTRY does not replace the unit's routine. It is added to the unit's entries list with its
// own routine object marked is_fortran_entry.
TEST_F(UnitTest, EntryBecomesAnAlternateEntryOfTheUnit) {
  symbol_entry* s = open_subroutine("S");
  name_pos_record e = np("E");
  symbol_entry* entry = declare_subroutine(nullptr, &e, true);
  scope* unit = scope_at(1).il_scope;
  EXPECT_EQ(unit->assoc_routine, s->entity);
  ASSERT_NE(unit->entries, nullptr);
  EXPECT_EQ(unit->entries->assoc_routine, entry->entity);
  EXPECT_TRUE(static_cast<object*>(entry->entity.get())->is_fortran_entry);
  EXPECT_EQ(messages(), "");
}

// An ENTRY is refused in a subroutine contained in a main program.
TEST_F(UnitTest, EntryInAnInternalSubroutineOfAMainProgram) {
  scope_push(sk_unit);
  name_pos_record p = np("P");
  declare_program(&p);
  open_subroutine("INNER");
  name_pos_record e = np("E");
  declare_subroutine(nullptr, &e, true);
  EXPECT_EQ(count(messages(), "ENTRY statement is not allowed"), 1);
}

TEST_F(UnitTest, SecondUnnamedBlockData) {
  scope_push(sk_unit);
  // A statement end directly after BLOCK DATA means no name follows, so the block is unnamed.
  scan.cur_token = tok_eos;
  block_data_stmt_name();
  EXPECT_EQ(static_cast<object*>(scope_at(1).il_scope->assoc_routine)->storage_class, sc_blockdata);
  close_unit();
  EXPECT_EQ(messages(), "");
  scope_push(sk_unit);
  scan.cur_token = tok_eos;
  block_data_stmt_name();
  // A second unnamed BLOCK DATA in the same program is refused.
  EXPECT_EQ(count(messages(), "unnamed BLOCK DATA has already been defined"), 1);
}

// External name conflicts across units: each row is two units in order.
struct ExternalCase {
  const char* label;
  int first;   // 0 SUBROUTINE X, 1 FUNCTION X, 2 CALL X, 3 Y = X(1), 4 EXTERNAL X only
  int second;
  const char* message;  // expected at the second unit, "" for none
};

// Builds a closed unit of the given kind that names X. Case 4 only creates an EXTERNAL symbol for
// X at level 1 of DECL and never refers to it.
void make_unit(int how) {
  switch (how) {
    case 0:
      DeclTest::open_subroutine("X");
      DeclTest::close_unit();
      break;
    case 1:
      DeclTest::open_function("X", default_real_type());
      DeclTest::close_unit();
      break;
    case 2:
      unit_calling("CALLER", "X", true);
      break;
    case 3:
      unit_calling("USER", "X", false);
      break;
    default: {
      DeclTest::open_subroutine("DECL");
      symbol_entry* s = symbol_create(sym_external_named, intern_cstring("X"), source_pos_record{2, 1}, 1);
      (void)s;
      DeclTest::close_unit();
      break;
    }
  }
}

// Defining X twice, or defining it as a function after a CALL or after a SUBROUTINE, is reported
// at the second unit. A CALL paired with a SUBROUTINE in either order, a function reference
// followed by a FUNCTION, and EXTERNAL followed by SUBROUTINE all stay silent.
TEST_F(UnitTest, ExternalNameConflicts) {
  const ExternalCase cases[] = {
      {"two subroutines X", 0, 0, "inconsistent use of previously specified external name \"X\""},
      {"subroutine then function X", 0, 1, "inconsistent use of previously specified external name \"X\""},
      {"CALL X then FUNCTION X", 2, 1, "inconsistent use of previously specified external name \"X\""},
      {"CALL X then SUBROUTINE X", 2, 0, ""},
      {"SUBROUTINE X then CALL X", 0, 2, ""},
      {"REAL X(1) used then REAL FUNCTION X", 3, 1, ""},
      {"EXTERNAL X then SUBROUTINE X", 4, 0, ""},
  };
  for (const ExternalCase& c : cases) {
    SCOPED_TRACE(c.label);
    // Each row restarts the fixture and the block stack, so no global record of X survives from an
    // earlier row.
    start(false);
    block_stack_reset();
    make_unit(c.first);
    // The first unit alone must raise no message, so whatever appears afterwards comes from the
    // second unit.
    EXPECT_EQ(messages(), "");
    make_unit(c.second);
    std::string out = messages();
    if (*c.message) {
      EXPECT_EQ(count(out, c.message), 1) << out;
    } else {
      EXPECT_EQ(out, "");
    }
  }
}

// A CALL X creates X's global record with a routine object that has no scope. When SUBROUTINE X is
// later defined, it keeps the same record and object, and the object and the defining unit's scope
// then point to each other.
TEST_F(UnitTest, ReferenceAndDefinitionShareOneRoutineObject) {
  make_unit(2);  // CALL X
  symbol_entry* g = global_symbol_of(name("X"));
  ASSERT_NE(g, nullptr);
  auto* shared = static_cast<object*>(g->entity.get());
  EXPECT_EQ(shared->assoc_scope, nullptr);
  open_subroutine("X");
  scope* unit = scope_at(1).il_scope;
  close_unit();
  EXPECT_EQ(global_symbol_of(name("X")), g);
  EXPECT_EQ(shared->assoc_scope, unit);      // the definition's unit
  EXPECT_EQ(unit->assoc_routine, shared);    // the unit's main routine is the shared object
}

// X named only by EXTERNAL gets an unknown-kind global record. Defining it later as a subroutine
// reuses that routine object and gives it a void return type.
TEST_F(UnitTest, UnknownKindExternalDefinedLaterSharesItsObject) {
  make_unit(4);  // EXTERNAL X, never referenced: unknown kind
  symbol_entry* g = global_symbol_of(name("X"));
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->cls, sym_unknown_external);
  auto* earlier = static_cast<object*>(g->entity.get());
  symbol_entry* def = open_subroutine("X");
  close_unit();
  EXPECT_EQ(def->entity, earlier);
  EXPECT_EQ(earlier->type->return_type, void_type());
  EXPECT_EQ(messages(), "");
}

// F referenced as REAL in USER and then defined as an INTEGER FUNCTION is reported when F's unit
// closes.
TEST_F(UnitTest, FunctionReturnTypesMustAgree) {
  open_subroutine("USER");
  symbol_entry* f = use_as_procedure("F", false);
  symbol_set_type(f, default_real_type(), false);  // REAL F
  close_unit();
  open_function("F", default_integer_type());
  close_unit();
  EXPECT_EQ(count(messages(), "return type inconsistent for a previous specification of the function \"F\""), 1);
}

// With case-sensitive names, a CALL SUB after SUBROUTINE Sub is reported as a conflict that names
// Sub.
TEST_F(UnitTest, CaseSensitiveNamesDifferingOnlyInCase) {
  start(true);
  block_stack_reset();
  open_subroutine("Sub");
  close_unit();
  unit_calling("OTHER", "SUB", true);
  EXPECT_EQ(count(messages(), "name conflicts with previously used external name \"Sub\""), 1);
}

// Either of the two messages is accepted for a procedure named after a COMMON block seen in an
// earlier unit.
TEST_F(UnitTest, CommonBlockNameAsProcedureName) {
  open_subroutine("S");
  name_pos_record c = np("BLK");
  declare_common_block(&c);
  close_unit();
  open_subroutine("BLK");
  close_unit();
  std::string out = messages();
  EXPECT_GE(count(out, "declaration conflicts with previous specifications") +
                count(out, "COMMON block name \"BLK\" is not allowed as a procedure name"),
            1)
      << out;
}

// INTRINSIC checks the name against the known intrinsics. SQRT becomes an intrinsic function, and
// NOSUCH is refused.
TEST_F(UnitTest, IntrinsicNames) {
  open_subroutine("S");
  name_pos_record n = np("SQRT");
  symbol_entry* s = declare_intrinsic_name(nullptr, &n);
  EXPECT_EQ(s->cls, sym_intrinsic_function);
  name_pos_record bad = np("NOSUCH");
  declare_intrinsic_name(nullptr, &bad);
  EXPECT_EQ(count(messages(), "invalid intrinsic routine name"), 1);
  // A typed subroutine intrinsic never agrees.
  symbol_entry* mv = symbol_create(sym_undeclared, name("MVBITS"), source_pos_record{3, 1}, 1);
  symbol_set_type(mv, default_integer_type(), false);
  name_pos_record nm = np("MVBITS");
  declare_intrinsic_name(mv, &nm);
  EXPECT_EQ(mv->cls, sym_intrinsic_subroutine);
  EXPECT_TRUE(mv->word1 & 1u);
  EXPECT_EQ(count(messages(), "inconsiten type of the intrinsic procedure"), 1);
}

// A namelist group is listed in the unit's namelist_groups and is returned unchanged when named
// again. A name that already has a type is refused.
TEST_F(UnitTest, NamelistGroupNames) {
  open_subroutine("S");
  name_pos_record n = np("NL");
  symbol_entry* g = namelist_stmt_name(nullptr, &n);
  EXPECT_EQ(g->cls, sym_namelist);
  EXPECT_EQ(scope_at(1).il_scope->namelist_groups, g->entity);
  EXPECT_EQ(namelist_stmt_name(g, &n), g);
  symbol_entry* typed = symbol_create(sym_undeclared, name("TN"), source_pos_record{2, 1}, 1);
  symbol_set_type(typed, default_integer_type(), false);
  name_pos_record nt = np("TN");
  namelist_stmt_name(typed, &nt);
  EXPECT_EQ(count(messages(), "invalid NAMELIST name"), 1);
}

// unit_param_types_complete builds the routine type's parameter list from the dummies in order. A
// and B keep their names, the alternate return becomes a statement-label parameter, and the list
// ends after these three.
TEST_F(UnitTest, ParameterTypesFromTheDummies) {
  open_subroutine("S");
  name_pos_record a = np("A");
  declare_dummy_argument(nullptr, &a, nullptr);
  name_pos_record b = np("B");
  declare_dummy_argument(nullptr, &b, nullptr);
  declare_alt_return_dummy(1, source_pos_record{1, 12}, nullptr);
  unit_param_types_complete();
  type* rt = static_cast<object*>(scope_at(1).il_scope->assoc_routine)->type;
  EXPECT_TRUE(rt->has_param_info);
  param_type* p = rt->param_type_list;
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->corresp.name, name("A"));
  ASSERT_NE(p->next, nullptr);
  EXPECT_EQ(p->next->corresp.name, name("B"));
  ASSERT_NE(p->next->next, nullptr);
  EXPECT_EQ(p->next->next->type, stmt_label_type());
  EXPECT_EQ(p->next->next->next, nullptr);
}

// named_kind_value takes a name with its length and looks up an integer constant. It returns the
// constant's value and sets failure to 0, and looking it up counts as a use. For a name that is
// not a constant, or a name that does not exist, failure is set to 1.
TEST_F(UnitTest, NamedKindValue) {
  open_subroutine("S");
  symbol_entry* k = symbol_create(sym_undeclared, name("DP"), source_pos_record{2, 1}, 1);
  name_pos_record nk = np("DP");
  symbol_as_variable(k, &nk);
  auto* o = static_cast<object*>(k->entity.get());
  o->type = default_integer_type();
  o->is_constant = true;
  o->initializer = int_constant(default_integer_type(), 8);
  // Both use marks are cleared first, so the checks below prove that the lookup set them.
  k->flags &= ~symf_referenced;
  o->corresp.referenced = false;
  int failure = -1;
  EXPECT_EQ(named_kind_value("DP", 2, source_pos_record{3, 9}, &failure), 8);
  EXPECT_EQ(failure, 0);
  // The kind of a literal is a use of the constant.
  EXPECT_TRUE(k->flags & symf_referenced);
  EXPECT_TRUE(o->corresp.referenced);
  o->is_constant = false;
  named_kind_value("DP", 2, source_pos_record{3, 9}, &failure);
  EXPECT_EQ(failure, 1);
  named_kind_value("NONE", 4, source_pos_record{3, 9}, &failure);
  EXPECT_EQ(failure, 1);
}

}  // namespace

namespace {

// MODULE M / INTERFACE G / MODULE PROCEDURE <proc> / END INTERFACE / CONTAINS
// / SUBROUTINE <proc>: the procedure reuses the routine object of its name.
TEST_F(UnitTest, ModuleProcedureDefinedAfterItsInterface) {
  // "S" runs the case where the generic name is the same as the module procedure's name.
  for (const char* generic : {"G", "S"}) {
    SCOPED_TRACE(generic);
    start(false);
    block_stack_reset();
    scope_push(sk_unit);
    name_pos_record m = np("M");
    declare_module(&m);
    name_pos_record g = np(generic);
    symbol_entry* gs = declare_interface_name(at_level(generic, 1), &g);
    // Opens the interface block at level 1 for the MODULE PROCEDURE statement. It is closed again
    // before the subroutine is defined.
    scope_set_interface(static_cast<interface*>(gs->entity.get()), 1);
    name_pos_record p = np("S");
    symbol_entry* mp = declare_module_procedure_name(at_level("S", 1), &p);
    EXPECT_EQ(mp->cls, sym_module_procedure);
    object* routine = static_cast<object*>(mp->entity.get());
    // Until S is defined, its routine object has the unspecified routine type, which the
    // definition replaces with a void return.
    EXPECT_EQ(routine->type->return_type, unspec_routine_type());
    scope_set_interface(nullptr, 1);
    symbol_entry* def = open_subroutine("S");
    // The definition reuses the module procedure's symbol and object and changes the class to
    // internal subroutine.
    EXPECT_EQ(def, mp);
    EXPECT_EQ(def->cls, sym_internal_subroutine);
    EXPECT_EQ(def->entity, routine);
    EXPECT_EQ(routine->type->return_type, void_type());
    EXPECT_EQ(at_level(generic, 1), gs);  // the generic name stays visible
    EXPECT_EQ(messages(), "");
  }
}

// MODULE M, where a procedure's name is first mentioned on line 3, then
// CONTAINS and the SUBROUTINE, FUNCTION or ENTRY statement that names the
// procedure on line 8: the procedure's symbol and routine object stand at
// that statement, as they do when nothing mentioned the name before.
enum first_mention : int {
  mention_none,
  mention_reference,         // a reference from an earlier module procedure: a host link
  mention_access,            // PUBLIC :: name, an undeclared name
  mention_module_procedure,  // MODULE PROCEDURE name in an interface block
};

struct FirstMentionCase {
  const char* label;
  first_mention how;
  int statement;  // 0 SUBROUTINE, 1 FUNCTION, 2 ENTRY of FUNCTION H
};

// Whatever first mentioned P, the symbol and the routine object that the defining statement yields
// must stand at level 1 at the defining position, with class sc_internal and no message.
TEST_F(UnitTest, ProcedureStandsWhereItsStatementNamesIt) {
  constexpr source_pos_record first{3, 12};
  constexpr source_pos_record defined{8, 20};
  const FirstMentionCase cases[] = {
      {"SUBROUTINE, no earlier mention", mention_none, 0},
      {"SUBROUTINE after a reference", mention_reference, 0},
      {"SUBROUTINE after PUBLIC", mention_access, 0},
      {"SUBROUTINE after MODULE PROCEDURE", mention_module_procedure, 0},
      {"FUNCTION, no earlier mention", mention_none, 1},
      {"FUNCTION after a reference", mention_reference, 1},
      {"FUNCTION after PUBLIC", mention_access, 1},
      {"FUNCTION after MODULE PROCEDURE", mention_module_procedure, 1},
      {"ENTRY after a reference", mention_reference, 2},
      {"ENTRY after PUBLIC", mention_access, 2},
  };
  for (const FirstMentionCase& c : cases) {
    SCOPED_TRACE(c.label);
    start(false);
    block_stack_reset();
    scope_push(sk_unit);
    name_pos_record m = np("M");
    declare_module(&m);
    switch (c.how) {
      case mention_none:
        break;
      case mention_reference: {
        open_subroutine("USER");
        symbol_entry* ref = lookup_name(name("P"), first);
        // symf_called is added only when P is defined as a SUBROUTINE, so the earlier use matches
        // the kind of procedure that defines it.
        ref->flags |= symf_proc_ref | (c.statement == 0 ? symf_called : 0u);
        close_unit();
        ASSERT_NE(at_level("P", 1), nullptr);
        // Closing USER leaves a host link for P at the module's level.
        EXPECT_EQ(at_level("P", 1)->cls, sym_host_link);
        break;
      }
      case mention_access:
        symbol_create(sym_undeclared, name("P"), first, 1)->flags |= symf_public;
        break;
      case mention_module_procedure: {
        name_pos_record g = np("G", {2, 13});
        symbol_entry* gs = declare_interface_name(nullptr, &g);
        scope_set_interface(static_cast<interface*>(gs->entity.get()), 1);
        name_pos_record p = np("P", first);
        declare_module_procedure_name(nullptr, &p);
        scope_set_interface(nullptr, 1);
        break;
      }
    }
    symbol_entry* def = nullptr;
    if (c.statement == 0) {
      def = open_subroutine("P", defined);
    } else if (c.statement == 1) {
      def = open_function("P", default_integer_type(), defined);
    } else {
      // For ENTRY, function H opens at its own position, and the ENTRY passes whatever symbol P
      // already has at level 1.
      open_function("H", default_integer_type(), {7, 20});
      name_pos_record e = np("P", defined);
      def = declare_function(at_level("P", 1), &e, default_integer_type(), true);
    }
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->level, 1);
    // Only seq and column are compared, for both the symbol and the routine object.
    EXPECT_EQ(def->decl_position.seq, defined.seq);
    EXPECT_EQ(def->decl_position.column, defined.column);
    auto* routine = static_cast<object*>(def->entity.get());
    ASSERT_NE(routine, nullptr);
    EXPECT_EQ(routine->corresp.decl_position.seq, defined.seq);
    EXPECT_EQ(routine->corresp.decl_position.column, defined.column);
    EXPECT_EQ(routine->storage_class, sc_internal);
    EXPECT_EQ(messages(), "");
  }
}

// MODULE PROCEDURE V for a variable V draws a conflict message. It returns a separate
// module-procedure symbol and leaves the variable unchanged.
TEST_F(UnitTest, ModuleProcedureNameOfAnotherKind) {
  scope_push(sk_unit);
  name_pos_record m = np("M");
  declare_module(&m);
  symbol_entry* v = symbol_create(sym_undeclared, name("V"), source_pos_record{2, 1}, 1);
  name_pos_record nv = np("V");
  symbol_as_variable(v, &nv);
  name_pos_record p = np("V");
  symbol_entry* mp = declare_module_procedure_name(v, &p);
  EXPECT_EQ(count(messages(), "declaration conflicts with previous specifications"), 1);
  EXPECT_EQ(mp->cls, sym_module_procedure);
  EXPECT_EQ(v->cls, sym_variable);  // the variable keeps what it was
}

// ENTRY E conflicts with a variable named E that was already declared in the unit.
TEST_F(UnitTest, EntryNameAlreadyDeclaredInTheUnit) {
  open_subroutine("S");
  symbol_entry* v = symbol_create(sym_undeclared, name("E"), source_pos_record{2, 1}, 1);
  name_pos_record nv = np("E");
  symbol_as_variable(v, &nv);
  name_pos_record e = np("E");
  declare_subroutine(nullptr, &e, true);
  EXPECT_EQ(count(messages(), "declaration conflicts with previous specifications"), 1);
}

}  // namespace
