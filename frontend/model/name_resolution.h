// Name resolution and symbol completion: the symbol a name denotes through
// aliases and host links, and what a symbol turns out to be once it is used
// or its unit's specification part ends.
#pragma once

#include "frontend/model/symbols.h"

// The symbol the name (first symbol of its chain) denotes at level, or null.
symbol_entry* resolve_alias_chain(symbol_entry* first, int level);
// The final target of a host link (class 31), or null.
symbol_entry* resolve_alias_link(symbol_entry* link);
// The symbol a name stands for through its aliases and host links, nothing
// settled on the way; null for a link that no host declares.
const symbol_entry* symbol_named_by(const symbol_entry* s);
// Whether the symbol, through its aliases and host links, names an array.
bool symbol_names_array(const symbol_entry* s);
// Whether a derived type came into its unit by USE (its module is another
// unit than the one that holds its symbol).
bool type_from_use(const type* t);
// Settles what a symbol is; returns it (or the alias target of a class 21).
symbol_entry* symbol_complete(symbol_entry* s);
// symbol_complete of a symbol of a unit that ends: a host link used there
// keeps its link when a host has the name; otherwise the name is the unit's
// own, or, when a procedure that a host defines later may take it, waits
// for the hosts to end (settle_waiting_names).
symbol_entry* settle_link_at_unit_end(symbol_entry* s);
// Before the unit of `level` closes: the waiting names that a host took
// stop waiting; those that no host can take any more become their own
// procedures' (variables or external procedures).
void settle_waiting_names(int32_t level);
// The record of the unit of `level`, whose names may wait, as it is when
// the unit closes.
void host_names_unit_closing(int32_t level);
// Per compilation: no name waiting.
void host_names_reset();
// At the end of a BLOCK DATA unit: a variable outside COMMON and
// EQUIVALENCE given a value by DATA has that value ignored (316).
void check_block_data_values(symbol_entry* s);
// The predefined intrinsic function (class 9, then 7) of the symbol's name.
symbol_entry* find_intrinsic_function(symbol_entry* s);
// The predefined intrinsic subroutine (class 10, then 8) of the symbol's name.
symbol_entry* find_intrinsic_subroutine(symbol_entry* s);
