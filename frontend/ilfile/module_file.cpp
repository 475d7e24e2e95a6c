// Module files: after an error-free compilation every module of the source is
// written into the first "-M" directory as <name>.mod, in the IL text format
// with the module-file form of the writer (the module's symbols as records,
// no declaration positions, links out of the module cut).
#include "frontend/ilfile/module_file.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <sys/stat.h>

#include "frontend/base/diagnostics.h"
#include "frontend/base/host.h"
#include "frontend/base/il_output.h"
#include "frontend/ilfile/il_file.h"

namespace {

constexpr int msg_no_module_dir = 183;
constexpr int msg_write_failed = 261;
constexpr int msg_cannot_open_module = 341;

}  // namespace

const char* not_regular_cause(const char* path) {
  struct stat st;
  if (stat(path, &st) != 0 || S_ISREG(st.st_mode)) return nullptr;
  return S_ISDIR(st.st_mode) ? "it is a folder" : "it is not a regular file";
}

void refuse_module_path_not_regular(const std::string& path, const char* cause) {
  catastrophe_naming(msg_cannot_open_module, path.c_str(), cause);
}

std::string module_file_path(const char* dir, const atom* module_name) {
  std::string name = module_name && module_name->text ? std::string(module_name->text, module_name->length)
                                                      : std::string();
  // make_path hands back a pool string for a path longer than the buffer, so
  // a long directory is never cut.
  char buffer[130];
  return make_path(dir, name.c_str(), ".mod", buffer, sizeof buffer);
}

namespace {

// A module file that would replace a file the run reads, or another file it
// writes, is refused as an output named on the command line is: the earlier
// IL file stays as it was.
[[noreturn]] void refuse_module_file(const std::string& path, const char* cause) {
  il_output_drop();
  catastrophe_naming(msg_cannot_open_module, path.c_str(), cause);
}

}  // namespace

void module_write(il_header* header, object* module) {
  if (!host.module_dirs.head) catastrophe_here(msg_no_module_dir);
  std::string path = module_file_path(host.module_dirs.head->name, module->corresp.name);
  // A module file that cannot be written, like a missing "-M", ends the run
  // at a message of its own once the listing and the cross-reference are
  // closed: they are put in place whole, holding the whole run.
  if (const char* cause = not_regular_cause(path.c_str())) refuse_module_path_not_regular(path, cause);
  // An output of the run named like the module file would take its place or
  // lose it: it is refused. A module file never replaces a file that the run
  // reads: the source, an INCLUDE file, a module file read on USE.
  refuse_outputs_naming(path.c_str());
  if (is_file_read(path.c_str(), false)) refuse_module_file(path, "it is an INCLUDE file of the source");
  if (is_file_read(path.c_str(), true)) refuse_module_file(path, "it is a module file that the source uses");
  if (!valid_output_name(path.c_str())) refuse_module_file(path, "it is the source file");
  bool cannot_open = false;
  bool invalid = false;
  FILE* out = open_output_file(path.c_str(), true, false, &cannot_open, &invalid);
  // Named well, a module file is refused only as the file that another
  // output of the run writes: another module file (a hard or symbolic link
  // between the two), or the standard output that "-o /dev/stdout" writes.
  if (invalid) refuse_module_file(path, "another output of this run writes that file");
  if (!out) catastrophe_opening(msg_cannot_open_module, path.c_str(), errno);
  describe_output(out, "intermediate language", nullptr);

  // The copy keeps the header word, so the walk's marks agree with the graph's.
  il_header copy = *header;
  copy.primary_scope = nullptr;
  copy.main_routine = module;
  il_write_graph(out, &copy, true);

  // The file is written beside its place and put there whole when the run
  // ends: a USE at the same time (another compilation) reads the old module
  // file or the new one, and one that could not be written whole, or of a
  // run that did not complete, never takes the place.
  if (!finish_output_file(out)) catastrophe_here(msg_write_failed, {"intermediate language"});
}
