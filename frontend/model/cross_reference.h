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
// The identity under which lines about `from` were written passes to `to`
// (which has none yet); a later line about `from` gets a new one.
void xref_take_identity(symbol_entry* to, const symbol_entry* from);
// Writes the line of a note of kind 0-2 and nothing else: the referenced
// marks of the symbol and of its entry stay as they are (for appearances
// whose marks are set, or deliberately not set, by the code that reads them).
void xref_note_line(int kind, symbol_entry* s, source_pos_record pos);
// Warning 3 when the symbol is the control variable of an active DO loop
// (a change of it is being noted at the position).
void warn_if_active_do_var(symbol_entry* s, source_pos_record pos);
// Whether the symbol is the control variable of an active DO loop.
bool is_active_do_var(const symbol_entry* s);
