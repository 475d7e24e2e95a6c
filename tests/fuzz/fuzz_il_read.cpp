// libFuzzer target for the IL reader: any bytes are either read into a graph
// or rejected with a status, never read or written out of bounds. A graph
// that is read is written back, which follows every reference it holds; an
// IL file's graph is written whole (every record it holds reached, every link
// numbered); what is written must read again, and written once more must give
// the same bytes (the writer's form is a fixed point of reading and writing).
// A module file's graph is written from its header alone, without the
// symbols that reach the rest of it: such a writing may find a link it cannot
// number, and is then not read again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "frontend/base/diagnostics.h"
#include "frontend/base/pools.h"
#include "frontend/ilfile/il_file.h"

namespace {

atom* plain_atom(const char* text) {
  atom* a = pool_new<atom>();
  a->text = text;
  a->length = static_cast<uint32_t>(std::strlen(text));
  return a;
}

int symbols_received = 0;
void count_symbol(atom* name, int, void*) {
  if (name && name->text) (void)std::strlen(name->text);
  ++symbols_received;
}

// The graph written as an IL file, in memory; whole tells whether every link
// was numbered.
std::string written(il_header* header, bool* whole) {
  char* buf = nullptr;
  size_t len = 0;
  FILE* out = open_memstream(&buf, &len);
  if (!out) __builtin_trap();
  *whole = il_write_graph_whole(out, header, false);
  std::fclose(out);
  std::string text(buf, len);
  std::free(buf);
  return text;
}

// The pools of one input: opened as a fresh process has them and given
// back whole at its end, so that what an input does depends on its own
// bytes only.
struct InputPools {
  InputPools() { pools_reset(); }
  ~InputPools() { pools_release(); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  InputPools input_pools;
  diagnostics_reset();
  symbols_received = 0;
  il_read_result r = il_read_buffer(data, size, plain_atom, count_symbol);
  if (r.status != il_read_ok) return 0;
  bool whole = false;
  std::string first = written(r.header, &whole);
  if (!whole) {
    if (symbols_received == 0) __builtin_trap();
    return 0;
  }

  pools_reset();
  diagnostics_reset();
  il_read_result again = il_read_buffer(reinterpret_cast<const unsigned char*>(first.data()), first.size(),
                                        plain_atom, count_symbol);
  if (again.status != il_read_ok) __builtin_trap();
  if (written(again.header, &whole) != first || !whole) __builtin_trap();
  return 0;
}
