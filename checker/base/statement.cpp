// Statement keywords (getkey), the order state of the program unit, the
// labels of the unit (labfind, lhand, lenddo) and the construct stack that
// labels are checked against. The order check itself (tstord) stands with
// the statement handlers.
#include "checker/base/statement.h"

#include <cstring>
#include <iterator>
#include <string>

#include "checker/base/passes.h"
#include "checker/base/services.h"
#include "checker/base/source.h"
#include "checker/base/symbols.h"
#include "checker/base/tokens.h"

// Each row comes from one KEYWORD entry of keywords.def, with data-type class, I/O column and
// database number packed into bits 24-31, 16-23 and 8-15 of attrib; the final row with null text
// ends the table.
const KeyRow keys[KEY_COUNT + 1] = {
#define KEYWORD(text, dtclass, iocol, dbnum, code, f77, f90) \
  {text, (uint32_t{dtclass} << 24) | (uint32_t{iocol} << 16) | (uint32_t{dbnum} << 8), code, f77, f90},
#include "checker/base/keywords.def"
    {nullptr, 0, 0, 0, 0}};
static_assert(std::size(keys) == KEY_COUNT + 1);

// kwindex[l] is the first row whose text starts with letter l or later, so the rows of letter l
// are [kwindex[l], kwindex[l+1]); a letter with no keyword gets an empty range, and kwindex[26] is
// the terminating row.
const KeyRow* kwindex[27];
static const KeyRow* bycode[KEY_COUNT + 1];
static size_t keylen[KEY_COUNT];  // length of each keyword's text

UnitState unit;
NestState nest;
LabelTable labtab;
// Block of the next label definition when it is not the current one (the
// label of an END IF is registered after the block is closed).
static int32_t defining_block = -1;

// Builds kwindex, bycode and keylen from keys in one walk, which relies on the rows being grouped
// by ascending first letter. Example: rows "ACCEPT", "ALLOCATE", "BACKSPACE" give kwindex[0] = row
// 0 and kwindex[1] = row 2.
void indexkey() {
  int32_t row = 0;
  for (int32_t letter = 0; letter < 26; ++letter) {
    while (keys[row].text != nullptr && keys[row].text[0] < 'A' + letter) ++row;
    kwindex[letter] = &keys[row];
  }
  while (keys[row].text != nullptr) ++row;
  kwindex[26] = &keys[row];
  // A row with null text before the last one stops the walk early, and that is reported as an
  // internal error.
  if (kwindex[26] != &keys[KEY_COUNT]) rd_interr("indexkey");
  for (int32_t i = 0; i < KEY_COUNT; ++i) {
    // bycode is indexed by statement code; if two rows shared a code, the later row would be kept.
    bycode[keys[i].code] = &keys[i];
    keylen[i] = std::strlen(keys[i].text);
  }
}

const KeyRow* keyrow_of_code(int32_t code) {
  if (code < 1 || code > KEY_COUNT) return nullptr;
  // The index is built on first use, so this works even before getkey has run.
  if (bycode[code] == nullptr) indexkey();
  return bycode[code];
}

void updateStmtKey(const KeyRow* row) {
  // The row index is stored plus one, so 0 means no keyword; stmtIsAssignmt and stmtIsPtrAssignmt
  // rely on that.
  CurStmt[CS_KEYROW] = row ? static_cast<int32_t>(row - keys) + 1 : 0;
  CurStmt[CS_CODE] = row ? row->code : 0;
}

void cleanStmtKey() {
  CurStmt[CS_KEYROW] = 0;
  CurStmt[CS_CODE] = 0;
}

// Code 0 never matches, even when no keyword was found.
bool stmtIs(int32_t code) { return code != 0 && CurStmt[CS_CODE] == code; }
bool stmtIsAssignmt() { return CurStmt[CS_KEYROW] == 0; }
bool stmtIsPtrAssignmt() {
  return CurStmt[CS_KEYROW] == 0 && ropt.Language != 1 && CurStmt[CS_ARROW] != 0;
}

static bool is_upper(int32_t c) { return c >= 'A' && c <= 'Z'; }
static bool is_digit(int32_t c) { return c >= '0' && c <= '9'; }

// True when a free-form keyword ending before position p ends a word there.
static bool word_ends_at(int32_t p) {
  // A blank before p (bit 1 of wbreaks) or the closing 10 ends the word. '$' continues it unless
  // compiler option bit 0x100 is set.
  int32_t c = pstat[p];
  if (c == 10 || (wbreaks[p] & 1)) return true;
  if (is_upper(c) || is_digit(c) || c == '_' || c == '?') return false;
  if (c == '$' && (ropt.compiler & 0x100) == 0) return false;
  return true;
}

// Matches the statement's keyword at tk.stacol, after an optional "name:" construct prefix. On
// success tk.stacol points past the keyword and CurStmt holds its row and code; on failure the
// token position is restored and null is returned.
const KeyRow* getkey() {
  if (kwindex[26] == nullptr) indexkey();
  int32_t start = tk.stacol;
  cleanStmtKey();
  if (start < 0 || start >= rsrc.statend || !is_upper(pstat[start])) return nullptr;
  tk.GettingKeyToken = 1;
  getokn();
  tk.GettingKeyToken = 0;
  int32_t match = start;
  std::string cname;
  // A construct name is taken only when the name is directly followed by ':' and a letter, in
  // Language 2 or with compiler bit 0x10000; it is cut to 36 characters.
  if (tk.toktyp == TT_NAME && pstat[tk.stacol] == ':' && is_upper(pstat[tk.stacol + 1]) &&
      (ropt.Language == 2 || (ropt.compiler & 0x10000) != 0)) {
    int32_t len = tk.stacol - tk.tokbeg;
    if (len > 36) len = 36;
    cname.assign(reinterpret_cast<const char*>(pstat + tk.tokbeg), static_cast<size_t>(len));
    match = tk.stacol + 1;
  }
  const KeyRow* found = nullptr;
  int32_t letter = pstat[match] - 'A';
  // The rows of the first letter are tried from last to first, and the first full match wins.
  for (const KeyRow* r = kwindex[letter + 1] - 1; r >= kwindex[letter]; --r) {
    size_t len = keylen[r - keys];
    // Skips a keyword whose text would run past statend, so memcmp stays inside the assembled
    // statement.
    if (match + static_cast<int32_t>(len) >= rsrc.statend + 1) continue;
    // The second letter rules out most keywords of the first letter.
    if (len >= 2 && pstat[match + 1] != static_cast<unsigned char>(r->text[1])) continue;
    if (std::memcmp(pstat + match, r->text, len) != 0) continue;
    // In free form the keyword must end a word. Example: in "DOX = 1", "DO" is followed by 'X', so
    // DO is rejected there.
    if (rsrc.freeform && !word_ends_at(match + static_cast<int32_t>(len))) continue;
    found = r;
    tk.stacol = match + static_cast<int32_t>(len);
    break;
  }
  // Resets stacol, errcol and tokbeg so the caller can reparse the statement as an assignment.
  if (found == nullptr) {
    tk.stacol = start;
    tk.errcol = start;
    tk.tokbeg = start;
    return nullptr;
  }
  if (!cname.empty()) {
    // Only IF, DO and SELECT CASE accept a construct name; any other keyword gets message 706 at
    // the statement start, but the keyword is still returned.
    if (found->code != ST_IF && found->code != ST_DO && found->code != ST_SELECTCASE) {
      int32_t saved = tk.errcol;
      tk.errcol = start;
      rd_errmsg(706);
      tk.errcol = saved;
    } else {
      unit.CurConstructName = cname;
    }
  }
  updateStmtKey(found);
  tk.errcol = start;
  return found;
}

// Returns 1 and consumes word when it comes next, comparing it in upper case. Free form compares
// one whole name token, and poptok restores the position on a mismatch. Fixed form compares only
// the characters of word at stacol and advances past them on a match.
int32_t skip_nextoken_ifiskeyword(const char* word) {
  size_t len = std::strlen(word);
  if (rsrc.freeform) {
    pshtok();
    getokn();
    if (tk.toktyp == TT_NAME && static_cast<size_t>(tk.toksiz) == len) {
      bool same = true;
      for (size_t i = 0; i < len; ++i) {
        int32_t a = pstat[tk.tokbeg + static_cast<int32_t>(i)];
        int32_t b = word[i];
        if (b >= 'a' && b <= 'z') b -= 32;
        if (a != b) same = false;
      }
      if (same) return 1;
    }
    poptok();
    return 0;
  }
  for (size_t i = 0; i < len; ++i) {
    int32_t p = tk.stacol + static_cast<int32_t>(i);
    if (p >= rsrc.statend) return 0;
    int32_t b = word[i];
    if (b >= 'a' && b <= 'z') b -= 32;
    if (pstat[p] != b) return 0;
  }
  tk.stacol += static_cast<int32_t>(len);
  return 1;
}

// Clears the unit state but carries the unnamed-program, unnamed-BLOCK DATA and statfe counts over
// to the next unit; parmod starts at class 1.
void unit_order_reset() {
  int32_t progs = unit.unnamedprogs;
  int32_t bdatas = unit.unnamedbdatas;
  int32_t statfe = unit.statfe;
  unit = UnitState{};
  unit.parmod = 1;
  unit.unnamedprogs = progs;
  unit.unnamedbdatas = bdatas;
  unit.statfe = statfe;
}

void nest_reset() {
  // Clears entries 0..nestdep, capped at NEST_SIZE, and puts the current block back to the outer
  // block.
  for (int32_t i = 0; i <= nest.nestdep && i < NEST_SIZE; ++i) nest.e[i] = NestEntry{};
  nest.nestdep = 0;
  nest.usdnestcod = 0;
  nest.codblk = OUTER_BLOCK;
  nest.newcodblk = 0;
}

int32_t nestdep_plus_plus() {
  // The depth is checked before the entry is written, so the stack never
  // grows past its last entry.
  if (nest.nestdep + 1 >= NEST_SIZE) {
    // On overflow labpro is set to 0, which makes labfind return null for the rest of the unit.
    rd_outstr("INTERNAL OVERFLOW - exceeded NESTCOD max of " + std::to_string(NEST_SIZE) + "\n");
    ++unit.statfe;
    unit.labpro = 0;
    return 0;
  }
  ++nest.nestdep;
  if (nest.nestdep > nest.usdnestcod) nest.usdnestcod = nest.nestdep;
  nest.e[nest.nestdep] = NestEntry{};
  return 1;
}

void nest_pop() {
  if (nest.nestdep <= 0) return;
  --nest.nestdep;
  // After the pop, the current block is the new innermost entry's block, or OUTER_BLOCK when no
  // construct is open.
  nest.codblk = nest.nestdep > 0 ? nest.e[nest.nestdep].blk : OUTER_BLOCK;
}

void labels_reset() {
  labtab = LabelTable{};
  defining_block = -1;
}

static uint32_t label_bucket(int32_t value, int32_t bucket_count) {
  // Multiplicative hash masked by bucket_count - 1, so bucket_count must be a power of two.
  // Example: value 10 with 64 buckets gives 774553834 & 63 = 42.
  return (static_cast<uint32_t>(value) * 2654435761u) & static_cast<uint32_t>(bucket_count - 1);
}

// Makes the index twice as large once it holds as many labels as buckets,
// so each chain stays short; the old buckets stay in the pool.
static void label_index_grow() {
  // The first growth makes 64 buckets; each later one doubles the count. Every label in the list,
  // including one just appended, is rechained.
  int32_t n = labtab.bucket_count == 0 ? 64 : labtab.bucket_count * 2;
  LabelRec** buckets = local_array<LabelRec*>(n);
  for (LabelRec* l = labtab.head; l != nullptr; l = l->next) {
    LabelRec*& chain = buckets[label_bucket(l->value, n)];
    l->hash_next = chain;
    chain = l;
  }
  labtab.buckets = buckets;
  labtab.bucket_count = n;
}

// Reads the label digits from tokbeg up to the first non-digit. Leading zeros are dropped, so
// "0010" finds label 10. Zero, no digits or a value of 100000 or more gives message 26 and null;
// an unknown label gets a new record.
LabelRec* labfind() {
  if (!unit.labpro) return nullptr;
  int32_t value = 0;
  bool any = false;
  for (int32_t p = tk.tokbeg; p < tk.stacol; ++p) {
    int32_t c = pstat[p];
    if (!is_digit(c)) break;
    any = true;
    value = value * 10 + (c - '0');
    if (value >= 100000) {
      rd_errmsg(26);
      return nullptr;
    }
  }
  if (!any || value == 0) {
    rd_errmsg(26);
    return nullptr;
  }
  if (labtab.bucket_count > 0) {
    for (LabelRec* l = labtab.buckets[label_bucket(value, labtab.bucket_count)]; l != nullptr;
         l = l->hash_next) {
      if (l->value == value) return l;
    }
  }
  LabelRec* l = local_new<LabelRec>();
  l->value = value;
  if (labtab.tail == nullptr) {
    labtab.head = l;
  } else {
    labtab.tail->next = l;
  }
  labtab.tail = l;
  // The new label is already in the list, so growing the index also chains it. Example: the 65th
  // label exceeds 64 buckets and grows the index to 128.
  if (++labtab.count > labtab.bucket_count) {
    label_index_grow();
  } else {
    LabelRec*& chain = labtab.buckets[label_bucket(value, labtab.bucket_count)];
    l->hash_next = chain;
    chain = l;
  }
  return l;
}

// True when block number blk is open now (the outer block always is).
static bool block_open_now(int32_t blk) {
  // Block 0, like the outer block, counts as open.
  if (blk == 0 || blk == OUTER_BLOCK) return true;
  for (int32_t i = 1; i <= nest.nestdep; ++i) {
    if (nest.e[i].blk == blk) return true;
  }
  return false;
}

void lhand_defining_block(int32_t blk) { defining_block = blk; }

// A branch into the block of a label: a label on the statement that closes
// the block has a message of that statement, others one by block kind.
static void branch_into_block(const LabelRec* lab, const int32_t msgs[5]) {
  switch (lab->code) {
    case ST_ENDDO: rd_errmsg(557); return;
    case ST_ENDIF:
      if (ropt.Language != 1) rd_errmsg(604);
      return;
    case ST_ENDSELECT: rd_errmsg(558); return;
    case ST_ENDWHERE: rd_errmsg(559); return;
    case ST_ENDFORALL: rd_errmsg(560); return;
    // The block number mod 5, made non-negative, picks the message. Example: blk 7 selects entry 2
    // (649 at a definition).
    default: rd_errmsg(msgs[((lab->blk % 5) + 5) % 5]); return;
  }
}

// kind 2 defines a label, 32 defines a FORMAT label, 1 branches to it, and 4, 8 or 16 are other
// uses; the flags keep every kind seen.
void lhand(LabelRec* lab, int32_t kind) {
  if (lab == nullptr) return;
  static const int32_t into_at_def[5] = {53, 54, 649, 650, 552};
  static const int32_t into_at_ref[5] = {46, 47, 556, 555, 554};
  switch (kind) {
    case 2:
    case 32:
      // A second definition gives message 101 and returns before any flag or reference line
      // changes.
      if (lab->flags & (2 | 32)) {
        rd_errmsg(101);
        return;
      }
      lab->code = CurStmt[CS_CODE];
      // A pending block from lhand_defining_block takes priority over the current one and is used
      // only once.
      lab->blk = defining_block >= 0 ? defining_block : nest.codblk;
      defining_block = -1;
      lab->line = rsrc.statsrclno;
      lab->inc = current_incplace();
      if (kind == 2 && (lab->flags & 16)) rd_errmsg(196);
      if (kind == 32 && (lab->flags & (1 | 8))) rd_errmsg(196);
      if (kind == 2) {
        for (LabelUse* u = lab->fwd; u != nullptr; u = u->next) {
          // A forward branch is legal when the label's block was one of the blocks open at the
          // branch.
          bool open = lab->blk == 0 || lab->blk == OUTER_BLOCK;
          for (int32_t i = 0; i < u->blocks_count && !open; ++i) {
            if (u->blocks[i] == lab->blk) open = true;
          }
          if (!open) branch_into_block(lab, into_at_def);
        }
      }
      break;
    case 1:
      if (lab->flags & 32) {
        rd_errmsg(196);
      } else if (!(lab->flags & 2)) {
        LabelUse* u = local_new<LabelUse>();
        u->blocks_count = nest.nestdep;
        u->blocks = nest.nestdep > 0 ? local_array<int32_t>(nest.nestdep) : nullptr;
        for (int32_t i = 0; i < nest.nestdep; ++i) u->blocks[i] = nest.e[i + 1].blk;
        u->next = lab->fwd;
        lab->fwd = u;
      } else if (!block_open_now(lab->blk)) {
        branch_into_block(lab, into_at_ref);
      }
      break;
    case 8:
      if (lab->flags & 32) rd_errmsg(196);
      break;
    case 16:
      if (lab->flags & 2) rd_errmsg(196);
      break;
    default:
      break;
  }
  // Only the first non-defining reference records its line and include place.
  if ((kind & (1 | 4 | 8 | 16)) && lab->refline == 0) {
    lab->refline = rsrc.statsrclno;
    lab->refinc = current_incplace();
  }
  lab->flags |= kind;
}

// Closes the labelled DO entries (code 5) ending at lab, innermost first. Example: "DO 10 I", then
// "DO 10 J", then "10 CONTINUE" closes both, so closed = 2. A match below an unclosed construct
// gives message 113 at column 1 and stops.
void lenddo(LabelRec* lab) {
  if (lab == nullptr) return;
  int32_t closed = 0;
  for (int32_t i = nest.nestdep; i >= 1; --i) {
    const NestEntry& e = nest.e[i];
    if (e.code != 5 || e.label != lab->value) continue;
    if (i != nest.nestdep) {
      int32_t saved = tk.errcol;
      tk.errcol = 1;
      rd_errmsg(113);
      tk.errcol = saved;
      break;
    }
    nest_pop();
    ++closed;
  }
  // In Language 2, a labelled DO ended by a statement other than END DO or code 12 gives 603, and
  // shared termination gives 602.
  if (closed > 0 && ropt.Language == 2) {
    int32_t code = CurStmt[CS_CODE];
    if (code != ST_ENDDO && code != 12) rd_errmsg(603);
    if (closed >= 2) rd_errmsg(602);
  }
}
