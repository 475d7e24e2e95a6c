// The local symbol table of the program unit being read: one locsym per
// entity, found by name through the hash tables of up to five nested scope
// levels, each with its own copy of the IMPLICIT table. The records live in
// the pool "local", which the analysis flushes after each unit. The records
// themselves and the unit's state are in checker/base/symbols.h.
#pragma once

#include <cstdint>
#include <vector>

#include "checker/base/symbols.h"

// Flags: 1 create when absent, 2 skip the name-length check, 4 a declaring
// use, 8 outer levels while no unit is open, 32 outer levels from a nested
// one, GETSYM_OWN_LEVEL the current level only.
constexpr int32_t GETSYM_OWN_LEVEL = 64;
locsym* getsym(const char* name, int32_t len, int32_t flags, int32_t cls);
locsym* getsym_in_scope(const char* name, int32_t len, int32_t flags, int32_t cls,
                        int32_t bucket, int32_t level, locsym** stop, locsym** prev);
locsym* loc_addsym(const char* name, int32_t len, int32_t flags, int32_t cls, int32_t bucket,
                   locsym* next, locsym* prev);
int32_t chk_scope(const locsym* sym, int32_t level, int32_t flags);
// Links a record made without a name in the scope (as a field or an
// intrinsic placeholder is made) into the current level under its name;
// false, and nothing linked, when the level has a record of that name in
// its name space already.
bool loc_give_name(locsym* s);

// Records a use: the symbol (or the outermost record of a field), its
// pointer when it is a pointee, and the members that share its storage
// through EQUIVALENCE or COMMON.
void flaguse(locsym* sym, uint32_t usage, int32_t tokpos);
// A name passed to an inquiry intrinsic: used, neither read nor set.
void flaginquiry(locsym* sym);
// Records an occurrence of the symbol and of each enclosing record.
void xrefit(locsym* sym, uint32_t usage, int32_t tokpos);
// One occurrence; first is 1 for the symbol itself (a field's component
// path is kept then), 0 for an enclosing record.
void xrefitone(locsym* sym, uint32_t usage, int32_t tokpos, int32_t first);
// The outermost record of a structure field, else the symbol.
locsym* useptr(locsym* sym);
// Occurrences of host entities in contained procedures (pool "pxref").
void xrefit_pscope_init();
void xrefit_pscope(locsym* sym, xrefrec* occ);
// The host entities of those lists that have an occurrence, list by list
// (first letters A to Z), each list in the order it grew.
std::vector<locsym*> pscope_entities();
// 1 when a host variable is referenced in a contained procedure before
// anything set it (message 823).
int32_t pscope_refbefset(const locsym* sym);
// While a statement-function body is read, flaguse keeps the uses and
// dummypass the passes of names to procedures; statfunc_end replays them:
// a use of one of the definition's dummies (qualifier SQ_SFDUMARG) goes to
// dummy_use, a pass of one to dummy_pass; any other use to flaguse, any
// other pass to dummypass.
void statfunc_begin();
bool instatfunc();
// Queues the pass of arg to proc (dummypass) while a body is read.
void statfunc_queue_pass(locsym* proc, locsym* arg, int32_t word);
void statfunc_end(void (*dummy_use)(locsym*, uint32_t),
                  void (*dummy_pass)(locsym* arg, locsym* proc, int32_t word));
void imptypit(locsym* sym, int32_t col);
// True when the current unit may still gain contained procedures that a
// name it references could be: a unit contained in a host (the host's
// later procedures), or a unit of a kind that contains, before its
// CONTAINS. Interface bodies see nothing of their host.
bool may_gain_contained();
// imptypit of a name referenced as a function: where a contained procedure
// read later may still define it, its message 136 waits for the END that
// settles it and its type is not known until then (EXTRA_TYPE_PENDING).
void imptypit_reference(locsym* sym, int32_t col);
// The same for a name passed bare as an actual argument: a contained
// subroutine of that name settles it as a function does.
void imptypit_argument(locsym* sym, int32_t col);
// At the END of the unit of the current level: the held references that a
// function it contains defines are typed by it, their messages dropped.
// Leaving a level passes the others to the host; leaving the outermost
// gives their messages.
void settle_held_references();
// The function references whose result rank is not known where they are
// read, from rank_functions_begin on (an assignment statement):
// rank_function_unknown notes each; hold_rank_message holds the rank
// message n (at col) that those references alone kept back, when each is a
// function that a contained procedure read later may still define. The
// END that has defined them all prints it when every one of them is a
// scalar function, and drops it when one returns an array; leaving the
// outermost level prints it (a function no unit contains is external, and
// has a scalar result). False when the message cannot wait so.
void rank_functions_begin();
void rank_function_unknown(locsym* sym);
bool hold_rank_message(int32_t n, int32_t col);
// A name taken as an intrinsic's in a unit that may still contain
// procedures (the unit's own statements before CONTAINS, or a contained
// unit), which a procedure read later may define (declared nothing in the
// unit, or taken by its host from its references alone): the messages of
// the reference wait (in their place in the report) for the END that
// settles it, dropped when a procedure of that name is contained there,
// and given when none is by the outermost END. CALL holds its message 22
// for a host's entity so too, on the unit's own symbol of that name.
bool intrinsic_may_wait(const locsym* sym);
void hold_intrinsic_messages(const locsym* sym, std::vector<int32_t> slots);
// The symbol a function reference of a contained unit takes for sym: a
// name the host took as the intrinsic by its references alone gets a
// symbol of the unit's own when the host contains a procedure of that
// name, which hides the intrinsic.
locsym* host_procedure_over_intrinsic(locsym* sym);
// True when the current unit may still gain dummy arguments: a subroutine
// or function, external or of a module, whose later ENTRY statements may
// name further dummies.
bool may_gain_dummies();
// INTENT or OPTIONAL given at col to sym, which is no dummy argument yet
// while a later ENTRY may make it one: its message 632 waits (in its place
// in the report) for the END of the unit, and is dropped when sym is a
// dummy argument by then.
void hold_dummy_attribute(locsym* sym, int32_t col);
// At the END of the unit of the current level (or when the level is left):
// the waiting checks of that level and deeper ones settled.
void settle_dummy_attributes();
// A contained procedure's end (or an ENTRY of a module procedure): its
// host's later contained procedures can name it with its class and type.
void note_contained_end(locsym* proc);
// The procedure of the name that a host of the current unit contains and
// that has ended, else null.
const locsym* contained_procedure(const char* name);
// Whether a name of the current unit, declared nothing there, stands for
// such a procedure of its host (an intrinsic of that name is hidden).
bool names_host_procedure(const locsym* sym);
int32_t chk_imptyp(int32_t row);
// 1 when a name that IMPLICIT NONE leaves untyped is to get message 136.
int32_t flagerr_typedec_missing(const locsym* sym);

void increase_scoping_level();
void decrease_scoping_level();
void set_current_unit(locsym* sym);
locsym* loc_current_scope();
locsym* loc_parent_scope();
locsym* loc_top_scope();

// The table of structure-component paths (pool "record"): store returns
// the interned copy of a path, adding it when new.
void init_structcomp_tbl();
const char* store_structcomp(const char* path);
const char* getstr_structcomp(const char* path);
const char* add_structcomp(const char* path);
int32_t structcomp_bytes();

// The local copy of a user-overloaded intrinsic, made on first request
// (and so entered in the unit's list of overloaded intrinsics).
locsym* getsym_ov_intrin(const locsym* sym);
// The local copy when a generic interface of the unit takes the
// intrinsic's name, else null.
locsym* getsym_ov_intrin_if_overloaded(const locsym* sym);
void ovintrin_reset();

// Copies the five levels of ScopeOne into ScopeTwo; SetScopes points Scope
// at ScopeOne (non-zero) or ScopeTwo (0).
void CopyScopes();
void SetScopes(int32_t which);

// Program units.
void prgbeg();
void prgend();
void locchk();
void imprep();
void labchk();
void hidefuncvar(locsym* sym);
// A dummy argument of the unit passed as an actual argument: its usage so
// far moves to an unknown-argument record for the global pass.
void dummypass(locsym* proc, locsym* arg, int32_t word);
// True when arg stands in a dummy list that dummypass searches (the unit's,
// its entries', its host's) of a FUNCTION or SUBROUTINE unit.
bool is_unit_dummy(const locsym* arg);
// One pass of a dummy argument of the unit as an actual argument.
struct UnkArg {
  locsym* proc;       // the procedure called
  int32_t word;       // argument information from the caller
  int32_t zero;       // always 0
  uint32_t usage;     // the dummy's QB_SET, QB_REF, QB_INDIRECT, QB_RBS before the pass
  int32_t seq;        // sequence number (numunks after it)
  UnkArg* dnext;      // next pass of the same dummy
  UnkArg* next;       // next record of the unit
};
// The unit's passes in the order they were met.
const UnkArg* unkarg_head();
// Forgets the passes and the hosts' saved results of the run (locsym_reset).
void prgunit_reset();
// Consistency check of every pointer of the local table (pool sanity mode).
void checkloc(const char* caller);
void* hiddenargs(const locsym* sym);
// Settles the specification part at the first executable statement.
void close_specification_part();
// Resets everything of the local table (tests).
void locsym_reset();
