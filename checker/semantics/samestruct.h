// Structural comparison of structures and derived types: global records
// against global records, local definitions against local definitions, and
// a global record against a local definition.
#pragma once
#include <cstdint>

struct locsym;

// Structural equality of two global structures: 0 differ, 1 equal, 2 equal
// and of the same name (or the same record).
int samestruct_GG(int32_t a, int32_t b);
// Structural equality of two local structure or derived-type definitions of
// the same storage class: components agree pairwise in data-type code,
// number of elements, character length (when both are known) and, for
// nested structures, recursively. 1 equal, 0 differ.
int samestruct_LL(const locsym* a, const locsym* b);
// One type, as assignment asks (intrinsic, and which defined assignment
// takes a pair): the same definition; one definition of a module reached
// here along two USE paths or under two names (the same home module and
// the same name in its TYPE statement); or two SEQUENCE definitions of the
// same name in their TYPE statements whose components agree in order,
// name, type, kind, length, POINTER and array bounds, components of
// derived type being of one type by the same rule.
// 1 one type, 0 two.
int sametype_LL(const locsym* a, const locsym* b);
// Structural equality of a global structure record and a local definition:
// components agree pairwise in data-type code and storage size (a local
// component's size is computed first when it is still 0). 1 equal, 0 differ.
int samestruct_GL(int32_t g, locsym* l);
