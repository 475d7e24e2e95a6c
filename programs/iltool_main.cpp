// iltool: the listings of an IL file (or a module file) that srcfront wrote.
//   iltool html FILE      every entry with its fields, as an HTML page
//   iltool text FILE      the same listing as plain text
//   iltool fortran FILE   the program units regenerated as Fortran
//   iltool check FILE     reads FILE; prints nothing when it is valid
//   iltool copy IN OUT    reads IN and writes the graph it holds to OUT
// Everything goes to the standard output (copy writes OUT). Messages are the
// front end's diagnostics: a file that does not open or is not valid ends the
// run with exit status 4, as does a wrong command line.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "frontend/base/diagnostics.h"
#include "frontend/base/host.h"
#include "frontend/base/pools.h"
#include "frontend/base/standard_descriptors.h"
#include "frontend/ilfile/il_file.h"
#include "frontend/ilfile/il_listings.h"

namespace {

constexpr const char* usage_text =
    "usage: iltool html|text|fortran FILE.cil   list an IL or module file:\n"
    "         html     every entry that the header reaches, with its fields, as\n"
    "                  an HTML page (of a module file: the module's name and type)\n"
    "         text     the same listing as plain text\n"
    "         fortran  the program units regenerated as Fortran (a module file\n"
    "                  holds none: only the line naming its source file)\n"
    "       iltool check FILE.cil               read it; silent when it is valid\n"
    "       iltool copy IN.cil OUT.cil          read the IL file IN, write the graph it holds to OUT\n"
    "The listing goes to the standard output. Exit status: 0 done, 4 a file that\n"
    "does not open or is not valid, or a wrong command line.\n";

// Atoms as the file gives them: one record per atom, names not interned, so
// that a copy keeps every atom record of the input.
atom* plain_atom(const char* text) {
  atom* a = pool_new<atom>();
  a->text = text;
  a->length = static_cast<uint32_t>(std::strlen(text));
  return a;
}

// The reader hands a module file's symbols to this action instead of keeping
// them in the graph; they are counted, since a copy would lose them.
int symbols_received = 0;
void count_symbol(atom*, int, void*) { ++symbols_received; }

il_header* read_file(const char* name) {
  FILE* in = open_il_file_or_exit(name);
  il_header* header = il_read(in, plain_atom, count_symbol);
  std::fclose(in);
  return header;
}

bool is(const char* word, const char* name) { return std::strcmp(word, name) == 0; }

// The standard output written whole, or message 261 and status 4.
int finish_output(const char* what) {
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) catastrophe_here(261, {what});
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  keep_standard_descriptors_taken();
  install_signal_handlers();
  pools_reset();
  diagnostics_reset();
  if (argc == 2 && (is(argv[1], "-h") || is(argv[1], "--help"))) {
    std::fputs(usage_text, stdout);
    return finish_output("standard output");
  }
  if (argc == 4 && is(argv[1], "copy")) {
    il_header* header = read_file(argv[2]);
    // A module file's entries reach the module through its symbols, which the
    // graph does not keep: a copy would lose them, so such a file is refused.
    if (symbols_received != 0) {
      std::fprintf(stderr, "iltool: %s is a module file; copy takes an IL file\n", argv[2]);
      return 4;
    }
    // OUT is written beside its place and put there only when whole: a copy
    // that fails (a full disk, the file-size limit) leaves the earlier OUT
    // as it was.
    bool cannot_open = false, invalid = false;
    FILE* out = open_output_file(argv[3], true, false, &cannot_open, &invalid);
    if (!out) command_line_error_opening("cannot open IL output file %s", argv[3], errno);
    il_write_graph(out, header, false);
    // From here on a signal waits for the end of the run: one that came
    // once the copy is in place would report a run cut short.
    sigset_t previous;
    block_run_signals(&previous);
    if (!close_output_file(out)) catastrophe_here(261, {"intermediate language"});
    return 0;
  }
  if (argc == 3 && is(argv[1], "check")) {
    read_file(argv[2]);
    return 0;
  }
  if (argc == 3 && (is(argv[1], "html") || is(argv[1], "text"))) {
    il_header* header = read_file(argv[2]);
    il_dump.stream = stdout;
    il_dump.html = argv[1][0] == 'h';
    dump_il_html(header);
    return finish_output("listing");
  }
  if (argc == 3 && is(argv[1], "fortran")) {
    std::string cut = print_il_as_fortran(read_file(argv[2]));
    finish_output("Fortran");
    if (!cut.empty()) {
      std::fprintf(stderr, "iltool: %s: %s\n", argv[2], cut.c_str());
      return 4;
    }
    return 0;
  }
  std::fputs(usage_text, stderr);
  return 4;
}
