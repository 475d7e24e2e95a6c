// The records of tarvo's local symbol table and the state of the program
// unit being read: the symbol and occurrence records, the scope levels, the
// unit's status, the current unit's symbol and its IMPLICIT table. The
// statement reader, the semantic checks and the program-database writer
// all read them; the table's operations stand in checker/semantics/locsym.
#pragma once

#include <cstdint>

#include "checker/common/dtype.h"
#include "checker/common/qmalloc.h"
#include "checker/common/qualcodes.h"
#include "checker/base/statement.h"

struct xrefrec;

struct locsym {
  locsym* hnext;          // next record of the same hash bucket (names ascending)
  locsym* snext;          // next record of its scope level, creation order
  char* name;             // at most 36 characters
  int32_t spare;          // not used
  uint8_t sclass;         // storage class SC_
  uint8_t squal;          // qualifier SQ_
  uint8_t props;          // CP_ property bits
  uint8_t flagbyte;       // cleared at creation
  dtdesc type;            // data type
  locsym* link;           // pointer of a pointee, COMMON block, EQUIVALENCE ring, record
  locsym* intflink;       // generic interface or host counterpart; equivalenced object
  int32_t offset;         // byte offset in its COMMON block or EQUIVALENCE group
  int32_t size;           // storage size; 0 until computed
  void* list;             // members, dummies or PARAMETER value
  uint32_t usage;         // QB_ usage bits
  uint32_t line;          // line of creation, or of the first set or reference
  xrefrec* xhead;         // occurrence list
  xrefrec* xtail;
  uint32_t glorec;        // record in the global store
  uint32_t attrib;        // declared attributes
  void* arrspec;          // dimension record
  void* locdata;          // statement-handler data (function result...)
  locsym* owner;          // program-unit symbol current at creation
  void* modcopy;          // module-table entry
  locsym* homemod;        // module it came from by USE
  const char* homename;   // its name in the module that defined it, where a
                          // USE rename gave it another here; null otherwise
  uint32_t hpfbits;       // HPF attribute bits
  locsym* further;        // a further link
  uint32_t extra;         // extra flags
  int32_t signature;      // a module procedure's dummies in the module
                          // table (modtbl_signature), 0 none
};

// One occurrence of a symbol.
struct xrefrec {
  locsym* sym;       // the symbol
  uint8_t assoc;     // 1: recorded through COMMON or EQUIVALENCE association
  const char* path;  // structure-component path or null
  const IncPlace* inc;  // the INCLUDE file it stands in (null: the source file)
  int32_t line;      // line in its file
  int32_t col;       // column
  uint32_t usage;    // usage bits of the occurrence
  xrefrec* next;
};

constexpr int32_t LOC_BUCKETS = 1024;
constexpr int32_t MAX_SCOPES = 5;
constexpr int32_t MAX_NAME = 36;

// One scope level.
// One entry of a list of program-unit symbols (pool "local").
struct UnitNode {
  locsym* sym;
  UnitNode* next;
};

struct loc_scope {
  uint8_t kind;                 // merged mark of the level
  locsym* unitsym;              // the program-unit symbol of the level
  locsym* head;                 // creation-order list
  locsym* tail;
  locsym* bucket[LOC_BUCKETS];  // hash chains
  // Buckets that may hold a chain (bit b of word b / 64): only they need
  // emptying when the level is opened again.
  uint64_t used[LOC_BUCKETS / 64];
  dtdesc imptbl[27];            // the level's copy of the IMPLICIT table
  int32_t saved[7];             // parser state saved on entry
  // State of the unit of this level kept while a nested level is open.
  LabelTable labels;            // its labels
  int32_t defaccess;            // its default accessibility
  int32_t hpfseq;               // its HPF sequence default
  struct UnitNode* contained;   // its contained procedures read so far, newest first
  bool unknown_module;          // its unit USEs a module that is not in the run
};
// Empties the hash chains of a level.
void clear_buckets(loc_scope& lv);
extern loc_scope ScopeOne[MAX_SCOPES + 1];  // levels 1..5
extern loc_scope ScopeTwo[MAX_SCOPES + 1];
extern loc_scope* Scope;

// Unit status shared with the statement handlers.
struct UnitStatus {
  int32_t scope_level;     // 0 before the first unit, 1..5 inside
  int32_t nesting;         // nesting depth of the units being read
  int32_t interface;       // 0 outside INTERFACE, 1 in a block, 2 in a body, 3 after MODULE PROCEDURE
  int32_t curfile;         // number of the current source file
  int32_t msgoff;          // messages held off
  int32_t stmtmark;        // statement mark
  int32_t contains;        // the current unit stopped at CONTAINS
  int32_t hpfseq;          // sequence default of the unit: 0x40 SEQUENCE, 0x800 NOSEQUENCE
};
extern UnitStatus Status;
extern locsym* prgnam;            // the current program unit
extern dtdesc imptbl[27];         // IMPLICIT table: A..Z and other
extern int32_t defdtypes[9];      // data-type codes of the default types
extern int32_t implicit_none;     // IMPLICIT NONE given
extern int32_t PrintImptypMsg;    // message 136 may be given (1 from each unit start)

// Pool "local" and records from it.
qlist* local_pool();
template <class T>
T* local_new() {
  return qnew<T>(local_pool());
}
template <class T>
T* local_array(int32_t n) {
  return qnew<T>(local_pool(), static_cast<size_t>(n > 0 ? n : 1));
}

// Usage bits without a name in the qualifier table.
constexpr uint32_t QB_INDIRECT = 0x10000000;  // defined indirectly (I/O specifier, argument)
constexpr uint32_t QB_LABASSIGN = 0x00800000; // a label was ASSIGNed to it
constexpr uint32_t QB_LABUSE = 0x00400000;    // used as an ASSIGNed label

// Records that hang on a symbol and bits of its words that the statement
// handlers set and the semantic checks read.

constexpr int32_t MAX_DIMS = 20;

// A dimension of a symbol's array specification (the symbol's arrspec).
struct arrdim {
  int32_t lower;
  int32_t upper;
  uint8_t flags;
  uint8_t second;
  arrdim* next;
};

// Attribute bit of a derived type declared SEQUENCE.
constexpr uint32_t ATTR_SEQUENCE = 0x2000;
// Extra-flag bit of a derived type named by TYPE(name) before its
// definition.
constexpr uint32_t EXTRA_TYPE_UNDEFINED = 1;
// Extra-flag bit of a function referenced without a type where a contained
// procedure read later may still define it: its type is not known until
// the END that settles it.
constexpr uint32_t EXTRA_TYPE_PENDING = 0x80;
// Extra-flag bit of a name passed to an inquiry intrinsic (SIZE, KIND,
// ALLOCATED, ...): the name is used, but its value is neither read nor set.
constexpr uint32_t EXTRA_INQUIRED = 0x100;
// Extra-flag bit of a COMMON block whose members lie one after another at
// known places (no EQUIVALENCE reaches into it): no member overlaps another.
constexpr uint32_t EXTRA_COMMON_DISJOINT = 0x200;
// Extra-flag bit of a pointer whose association status ASSOCIATED reads:
// what set the pointer is used, though its value is not read.
constexpr uint32_t EXTRA_STATUS_READ = 0x800;
// Extra-flag bit of the name of an ENTRY statement.
constexpr uint32_t EXTRA_ENTRY_NAME = 0x1000;
// Extra-flag bit of a procedure that a MODULE PROCEDURE statement classed
// from its block before its definition came: the class is a guess, which
// another block may guess again and the definition settles.
constexpr uint32_t EXTRA_CLASS_GUESSED = 0x2000;
// Flag-byte bit of a module procedure whose result is a scalar, set at its
// END: the module table's entries and the symbols a USE makes of them keep
// it, so that a reference in a using unit knows the result's rank.
constexpr uint8_t FB_SCALAR_RESULT = 1;
// Flag-byte bits 1 to 3 of such a procedure whose result is an array: its
// rank (1 to 7; 0 when not known), kept the same way.
constexpr uint8_t FB_RESULT_RANK = 0x0E;
constexpr int FB_RESULT_RANK_SHIFT = 1;
// The rank of a module procedure's result as its flag byte keeps it: 0 a
// scalar, -1 not known.
inline int32_t flagged_result_rank(uint8_t flagbyte) {
  if (flagbyte & FB_SCALAR_RESULT) return 0;
  int32_t rank = (flagbyte & FB_RESULT_RANK) >> FB_RESULT_RANK_SHIFT;
  return rank > 0 ? rank : -1;
}
// Extra-flag bit of an entity that a USE ... ONLY list brought in (on a
// module symbol: its first USE had ONLY).
constexpr uint32_t EXTRA_USE_ONLY = 0x20000;
// Extra-flag bit of a derived type that no name reaches, there only because
// an entity needs it: in the module table, a type the module keeps PRIVATE
// or had so itself; in a unit, a type that a USE brought for an entity's
// type or a component's without making its name accessible (an ONLY list
// that does not name it).
constexpr uint32_t EXTRA_UNNAMED = 0x200000;

// One component of a type's list (hung from the type symbol's list).
struct FieldNode {
  locsym* sym;      // the component
  FieldNode* next;
};

// One member of a COMMON block (the block symbol's list, in order).
struct ComMember {
  locsym* sym;      // the member
  int32_t line;     // line of the COMMON statement that named it
  ComMember* next;  // next member
  ComMember* last;  // in the first member: the last one, where the next is appended
};
// Appends sym, named on line, to the member list of COMMON block blk: the
// list keeps its last member, so a block of any size costs no walk.
void common_append(locsym* blk, locsym* sym, int32_t line);

// One dummy argument of a procedure's list (sym null for an alternate
// return "*" or "&"); the chain hangs on the procedure symbol's list.
struct UnkArg;
struct DummyNode {
  locsym* sym;
  DummyNode* next;
  UnkArg* unkfirst;  // passes of the dummy as an actual argument
  UnkArg* unklast;
};

// Procedure attribute bits of a symbol's attribute word.
constexpr uint32_t ATTR_PURE_PROC = 0x10000000;
constexpr uint32_t ATTR_ELEMENTAL_PROC = 0x20000000;

// A pass of a statement-function dummy to a procedure in the body.
struct StatFuncPass {
  locsym* proc;   // the procedure
  int32_t word;   // the argument word of the pass
  StatFuncPass* next;
};
// One dummy of a statement function, chained from the function's list
// head in the order written; usage gathers what the body does with it,
// passes the procedures the body hands it to.
struct StatFuncDummy {
  locsym* sym;
  StatFuncDummy* next;
  uint32_t usage;
  StatFuncPass* passes;
};

// Flags of the program unit being read; reset when a unit begins.
struct SpecState {
  int32_t implic;     // an IMPLICIT statement with types was seen
  int32_t impnone;    // IMPLICIT NONE was seen
  int32_t blanksave;  // SAVE without a list was seen
  int32_t defaccess;  // default access of the module: 0 none, 1 PUBLIC, 2 PRIVATE
};
extern SpecState spec;
void spec_unit_reset();

// Bits of a symbol's attribute word.
constexpr uint32_t ATTR_POINTER = 0x2;
constexpr uint32_t ATTR_SAVE = 0x400;
constexpr uint32_t ATTR_PRIVATE = 0x800;
constexpr uint32_t ATTR_PUBLIC = 0x1000;
constexpr uint32_t ATTR_USE_ASSOC = 0x8000;  // brought in by USE

// One object of a NAMELIST group (the group's list).
struct NmlMember {
  locsym* sym;       // the object
  NmlMember* next;   // next object of the group
};

// Rank of a symbol's array specification (0 for a scalar or null).
int32_t get_array_rank(const locsym* sym);
