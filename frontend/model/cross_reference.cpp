// Cross-reference notes: lines "identity name kind file line column" in the
// "-X" file, in the order the notes are made, and the referenced marks of
// symbols and of the entries they stand for.
#include "frontend/model/cross_reference.h"

#include <charconv>
#include <cstdio>
#include <string>
#include <unordered_map>

#include "frontend/base/diagnostics.h"
#include "frontend/base/options.h"
#include "frontend/model/line_map.h"
#include "frontend/model/dummies.h"
#include "frontend/model/names.h"

namespace {

struct XrefState {
  // Identity numbers of the symbols noted so far, from 1 in order of first note.
  std::unordered_map<const symbol_entry*, unsigned long> identity;
  std::string line;  // the line being written, kept for its capacity
};
XrefState xref;

const char kind_letters[] = {'D', 'M', 'R'};

void append_number(std::string& out, unsigned long n) {
  char digits[24];
  auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  out.append(digits, end);
}

void write_line(int kind, symbol_entry* s, source_pos_record pos) {
  FILE* f = driver_options.xref_file;
  if (!f || !s || pos.seq == 0) return;
  // A host link bears the identity of the outer symbol its path leads to,
  // so that the uses of a host's entity in a contained procedure share the
  // identity of its declaration.
  s = host_path_end(s);
  if (s->name == names.error_name) return;
  if (kind < 0 || kind > 2) kind = xref_reference;
  auto [it, inserted] = xref.identity.try_emplace(s, xref.identity.size() + 1);
  const char* file_name = "";
  const char* full_name = "";
  uint32_t line = 0;
  bool at_end = false;
  line_map_position(&the_il_header, pos.seq, &file_name, &full_name, &line, &at_end);
  // "%lu %s %c %s %lu %d\n", formatted by hand: a large source makes
  // several lines for each of its lines.
  std::string& out = xref.line;
  out.clear();
  append_number(out, it->second);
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
  std::fwrite(out.data(), 1, out.size(), f);
}

}  // namespace

void xref_reset() { xref.identity.clear(); }

void xref_take_identity(symbol_entry* to, const symbol_entry* from) {
  auto it = xref.identity.find(from);
  if (it == xref.identity.end() || xref.identity.count(to)) return;
  unsigned long id = it->second;
  xref.identity.erase(it);
  xref.identity.emplace(to, id);
}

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
