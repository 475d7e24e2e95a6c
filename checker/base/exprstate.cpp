// The description of the last expression read, the kind-word questions and
// the installed expression reader.
#include "checker/base/exprstate.h"

#include "checker/base/services.h"
#include "checker/base/symbols.h"

dtdesc got_typ;
conval got_val;
uint32_t got_ok;
uint32_t got_con;
int32_t got_arrsecdims;
bool got_rank_unknown;
locsym* got_sym;
int32_t got_arrelm;
int32_t got_arrpos;
int32_t got_epflags;
locsym* got_structfld;
locsym* got_field;
bool got_field_unknown;
bool got_field_via_pointer;
int32_t got_recstrbeg;
int32_t got_recstrend;
locsym* got_toprec;
int32_t usdexpstack;
int32_t argisquoted;
int32_t vhs;
int32_t charsubsize;
int32_t dnkind;

// A zero entry in defdtypes means the unit has set no default for that class yet, so the fallback
// is returned; tclass indexes defdtypes unchecked and must be a valid TC_ class.
uint8_t expr_default_code(int32_t tclass, uint8_t fallback) {
  return static_cast<uint8_t>(defdtypes[tclass] != 0 ? defdtypes[tclass] : fallback);
}

dtdesc expr_type(uint8_t code) {
  // Only the code and the tag 'p' are set; every other field keeps its value-initialized zero.
  dtdesc d{};
  d.code = code;
  d.tag = 'p';
  return d;
}

// A kind of 0, which the reader returns on failure, is never an expression.
int32_t is_exp(uint32_t kind) { return kind != 0 && (kind & 0x3c0801u) != 0 ? 1 : 0; }

int32_t is_arrayexp(uint32_t kind) { return (kind & 0x240e44u) != 0 ? 1 : 0; }

ExpressionReader expression_reader = nullptr;
bool expr_inquiry_argument = false;

uint32_t read_expression(uint32_t accepted) {
  // A call made before the statement reader installs its reader goes to rd_interr first.
  if (expression_reader == nullptr) rd_interr("read_expression");
  return expression_reader(accepted);
}
