// libFuzzer target for library tables: any bytes are judged a foreign file,
// a table cut short, an inconsistent table or a whole one. A foreign file or
// a whole table is read (a cut or inconsistent one ends the run, which the
// unit tests check); a table that is read is walked bucket by bucket and
// record by record, which must neither loop nor end the run with an internal
// error.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "checker/common/error.h"
#include "checker/common/flio.h"
#include "checker/common/glo.h"
#include "checker/common/symtable.h"
#include "tests/fuzz/temp_folder.h"

namespace {

void discard(std::string_view) {}
int no_terminal(int) { return 0; }

// A file of our own for the table, named with the ".lbt" extension.
const std::string& table_path() {
  static const std::string path = fuzz_temp::make_folder("fuzz_lbt") + "/table.lbt";
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  report_hook = discard;
  errstate.isatty_fn = no_terminal;
  LbtContent content = lbt_content(data, static_cast<int64_t>(size));
  if (content != LbtContent::foreign && content != LbtContent::whole) return 0;
  FILE* f = std::fopen(table_path().c_str(), "wb");
  if (f == nullptr) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);

  symt.memglomax = 100000;
  opensymt();
  lbtfilnam = table_path();
  getlib();
  // Only a whole table may have been read.
  if (symt.symcnt > 0 && content != LbtContent::whole) std::abort();
  for (int b = 0; b < hashtbl_size; ++b) {
    for (int32_t n = hashtbl[b]; n != 0;) {
      symrec r;
      readsymh(n, r);
      n = r.next;
    }
  }
  closesymt();
  ::unlink(lbtfilnam.c_str());
  return 0;
}
