// Cross-reference notes: lines "identity name kind file line column" in the
// "-X" file, in the order the notes are made, and the referenced marks of
// symbols and of the entries they stand for.
#include "frontend/model/cross_reference.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "frontend/base/diagnostics.h"
#include "frontend/base/options.h"
#include "frontend/model/line_map.h"
#include "frontend/model/dummies.h"
#include "frontend/model/names.h"

namespace {

// A line held back: its text from the name on, and the path of its note.
struct HeldLine {
  size_t text_end;     // end of its text in XrefState::held_text
  size_t path_end;     // end of its path in XrefState::held_paths
  int32_t open_level;  // the lowest level of a link of its path
};

struct XrefState {
  // Identity numbers of the symbols noted so far, from 1 in order of first
  // line written.
  std::unordered_map<const symbol_entry*, unsigned long> identity;
  // Links to the hosts that became a procedure of their own level: the
  // lines noted through them are about that procedure.
  std::unordered_set<const symbol_entry*> claimed;
  // A note made through links to the hosts is about the symbol where the
  // path ends, unless a link on the way becomes a procedure of its level
  // (an internal procedure called before its definition). Such a line
  // waits, with every line after it, until the levels of its links close.
  std::vector<HeldLine> held;
  std::string held_text;
  // Per held line: the links passed, innermost first, then the path's end.
  std::vector<const symbol_entry*> held_paths;
  std::string line;  // the line being written, kept for its capacity
};
XrefState xref;

const char kind_letters[] = {'D', 'M', 'R'};

void append_number(std::string& out, unsigned long n) {
  char digits[24];
  auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  out.append(digits, end);
}

unsigned long identity_of(const symbol_entry* s) {
  return xref.identity.try_emplace(s, xref.identity.size() + 1).first->second;
}

// "%lu %s %c %s %lu %d\n", formatted by hand (a large source makes several
// lines for each of its lines): the text from the name on.
void append_line_text(std::string& out, int kind, const symbol_entry* s, source_pos_record pos) {
  const char* file_name = "";
  const char* full_name = "";
  uint32_t line = 0;
  bool at_end = false;
  line_map_position(&the_il_header, pos.seq, &file_name, &full_name, &line, &at_end);
  out += ' ';
  out += s->name && s->name->text ? s->name->text : "";
  out += ' ';
  out += kind_letters[kind];
  out += ' ';
  out += file_name ? file_name : "";
  out += ' ';
  append_number(out, line);
  out += ' ';
  append_number(out, pos.column);
  out += '\n';
}

// Writes the held lines from the first on while each of their links lies
// at `closed_from` or above (levels that have closed); INT32_MIN writes
// them all.
void release_held(int32_t closed_from) {
  FILE* f = driver_options.xref_file;
  size_t n = 0;
  size_t text_begin = 0;
  size_t path_begin = 0;
  std::string& out = xref.line;
  for (; n < xref.held.size() && xref.held[n].open_level >= closed_from; ++n) {
    const HeldLine& h = xref.held[n];
    const symbol_entry* key = xref.held_paths[h.path_end - 1];
    for (size_t i = path_begin; i + 1 < h.path_end; ++i) {
      if (xref.claimed.count(xref.held_paths[i])) {
        key = xref.held_paths[i];
        break;
      }
    }
    out.clear();
    append_number(out, identity_of(key));
    out.append(xref.held_text, text_begin, h.text_end - text_begin);
    if (f) std::fwrite(out.data(), 1, out.size(), f);
    text_begin = h.text_end;
    path_begin = h.path_end;
  }
  if (n == 0) return;
  if (n == xref.held.size()) {
    xref.held.clear();
    xref.held_text.clear();
    xref.held_paths.clear();
    return;
  }
  xref.held.erase(xref.held.begin(), xref.held.begin() + static_cast<std::ptrdiff_t>(n));
  xref.held_text.erase(0, text_begin);
  xref.held_paths.erase(xref.held_paths.begin(), xref.held_paths.begin() + static_cast<std::ptrdiff_t>(path_begin));
  for (HeldLine& h : xref.held) {
    h.text_end -= text_begin;
    h.path_end -= path_begin;
  }
}

void write_line(int kind, symbol_entry* s, source_pos_record pos) {
  FILE* f = driver_options.xref_file;
  if (!f || !s || pos.seq == 0) return;
  if (kind < 0 || kind > 2) kind = xref_reference;
  // A host link is noted under the outer symbol its path leads to, so that
  // the uses of a host's entity in a contained procedure share the identity
  // of its declaration; the line waits until no link on the way can become
  // a procedure of its level any more.
  const symbol_entry* end = host_path_end(s);
  if (end->name == names.error_name) return;
  if (end == s && xref.held.empty()) {
    std::string& out = xref.line;
    out.clear();
    append_number(out, identity_of(end));
    append_line_text(out, kind, end, pos);
    std::fwrite(out.data(), 1, out.size(), f);
    return;
  }
  int32_t open_level = INT32_MAX;
  for (const symbol_entry* p = s; p != end; p = alias_target(p->link)) {
    xref.held_paths.push_back(p);
    open_level = std::min(open_level, p->level);
  }
  // A path that ends at a link, a name that no host has yet: a procedure
  // that the host of the link defines later may still take the name, or
  // the name becomes the own symbol of a level on the way when that host
  // ends.
  if (end->cls == sym_host_link) open_level = std::min(open_level, end->level);
  xref.held_paths.push_back(end);
  append_line_text(xref.held_text, kind, end, pos);
  xref.held.push_back({xref.held_text.size(), xref.held_paths.size(), open_level});
}

}  // namespace

void xref_reset() {
  xref.identity.clear();
  xref.claimed.clear();
  xref.held.clear();
  xref.held_text.clear();
  xref.held_paths.clear();
}

void xref_claim(const symbol_entry* s) {
  if (s) xref.claimed.insert(s);
}

void xref_level_closed(int32_t level) {
  if (xref.held.empty()) return;
  // A link of the closing level that became a symbol of its own there (a
  // local typed by the implicit rules, say) while its host never used the
  // name itself: the lines noted through it are about that symbol, not
  // about the host's placeholder that the links of its siblings share. A
  // link that found a host's symbol stays a link or became its alias.
  size_t path_begin = 0;
  for (const HeldLine& h : xref.held) {
    for (size_t i = path_begin; i + 1 < h.path_end; ++i) {
      const symbol_entry* p = xref.held_paths[i];
      const symbol_entry* host = xref.held_paths[i + 1];
      bool own = p->level >= level && p->cls != sym_host_link && p->cls != sym_alias;
      bool host_unused = host->cls == sym_host_link && !(host->flags & (symf_referenced | symf_in_bound));
      if (own && host_unused) xref.claimed.insert(p);
    }
    path_begin = h.path_end;
  }
  release_held(level);
}

void xref_write_held() { release_held(INT32_MIN); }

namespace {
[[maybe_unused]] const bool held_lines_writer_installed = (xref_held_lines_writer = xref_write_held, true);
}  // namespace

void xref_note(symbol_entry* s, source_pos_record pos, bool record) {
  write_line(xref_definition, s, pos);
  if (record && s) s->decl_position = pos;
}

void xref_note_line(int kind, symbol_entry* s, source_pos_record pos) { write_line(kind, s, pos); }

void xref_mark(int kind, symbol_entry* s, source_pos_record pos) {
  if (!s) return;
  write_line(kind, s, pos);
  s->flags |= symf_referenced;
}

bool is_active_do_var(const symbol_entry* s) {
  return s && s->cls == sym_variable && (s->word3 & varf_active_do_var);
}

void warn_if_active_do_var(symbol_entry* s, source_pos_record pos) {
  if (is_active_do_var(s)) warning_at(3, pos);
}

void* xref_note_use(int kind, symbol_entry* s, source_pos_record pos) {
  if (!s) return nullptr;
  xref_mark(kind, s, pos);
  if (kind == xref_modification) warn_if_active_do_var(s, pos);
  if (!s->entity) return nullptr;
  switch (s->cls) {
    case sym_derived_type:
      static_cast<type*>(s->entity.get())->corresp.referenced = true;
      break;
    case sym_variable: {
      auto* o = static_cast<object*>(s->entity.get());
      o->corresp.referenced = true;
      if (o->storage_class == sc_associated && o->assoc_variable) o->assoc_variable->corresp.referenced = true;
      break;
    }
    case sym_stmt_label:
      static_cast<label*>(s->entity.get())->corresp.referenced = true;
      break;
    case sym_common_block:
      static_cast<common_block_record*>(s->entity.get())->corresp.referenced = true;
      break;
    case sym_namelist:
      static_cast<namelist_group*>(s->entity.get())->corresp.referenced = true;
      break;
    case sym_specific_intrinsic:
    case sym_specific_intrinsic_sub:
      return nullptr;  // a signature record of the intrinsic table, no IL name
    default:
      if (object* o = entity_object(s)) {
        o->corresp.referenced = true;
        break;
      }
      return nullptr;
  }
  return s->entity;
}
