// The TVX 3.0 program database writer: the header, a so# line per source
// file registered in the dependency pass, per routine its ro#, rloc, rlink,
// rkind, rstart and rcall lines, the chain of statement records (rstmt)
// linked as the statements are read, and "rbody st#0" at its end.
#include "checker/base/tvxutil.h"

#include <cstdarg>
#include <cstdio>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "checker/common/error.h"
#include "checker/common/flio.h"
#include "checker/common/qmalloc.h"
#include "checker/common/qualcodes.h"
#include "checker/base/passes.h"
#include "checker/base/services.h"
#include "checker/base/source.h"
#include "checker/base/symbols.h"

// A node of a name table.
struct tvx_node {
  uint8_t kind;        // 3 source file, 1 subroutine or program, 2 function
  bool written;        // its so# or ro# line is written
  bool rloc;           // its rloc line is written
  bool rstart;         // its rstart line is written
  int32_t srcfile;     // id of the routine's source file
  int32_t id;          // so# or ro# id
  char* name;          // at most 255 characters
};

// A name table: its nodes by name (the node's own copy). Hashed, not a
// search tree: names come in order (a project's files, one routine each),
// which would make a tree a list walked for every statement and call.
struct tvx_table {
  std::unordered_map<std::string_view, tvx_node*> nodes;
};

TvxState tvxstate{};

namespace {

constexpr size_t max_tvx_name = 255;

// The source-file id found for the file read at each INCLUDE level (0: the
// main file), with the name it was found for, so that the statements of a
// file look its name up in the table once. Ids change only when a file is
// registered: that forgets them all.
struct TvxFileIds {
  std::string name[MAX_INCLUDE + 1];
  int32_t id[MAX_INCLUDE + 1];
  bool known[MAX_INCLUDE + 1];
};
TvxFileIds file_ids;

void forget_file_ids() {
  for (bool& k : file_ids.known) k = false;
}

// One item of the database; the format is checked against its arguments.
__attribute__((format(printf, 1, 2))) void out(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  std::vfprintf(tvxstate.VTVX_Stream, fmt, args);
  va_end(args);
}

tvx_node* new_node(const char* name) {
  tvx_node* n = qnew<tvx_node>(tvxstate.pool);
  size_t len = std::strlen(name);
  n->name = qstore(tvxstate.pool, std::string_view(name, len > max_tvx_name ? max_tvx_name : len));
  return n;
}

// The key of a name in a table: its first 255 characters.
std::string_view table_key(tvx_table* table, const char* name) {
  if (table == nullptr) interr("16386");
  if (name == nullptr || name[0] == '\0') interr("16385");
  size_t len = std::strlen(name);
  return std::string_view(name, len > max_tvx_name ? max_tvx_name : len);
}

// The node of name in the table, or null.
tvx_node* lookup(tvx_table* table, const char* name) {
  std::string_view key = table_key(table, name);
  auto found = table->nodes.find(key);
  return found != table->nodes.end() ? found->second : nullptr;
}

// Adds name to the table; a name already there is a fatal error.
tvx_node* add(tvx_table* table, const char* name) {
  table_key(table, name);
  tvx_node* node = new_node(name);
  auto [at, added] = table->nodes.emplace(std::string_view(node->name), node);
  if (!added) {
    tarvoerr("F-TVXMULDEF", std::string("Multiply-defined symbol: ") + node->name);
    return at->second;
  }
  return node;
}

tvx_node* find_or_add(tvx_table* table, const char* name) {
  tvx_node* n = lookup(table, name);
  return n != nullptr ? n : add(table, name);
}

const char* kind_word(const char* kind) {
  if (std::strcmp(kind, "if") == 0 || std::strcmp(kind, "elseif") == 0) return "fif";
  return kind;
}

void put_pos(int32_t file, int32_t line, int32_t col) {
  if (line < 0) {
    out("NULL 0 0 ");
  } else {
    out("so#%d %d %d ", static_cast<int>(file), static_cast<int>(line), static_cast<int>(col));
  }
}

void put_link(const tvx_statement* s) {
  if (s != nullptr) out("st#%d ", static_cast<int>(s->id)); else out("NA ");
}

void outputStatement(const tvx_statement* s) {
  if (s == nullptr) return;
  out("rstmt st#%d %s ", static_cast<int>(s->id), kind_word(s->kind));
  put_pos(s->file, s->line, s->col);
  put_pos(s->efile, s->eline, s->ecol);
  put_link(s->next);
  put_link(s->upper);
  if (s->extra != nullptr) out("st#%d ", static_cast<int>(s->extra->id));
  out("\n");
}

// Makes a statement record and links it after the pending statement, as
// the first inner statement of a loop or IF, or as an IF's ELSE part.
tvx_statement* initTVXStatement(const char* kind, int32_t file, int32_t line, int32_t col) {
  tvx_statement* s = qnew<tvx_statement>(tvxstate.pool);
  s->id = tvxstate.tvx_stmtCount++;
  s->file = file;
  s->line = line;
  s->col = col;
  s->efile = file;
  s->eline = -1;
  s->ecol = -1;
  s->kind = kind;
  if (tvxstate.tvx_prevStatement != nullptr) {
    tvxstate.tvx_prevStatement->next = s;
    outputStatement(tvxstate.tvx_prevStatement);
    tvxstate.tvx_prevStatement = nullptr;
  } else if (tvxstate.tvx_upper != nullptr) {
    tvxstate.tvx_upper->upper = s;
    tvxstate.tvx_upper = nullptr;
  } else if (tvxstate.tvx_extra != nullptr) {
    tvxstate.tvx_extra->extra = s;
    tvxstate.tvx_extra = nullptr;
  }
  return s;
}

// Prints the pending statement unless it is an "if" record, and clears it.
void flush_pending_not_if() {
  tvx_statement* p = tvxstate.tvx_prevStatement;
  if (p != nullptr && std::strcmp(p->kind, "if") != 0) outputStatement(p);
  tvxstate.tvx_prevStatement = nullptr;
}

int32_t stmt_lines() {
  int32_t n = rsrc.lincnt;
  return n > MAX_STMT_LINES ? MAX_STMT_LINES : n;
}

// The program-unit symbol of a scope level (1 to the current one), or null.
const locsym* unit_of_level(int32_t level) {
  if (Scope == nullptr || level < 1 || level > MAX_SCOPES || level > Status.scope_level) return nullptr;
  return Scope[level].unitsym;
}

// The unit being read is a procedure contained in a module or in another
// unit: the reader gives it a level of its own below its host's (an
// interface body, nested too, gets no routine item).
bool contained_unit() {
  return Status.interface != 2 && unit_of_level(Status.scope_level - 1) != nullptr;
}

// "fint" for a statement function and a contained procedure. A contained
// procedure's symbol is given its qualifier (7) only at the end of the
// unit, long after its routine item is begun, so where the unit lies
// decides.
const char* rlink_of(const locsym* s, bool contained) {
  if (contained || (s != nullptr && (s->squal == SQ_STATFUN || s->squal == 7))) return "fint";
  return "f90";
}

const char* rkind_of(const locsym* s) {
  if (s == nullptr) return "funspec";
  switch (s->sclass) {
    case SC_EXT:
    case SC_SUB: return "fext";
    case SC_FUNC: return "fint";
    case SC_PROG: return "fprog";
    case SC_BLKD: return "fbldat";
    case SC_MODULEPROC: return "fmproc";
    default: break;
  }
  if (s->squal == SQ_STATFUN) return "fstfn";
  if (s->squal == SQ_INTRINSIC) return "fintrin";
  return "funspec";
}

// The name of the module whose contained procedure is being read, or null.
const char* enclosing_module() {
  if (Status.scope_level < 2) return nullptr;
  const locsym* host = unit_of_level(1);
  return host != nullptr && host->sclass == SC_MODULE ? host->name : nullptr;
}

}  // namespace

void tvx_reset() {
  if (tvxstate.unit != 0 && unitkind(tvxstate.unit) != FK_FREE) iabandon(tvxstate.unit);
  delete tvxstate.VTVX_TabSrcFiles;
  delete tvxstate.VTVX_TabRoutines;
  if (tvxstate.pool != nullptr) qdestroy(tvxstate.pool);
  tvxstate = TvxState{};
  forget_file_ids();
}

void CTVX_Init(const char* filename) {
  if (tvxstate.VTVX_Init) interr("TVX_Init");
  // Written beside the file it replaces when complete (CTVX_Finish): a run
  // that fails leaves the earlier database as it was.
  int unit = txtopn(filename, FM_WRITE, nullptr);
  if (unit == 0) {
    errf("@F-TVXFILE", "Can't create TVX output file %s", filename);
    return;
  }
  tvxstate.unit = unit;
  tvxstate.VTVX_Stream = myfpno(unit);
  std::fprintf(tvxstate.VTVX_Stream, "%s\n", "<TVX 3.0>\nlang fortran");
  tvxstate.pool = qcreate(0, "tvx");
  tvxstate.VTVX_TabSrcFiles = new tvx_table;
  tvxstate.VTVX_TabRoutines = new tvx_table;
  tvxstate.VTVX_Init = true;
}

void CTVX_Finish() {
  if (tvxstate.VTVX_Stream == nullptr) return;
  int unit = tvxstate.unit;
  tvxstate.VTVX_Stream = nullptr;
  tvxstate.VTVX_Init = false;
  tvxstate.unit = 0;
  iclose(unit);  // a database not written whole is fatal, naming the file
}

void CTVX_SrcOpen(const char* filename) {
  // Files are registered in the dependency pass; without one (Fortran 77)
  // in the first pass, so that positions still name their files.
  bool registering = an.pass == 0 || (an.pass == 1 && !an.mkdep_opt);
  if (!tvxstate.VTVX_Init || !registering || filename == nullptr || filename[0] == '\0') return;
  forget_file_ids();
  tvx_node* n = find_or_add(tvxstate.VTVX_TabSrcFiles, filename);
  n->kind = 3;
  n->id = ++tvxstate.VTVX_NumSrcFiles;
  n->written = true;
  out("\nso#%d %s\n\n", static_cast<int>(n->id), n->name);
}

int32_t CTVX_GetCurrentFileId() {
  if (!tvxstate.VTVX_Init) return -1;
  // The file of the current statement's first line: an INCLUDE file has
  // its own source-file id.
  int32_t level = rsrc.lincnt > 0 ? stmtlines.inclev[0] : rsrc.inclev;
  if (level < 0 || level > MAX_INCLUDE) level = 0;
  const std::string& name = level > 0 ? rsrc.inc[level].name : rsrc.filename;
  if (name.empty()) return -1;
  if (file_ids.known[level] && file_ids.name[level] == name) return file_ids.id[level];
  const tvx_node* n = lookup(tvxstate.VTVX_TabSrcFiles, name.c_str());
  file_ids.name[level] = name;
  file_ids.id[level] = n != nullptr ? n->id : -1;
  file_ids.known[level] = true;
  return file_ids.id[level];
}

void CTVX_SubStart(const char* name) { CTVX_UnitStart(name, 1); }
void CTVX_FuncStart(const char* name) { CTVX_UnitStart(name, 2); }

void CTVX_UnitStart(const char* name, int32_t kind) {
  if (!tvxstate.VTVX_Init || an.lpass != 1 || name == nullptr || name[0] == '\0') return;
  CTVX_FinishRoutine();
  out("\n");
  tvx_node* n = find_or_add(tvxstate.VTVX_TabRoutines, name);
  n->kind = static_cast<uint8_t>(kind);
  n->srcfile = CTVX_GetCurrentFileId();
  n->id = ++tvxstate.VTVX_NumRoutines;
  n->written = true;
  n->rloc = false;
  n->rstart = false;
  tvxstate.routine = n;
  if (const char* mod = enclosing_module()) {
    out("ro#%d %s::%s\n", static_cast<int>(n->id), mod, n->name);
  } else {
    out("ro#%d %s\n", static_cast<int>(n->id), n->name);
  }
  const xrefrec* first = prgnam != nullptr ? prgnam->xhead : nullptr;
  if (first != nullptr && n->srcfile >= 1) {
    out("rloc so#%d %d %d\n", static_cast<int>(n->srcfile), static_cast<int>(first->line),
        static_cast<int>(first->col + 1));
    n->rloc = true;
  }
  out("rlink %s\n", rlink_of(prgnam, contained_unit()));
  out("rkind %s\n", rkind_of(prgnam));
  tvxstate.functionStarted = true;
}

void CTVX_CheckRoutine(int32_t file, int32_t line, int32_t col, bool with_rstart) {
  if (!tvxstate.VTVX_Init || prgnam == nullptr || prgnam->name == nullptr) return;
  const tvx_node* entry = prgnam->name[0] != '\0' ? lookup(tvxstate.VTVX_TabRoutines, prgnam->name) : nullptr;
  // Statements of an INCLUDE file carry the include file's id: the
  // routine item open now stays open for them.
  if (entry == nullptr || entry != tvxstate.routine || !tvxstate.functionStarted) {
    CTVX_SubStart(prgnam->name);
  }
  tvx_node* n = tvxstate.routine;
  if (n == nullptr || !tvxstate.functionStarted) return;
  if (!n->rloc && prgnam->xhead == nullptr && file >= 1) {
    out("rloc so#%d %d %d\n", static_cast<int>(file), static_cast<int>(line), static_cast<int>(col));
    n->rloc = true;
  }
  if (with_rstart && !n->rstart) {
    out("rstart so#%d %d %d\n", static_cast<int>(file), static_cast<int>(line), static_cast<int>(col));
    n->rstart = true;
  }
}

void CTVX_GenRSTART(int32_t file, int32_t line, int32_t col) {
  if (!tvxstate.VTVX_Init) return;
  CTVX_CheckRoutine(file, line, col, false);
  tvx_node* n = tvxstate.routine;
  if (n == nullptr || !tvxstate.functionStarted || n->rstart) return;
  out("rstart so#%d %d %d\n", static_cast<int>(file), static_cast<int>(line), static_cast<int>(col));
  n->rstart = true;
}

void CTVX_GenRCALL(const locsym* callee, int32_t file, int32_t line, int32_t col) {
  if (!tvxstate.VTVX_Init || callee == nullptr || callee->name == nullptr || callee->name[0] == '\0') return;
  if (std::strcmp(callee->name, "EXIT") == 0) {
    // A CALL, which END does not ask about as it asks about a RETURN or
    // STOP statement.
    tvxstate.tvx_prevStatement = initTVXStatement("fstop", file, line, col);
  }
  const tvx_node* n = lookup(tvxstate.VTVX_TabRoutines, callee->name);
  if (n == nullptr || !tvxstate.functionStarted) return;
  out("rcall ro#%d no so#%d %d %d\n", static_cast<int>(n->id), static_cast<int>(file),
      static_cast<int>(line), static_cast<int>(col));
}

void CTVX_GenRSTMT(int32_t file, int32_t line, int32_t col, int32_t eline, int32_t ecol,
                   const char* kind) {
  if (!tvxstate.VTVX_Init || kind == nullptr) return;
  tvx_statement* s = initTVXStatement(kind, file, line, col);
  s->eline = eline;
  s->ecol = ecol;
  tvxstate.tvx_prevStatement = s;
}

void CTVX_StartLoop(int32_t file, int32_t line, int32_t col, int32_t label) {
  if (!tvxstate.VTVX_Init) return;
  tvx_statement* s = initTVXStatement("fdo", file, line, col);
  s->label = label;
  s->below = tvxstate.tvx_loopStack;
  if (tvxstate.tvx_loopStack != nullptr) tvxstate.tvx_loopStack->above = s;
  tvxstate.tvx_loopStack = s;
  tvxstate.tvx_upper = s;
}

void CTVX_FinishF90Loop(int32_t file, int32_t line, int32_t col) {
  if (!tvxstate.VTVX_Init) return;
  tvx_statement* loop = tvxstate.tvx_loopStack;
  if (loop == nullptr || loop->label != 0) return;
  outputStatement(tvxstate.tvx_prevStatement);
  loop->efile = file;
  loop->eline = line;
  loop->ecol = col;
  tvxstate.tvx_loopStack = loop->below;
  if (tvxstate.tvx_loopStack != nullptr) tvxstate.tvx_loopStack->above = nullptr;
  if (tvxstate.tvx_upper == loop) tvxstate.tvx_upper = nullptr;
  tvxstate.tvx_prevStatement = loop;
}

void CTVX_ActivateF77Loops(int32_t label) {
  if (!tvxstate.VTVX_Init || label == 0) return;
  tvx_statement* keep_top = nullptr;   // loops that stay, innermost first
  tvx_statement* keep_last = nullptr;
  for (tvx_statement* s = tvxstate.tvx_loopStack; s != nullptr;) {
    tvx_statement* lower = s->below;
    if (s->label == label) {
      // Walking outwards and pushing on the front: outermost comes first.
      s->above = nullptr;
      s->below = tvxstate.finish_loops;
      tvxstate.finish_loops = s;
    } else {
      s->above = keep_last;
      s->below = nullptr;
      if (keep_last != nullptr) keep_last->below = s; else keep_top = s;
      keep_last = s;
    }
    s = lower;
  }
  tvxstate.tvx_loopStack = keep_top;
  tvxstate.finish_pending = true;
}

void CTVX_FinishF77Loops(int32_t file, int32_t line, int32_t col) {
  if (!tvxstate.VTVX_Init || !tvxstate.finish_pending) return;
  for (tvx_statement* s = tvxstate.finish_loops; s != nullptr;) {
    tvx_statement* lower = s->below;
    outputStatement(tvxstate.tvx_prevStatement);
    s->efile = file;
    s->eline = line;
    s->ecol = col;
    s->below = nullptr;
    if (tvxstate.tvx_upper == s) tvxstate.tvx_upper = nullptr;
    tvxstate.tvx_prevStatement = s;
    s = lower;
  }
  tvxstate.finish_loops = nullptr;
  tvxstate.finish_pending = false;
}

void CTVX_GenLabel(int32_t file, int32_t line, int32_t /*col*/, int32_t /*eline*/,
                   int32_t /*ecol*/, int32_t label) {
  if (!tvxstate.VTVX_Init) return;
  tvx_statement* s = initTVXStatement("flabel", file, line, 0);
  s->label = label;
  s->below = tvxstate.tvx_labelStatements;
  tvxstate.tvx_labelStatements = s;
  tvxstate.tvx_prevStatement = s;
}

void CTVX_DeferLabel(int32_t file, int32_t line, int32_t label) {
  if (!tvxstate.VTVX_Init) return;
  tvxstate.label_due = true;
  tvxstate.label_file = file;
  tvxstate.label_line = line;
  tvxstate.label_value = label;
}

void CTVX_FlushLabel() {
  if (!tvxstate.label_due) return;
  tvxstate.label_due = false;
  if (prgnam == nullptr) return;
  CTVX_GenLabel(tvxstate.label_file, tvxstate.label_line, 0, -1, -1, tvxstate.label_value);
}

void CTVX_GenGoto(int32_t file, int32_t line, int32_t col, int32_t eline, int32_t ecol,
                  int32_t label) {
  if (!tvxstate.VTVX_Init) return;
  tvx_statement* s = initTVXStatement("fgoto", file, line, col);
  s->eline = eline;
  s->ecol = ecol;
  for (tvx_statement* l = tvxstate.tvx_labelStatements; l != nullptr; l = l->below) {
    if (l->label == label) {
      s->extra = l;
      break;
    }
  }
  tvxstate.tvx_prevStatement = s;
}

void CTVX_StartIf(int32_t file, int32_t line, int32_t col) {
  if (!tvxstate.VTVX_Init) return;
  tvx_statement* s = initTVXStatement("if", file, line, col);
  s->below = tvxstate.tvx_ifStack;
  tvxstate.tvx_ifStack = s;
  tvxstate.tvx_upper = s;
}

void CTVX_HandleElseIf(int32_t file, int32_t line, int32_t col) {
  if (!tvxstate.VTVX_Init) return;
  flush_pending_not_if();
  tvx_statement* s = initTVXStatement("elseif", file, line, col);
  if (tvxstate.tvx_ifStack != nullptr) tvxstate.tvx_ifStack->extra = s;
  s->below = tvxstate.tvx_ifStack;
  tvxstate.tvx_ifStack = s;
  tvxstate.tvx_upper = s;
}

void CTVX_HandleElse() {
  if (!tvxstate.VTVX_Init) return;
  flush_pending_not_if();
  tvxstate.tvx_upper = nullptr;
  tvxstate.tvx_extra = tvxstate.tvx_ifStack;
}

void CTVX_HandleEndIf(int32_t file, int32_t line, int32_t col) {
  if (!tvxstate.VTVX_Init) return;
  flush_pending_not_if();
  while (tvxstate.tvx_ifStack != nullptr) {
    tvx_statement* s = tvxstate.tvx_ifStack;
    bool is_if = std::strcmp(s->kind, "if") == 0;
    s->efile = file;
    s->eline = line;
    s->ecol = col;
    tvxstate.tvx_ifStack = s->below;
    if (tvxstate.tvx_ifStack != nullptr) outputStatement(s);
    tvxstate.tvx_prevStatement = s;
    if (is_if) break;
  }
  tvxstate.tvx_upper = nullptr;
  tvxstate.tvx_extra = nullptr;
}

void CTVX_HandleSingleEndIf(int32_t file, int32_t line, int32_t col) {
  if (!tvxstate.VTVX_Init) return;
  flush_pending_not_if();
  tvx_statement* s = tvxstate.tvx_ifStack;
  if (s != nullptr) {
    s->kind = "fsingle_if";
    s->efile = file;
    s->eline = line;
    s->ecol = col;
    tvxstate.tvx_ifStack = s->below;
    tvxstate.tvx_prevStatement = s;
  }
  tvxstate.tvx_upper = nullptr;
  tvxstate.tvx_extra = nullptr;
}

void CTVX_GenRRET(int32_t file, int32_t line, int32_t col, bool clause) {
  if (!tvxstate.VTVX_Init) return;
  CTVX_CheckRoutine(file, line, col, true);
  CTVX_GenRSTART(file, line, col);
  tvxstate.tvx_prevStatement = initTVXStatement("freturn", file, line, col);
  tvxstate.VTVX_PrevIf = clause;
}

void CTVX_GenRSTOP(int32_t file, int32_t line, int32_t col, bool clause) {
  if (!tvxstate.VTVX_Init) return;
  tvxstate.tvx_prevStatement = initTVXStatement("fstop", file, line, col);
  tvxstate.VTVX_PrevIf = clause;
}

void CTVX_FinishRoutine() {
  if (!tvxstate.VTVX_Init || !tvxstate.functionStarted) return;
  outputStatement(tvxstate.tvx_prevStatement);
  tvxstate.tvx_prevStatement = nullptr;
  tvxstate.tvx_loopStack = nullptr;
  // An IF left open in this routine must not reach into the next one.
  tvxstate.tvx_ifStack = nullptr;
  tvxstate.tvx_labelStatements = nullptr;
  tvxstate.tvx_upper = nullptr;
  tvxstate.tvx_extra = nullptr;
  tvxstate.finish_loops = nullptr;
  tvxstate.finish_pending = false;
  tvxstate.tvx_stmtCount = 0;
  out("rbody st#0\n");
  tvxstate.functionStarted = false;
}

namespace {

int32_t line_of(int32_t index) {
  if (index < 0 || index >= stmt_lines()) return rsrc.statsrclno;
  return stmtlines.lineno[index];
}

}  // namespace

void tvx_stmt_start(int32_t& line, int32_t& col) {
  int32_t index = 0;
  col = getcol(rsrc.statbeg, &index) + 1;
  line = line_of(0);
}

void tvx_stmt_place(int32_t pos, int32_t& line, int32_t& col) {
  int32_t index = 0;
  col = getcol(pos, &index) + 1;
  line = line_of(index);
}

void tvx_stmt_end(int32_t& line, int32_t& col) {
  col = rsrc.lastcolumn + 1;
  line = line_of(rsrc.lastcolumnline);
}

bool tvx_routine_open(const char* name) {
  if (!tvxstate.functionStarted || tvxstate.routine == nullptr || name == nullptr) return false;
  return std::strncmp(tvxstate.routine->name, name, max_tvx_name) == 0;
}

bool tvx_last_was_return() {
  return tvxstate.tvx_prevStatement != nullptr && std::strcmp(tvxstate.tvx_prevStatement->kind, "freturn") == 0;
}
