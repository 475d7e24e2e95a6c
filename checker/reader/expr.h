// Expression evaluation of tarvo: getmeta reads one expression from the
// current statement and works out what can be known about it (type, rank,
// constant value) without building a tree; getvar and getcon read its
// operands. Callers pass the kinds of operand they accept and receive the
// kind they got; the got_ globals describe the last expression read.
#pragma once

#include <cstdint>
#include <vector>

#include "checker/base/exprstate.h"
#include "checker/common/dtype.h"
#include "checker/semantics/constarith.h"

struct locsym;

constexpr int32_t EXPSTACK = 5000;
// How deeply expressions may be read one inside another (the arguments,
// subscripts and constructors of references within references); deeper
// nesting is the expression-stack message 166. Parentheses do not count.
constexpr int32_t MAX_EXPR_NESTING = 256;

// Extents of the array or section that the outermost getvar read last, one
// per dimension of the result (-1 when not a known constant); empty for a
// scalar or a reference to a component.
extern std::vector<int32_t> got_extents;

// Whether a character can continue a name.
bool is_name_char(int32_t c);
// True when the statement text at p is a name followed by "=" (not "==").
bool name_eq_at(int32_t p);

// Reads one expression; the kind word of what was read, 0 on failure.
uint32_t getmeta(uint32_t accepted);
// Applies the operator of left to left and right; the result is in right.
void doexp(exprec* left, exprec* right);
int32_t exp_isint(const dtdesc* type);
int32_t chk_expr_type(const dtdesc* a, const dtdesc* b);
int32_t check_subscript_type();
// 1 when a ":" stands at the outer level of the "(" list at the current
// token; the token state is left as it was.
int32_t itacolon();
void chkbinarith(exprec* left, exprec* right);
void chkunarith(exprec* right);
void chkcharopd(exprec* opd);
void chkbinrel(exprec* left, exprec* right);
void chklogopt(exprec* left, exprec* right);

// What getvar found.
struct varout {
  locsym* sym;       // the symbol referenced
  int32_t rank;      // rank of the reference
  bool rank_unknown; // rank not known here: a function reference whose result's
                     // rank is not known (rank 0), or an array reference with
                     // such a subscript (rank at least the sections counted)
  uint32_t valok;    // value known (named constant, folded function)
  uint32_t con;      // constant
  conval value;
  int32_t nelem;     // element count (0 for an array whose count is not known)
  dtdesc comptype;   // type of the last component of a structure reference
  int32_t comp;      // 1: comptype is set
};
// Reads a reference to a named entity; its kind code, 0 on failure.
uint32_t getvar(uint32_t accepted, varout* out);
// The type of a structure constructor's value: the structure or derived
// type it names.
dtdesc constructed_type(locsym* type);

// What a component name after "%" finds in the structure of part.
enum class ComponentFind {
  found,          // a component of part's type
  unknown,        // part's type is not known here (a type of a module or a
                  // host, or part itself not declared here): anything goes
  not_structure,  // part is declared here and is no structure
  none,           // part's type is known and has no such component
};
ComponentFind find_component(const locsym* part, const char* name, size_t len, locsym** found);
// The message for what find_component found: 120 for a part that is no
// structure, 147 for a component its type lacks, 0 for none.
inline int32_t component_message(ComponentFind find) {
  return find == ComponentFind::not_structure ? 120 : find == ComponentFind::none ? 147 : 0;
}
// After a component of a type not known here, at stacol: passes over its
// subscripts or substring and every further "%" part with theirs. False
// when the statement ends inside parentheses.
bool pass_unknown_parts();

// Names of the statement being read that belong to it alone, such as the
// align dummies of an ALIGN directive: getvar reads each as an integer
// scalar variable of its own, which no scope holds, whatever entity of the
// unit has that name. A StatementNames object gives its names up when it
// ends.
struct StatementNames {
  StatementNames() = default;
  StatementNames(const StatementNames&) = delete;
  StatementNames& operator=(const StatementNames&) = delete;
  ~StatementNames();
  // Adds the name of len characters at name.
  void add(const char* name, int32_t len);
};

// getcon option bits.
enum : int32_t {
  GC_REPORT = 0x1,     // report invalid literals (69)
  GC_NAMES = 0x2,      // a name may be a constant
  GC_VALUE = 0x4,      // compute the value
  GC_HAVETOKEN = 0x8,  // the first token is already read
  GC_KINDPREFIX = 0x10,  // a name may start a kind-prefixed character literal
  GC_KINDNAMED = 0x20    // the kind may be a named constant
};
// Reads a literal constant: its return code (0 not a literal; the token
// position is then restored).
int32_t getcon(int32_t opts, dtdesc* type, conval* value, uint32_t* valok);

// One subscript or triplet as the section reader saw it. A bound left out
// holds the declared bound of the dimension.
struct SectionSubscript {
  int32_t kind;    // 1 for a triplet, else 0
  int32_t lower;   // bounds and stride (1 when left out or not known)
  int32_t upper;
  int32_t stride;
  uint8_t flags;   // 0x1 lower left out, 0x2 lower not a known constant,
                   // 0x4 upper left out, 0x10 single subscript whose rank is
                   // not known (a function that may return an array, which
                   // makes it a vector subscript), 0x20 single subscript,
                   // 0x40 upper not a known constant, 0x80 stride not a
                   // known constant
};

// Subscripts and substrings of a reference to sym; rec, when given,
// receives what get_section_subscript read, extents the extent of each
// section dimension (-1 when not known), constant whether every subscript
// is a single constant expression, rank_unknown whether a subscript may be
// a vector subscript or not (the section's rank is then nsections or more).
int32_t get_section_subscript_list(locsym* sym, int32_t* nsections, int32_t* has_triplet,
                                   std::vector<int32_t>* extents = nullptr,
                                   bool* constant = nullptr, bool* rank_unknown = nullptr);
int32_t get_section_subscript(locsym* sym, int32_t dim, int32_t* is_section,
                              SectionSubscript* rec = nullptr);
int32_t get_substring(locsym* sym);
// The same for a parent of that declared length (0: not known).
int32_t get_substring_of(int32_t declared);

// Resets the stack and the globals (tests).
void expr_reset();
