// Fuzz target: a module file read by USE. The input is written as the module
// file M.mod of a private folder, and a small program that uses M (and
// references what a module usually exports) is compiled against it in
// process, as srcfront_main would. A damaged file must end the run with a
// diagnostic (module file has bad format, invalid intermediate language
// file) or compile: a run that ends as a catastrophe without having printed
// one of those two messages at the USE statement of the program's file (or
// without having reached the error limit) traps, as a crash or an internal
// error does.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "frontend/base/diagnostics.h"
#include "tests/fuzz/module_user_program.h"
#include "tests/fuzz/srcfront_in_process.h"

namespace {

// A private working folder holding the program and the module folder, made
// once; the program is written once too.
const std::string& work_folder() {
  static std::string folder = [] {
    std::string f = fuzz_srcfront_run::make_work_folder("fuzz_module_file");
    std::string mods = f + "/mods";
    mkdir(mods.c_str(), 0700);
    FILE* p = std::fopen((f + "/u.f90").c_str(), "wb");
    if (!p) __builtin_trap();
    std::fputs(module_user_program, p);
    std::fclose(p);
    return f;
  }();
  return folder;
}

// Runs the compilation with the standard error stream sent to a file of the
// work folder; returns the completion code and what was printed there.
int run_capturing_stderr(const std::vector<std::string>& words, std::string* printed) {
  std::string log = work_folder() + "/stderr.txt";
  std::fflush(stderr);
  int saved = dup(STDERR_FILENO);
  int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (saved < 0 || fd < 0) __builtin_trap();
  dup2(fd, STDERR_FILENO);
  close(fd);
  int code = fuzz_srcfront_run::run(words);
  std::fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);
  std::ifstream in(log, std::ios::binary);
  printed->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return code;
}

// Whether the run ended at "out of memory" and at nothing else: a module
// file may ask for more records than a compilation may hold (each run starts
// with the pools of a fresh process, so nothing of the runs before it
// counts). The message must be the
// last line printed and the run's only fatal one, so that a wrong message at
// the USE followed by, or following, an "out of memory" still traps.
bool ran_out_of_memory(const std::string& printed) {
  int fatal = 0;             // lines that report a catastrophic or internal error
  bool last_is_oom = false;  // the last whole line is "... out of memory"
  for (size_t start = 0; start < printed.size();) {
    size_t end = printed.find('\n', start);
    bool whole = end != std::string::npos;
    if (!whole) end = printed.size();
    std::string_view line(printed.data() + start, end - start);
    bool is_fatal = line.find("atastrophic error: ") != std::string_view::npos ||
                    line.find("internal error: ") != std::string_view::npos;
    if (is_fatal) ++fatal;
    last_is_oom = whole && is_fatal && line.ends_with("atastrophic error: out of memory");
    start = end + 1;
  }
  return fatal == 1 && last_is_oom;
}

// The message that rejects a module file, on a line of its own, at the
// module name of the program's USE statement (line 2, column 5 of u.f90),
// or a run that ran out of memory.
bool module_file_rejected(const std::string& printed) {
  if (ran_out_of_memory(printed)) return true;
  const std::string place = "u.f90 (  2: 5) catastrophic error: ";
  for (const char* message : {"module file has bad format\n", "invalid intermediate language file\n"}) {
    const std::string line = place + message;
    if (printed.compare(0, line.size(), line) == 0 || printed.find("\n" + line) != std::string::npos)
      return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& folder = work_folder();
  std::string mods = folder + "/mods";
  FILE* f = std::fopen((mods + "/M.mod").c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);

  std::string source = folder + "/u.f90";
  std::string printed;
  int code = run_capturing_stderr({"srcfront", "-n", "-M", mods, source}, &printed);
  // The completion code 4 also ends a run that reached the error limit.
  if (code == 4 && diag.errors < diag.error_limit && !module_file_rejected(printed))
    __builtin_trap();
  return 0;
}
