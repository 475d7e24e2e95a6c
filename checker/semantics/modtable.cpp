// The module table: at the end of a MODULE unit its visible entities are
// copied, with everything they refer to (types, components, COMMON members,
// bounds, constant values), into entries of the pool "module"; USE copies
// entries back into the local symbol table of the unit being read.
#include "checker/semantics/modtable.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <deque>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "checker/common/dtype.h"
#include "checker/common/error.h"
#include "checker/common/mystring.h"
#include "checker/base/cmmdline.h"
#include "checker/base/services.h"
#include "checker/base/source.h"
#include "checker/base/tokens.h"
#include "checker/semantics/interfaces.h"
#include "checker/semantics/intrinsics.h"
#include "checker/semantics/locsym.h"
#include "checker/semantics/unit_queries.h"

ModuleTable modtbl;

// Extra-flag bits of a local symbol used while copying.
constexpr uint32_t EXTRA_VISIT_TO = 16;      // being copied into the table
constexpr uint32_t EXTRA_VISIT_STRUCT = 32;  // its type being copied
constexpr uint32_t EXTRA_IN_RECORD = 0x40000;  // an entry an interface or operator record names
constexpr uint32_t EXTRA_LATE_USE = 0x80000;   // brought in by name after its module's first export
constexpr uint32_t EXTRA_DETACHED = 0x100000;  // an entry no name reaches: the module keeps it PRIVATE

qlist* module_pool() {
  if (qlist* q = qfind("module")) return q;
  return qcreate(0, "module");
}

int32_t TransSC(int32_t sclass) {
  switch (sclass) {
    case SC_COM: case SC_NML: case SC_STRUCT: case SC_STRUCT90: return sclass;
    default: return 0;
  }
}

namespace {

// The copies put aside for each open interface body, innermost last.
std::vector<std::vector<std::pair<locsym*, void*>>> body_copies;

// The table entries that USE has copied into the unit (their modcopy is
// set): what a unit's end forgets costs what it brought in.
std::vector<locsym*> copied_entries;

// The table's entries by module and name (see modtbl_getsym).
using TableIndex = std::unordered_map<std::string, std::vector<locsym*>>;
TableIndex table_index;

// The entries made for each module, in the order they were made: a USE
// walks the entries of its module alone, however many modules follow.
std::unordered_map<const locsym*, std::vector<locsym*>> module_entries;

// The blocks by module name, in the order of the block list, as far as
// the block indexed_tail: a USE finds its module without walking every
// block before it.
std::unordered_map<std::string, std::vector<modblock*>> block_index;
modblock* indexed_tail = nullptr;

// A USE at level 1 without ONLY copies only what needs its copy at once
// (see plain_entry); the plain entities of its module come in by name, on
// the first getsym of the name that finds nothing (modtbl_lazy_find). A
// module's table refers to the modules it uses the same way: a name it
// brought in that way is looked up through them, and gets its entry in
// the module only when asked for (resolve_through_uses).
struct LazyUse {
  modblock* block;                        // the module used
  std::unordered_set<std::string> renamed;  // its names taken away by "local => name"
  int32_t line;                           // line of the USE statement
  int32_t epoch;                          // copies_epoch when it was read
  bool active;                            // the USE has been read (else only renames so far)
  bool through;                           // the module reaches names of modules it used
};

// What a module's block takes from the modules its level 1 used lazily.
struct BlockUses {
  std::vector<LazyUse*> uses;             // in the order of the USE statements
  std::unordered_set<std::string> hidden;  // names of its level 1 that it does not export
  std::unordered_set<std::string> absent;  // names found in none of the modules it used
};

struct LazyState {
  std::deque<LazyUse> store;              // every record of the pass (stable addresses)
  std::vector<LazyUse*> unit;             // the current level-1 unit's, in order
  std::unordered_map<const locsym*, size_t> unit_at;  // module entry -> its place in unit
  std::vector<size_t> through_at;         // places in unit of the modules with lazy uses
  locsym* unitsym = nullptr;              // that unit's symbol
  std::unordered_map<const modblock*, BlockUses> blocks;
  std::unordered_map<const locsym*, modblock*> block_of;  // module entry -> its block
  // Every name an entry of the table bears, with the modules of its entries.
  std::unordered_map<std::string, std::vector<const locsym*>> names;
  int32_t copies_epoch = 0;               // changes whenever the unit's copies are forgotten
  bool materialising = false;             // getsym called from modtbl_lazy_find
};
LazyState lazy;

std::vector<int32_t> body_epochs;  // copies_epoch on entering each open interface body

// The names each block makes visible through the modules it used lazily
// (plain_names_through), kept from one USE to the next: a module whose
// level has a default access asks for those of every module it uses, and
// a chain of such modules would otherwise find the names of every module
// below once per link. A change to a block's entries or hidden names
// forgets its names and those of every block that reaches it.
struct ThroughNames {
  std::unordered_map<const modblock*, std::set<std::string>> memo;
  std::unordered_map<const modblock*, std::vector<const modblock*>> users;  // the blocks that used each
};
ThroughNames through;

// The entries or hidden names of block changed. A block whose names are
// not kept has no user whose names are (theirs are found from its), so the
// walk upwards stops there.
void names_changed(const modblock* block) {
  if (through.memo.empty() || block == nullptr) return;
  std::vector<const modblock*> todo{block};
  while (!todo.empty()) {
    const modblock* b = todo.back();
    todo.pop_back();
    if (through.memo.erase(b) == 0) continue;
    auto u = through.users.find(b);
    if (u != through.users.end()) todo.insert(todo.end(), u->second.begin(), u->second.end());
  }
}

// The same for the block of a module entry.
void module_changed(const locsym* module) {
  if (through.memo.empty() || module == nullptr) return;
  auto b = lazy.block_of.find(module);
  if (b != lazy.block_of.end()) names_changed(b->second);
}

std::string name_key(const char* name, int32_t len) {
  std::string key;
  for (int32_t i = 0; i < len && name[i] != '\0'; ++i)
    key += static_cast<char>(std::toupper(static_cast<unsigned char>(name[i])));
  return key;
}

void forget_copies() {
  for (locsym* e : copied_entries) e->modcopy = nullptr;
  copied_entries.clear();
  ++lazy.copies_epoch;
}

}  // namespace

// The dummies of the module procedures as their modules export them:
// row n - 1 is the signature n of a procedure.
static std::vector<std::vector<argdesc>> signatures;

const std::vector<argdesc>* modtbl_signature(const locsym* proc) {
  if (proc == nullptr || proc->signature <= 0 || static_cast<size_t>(proc->signature) > signatures.size())
    return nullptr;
  return &signatures[static_cast<size_t>(proc->signature) - 1];
}

void modtbl_reset() {
  signatures.clear();
  modtbl.head = modtbl.tail = nullptr;
  modtbl.lochead2 = modtbl.loctail2 = nullptr;
  copied_entries.clear();
  table_index.clear();
  module_entries.clear();
  block_index.clear();
  indexed_tail = nullptr;
  lazy.store.clear();
  modtbl_lazy_reset();
  lazy.blocks.clear();
  lazy.block_of.clear();
  lazy.names.clear();
  through.memo.clear();
  through.users.clear();
  std::memset(modtbl.lochash2, 0, sizeof modtbl.lochash2);
  modtbl.ModulesUsed = 0;
  modtbl.unknown_use = 0;
}

void modtbl_reset_entity_flags() {
  modtbl.unknown_use = 0;
  body_copies.clear();
  body_epochs.clear();
  modtbl_forget_copies();
}

void modtbl_forget_copies() {
  if (!modtbl.ModulesUsed) return;
  forget_copies();
  modtbl.ModulesUsed = 0;
}

void modtbl_enter_interface_body() {
  body_epochs.push_back(lazy.copies_epoch);
  std::vector<std::pair<locsym*, void*>>& kept = body_copies.emplace_back();
  for (locsym* e : copied_entries) {
    if (e->modcopy != nullptr) kept.emplace_back(e, e->modcopy);
  }
  forget_copies();
}

void modtbl_leave_interface_body() {
  if (body_copies.empty()) return;
  forget_copies();
  for (const auto& [entry, copy] : body_copies.back()) {
    entry->modcopy = copy;
    copied_entries.push_back(entry);
  }
  body_copies.pop_back();
  if (!body_epochs.empty()) {
    lazy.copies_epoch = body_epochs.back();
    body_epochs.pop_back();
  }
}

namespace {

template <class T>
T* mod_new() {
  return qnew<T>(module_pool());
}

char* copy_text(qlist* pool, const char* text, size_t len) {
  char* c = qnew<char>(pool, len + 1);
  std::memcpy(c, text, len);
  c[len] = '\0';
  return c;
}

arrdim* copy_dims(const void* spec, qlist* pool) {
  arrdim* head = nullptr;
  arrdim** tail = &head;
  for (const arrdim* d = static_cast<const arrdim*>(spec); d != nullptr; d = d->next) {
    arrdim* c = qnew<arrdim>(pool);
    *c = *d;
    c->next = nullptr;
    *tail = c;
    tail = &c->next;
  }
  return head;
}

// A named constant's value, by the store class of its type.
conval* copy_value(const locsym* sym, qlist* pool) {
  const conval* v = static_cast<const conval*>(sym->list);
  if (v == nullptr) return nullptr;
  conval* c = qnew<conval>(pool);
  *c = *v;
  if (getdtstore(sym->type.code) == 4) {
    int32_t len = IsQCharsize(&sym->type) ? PGetQCharsize(&sym->type) : 0;
    if (len < 0 || v->s == nullptr) len = 0;
    c->s = copy_text(pool, v->s != nullptr ? v->s : "", static_cast<size_t>(len));
  }
  return c;
}

dtdesc default_integer() {
  dtdesc d{};
  d.tag = 'p';
  d.code = static_cast<uint8_t>(defdtypes[3] != 0 ? defdtypes[3] : DT_INT);
  return d;
}

bool is_data_class(int32_t sc) {
  return sc == SC_VAR || sc == SC_REC || sc == SC_REC90 || sc == SC_PROCESSORS ||
         sc == SC_TEMPLATE || sc == SC_PAR90 || sc == SC_PAR90REC;
}

bool is_private(const locsym* s, const modblock* block) {
  if (s->attrib & 0x800) return true;
  return block->defprivate && (s->attrib & 0x1000) == 0;
}

}  // namespace

namespace {
locsym* resolve_through_uses(const char* name, int32_t len, locsym* module);
bool plain_entry(const locsym* e);
void lazy_use_read(modblock* block);
std::set<std::string> exported_plain_names(const modblock* block);
// A name that a USE outside the lazy mode brings in through the modules
// its module used lazily: the entry it stands for there (null when none)
// and the module's use it comes through.
struct ThroughEntry {
  locsym* entry = nullptr;
  const LazyUse* use = nullptr;
};

bool names_through_tree(const modblock* block, std::set<std::string>& names,
                        std::unordered_map<std::string, ThroughEntry>& found);
locsym* export_as_used(locsym* entry, modblock* block, int32_t line);

// Entries are found by their module and name together: the same name
// exported by many modules (a chain of modules each using the one before)
// costs no more to find than a name of one module.
std::string table_key(const locsym* module, const std::string& upper) {
  std::string key(reinterpret_cast<const char*>(&module), sizeof module);
  return key += upper;
}

// The entry of module's own in the name space space, at the index place
// found; null when it has none.
locsym* own_entry(TableIndex::iterator found, const locsym* module, int32_t flags, int32_t space) {
  if (module == nullptr || found == table_index.end()) return nullptr;
  for (locsym* s : found->second) {
    if (s->owner != module) continue;
    int32_t have = TransSC(s->sclass);
    if (have == space || (have == SC_STRUCT90 && space == 0 && (flags & 16))) return s;
  }
  return nullptr;
}
}  // namespace

locsym* modtbl_getsym(const char* name, int32_t len, int32_t flags, int32_t space,
                      locsym* module) {
  if (len > MAX_NAME) len = MAX_NAME;
  if (len < 0) len = 0;
  locsym* e = nullptr;
  if (space == -1) {
    e = mod_new<locsym>();
    e->name = copy_text(module_pool(), name, static_cast<size_t>(len));
    e->type.tag = 'p';
    e->squal = SQ_STRUCTFLD;
    e->line = static_cast<uint32_t>(rsrc.codlno);
    return e;
  }
  std::string upper = name_key(name, len);
  std::string key = table_key(module, upper);
  auto found = table_index.find(key);
  if (locsym* s = own_entry(found, module, flags, space)) {
    if (len >= 7 && (flags & 2) == 0) cksymlen(len);
    return s;
  }
  // A name the module brought in from a module it used lazily.
  if ((flags & 1) == 0) {
    if (space == 0 && module != nullptr) return resolve_through_uses(name, len, module);
    return nullptr;
  }
  std::vector<locsym*>& same = found != table_index.end() ? found->second : table_index[key];
  lazy.names[upper].push_back(module);
  e = mod_new<locsym>();
  e->name = copy_text(module_pool(), name, static_cast<size_t>(len));
  e->type.tag = 'p';
  e->line = static_cast<uint32_t>(rsrc.codlno);
  if (modtbl.loctail2 == nullptr) {
    modtbl.lochead2 = e;
  } else {
    modtbl.loctail2->snext = e;
  }
  modtbl.loctail2 = e;
  same.push_back(e);
  if (module != nullptr) {
    module_entries[module].push_back(e);
    module_changed(module);
  }
  return e;
}

modblock* get_module_block(const char* name) {
  // Blocks appended since the last lookup join the index first.
  modblock* b = indexed_tail != nullptr ? indexed_tail->next : modtbl.head;
  for (; b != nullptr; b = b->next) {
    if (b->entry != nullptr && b->entry->name != nullptr) block_index[b->entry->name].push_back(b);
    indexed_tail = b;
  }
  auto found = block_index.find(name);
  if (found == block_index.end()) return nullptr;
  for (modblock* m : found->second) {
    if (m->entry->sclass == SC_MODULE) return m;
  }
  return nullptr;
}

uint32_t modtbl_copy_usage_to(const locsym* sym) {
  uint32_t u = sym->usage & ~(QB_RBS | 0x40u | QB_NULL | QB_ALLOC | QB_DEALLOC);
  switch (sym->sclass) {
    case SC_VAR: case SC_REC: case SC_REC90: case SC_PROCESSORS: case SC_TEMPLATE:
      u &= ~(QB_SET | QB_REF | 0x10000000u);
      break;
    case SC_FUNC: case SC_SUB: case SC_PROG: case SC_BLKD: case SC_MODULE: case SC_INTERFACE:
      u &= ~(QB_SET | QB_CALLED);
      break;
    default:
      break;
  }
  return u;
}

namespace {

// The frames of a copy that runs depth first on a stack of its own: a step
// that needs another copy calls it (its frame is pushed, and the caller's
// frame may move) and goes on, once that frame has finished, at a step that
// takes its result.
// A stack takes the storage of one that ended before it (a copy may start
// another while it runs, each on a stack of its own), so that a USE that
// copies thousands of entities grows no new stack for each.
template <class Frame>
struct CopyStack {
  std::vector<Frame> frames;
  locsym* ended = nullptr;  // the result of the frame that finished last
  CopyStack() {
    std::vector<std::vector<Frame>>& s = spare();
    if (!s.empty()) {
      frames = std::move(s.back());
      s.pop_back();
    }
  }
  ~CopyStack() {
    frames.clear();
    spare().push_back(std::move(frames));
  }
  CopyStack(const CopyStack&) = delete;
  CopyStack& operator=(const CopyStack&) = delete;
  static std::vector<std::vector<Frame>>& spare() {
    static std::vector<std::vector<Frame>> stacks;
    return stacks;
  }
  void call(const Frame& f) { frames.push_back(f); }
  void finish(locsym* result) {
    ended = result;
    frames.pop_back();
  }
};

// One copy in progress on the stack of copy_into_table: a symbol copied
// with what it refers to, or a structure type that the type of an entry
// names. A chain of types of any length, each naming the next through a
// component, costs no stack of the program.
struct CopyFrame {
  enum Step : uint8_t {
    type_start,     // a structure type: copied unless copied or being copied
    type_end,       // that type's copy ended
    start,          // a symbol: the checks, then a pointee's pointer first
    entry,          // its entry found or made, and filled when new
    entry_typed,    // the structure type of the entry's type copied
    dependents,     // a constant's value; the list of members to copy
    members,        // the next COMMON member, NAMELIST object or component
    member_copied,  // that one copied
    after_members,  // bounds, a pointee's pointer
    common_block,   // a COMMON member points at its block's entry
    block_copied,   // that block copied
    end,            // the symbol's copy ends
  };
  locsym* sym;               // the symbol or structure type copied
  Step step;
  locsym* e = nullptr;       // the symbol's entry
  const void* at = nullptr;  // the member or component being copied
  void** tail = nullptr;     // where the entry's next member node goes
};

// The component, member or object of a list node of a symbol of class sc.
locsym* listed_symbol(int32_t sc, const void* node) {
  if (sc == SC_COM) return static_cast<const ComMember*>(node)->sym;
  if (sc == SC_NML) return static_cast<const NmlMember*>(node)->sym;
  return static_cast<const FieldNode*>(node)->sym;
}

const void* next_listed(int32_t sc, const void* node) {
  if (sc == SC_COM) return static_cast<const ComMember*>(node)->next;
  if (sc == SC_NML) return static_cast<const NmlMember*>(node)->next;
  return static_cast<const FieldNode*>(node)->next;
}

bool has_member_list(int32_t sc) {
  return sc == SC_COM || sc == SC_NML || sc == SC_STRUCT || sc == SC_STRUCT90;
}

// Appends at tail, in pool, the node of the copy of the member, object or
// component that the node at of a symbol of class sc holds: a COMMON member
// points at the copy of its block (holder) and is left out when it has no
// copy; a component takes the holder's owner and, with cut_link, loses the
// link to the record it was reached through.
void append_listed(int32_t sc, const void* at, locsym* copy, locsym* holder, qlist* pool, void**& tail,
                   bool cut_link) {
  void** next = nullptr;
  if (sc == SC_COM) {
    if (copy == nullptr) return;
    copy->link = holder;
    ComMember* c = qnew<ComMember>(pool);
    c->sym = copy;
    c->line = static_cast<const ComMember*>(at)->line;
    *tail = c;
    next = reinterpret_cast<void**>(&c->next);
  } else if (sc == SC_NML) {
    NmlMember* c = qnew<NmlMember>(pool);
    c->sym = copy;
    *tail = c;
    next = reinterpret_cast<void**>(&c->next);
  } else {
    FieldNode* c = qnew<FieldNode>(pool);
    c->sym = copy;
    if (copy != nullptr) {
      copy->owner = holder->owner;
      if (cut_link) copy->link = nullptr;
    }
    *tail = c;
    next = reinterpret_cast<void**>(&c->next);
  }
  tail = next;
}

// A derived type that the module exports only for the entities that need
// it: one it keeps PRIVATE, or one that no name reached in the module.
bool unnamed_type(const locsym* sym, const modblock* block) {
  return sym->sclass == SC_STRUCT90 && sym->squal != SQ_STRUCTFLD &&
         ((sym->extra & EXTRA_UNNAMED) != 0 || is_private(sym, block));
}

// A new entry for such a type: outside the name index, so that no lookup
// by name and no USE of the whole module finds it; the types of the
// entries that need it lead to it.
locsym* unnamed_entry(const locsym* sym) {
  locsym* e = mod_new<locsym>();
  e->name = copy_text(module_pool(), sym->name, std::strlen(sym->name));
  e->type.tag = 'p';
  e->line = static_cast<uint32_t>(rsrc.codlno);
  e->extra |= EXTRA_UNNAMED;
  return e;
}

// Copies root (a symbol from step start, a structure type from step
// type_start) into the table with everything it refers to, depth first
// on a stack of its own; returns root's entry, or null.
locsym* copy_into_table(locsym* root, modblock* block, CopyFrame::Step first) {
  CopyStack<CopyFrame> st;
  st.call(CopyFrame{root, first});
  while (!st.frames.empty()) {
    CopyFrame& f = st.frames.back();
    locsym* sym = f.sym;
    switch (f.step) {
      case CopyFrame::type_start:
        if (sym == nullptr) {
          st.finish(nullptr);
        } else if (sym->modcopy != nullptr) {
          st.finish(static_cast<locsym*>(sym->modcopy));
        } else if (sym->extra & EXTRA_VISIT_STRUCT) {
          st.finish(nullptr);  // a type that leads back to itself
        } else {
          sym->extra |= EXTRA_VISIT_STRUCT;
          f.step = CopyFrame::type_end;
          st.call(CopyFrame{sym, CopyFrame::start});
        }
        break;
      case CopyFrame::type_end:
        sym->extra &= ~EXTRA_VISIT_STRUCT;
        st.finish(st.ended);
        break;
      case CopyFrame::start: {
        if (sym == nullptr || block == nullptr) {
          st.finish(nullptr);
          break;
        }
        bool field = sym->squal == SQ_STRUCTFLD;
        if (field && sym->sclass == SC_UNK) sym->sclass = sym->type.code == DT_TYPE ? SC_REC90 : SC_VAR;
        if (sym->sclass < 1 || sym->sclass > 19) {
          st.finish(nullptr);
        } else if (!field && sym->modcopy != nullptr) {
          st.finish(static_cast<locsym*>(sym->modcopy));
        } else if (sym->extra & EXTRA_VISIT_TO) {
          st.finish(nullptr);  // a cycle
        } else {
          sym->extra |= EXTRA_VISIT_TO;
          f.step = CopyFrame::entry;
          if ((sym->props & CP_PTRBASED) && sym->link != nullptr)
            st.call(CopyFrame{sym->link, CopyFrame::start});
        }
        break;
      }
      case CopyFrame::entry: {
        bool field = sym->squal == SQ_STRUCTFLD;
        int32_t len = static_cast<int32_t>(std::strlen(sym->name));
        locsym* e = unnamed_type(sym, block) ? unnamed_entry(sym)
                                               : modtbl_getsym(sym->name, len, 3, field ? -1 : TransSC(sym->sclass),
                                                               block->entry);
        // A procedure named in an access statement before CONTAINS was
        // exported then as an untyped variable: its definition takes that
        // entry over.
        if (e != nullptr && (sym->sclass == SC_FUNC || sym->sclass == SC_SUB) && e->sclass == SC_VAR &&
            e->type.code == 0 && (e->usage & (QB_SET | QB_REF)) == 0)
          e->sclass = 0;
        f.e = e;
        f.step = CopyFrame::common_block;
        if (e == nullptr) {
          rd_errmsg(24);
          break;
        }
        if (e->sclass != 0) break;
        e->sclass = sym->sclass;
        e->squal = sym->squal;
        e->props = sym->props;
        e->flagbyte = sym->flagbyte;
        e->signature = sym->signature;
        e->offset = sym->offset;
        e->size = sym->size;
        e->attrib = sym->attrib;
        e->usage = modtbl_copy_usage_to(sym);
        e->line = sym->line;
        e->owner = block->entry != nullptr ? block->entry : e;
        e->hpfbits = sym->hpfbits;
        e->glorec = sym->glorec;
        if ((sym->attrib & 0x8000) && sym->sclass != SC_MODULE && (sym->attrib & 0x2000000) == 0)
          e->homemod = sym->homemod != nullptr ? sym->homemod : block->entry;
        e->homename = sym->homename;
        if (!field) sym->modcopy = e;
        // The entry's type: a structure type names the structure's entry.
        e->type = sym->type;
        f.step = CopyFrame::dependents;
        if (sym->type.tag == 'q') {
          f.step = CopyFrame::entry_typed;
          st.call(CopyFrame{PGetQStructsym(&sym->type), CopyFrame::type_start});
        }
        break;
      }
      case CopyFrame::entry_typed:
        if (st.ended != nullptr) {
          PSetQStructsym(&f.e->type, st.ended);
        } else {
          f.e->type = default_integer();
        }
        f.step = CopyFrame::dependents;
        break;
      case CopyFrame::dependents:
        if ((sym->sclass == SC_PAR || sym->sclass == SC_PAR90 || sym->sclass == SC_PAR90REC) &&
            sym->arrspec == nullptr)
          f.e->list = copy_value(sym, module_pool());
        if (has_member_list(sym->sclass)) {
          f.at = sym->list;
          f.tail = &f.e->list;
          f.step = CopyFrame::members;
        } else {
          f.step = CopyFrame::after_members;
        }
        break;
      case CopyFrame::members:
        if (f.at == nullptr) {
          f.step = CopyFrame::after_members;
        } else {
          f.step = CopyFrame::member_copied;
          st.call(CopyFrame{listed_symbol(sym->sclass, f.at), CopyFrame::start});
        }
        break;
      case CopyFrame::member_copied:
        append_listed(sym->sclass, f.at, st.ended, f.e, module_pool(), f.tail, false);
        f.at = next_listed(sym->sclass, f.at);
        f.step = CopyFrame::members;
        break;
      case CopyFrame::after_members:
        if (is_data_class(sym->sclass)) f.e->arrspec = copy_dims(sym->arrspec, module_pool());
        if ((sym->props & CP_PTRBASED) && sym->link != nullptr)
          f.e->link = static_cast<locsym*>(sym->link->modcopy);
        f.step = CopyFrame::common_block;
        break;
      case CopyFrame::common_block:
        // A COMMON member outside EQUIVALENCE points at its block's entry.
        f.step = CopyFrame::end;
        if (f.e != nullptr && (sym->props & CP_COMBLK) && !(sym->props & CP_EQVGRP) && sym->link != nullptr &&
            sym->link != sym && f.e->link == nullptr) {
          if (locsym* blk = static_cast<locsym*>(sym->link->modcopy)) {
            f.e->link = blk;
          } else {
            f.step = CopyFrame::block_copied;
            st.call(CopyFrame{sym->link, CopyFrame::start});
          }
        }
        break;
      case CopyFrame::block_copied:
        if (st.ended == nullptr) rd_interr("LOC2-002");
        f.e->link = st.ended;
        f.step = CopyFrame::end;
        break;
      case CopyFrame::end: {
        sym->extra &= ~EXTRA_VISIT_TO;
        locsym* e = f.e;
        if (e != nullptr) names_changed(block);
        st.finish(e);
        break;
      }
    }
  }
  return st.ended;
}

}  // namespace

locsym* modtbl_copy_struct_to(locsym* type, modblock* block) {
  return copy_into_table(type, block, CopyFrame::type_start);
}

locsym* modtbl_copy_locsym_to(locsym* sym, modblock* block) {
  return copy_into_table(sym, block, CopyFrame::start);
}

int32_t isinternal_proc(const locsym* module, const locsym* sym) {
  return (sym->sclass == SC_FUNC || sym->sclass == SC_SUB) && (sym->usage & QB_SET) &&
         sym->owner != module;
}

// The module's own symbol of a procedure's name (it carries the name's
// access attributes), null when the module level has none.
static const locsym* module_decl_of(const locsym* proc) {
  for (const locsym* s = Scope[1].head; s != nullptr; s = s->snext)
    if (s != proc && std::strcmp(s->name, proc->name) == 0) return s;
  return nullptr;
}

// Exports one procedure of the module as an external procedure, unless
// the module's level makes it PRIVATE; its entry, or null.
static locsym* export_procedure(locsym* proc, modblock* block) {
  if (proc->modcopy != nullptr) return nullptr;
  const locsym* decl = module_decl_of(proc);
  if (is_private(decl != nullptr ? decl : proc, block)) return nullptr;
  locsym* e = modtbl_copy_locsym_to(proc, block);
  if (e != nullptr) e->squal = SQ_EXTERNAL;
  names_changed(block);
  return e;
}

// The entry of an interface body's procedure keeps, of the generic-name,
// MODULE PROCEDURE and interface-body bits, the first that the procedure
// has, and is an external procedure.
static void mark_interface_body_entry(locsym* e, const locsym* proc) {
  uint32_t kept = 0;
  for (uint32_t bit : {0x1000000u, 0x80000u, 0x2000000u}) {
    if (proc->attrib & bit) {
      kept = bit;
      break;
    }
  }
  e->attrib = (e->attrib & ~(0x1000000u | 0x80000u | 0x2000000u)) | kept;
  e->squal = SQ_EXTERNAL;
}

namespace {
const IntfLevel* module_level();
}  // namespace

// The procedures that the module's interface bodies declare are procedures
// of the module, exported with the class and type their bodies give them.
// The bodies are scopes of their own, so their symbols stand in the
// module's interface records rather than among its level's names; a name
// the module level gives something else (a generic name of its own) keeps
// that entry.
static void export_interface_bodies(modblock* block) {
  const IntfLevel* l = module_level();
  if (l == nullptr) return;
  for (const IntfRec* r = l->head; r != nullptr; r = r->next) {
    for (const IntfProc* p = r->first; p != nullptr; p = p->next) {
      locsym* proc = p->sym;
      if (proc == nullptr || (proc->attrib & ATTR_INTF_BODY) == 0) continue;
      const locsym* decl = module_decl_of(proc);
      // An access statement alone leaves the name to the body.
      bool named_only = decl != nullptr &&
                        (decl->sclass == SC_UNK || (decl->sclass == SC_VAR && decl->type.code == 0)) &&
                        (decl->usage & (QB_SET | QB_REF)) == 0;
      bool taken = decl != nullptr && !named_only;
      if (taken) continue;
      if (locsym* e = export_procedure(proc, block)) mark_interface_body_entry(e, proc);
    }
  }
}

void modtbl_copy_internalproc_to(locsym* sym) {
  if (sym == nullptr || (sym->sclass != SC_FUNC && sym->sclass != SC_SUB)) return;
  const locsym* host = loc_parent_scope();
  modblock* block = host != nullptr ? get_module_block(host->name) : nullptr;
  if (block == nullptr) return;
  if ((sym->attrib & 0x800) == 0 && sym->modcopy == nullptr) export_procedure(sym, block);
  // Each ENTRY of the procedure is a module procedure too, with its own
  // class and type; PUBLIC and PRIVATE apply to it by its own name.
  if (Status.scope_level < 1 || Status.scope_level > MAX_SCOPES) return;
  for (locsym* s = Scope[Status.scope_level].head; s != nullptr; s = s->snext) {
    if ((s->extra & EXTRA_ENTRY_NAME) && s->owner == sym && (s->sclass == SC_FUNC || s->sclass == SC_SUB))
      export_procedure(s, block);
  }
}

// A module ends twice: at CONTAINS, and at its END after its procedures;
// the second time adds to the block of the first.
void modtbl_copy_entities_to() {
  locsym* unit = prgnam;
  if (unit == nullptr || unit->sclass != SC_MODULE) return;
  if (unit->squal != SQ_EXTERNAL && unit->squal != SQ_UNK) return;
  modblock* block = get_module_block(unit->name);
  if (block == nullptr || unit->modcopy != block->entry) {
    modtbl_lazy_settle();
    block = mod_new<modblock>();
    block->defprivate = spec.defaccess == 2;
    block->entry = modtbl_copy_locsym_to(unit, block);
    if (block->entry == nullptr) return;
    block->entry->owner = block->entry;
    block->entry->homemod = nullptr;
    lazy.block_of[block->entry] = block;
    if (lazy.unitsym == Scope[1].unitsym) {
      for (LazyUse* use : lazy.unit) {
        if (!use->active) continue;
        lazy.blocks[block].uses.push_back(use);
        through.users[use->block].push_back(block);
      }
    }
    if (modtbl.tail == nullptr) {
      modtbl.head = block;
    } else {
      modtbl.tail->next = block;
    }
    modtbl.tail = block;
  }
  if (Scope[1].unknown_module) block->unknown_use = true;
  BlockUses& uses = lazy.blocks[block];
  for (locsym* s = Scope[1].head; s != nullptr; s = s->snext) {
    // A name of the level that the module does not export hides the same
    // name of the modules it used.
    bool skipped = s == unit || (s->owner != unit && s->owner != nullptr && !isinternal_proc(unit, s)) ||
                   s->squal == SQ_STRUCTFLD || s->squal == SQ_INTRINSIC ||
                   (s->squal == SQ_STATFUN && s->sclass == SC_FUNC) || (s->usage & QB_SFD) ||
                   is_private(s, block);
    if (skipped) {
      if (!uses.uses.empty() && TransSC(s->sclass) == 0) uses.hidden.insert(name_key(s->name, MAX_NAME));
      continue;
    }
    if (s->sclass == SC_UNK) s->sclass = s->type.code == DT_TYPE ? SC_REC90 : SC_VAR;
    if (s->owner != unit && s->owner != nullptr) {
      export_procedure(s, block);
      continue;
    }
    // Brought in by name after the module's first export: its entry is the
    // one that export made of it as the USE left it.
    if ((s->extra & EXTRA_LATE_USE) && s->modcopy == nullptr) {
      s->modcopy = modtbl_getsym(s->name, static_cast<int32_t>(std::strlen(s->name)), 2, 0, block->entry);
      continue;
    }
    locsym* e = modtbl_copy_locsym_to(s, block);
    // An interface body's procedure is exported as an external procedure.
    if (e != nullptr && (s->attrib & 0x2000000)) mark_interface_body_entry(e, s);
  }
  export_interface_bodies(block);
  modtbl_copy_interfaces_to(block);
  modtbl_copy_usropr_usrasm_to(block);
  names_changed(block);
}

// The USE side.

namespace {

// One copy in progress on the stack of copy_from_table: an entry copied
// into the local symbol table with what it refers to, or a structure type
// that the type of a copy names.
struct UseFrame {
  enum Step : uint8_t {
    type_start,     // a structure type: copied unless the unit has its copy
    start,          // an entry: the structure type of its type first
    typed,          // that done: its copy already made, or a pointee's pointer
    local_found,    // the local symbol found or made; a COMMON member's block
    block_first,    // that block copied
    copy,           // the entry copied into the local symbol (local, pool)
    copy_typed,     // the local's structure type copied
    copy_rest,      // the rest of the entry; the list of members to copy
    members,        // the next COMMON member, NAMELIST object or component
    member_copied,  // that one copied
    after_members,  // a pointee's pointer; the block of a COMMON member
    block_copied,   // that block copied
  };
  locsym* entry;             // the entry or structure type copied
  Step step;
  locsym* local = nullptr;   // its local symbol
  qlist* pool = nullptr;     // the pool of the local's dependent data
  const void* at = nullptr;  // the member or component being copied
  void** tail = nullptr;     // where the local's next member node goes
  // Copied for the type of another copy, not by its name: made without
  // a name in the unit.
  bool unnamed = false;
};

// The local symbol of an entry that the unit has copied already, with the
// type its type names: what a copy from step start returns at once; null
// for any other.
locsym* copied_already(const locsym* entry) {
  if (entry == nullptr || entry->sclass > 20 || entry->squal == SQ_STRUCTFLD || entry->modcopy == nullptr)
    return nullptr;
  if (entry->type.tag == 'q') {
    const locsym* t = PGetQStructsym(&entry->type);
    if (t != nullptr && t->modcopy == nullptr) return nullptr;
  }
  return static_cast<locsym*>(entry->modcopy);
}

// The same entity of the module reached by another USE: a copy of the
// entry (under its name in the module that defined it), not a name of the
// unit's own or another module's.
bool same_used_entity(const locsym* local, const locsym* entry) {
  if ((local->attrib & 0x8000u) == 0) return false;
  const locsym* home = entry->homemod != nullptr ? entry->homemod : entry->owner;
  const char* a = local->homename != nullptr ? local->homename : local->name;
  const char* b = entry->homename != nullptr ? entry->homename : entry->name;
  return local->homemod == home && a != nullptr && b != nullptr && std::strcmp(a, b) == 0;
}

// The local symbol of the entry's name that a copy fills or keeps. In a
// contained procedure the USE makes a name of the procedure's own, hiding
// a host's entity of that name; the host's copy of the same entity serves
// as it is.
locsym* local_of_entry(const locsym* entry, int32_t len) {
  int32_t space = TransSC(entry->sclass);
  if (Status.scope_level <= 1 || Status.interface == 2) return getsym(entry->name, len, 3, space);
  if (locsym* own = getsym(entry->name, len, 2 | GETSYM_OWN_LEVEL, space)) return own;
  locsym* outer = getsym(entry->name, len, 2, space);
  if (outer != nullptr && same_used_entity(outer, entry)) return outer;
  return getsym(entry->name, len, 3 | GETSYM_OWN_LEVEL, space);
}

// Copies root (an entry from step start, a structure type from step
// type_start, or an entry into a given local symbol from step copy) into
// the local symbol table, depth first on a stack of its own; returns the
// local symbol, or null.
locsym* copy_from_table(UseFrame root) {
  CopyStack<UseFrame> st;
  st.call(root);
  while (!st.frames.empty()) {
    UseFrame& f = st.frames.back();
    locsym* entry = f.entry;
    switch (f.step) {
      case UseFrame::type_start:
        if (entry == nullptr) {
          st.finish(nullptr);
        } else if (entry->modcopy != nullptr) {
          st.finish(static_cast<locsym*>(entry->modcopy));
        } else {
          f.step = UseFrame::start;
          f.unnamed = true;
        }
        break;
      case UseFrame::start:
        if (entry == nullptr || entry->sclass > 20) {
          st.finish(nullptr);
          break;
        }
        f.step = UseFrame::typed;
        // (A type the unit has a copy of needs no frame.)
        if (entry->type.tag == 'q') {
          locsym* t = PGetQStructsym(&entry->type);
          if (t != nullptr && t->modcopy == nullptr) st.call(UseFrame{t, UseFrame::type_start});
        }
        break;
      case UseFrame::typed:
        if (entry->squal != SQ_STRUCTFLD && entry->modcopy != nullptr) {
          st.finish(static_cast<locsym*>(entry->modcopy));
          break;
        }
        f.step = UseFrame::local_found;
        if ((entry->props & CP_PTRBASED) && entry->link != nullptr)
          st.call(UseFrame{entry->link, UseFrame::start});
        break;
      case UseFrame::local_found: {
        bool field = entry->squal == SQ_STRUCTFLD;
        int32_t len = static_cast<int32_t>(std::strlen(entry->name));
        locsym* local = field || f.unnamed ? getsym(entry->name, len, 3, -1) : local_of_entry(entry, len);
        if (f.unnamed && local != nullptr) local->extra |= EXTRA_UNNAMED;
        if (local == nullptr) {
          st.finish(nullptr);
          break;
        }
        if (local->extra & 4) local->sclass = 0;
        if (local->sclass != 0) {
          st.finish(local);
          break;
        }
        f.local = local;
        f.pool = local_pool();
        f.step = UseFrame::copy;
        if ((entry->props & CP_COMBLK) && entry->link != nullptr && entry->link != entry &&
            entry->link->modcopy == nullptr) {
          f.step = UseFrame::block_first;
          st.call(UseFrame{entry->link, UseFrame::start});
        }
        break;
      }
      case UseFrame::block_first:
        if (st.ended == nullptr) rd_interr("LOC2-003");
        f.step = UseFrame::copy;
        break;
      case UseFrame::copy: {
        locsym* local = f.local;
        if (entry == nullptr || local == nullptr) {
          st.finish(nullptr);
          break;
        }
        modtbl.ModulesUsed = 1;
        if (entry->squal != SQ_STRUCTFLD) {
          if (entry->modcopy == nullptr) copied_entries.push_back(entry);
          entry->modcopy = local;
        }
        local->sclass = entry->sclass;
        local->squal = entry->squal;
        local->props = entry->props;
        local->flagbyte = entry->flagbyte;
        local->signature = entry->signature;
        local->type = entry->type;
        f.step = UseFrame::copy_rest;
        if (entry->type.tag == 'q') {
          locsym* t = PGetQStructsym(&entry->type);
          if (t != nullptr && t->modcopy != nullptr) {
            PSetQStructsym(&local->type, static_cast<locsym*>(t->modcopy));
          } else if (t != nullptr) {
            f.step = UseFrame::copy_typed;
            st.call(UseFrame{t, UseFrame::type_start});
          }
        }
        break;
      }
      case UseFrame::copy_typed:
        if (st.ended != nullptr) PSetQStructsym(&f.local->type, st.ended);
        f.step = UseFrame::copy_rest;
        break;
      case UseFrame::copy_rest: {
        locsym* local = f.local;
        bool field = entry->squal == SQ_STRUCTFLD;
        local->offset = entry->offset;
        local->size = entry->size;
        // PUBLIC and PRIVATE are the home module's word on the entity: in
        // the using unit only its own access statements and default count.
        uint32_t dropped = 0x20000u | 0x8000000u | (field ? 0u : 0x800u | 0x1000u);
        local->attrib = ((entry->attrib | 0x8000u) & ~dropped) | (Status.interface != 0 ? 0x4000000u : 0u);
        local->usage = entry->usage;
        local->owner = prgnam != nullptr ? prgnam : local;
        local->homemod = entry->homemod != nullptr ? entry->homemod : entry->owner;
        // A rename keeps the name the entity has where it was defined.
        local->homename = entry->homename;
        if (local->homename == nullptr && local->name != nullptr && entry->name != nullptr &&
            std::strcmp(local->name, entry->name) != 0)
          local->homename = entry->name;
        local->hpfbits = entry->hpfbits;
        local->glorec = entry->glorec;
        local->arrspec = copy_dims(entry->arrspec, f.pool);
        local->list = nullptr;
        f.step = UseFrame::after_members;
        if (entry->sclass == SC_PAR || entry->sclass == SC_PAR90 || entry->sclass == SC_PAR90REC) {
          if (entry->arrspec == nullptr) local->list = copy_value(entry, f.pool);
        } else if (has_member_list(entry->sclass)) {
          f.at = entry->list;
          f.tail = &local->list;
          f.step = UseFrame::members;
        }
        break;
      }
      case UseFrame::members:
        if (f.at == nullptr) {
          f.step = UseFrame::after_members;
        } else if (locsym* c = copied_already(listed_symbol(entry->sclass, f.at))) {
          append_listed(entry->sclass, f.at, c, f.local, f.pool, f.tail, true);
          f.at = next_listed(entry->sclass, f.at);
        } else {
          f.step = UseFrame::member_copied;
          st.call(UseFrame{listed_symbol(entry->sclass, f.at), UseFrame::start});
        }
        break;
      case UseFrame::member_copied:
        append_listed(entry->sclass, f.at, st.ended, f.local, f.pool, f.tail, true);
        f.at = next_listed(entry->sclass, f.at);
        f.step = UseFrame::members;
        break;
      case UseFrame::after_members: {
        locsym* local = f.local;
        if ((entry->props & CP_PTRBASED) && entry->link != nullptr)
          local->link = static_cast<locsym*>(entry->link->modcopy);
        // The table keeps no EQUIVALENCE ring: a member comes in as a ring
        // of its own. A COMMON member, under any local name, points at the
        // copy of its block, copied first when the unit has none yet.
        if (entry->props & CP_EQVGRP) {
          local->link = local;
        } else if ((entry->props & CP_COMBLK) && entry->link != nullptr && entry->link != entry) {
          if (entry->link->modcopy == nullptr) {
            f.step = UseFrame::block_copied;
            st.call(UseFrame{entry->link, UseFrame::start});
            break;
          }
          local->link = static_cast<locsym*>(entry->link->modcopy);
        }
        st.finish(local);
        break;
      }
      case UseFrame::block_copied: {
        locsym* local = f.local;
        local->link = st.ended;
        if (st.ended == nullptr) local->props = static_cast<uint8_t>(local->props & ~CP_COMBLK);
        st.finish(local);
        break;
      }
    }
  }
  return st.ended;
}

}  // namespace

locsym* modtbl_copy_struct_from(locsym* type) { return copy_from_table(UseFrame{type, UseFrame::type_start}); }

// Copied by its name, a type that came earlier for an entity's sake only
// takes its name in the unit now.
locsym* modtbl_copy_locsym_from(locsym* entry) {
  locsym* l = copy_from_table(UseFrame{entry, UseFrame::start});
  if (l != nullptr && (l->extra & EXTRA_UNNAMED) && loc_give_name(l)) l->extra &= ~EXTRA_UNNAMED;
  return l;
}

void modtbl_copy_locsym(locsym* entry, locsym* local, qlist* pool) {
  copy_from_table(UseFrame{entry, UseFrame::copy, local, pool});
}

int32_t modtbl_copy_entities_from(modblock* block) {
  if (block == nullptr || block->entry == nullptr || block->entry->sclass != SC_MODULE) return -2;
  bool lazily = modtbl_lazy_use_applies();
  auto own = module_entries.find(block->entry);
  if (own != module_entries.end()) {
    const std::vector<locsym*>& entries = own->second;
    for (size_t i = 0; i < entries.size(); ++i) {
      locsym* e = entries[i];
      if (e->owner != block->entry || e->squal == SQ_STRUCTFLD) continue;
      if (lazily && plain_entry(e)) continue;
      modtbl_copy_locsym_from(e);
    }
  }
  if (lazily) {
    lazy_use_read(block);
  } else {
    // Outside the lazy mode every name the module brought in is copied.
    std::set<std::string> names;
    std::unordered_map<std::string, ThroughEntry> found;
    if (names_through_tree(block, names, found)) {
      for (const std::string& n : names) {
        locsym* e = own_entry(table_index.find(table_key(block->entry, n)), block->entry, 2, 0);
        if (e == nullptr) {
          auto f = found.find(n);
          if (f != found.end()) e = export_as_used(f->second.entry, block, f->second.use->line);
        }
        if (e != nullptr) modtbl_copy_locsym_from(e);
      }
    } else {
      for (const std::string& n : exported_plain_names(block)) {
        if (locsym* e = modtbl_getsym(n.c_str(), static_cast<int32_t>(n.size()), 2, 0, block->entry))
          modtbl_copy_locsym_from(e);
      }
    }
  }
  modtbl_copy_usropr_usrasm_from(block);
  return 0;
}

// ---------------------------------------------------------------------
// Interfaces and defined operators.

dtdesc modtbl_copy_dt_to(modblock* block, const dtdesc& src) {
  if (src.code < 1 || src.code > 26) return default_integer();
  dtdesc d{};
  d.tag = 'p';
  d.code = src.code;
  d.kind = src.kind;
  if (src.code == DT_CHAR) {
    if (IsQCharsize(&src) && PGetQCharsize(&src) > 0) d.value = src.value;
  } else if (src.code == DT_REC || src.code == DT_TYPE) {
    locsym* t = src.tag == 'q' ? modtbl_copy_struct_to(PGetQStructsym(&src), block) : nullptr;
    if (t == nullptr) return default_integer();
    PSetQStructsym(&d, t);
  }
  return d;
}

namespace {

bool same_text(const locsym* a, const char* name) {
  return a != nullptr && a->name != nullptr && name != nullptr && std::strcmp(a->name, name) == 0;
}

// The records of a unit's level 1 while the module owns it.
const IntfLevel* module_level() {
  if (Status.scope_level < 1 || Scope[1].unitsym == nullptr) return nullptr;
  const IntfLevel& l = intfs.level[1];
  return l.unitsym == Scope[1].unitsym ? &l : nullptr;
}

// The module entry that stands for a symbol of the module in an interface
// or operator record: its exported entry, else a detached entry (a name
// the module keeps PRIVATE: reachable from the record, never by name).
locsym* table_entry(locsym* sym, modblock* block) {
  if (sym == nullptr || sym->name == nullptr) return nullptr;
  if (sym->modcopy != nullptr) {
    auto* e = static_cast<locsym*>(sym->modcopy);
    e->extra |= EXTRA_IN_RECORD;
    module_changed(e->owner);
    return e;
  }
  int32_t len = static_cast<int32_t>(std::strlen(sym->name));
  if (locsym* e = modtbl_getsym(sym->name, len, 2, TransSC(sym->sclass), block->entry)) {
    e->extra |= EXTRA_IN_RECORD;
    names_changed(block);
    return e;
  }
  locsym* e = mod_new<locsym>();
  e->name = copy_text(module_pool(), sym->name, std::strlen(sym->name));
  e->sclass = sym->sclass;
  e->squal = sym->squal == 7 ? static_cast<uint8_t>(SQ_EXTERNAL) : sym->squal;
  e->type = sym->type.code != 0 ? modtbl_copy_dt_to(block, sym->type) : dtdesc{};
  if (e->type.code == 0) e->type.tag = 'p';
  e->attrib = sym->attrib;
  e->flagbyte = sym->flagbyte;
  e->signature = sym->signature;
  e->line = sym->line;
  e->owner = block->entry;
  e->extra |= EXTRA_DETACHED;
  return e;
}

// A type of a signature as the table keeps it (code 0: no operand).
OpOperand table_operand(modblock* block, const OpOperand& o) {
  OpOperand t = o;
  if (o.type.code != 0) t.type = modtbl_copy_dt_to(block, o.type);
  return t;
}

// The local symbol that stands for a module entry in the unit's records:
// the entity USE copied, else a symbol of the unit's pool that no name
// reaches (a name the unit does not see).
locsym* local_view(locsym* entry) {
  if (entry == nullptr || entry->name == nullptr) return nullptr;
  if (entry->modcopy != nullptr) return static_cast<locsym*>(entry->modcopy);
  locsym* l = local_new<locsym>();
  l->name = copy_text(local_pool(), entry->name, std::strlen(entry->name));
  l->sclass = entry->sclass;
  l->squal = entry->squal;
  l->type = entry->type;
  if (entry->type.tag == 'q') {
    locsym* t = modtbl_copy_struct_from(PGetQStructsym(&entry->type));
    l->type.sym = nullptr;
    if (t != nullptr) PSetQStructsym(&l->type, t);
  }
  l->attrib = entry->attrib | 0x8000u;
  // Its result's rank and its dummies tell a generic reference which
  // specific it makes.
  l->flagbyte = entry->flagbyte;
  l->signature = entry->signature;
  l->line = static_cast<uint32_t>(rsrc.codlno);
  l->owner = prgnam != nullptr ? prgnam : l;
  l->homemod = entry->owner;
  l->homename = entry->homename;
  return l;
}

// The unit's symbol of an operator's or the assignment's generic that a
// USE brings: the one a USE of the whole module makes, named as in the
// module (OPERATOR_ADD, ASSIGNMENT), so that a module which hands it on
// exports it as a name of its own, as it does the rest of what it used.
// A generic the module keeps PRIVATE only stands in the records.
locsym* generic_view(locsym* entry) {
  if (entry == nullptr || (entry->extra & EXTRA_DETACHED) || entry->modcopy != nullptr) return local_view(entry);
  locsym* l = modtbl_copy_locsym_from(entry);
  return l != nullptr ? l : local_view(entry);
}

OpOperand local_operand(const OpOperand& o) {
  OpOperand t = o;
  if (o.type.tag == 'q') {
    locsym* st = modtbl_copy_struct_from(PGetQStructsym(&o.type));
    t.type.sym = nullptr;
    if (st != nullptr) PSetQStructsym(&t.type, st);
  }
  return t;
}

}  // namespace

UsrOpRec* modtbl_get_usrop(modblock* block, int32_t kind, int32_t code, const char* name) {
  if (block == nullptr) return nullptr;
  if (kind == IK_ASSIGNMENT) return block->usrasm;
  if (kind != IK_OPERATOR || code < 2 || code > OP_DEFINED) return nullptr;
  for (UsrOpRec* u = block->usrop_head; u != nullptr; u = u->next) {
    if (u->opcode == code && (code != OP_DEFINED || same_text(u->generic, name))) return u;
  }
  return nullptr;
}

UsrOpRec* modtbl_get_usropr(modblock* block, const IntfRec* rec) {
  if (rec == nullptr || rec->generic == nullptr) return nullptr;
  return modtbl_get_usrop(block, rec->kind, rec->opcode, rec->generic->name);
}

UsrOpRec* modtbl_add_usrop(modblock* block, const UsrOpRec* op, int32_t kind) {
  if (block == nullptr || op == nullptr || op->generic == nullptr) return nullptr;
  if (UsrOpRec* u = modtbl_get_usrop(block, kind, op->opcode, op->generic->name)) return u;
  if (kind != IK_ASSIGNMENT && (op->opcode < 2 || op->opcode > OP_DEFINED)) return nullptr;
  UsrOpRec* u = mod_new<UsrOpRec>();
  u->kind = kind;
  u->opcode = op->opcode;
  u->noperands = op->noperands;
  u->generic = table_entry(op->generic, block);
  if (kind == IK_ASSIGNMENT) {
    block->usrasm = u;
  } else {
    if (block->usrop_tail != nullptr) block->usrop_tail->next = u; else block->usrop_head = u;
    block->usrop_tail = u;
  }
  return u;
}

void modtbl_add_usrop_dtyp(modblock* block, UsrOpRec* op, const OpSignature* sig) {
  if (block == nullptr || op == nullptr || sig == nullptr) return;
  OpSignature s{};
  for (int i = 0; i < 3; ++i) s.opd[i] = table_operand(block, sig->opd[i]);
  s.proc = table_entry(sig->proc, block);
  intf_add_signature(op, s, module_pool());
}

void modtbl_add_usrop_dtyp_MP(const IntfRec* rec, const OpSignature* sig) {
  if (rec == nullptr || rec->usrop == nullptr || Scope[1].unitsym == nullptr ||
      Scope[1].unitsym->sclass != SC_MODULE)
    return;
  modblock* block = get_module_block(Scope[1].unitsym->name);
  if (block == nullptr) return;
  UsrOpRec* u = modtbl_get_usropr(block, rec);
  if (u == nullptr) u = modtbl_add_usrop(block, rec->usrop, rec->kind);
  modtbl_add_usrop_dtyp(block, u, sig);
}

void modtbl_copy_usropr_usrasm_to(modblock* block) {
  const IntfLevel* l = module_level();
  if (block == nullptr || l == nullptr) return;
  for (const UsrOpRec* u = l->usrops; u != nullptr; u = u->next) {
    UsrOpRec* m = modtbl_add_usrop(block, u, u->kind);
    for (const OpSignature* s = u->first; m != nullptr && s != nullptr; s = s->next)
      modtbl_add_usrop_dtyp(block, m, s);
  }
}

void modtbl_copy_interfaces_to(modblock* block) {
  const IntfLevel* l = module_level();
  if (block == nullptr || l == nullptr) return;
  for (const IntfRec* r = l->head; r != nullptr; r = r->next) {
    if (r->kind == IK_NONAME || r->generic == nullptr) continue;
    IntfRec* m = block->intf_head;
    while (m != nullptr &&
           !(m->kind == r->kind && m->opcode == r->opcode && same_text(m->generic, r->generic->name)))
      m = m->next;
    if (m == nullptr) {
      m = mod_new<IntfRec>();
      m->kind = r->kind;
      m->opcode = r->opcode;
      m->generic = table_entry(r->generic, block);
      if (block->intf_tail != nullptr) block->intf_tail->next = m; else block->intf_head = m;
      block->intf_tail = m;
    }
    if (m->pclass == 0) m->pclass = r->pclass;
    if (m->usrop == nullptr && r->usrop != nullptr) m->usrop = modtbl_add_usrop(block, r->usrop, r->kind);
    for (const IntfProc* p = r->first; p != nullptr; p = p->next) {
      locsym* e = table_entry(p->sym, block);
      if (e == nullptr) continue;
      bool have = false;
      for (const IntfProc* q = m->first; q != nullptr && !have; q = q->next) have = same_text(q->sym, e->name);
      if (have) continue;
      IntfProc* n = mod_new<IntfProc>();
      n->sym = e;
      if (m->last != nullptr) m->last->next = n; else m->first = n;
      m->last = n;
    }
  }
}

void adjust_intf_sc(locsym* proc) {
  // A procedure of the module's level 2: contained (7), or external for a
  // subroutine or a function with a RESULT name; never an interface body.
  if (proc == nullptr || (proc->sclass != SC_FUNC && proc->sclass != SC_SUB) ||
      (proc->squal != 7 && proc->squal != SQ_EXTERNAL) || (proc->attrib & 0x2000000u) ||
      Status.scope_level != 2)
    return;
  const locsym* module = Scope[1].unitsym;
  if (module == nullptr || module->sclass != SC_MODULE) return;
  modblock* block = get_module_block(module->name);
  if (block == nullptr) return;
  // Its result is read now: a function's own copy (an ENTRY's is left
  // unknown, and an elemental function's, whose result takes its
  // arguments' shape) tells the units that USE it the result's rank.
  if (proc->sclass == SC_FUNC && (proc->extra & EXTRA_ENTRY_NAME) == 0 &&
      (proc->attrib & ATTR_ELEMENTAL_PROC) == 0) {
    int32_t rank = proc->arrspec == nullptr ? 0 : get_array_rank(proc);
    if (proc->arrspec == nullptr)
      proc->flagbyte |= FB_SCALAR_RESULT;
    else if (rank >= 1 && rank <= (FB_RESULT_RANK >> FB_RESULT_RANK_SHIFT))
      proc->flagbyte = static_cast<uint8_t>((proc->flagbyte & ~FB_RESULT_RANK) | (rank << FB_RESULT_RANK_SHIFT));
  }
  // Its dummies, typed now, tell the units that USE it which specific of
  // a generic their actuals choose.
  if ((proc->extra & EXTRA_ENTRY_NAME) == 0 && proc->signature == 0) {
    signatures.push_back(intf_dummies_of(proc));
    proc->signature = static_cast<int32_t>(signatures.size());
  }
  // The procedure's type as the table keeps it; a derived type names the
  // type's entry of this module (the default INTEGER when it has none).
  dtdesc type = proc->type;
  if (proc->sclass == SC_FUNC && proc->type.code != 0) {
    type = modtbl_copy_dt_to(block, proc->type);
    if (proc->type.code == DT_TYPE && proc->type.tag == 'q') {
      // A type that no name reaches in the module is the result's all
      // the same: its entry is made now if the module has none yet.
      locsym* st = PGetQStructsym(&proc->type);
      locsym* te = st == nullptr                ? nullptr
                   : unnamed_type(st, block)    ? modtbl_copy_struct_to(st, block)
                                                : modtbl_getsym(st->name, static_cast<int32_t>(std::strlen(st->name)),
                                                                2, SC_STRUCT90, block->entry);
      if (te != nullptr) PSetQStructsym(&type, te); else type = default_integer();
    }
  }
  constexpr uint8_t result = FB_SCALAR_RESULT | FB_RESULT_RANK;
  auto adjust = [&](locsym* e) {
    e->sclass = proc->sclass;
    e->flagbyte = static_cast<uint8_t>((e->flagbyte & ~result) | (proc->flagbyte & result));
    e->signature = proc->signature;
    if (proc->sclass == SC_FUNC && proc->type.code != 0) e->type = type;
  };
  // The module's own symbol of the name (exported when the module reached
  // CONTAINS, before the procedure's class and type were known).
  for (locsym* s = Scope[1].head; s != nullptr; s = s->snext) {
    if (s == proc || !same_text(s, proc->name) || s->modcopy == nullptr) continue;
    locsym* e = static_cast<locsym*>(s->modcopy);
    if (e->sclass != SC_FUNC && e->sclass != SC_SUB && e->sclass != SC_VAR && e->sclass != SC_UNK) continue;
    adjust(e);
    e->squal = SQ_EXTERNAL;
    module_changed(e->owner);
  }
  // The specifics of the module's interfaces that name it.
  for (IntfRec* m = block->intf_head; m != nullptr; m = m->next) {
    for (IntfProc* p = m->first; p != nullptr; p = p->next) {
      if (same_text(p->sym, proc->name) &&
          (p->sym->sclass != proc->sclass || (p->sym->flagbyte & result) != (proc->flagbyte & result) ||
           p->sym->signature != proc->signature))
        adjust(p->sym);
    }
  }
  names_changed(block);
}

bool UseGenerics::brings(const locsym* generic) const {
  // An operator or assignment the module keeps PRIVATE is not exported.
  if (generic != nullptr && (generic->extra & EXTRA_DETACHED)) return false;
  if (all) return true;
  if (generic == nullptr || generic->name == nullptr) return false;
  for (const std::string& n : named)
    if (n == generic->name) return true;
  return false;
}

void modtbl_copy_interfaces_from(modblock* block, const UseGenerics& use) {
  if (block == nullptr) return;
  for (const IntfRec* m = block->intf_head; m != nullptr; m = m->next) {
    if (m->generic == nullptr) continue;
    // An operator or the assignment comes only with a USE that brings it.
    if (m->kind != IK_GENERIC && !use.brings(m->generic)) continue;
    // A generic name that the unit does not see brings nothing.
    locsym* g = m->kind == IK_GENERIC ? static_cast<locsym*>(m->generic->modcopy) : generic_view(m->generic);
    if (g == nullptr) continue;
    // A generic name that an intrinsic bears overloads the intrinsic here
    // as in the module.
    if (m->kind == IK_GENERIC && intrin_lookup(g->name) != nullptr) getsym_ov_intrin(g);
    IntfRec* r = intf_get_interface_at(Status.scope_level, g, m->opcode);
    if (r == nullptr) r = intf_new_interface(m->kind, m->opcode, g);
    if (r == nullptr) return;
    if (r->pclass == 0) r->pclass = m->pclass;
    if (r->usrop == nullptr && m->kind != IK_GENERIC) r->usrop = intf_add_usrop(m->kind, m->opcode, g);
    for (const IntfProc* p = m->first; p != nullptr; p = p->next) {
      bool have = false;
      for (const IntfProc* q = r->first; q != nullptr && !have; q = q->next) have = same_text(q->sym, p->sym->name);
      if (have) continue;
      locsym* l = local_view(p->sym);
      if (l == nullptr) {
        rd_errmsg(24);
        continue;
      }
      intf_update(r, l);
    }
  }
}

void modtbl_copy_usropr_usrasm_from(modblock* block, const UseGenerics& use) {
  if (block == nullptr || Status.interface != 0) return;
  auto take = [&use](const UsrOpRec* m) {
    if (!use.brings(m->generic)) return;
    UsrOpRec* u = intf_add_usrop(m->kind, m->opcode, generic_view(m->generic));
    for (const OpSignature* s = m->first; u != nullptr && s != nullptr; s = s->next) {
      OpSignature l{};
      for (int i = 0; i < 3; ++i) l.opd[i] = local_operand(s->opd[i]);
      l.proc = local_view(s->proc);
      intf_add_signature(u, l, local_pool());
    }
  };
  if (block->usrasm != nullptr) take(block->usrasm);
  for (const UsrOpRec* m = block->usrop_head; m != nullptr; m = m->next) take(m);
}

// ---------------------------------------------------------------------
// Lazy USE.

namespace {

// An entry whose copy in a unit is read only through its name: a variable,
// named constant or procedure with a type of its own, settled size, no
// links to other entries, no storage association and no part in an
// interface or operator record. Until its name is met, its copy would do
// nothing that a unit's checks see.
bool plain_entry(const locsym* e) {
  switch (e->sclass) {
    case SC_VAR:
      if (e->type.code == 0 || e->size == 0) return false;
      break;
    case SC_PAR:
    case SC_FUNC:
      if (e->type.code == 0) return false;
      break;
    case SC_SUB:
    case SC_MODULE:
      break;
    default:
      return false;
  }
  if ((e->sclass == SC_FUNC || e->sclass == SC_SUB || e->sclass == SC_MODULE) &&
      (e->squal == SQ_UNK || e->squal == SQ_STATFUN))
    return false;
  if (e->sclass != SC_PAR && e->list != nullptr) return false;
  return e->type.tag != 'q' && e->props == 0 && e->link == nullptr && e->intflink == nullptr &&
         e->locdata == nullptr && e->further == nullptr && e->hpfbits == 0 &&
         e->squal != SQ_STRUCTFLD && e->squal != SQ_INTRINSIC && (e->usage & QB_DUM) == 0 &&
         (e->attrib & (0x800u | 0x20000u | 0x80000u | 0x1000000u | 0x2000000u | 0x4000000u | 0x8000000u)) == 0 &&
         (e->extra & EXTRA_IN_RECORD) == 0;
}

// The entry of module that a unit's eager USE of entry's module, followed
// by module's export, would have made of entry: the copy USE made of it,
// exported as it was.
locsym* export_as_used(locsym* entry, modblock* block, int32_t line) {
  void* had = entry->modcopy;
  size_t copies = copied_entries.size();
  int32_t used = modtbl.ModulesUsed;
  int32_t iface = Status.interface;
  Status.interface = 0;
  locsym tmp{};
  tmp.name = entry->name;
  tmp.type.tag = 'p';
  modtbl_copy_locsym(entry, &tmp, local_pool());
  tmp.line = static_cast<uint32_t>(line);
  locsym* e = modtbl_copy_locsym_to(&tmp, block);
  entry->modcopy = had;
  copied_entries.resize(copies);
  modtbl.ModulesUsed = used;
  Status.interface = iface;
  return e;
}

// The uses through which module's block may bring in the name of key, with
// the block; null when none may.
BlockUses* uses_to_search(const locsym* module, const std::string& key, modblock** block) {
  auto b = lazy.block_of.find(module);
  if (b == lazy.block_of.end()) return nullptr;
  auto u = lazy.blocks.find(b->second);
  if (u == lazy.blocks.end() || u->second.uses.empty()) return nullptr;
  BlockUses& uses = u->second;
  if (uses.hidden.count(key) != 0 || uses.absent.count(key) != 0) return nullptr;
  *block = b->second;
  return &uses;
}

// One module on the way down its USEs: the next of them to look through.
struct UseStep {
  const locsym* module;  // the module
  modblock* block;       // its block
  BlockUses* uses;       // the modules it used lazily
  size_t next;           // the next of them to look through
};

locsym* resolve_through_uses(const char* name, int32_t len, locsym* module) {
  std::string key = name_key(name, len);
  if (lazy.names.count(key) == 0) return nullptr;
  // The modules used are searched depth first, each in the order of its
  // USE statements, on a stack of their own: a chain of any length costs
  // no call per link. A module met again below itself (a cycle) has no
  // more to give there.
  std::vector<UseStep> path;
  std::unordered_set<const locsym*> on_path;
  auto enter = [&](const locsym* m) {
    modblock* block = nullptr;
    if (on_path.count(m) != 0) return;
    if (BlockUses* uses = uses_to_search(m, key, &block)) {
      path.push_back(UseStep{m, block, uses, 0});
      on_path.insert(m);
    }
  };
  enter(module);
  locsym* found = nullptr;  // an entry of the module of the top's current use
  while (!path.empty()) {
    UseStep& top = path.back();
    if (found != nullptr) {
      if (plain_entry(found)) {
        // The name comes through this use: the module gets its entry.
        found = export_as_used(found, top.block, top.uses->uses[top.next - 1]->line);
        on_path.erase(top.module);
        path.pop_back();
        continue;
      }
      found = nullptr;
    }
    if (top.next == top.uses->uses.size()) {
      // The modules used have all ended: a name none of them has stays
      // absent (a module whose level is still being read may add to its own).
      if (lazy.unitsym == nullptr || lazy.unitsym->modcopy != top.module) top.uses->absent.insert(key);
      on_path.erase(top.module);
      path.pop_back();
      continue;
    }
    const LazyUse* use = top.uses->uses[top.next++];
    if (use->renamed.count(key) != 0) continue;
    const locsym* used = use->block->entry;
    found = own_entry(table_index.find(table_key(used, key)), used, 2, 0);
    if (found == nullptr && used != nullptr) enter(used);
  }
  return found;
}

// The plain names of block's own entries.
std::set<std::string> own_plain_names(const modblock* block) {
  std::set<std::string> names;
  auto own = module_entries.find(block->entry);
  if (own == module_entries.end()) return names;
  for (const locsym* e : own->second) {
    if (e->owner == block->entry && plain_entry(e)) names.insert(name_key(e->name, MAX_NAME));
  }
  return names;
}

// The names that block makes visible through the modules it used lazily,
// found depth first on a stack of its own (a chain of any length costs no
// call per link); a block met again below itself (a cycle) gives nothing
// more there. Each block's names are kept for the next USE (see
// ThroughNames), except those of a block that is still growing: the
// module being read, and any block that reaches it.
std::set<std::string> plain_names_through(const modblock* block) {
  struct Step {
    const modblock* block;         // the block
    const BlockUses* uses;         // the modules it used lazily, null when none
    size_t next;                   // the next of them to take
    bool transient;                // its names are not kept past this call
    std::set<std::string> names;   // its names so far
  };
  // The block of the module being read, if it has one yet.
  const modblock* growing = nullptr;
  if (const locsym* unit = Scope[1].unitsym; unit != nullptr && unit->modcopy != nullptr) {
    auto b = lazy.block_of.find(static_cast<const locsym*>(unit->modcopy));
    if (b != lazy.block_of.end()) growing = b->second;
  }
  std::unordered_map<const modblock*, std::set<std::string>> transient;
  auto done_names = [&](const modblock* b) -> const std::set<std::string>* {
    auto kept = through.memo.find(b);
    if (kept != through.memo.end()) return &kept->second;
    auto t = transient.find(b);
    return t != transient.end() ? &t->second : nullptr;
  };
  std::vector<Step> path;
  std::unordered_set<const modblock*> on_path;
  auto enter = [&](const modblock* b) {
    auto u = lazy.blocks.find(b);
    path.push_back(Step{b, u != lazy.blocks.end() ? &u->second : nullptr, 0, b == growing, {}});
    on_path.insert(b);
  };
  if (done_names(block) == nullptr) enter(block);
  while (!path.empty()) {
    Step& top = path.back();
    if (top.uses == nullptr || top.next == top.uses->uses.size()) {
      const modblock* b = top.block;
      bool passing = top.transient;
      if (passing) {
        transient[b] = std::move(top.names);
      } else {
        through.memo[b] = std::move(top.names);
      }
      on_path.erase(b);
      path.pop_back();
      continue;
    }
    const LazyUse* use = top.uses->uses[top.next];
    const std::set<std::string>* done = done_names(use->block);
    if (done == nullptr && on_path.count(use->block) == 0) {
      enter(use->block);  // its names first, then this use again
      continue;
    }
    ++top.next;
    // A block met again below itself gives no names, and what is found
    // without them, or from names not kept, holds for this call only.
    if (done == nullptr || through.memo.count(use->block) == 0) top.transient = true;
    std::set<std::string> theirs = own_plain_names(use->block);
    if (done != nullptr) theirs.insert(done->begin(), done->end());
    for (const std::string& n : theirs) {
      if (use->renamed.count(n) == 0 && top.uses->hidden.count(n) == 0) top.names.insert(n);
    }
  }
  if (const std::set<std::string>* names = done_names(block)) return *names;
  return {};
}

// The plain names that block makes visible through the modules it used
// lazily, not counting its own entries.
std::set<std::string> exported_plain_names(const modblock* block) {
  return plain_names_through(block);
}

// Names that may not pass a point of a walk down the uses, counted, with
// what each step added, to take back when the walk leaves the step.
struct NameBarrier {
  std::unordered_map<std::string, int32_t> count;
  std::vector<std::string> added;
  void add(const std::string& n) {
    ++count[n];
    added.push_back(n);
  }
  template <class Names>
  void add_all(const Names& names) {
    for (const std::string& n : names) add(n);
  }
  bool has(const std::string& n) const { return count.find(n) != count.end(); }
  void back_to(size_t mark) {
    for (; added.size() > mark; added.pop_back()) {
      auto c = count.find(added.back());
      if (--c->second == 0) count.erase(c);
    }
  }
};

// Every name that block makes visible through the modules it used lazily
// (names: what exported_plain_names lists) with what modtbl_getsym finds
// for it there one name at a time (found: the entry resolve_through_uses
// would export into block, and the use it came through), in one walk over
// those modules when they form a tree below block; false when a module is
// reached twice (what was gathered is then of no use). The walk takes the
// uses in the order of the searches, so the first entry it meets of a
// name is the one they would find; and it leaves the modules on the way
// as they are, without the entry of every name in every module between
// that the searches make: a chain of modules each using the one before,
// each exporting the name of the one it used, would cost an entry per
// name and link.
bool names_through_tree(const modblock* block, std::set<std::string>& names,
                        std::unordered_map<std::string, ThroughEntry>& found) {
  auto first = lazy.blocks.find(block);
  if (first == lazy.blocks.end() || first->second.uses.empty()) return true;
  // listed: names kept out of names (a module of the way does not export
  // them, or its USE renames them). searched: also names with an entry in
  // a module of the way (the search stops there) and names found nowhere
  // below a module before.
  NameBarrier listed, searched;
  struct Step {
    const BlockUses* uses;   // the modules used by the module of the step
    size_t next;             // the next of them to take
    const LazyUse* via;      // block's use the step is reached through
    size_t listed_mark;      // what the barriers held before the step
    size_t searched_mark;
  };
  std::unordered_set<const modblock*> seen{block};
  std::vector<Step> path;
  listed.add_all(first->second.hidden);
  searched.add_all(first->second.hidden);
  searched.add_all(first->second.absent);
  path.push_back(Step{&first->second, 0, nullptr, 0, 0});
  while (!path.empty()) {
    Step& top = path.back();
    if (top.next == top.uses->uses.size()) {
      listed.back_to(top.listed_mark);
      searched.back_to(top.searched_mark);
      path.pop_back();
      continue;
    }
    const LazyUse* use = top.uses->uses[top.next++];
    const LazyUse* via = top.via != nullptr ? top.via : use;
    const modblock* used = use->block;
    if (!seen.insert(used).second) return false;
    size_t listed_mark = listed.added.size();
    size_t searched_mark = searched.added.size();
    listed.add_all(use->renamed);
    searched.add_all(use->renamed);
    // The used module's own entries: of each name the first in the name
    // space of variables and procedures is the one a search meets.
    std::unordered_set<std::string> own;
    auto mine = module_entries.find(used->entry);
    if (mine != module_entries.end()) {
      for (locsym* e : mine->second) {
        if (e->owner != used->entry) continue;
        std::string n = name_key(e->name, MAX_NAME);
        bool plain = plain_entry(e);
        if (plain && !listed.has(n)) names.insert(n);
        if (TransSC(e->sclass) != 0 || !own.insert(n).second) continue;
        if (plain && !searched.has(n)) found.emplace(n, ThroughEntry{e, via});
      }
    }
    auto below = lazy.blocks.find(used);
    if (below == lazy.blocks.end() || below->second.uses.empty() ||
        lazy.block_of.count(used->entry) == 0) {
      listed.back_to(listed_mark);
      searched.back_to(searched_mark);
      continue;
    }
    listed.add_all(below->second.hidden);
    searched.add_all(below->second.hidden);
    searched.add_all(below->second.absent);
    searched.add_all(own);
    path.push_back(Step{&below->second, 0, via, listed_mark, searched_mark});
  }
  return true;
}

// The record of the current unit's USE of block, made when missing.
LazyUse* unit_use(modblock* block) {
  if (lazy.unitsym != Scope[1].unitsym) {
    modtbl_lazy_reset();
    lazy.unitsym = Scope[1].unitsym;
  }
  auto at = lazy.unit_at.find(block->entry);
  if (at != lazy.unit_at.end()) return lazy.unit[at->second];
  LazyUse& u = lazy.store.emplace_back();
  u.block = block;
  lazy.unit_at[block->entry] = lazy.unit.size();
  lazy.unit.push_back(&u);
  return &u;
}

// Brings entry into level 1 as the USE would have copied it.
locsym* materialise(locsym* entry, const LazyUse* use) {
  int32_t level = Status.scope_level;
  locsym* unit = prgnam;
  int32_t iface = Status.interface;
  Status.scope_level = 1;
  prgnam = lazy.unitsym;
  Status.interface = 0;
  lazy.materialising = true;
  locsym* local = getsym(entry->name, static_cast<int32_t>(std::strlen(entry->name)), 3, 0);
  lazy.materialising = false;
  if (local != nullptr) {
    if (local->extra & 4) local->sclass = 0;
    if (local->sclass == 0) {
      void* had = entry->modcopy;
      size_t copies = copied_entries.size();
      modtbl_copy_locsym(entry, local, local_pool());
      local->line = static_cast<uint32_t>(use->line);
      // The copies of a USE are forgotten when a contained unit begins.
      if (use->epoch != lazy.copies_epoch) {
        entry->modcopy = had;
        copied_entries.resize(copies);
      }
      // The module exported its level already: its entry of the name is
      // the one it made then.
      if (lazy.unitsym != nullptr && lazy.unitsym->sclass == SC_MODULE && lazy.unitsym->modcopy != nullptr)
        local->extra |= EXTRA_LATE_USE;
    }
  }
  Status.scope_level = level;
  prgnam = unit;
  Status.interface = iface;
  return local;
}

// The plain entry that name stands for through use, null when none.
locsym* entry_through(const LazyUse* use, const char* name, int32_t len) {
  if (use->renamed.count(name_key(name, len)) != 0) return nullptr;
  locsym* e = modtbl_getsym(name, len, 2, 0, use->block->entry);
  return e != nullptr && plain_entry(e) ? e : nullptr;
}

// The USE has been read: its module's plain names come in when met. A name
// that level 1 holds already without a class takes the copy now.
void lazy_use_read(modblock* block) {
  LazyUse* use = unit_use(block);
  use->active = true;
  auto u = lazy.blocks.find(block);
  use->through = u != lazy.blocks.end() && !u->second.uses.empty();
  if (use->through) lazy.through_at.push_back(lazy.unit_at[block->entry]);
  use->line = rsrc.codlno;
  use->epoch = lazy.copies_epoch;
  // An entity an earlier ONLY list renamed has no name of its own here.
  for (const locsym* e : copied_entries) {
    if (e->owner != block->entry || e->modcopy == nullptr) continue;
    std::string own = name_key(e->name, MAX_NAME);
    if (name_key(static_cast<const locsym*>(e->modcopy)->name, MAX_NAME) != own) use->renamed.insert(own);
  }
  for (locsym* s = Scope[1].head; s != nullptr; s = s->snext) {
    if ((s->sclass != 0 && (s->extra & 4) == 0) || s->name == nullptr) continue;
    if (locsym* e = entry_through(use, s->name, static_cast<int32_t>(std::strlen(s->name)))) {
      if (s->extra & 4) s->sclass = 0;
      modtbl_copy_locsym(e, s, local_pool());
    }
  }
}

}  // namespace

bool modtbl_lazy_use_applies() {
  return Status.scope_level == 1 && !(libopt || fdbopt || xrfopt || gloopt) && !ropt.hpf;
}

void modtbl_lazy_rename(modblock* block, const char* name, int32_t len) {
  if (!modtbl_lazy_use_applies() || block == nullptr) return;
  unit_use(block)->renamed.insert(name_key(name, len));
}

bool modtbl_lazy_find(const char* name, int32_t len, int32_t bucket) {
  if (lazy.materialising || lazy.unit.empty() || lazy.unitsym != Scope[1].unitsym) return false;
  std::string key = name_key(name, len);
  auto named = lazy.names.find(key);
  if (named == lazy.names.end()) return false;
  // Level 1 has the name already (perhaps out of sight here).
  for (const locsym* s = Scope[1].bucket[bucket]; s != nullptr; s = s->hnext) {
    if (TransSC(s->sclass) == 0 && name_key(s->name, MAX_NAME) == key) return false;
  }
  // The USEs that may have the name: those of the modules with an entry
  // of the name, and those of modules that reach further, in order.
  // Whichever is shorter is walked: the modules with such an entry, or
  // the unit's USEs (a name that every module of a long chain exports has
  // as many modules as the chain has links).
  std::vector<size_t> places = lazy.through_at;
  if (named->second.size() <= lazy.unit.size()) {
    for (const locsym* owner : named->second) {
      auto at = lazy.unit_at.find(owner);
      if (at != lazy.unit_at.end()) places.push_back(at->second);
    }
  } else {
    for (size_t place = 0; place < lazy.unit.size(); ++place) {
      if (table_index.count(table_key(lazy.unit[place]->block->entry, key)) != 0) places.push_back(place);
    }
  }
  std::sort(places.begin(), places.end());
  for (size_t place : places) {
    const LazyUse* use = lazy.unit[place];
    if (!use->active) continue;
    if (locsym* e = entry_through(use, name, len)) return materialise(e, use) != nullptr;
  }
  return false;
}

void modtbl_lazy_reset() {
  lazy.unit.clear();
  lazy.unit_at.clear();
  lazy.through_at.clear();
  lazy.unitsym = nullptr;
}

void modtbl_lazy_settle() {
  if (lazy.unit.empty() || lazy.unitsym != Scope[1].unitsym || Status.scope_level != 1) return;
  if (lazy.unitsym == nullptr || lazy.unitsym->sclass != SC_MODULE || spec.defaccess == 0) return;
  // A module with a default access gives it to every name of its level.
  std::vector<LazyUse*> uses = lazy.unit;
  for (const LazyUse* use : uses) {
    if (!use->active) continue;
    std::set<std::string> names = exported_plain_names(use->block);
    std::set<std::string> own = own_plain_names(use->block);
    names.insert(own.begin(), own.end());
    for (const std::string& n : names) {
      int32_t len = static_cast<int32_t>(n.size());
      getsym(n.c_str(), len, 2, 0);
    }
  }
}
