// ENTRY statements: a further entry name of an external or module FUNCTION
// or SUBROUTINE, with its dummy list and, in a function, its RESULT name.
#include <cstdint>
#include <string>

#include "checker/common/qualcodes.h"
#include "checker/reader/dispatch.h"
#include "checker/base/services.h"
#include "checker/base/source.h"
#include "checker/base/statement.h"
#include "checker/base/tokens.h"
#include "checker/reader/unitstmt.h"
#include "checker/semantics/interfaces.h"
#include "checker/semantics/locsym.h"

namespace {

constexpr int32_t MAX_ENTRIES = 1000;

// The entry names of the unit being read.
struct EntryTable {
  const locsym* unit;             // unit the entries belong to
  int32_t count;                  // entries of that unit
  int32_t most;                   // largest count of the run
  locsym* names[MAX_ENTRIES];
};
EntryTable entries;

// True in an external procedure or a module procedure.
bool entry_allowed() {
  if (prgnam == nullptr || (unit.prgtyp != 5 && unit.prgtyp != 6)) return false;
  if (Status.scope_level == 1) return true;
  const locsym* host = loc_parent_scope();
  return Status.scope_level == 2 && host != nullptr && host->sclass == SC_MODULE;
}

// Records the entry; false after the table overflowed.
bool add_entry(locsym* s) {
  if (entries.unit != prgnam) {
    entries.unit = prgnam;
    entries.count = 0;
  }
  if (entries.count >= MAX_ENTRIES) {
    rd_outstr("INTERNAL OVERFLOW - exceeded ENAMES max of " + std::to_string(MAX_ENTRIES) + "\n");
    ++unit.statfe;
    unit.pabort[0] = 1;
    return false;
  }
  entries.names[entries.count++] = s;
  if (entries.count > entries.most) entries.most = entries.count;
  return true;
}

// A name that only a PUBLIC or PRIVATE statement has given so far (the
// module's export at CONTAINS may have made it an implicitly typed
// variable).
bool access_only(const locsym* s) {
  bool untyped = s->type.code == 0 || (s->props & CP_TYPIMP) != 0;
  bool access = (s->attrib & ~(ATTR_PUBLIC | ATTR_PRIVATE)) == 0;
  return (s->sclass == SC_UNK || s->sclass == SC_VAR) && untyped && s->arrspec == nullptr &&
         (s->usage & ~static_cast<uint32_t>(QB_DECL)) == 0 && access;
}

}  // namespace

// ENTRY name [([dummies])] [RESULT (name)]
int32_t shentry(const StmtCall& c) {
  if (Status.interface == 2) {
    msg_at(692, rsrc.statbeg);
    return skip_statement(), 0;
  }
  if (c.cls != 0 && !tstord(c.lowest, c.cls)) return skip_statement(), 0;
  if (!entry_allowed()) {
    msg_at(104, rsrc.statbeg);
    return skip_statement(), 0;
  }
  int32_t namecol = 0;
  int32_t len = 0;
  if (!read_statement_name(&namecol, &len)) return 0;
  const char* name = reinterpret_cast<const char*>(pstat + tk.tokbeg);
  locsym* s = getsym(name, len, 1, 0);
  // A generic of the host may bear the name of this entry, one of its
  // specific procedures, and a PUBLIC or PRIVATE statement of the module
  // may name it: the entry is a name of the unit's own level.
  if (s != nullptr && s->owner != prgnam && Status.scope_level > 1 &&
      ((s->attrib & ATTR_GENERIC) || access_only(s)))
    s = getsym(name, len, 1 | GETSYM_OWN_LEVEL, 0);
  if (s == nullptr) {
    msg_at(24, namecol);
    return skip_statement(), 0;
  }
  bool function = unit.prgtyp == 5;
  // A name only declared so far may become an entry name, keeping its
  // type; in a function also its DIMENSION (an array-valued entry) and
  // POINTER, which a function result may have.
  uint32_t result_attrs = function ? 0x1u | ATTR_POINTER : 0u;
  bool only_declared = (s->usage & ~static_cast<uint32_t>(QB_DECL)) == 0 &&
                       (function || s->arrspec == nullptr) && (s->attrib & ~result_attrs) == 0;
  bool fresh = s->sclass == SC_UNK || (s->sclass == SC_VAR && only_declared);
  if (!fresh) {
    xrefit(s, 64, namecol);
    msg_at(22, namecol);
    return skip_statement(), 0;
  }
  s->sclass = static_cast<uint8_t>(function ? SC_FUNC : SC_SUB);
  if (!add_entry(s)) return skip_statement(), 0;
  flaguse(s, QB_SET | QB_DECL, namecol);
  s->owner = prgnam;
  s->extra |= EXTRA_ENTRY_NAME;
  // An entry of a module procedure is a procedure of the module: the
  // module's other procedures may reference it before it is read.
  if (Status.scope_level >= 2) note_contained_end(s);
  read_unit_tail(s, function ? 5 : 6, true);
  // The type of a function entry: its own, else its RESULT name's (the
  // unit's END gives it a result typed later), else its implicit type. In
  // the specification part a type statement may still type it, as it may
  // the function's name: it stays untyped until it is used or the unit
  // ends.
  const locsym* r = static_cast<const locsym*>(s->locdata);
  if (function && s->type.code == 0 && r != nullptr && r != s && r->type.code != 0) s->type = r->type;
  if (function && s->type.code == 0 && (r == nullptr || r == s) && unit.spec_closed) imptypit(s, namecol);
  if (function && s->locdata == nullptr) hidefuncvar(s);
  return 0;
}
