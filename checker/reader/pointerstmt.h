// POINTER statements: the attribute statement and the integer pointer
// statement of some dialects.
#pragma once

#include <cstdint>

#include "checker/reader/dispatch.h"

int32_t shpointer(const StmtCall& c);
int32_t shptr(const StmtCall& c);
int32_t which_POINTER(const StmtCall& c);
