// Cross-reference notes: one line per definition, modification or reference
// in the "-X" file, and the referenced marks of symbols and their entries
// (kept whether or not the file is open).
#pragma once

#include "frontend/model/symbols.h"

enum xref_kind : int { xref_definition = 0, xref_modification = 1, xref_reference = 2 };

// A definition line; with record the position becomes the declaration position.
void xref_note(symbol_entry* s, source_pos_record pos, bool record);
// A note of kind 0-2; returns the entity marked referenced (null: none).
void* xref_note_use(int kind, symbol_entry* s, source_pos_record pos);
// Writes the line and sets the symbol's referenced flag.
void xref_mark(int kind, symbol_entry* s, source_pos_record pos);
// A link to the hosts has become a procedure of its own level (one called
// before its definition): the lines noted through it are about that
// procedure, not about the symbol its path led to.
void xref_claim(const symbol_entry* s);
// The level has closed: the lines held back for links of that level or
// above (which can no longer become procedures) are written.
void xref_level_closed(int32_t level);
// Writes every line held back, the links still open taken as they are
// (the end of the run, or of the file).
void xref_write_held();
// Writes the line of a note of kind 0-2 and nothing else: the referenced
// marks of the symbol and of its entry stay as they are (for appearances
// whose marks are set, or deliberately not set, by the code that reads them).
void xref_note_line(int kind, symbol_entry* s, source_pos_record pos);
// Warning 3 when the symbol is the control variable of an active DO loop
// (a change of it is being noted at the position).
void warn_if_active_do_var(symbol_entry* s, source_pos_record pos);
// Whether the symbol is the control variable of an active DO loop.
bool is_active_do_var(const symbol_entry* s);
