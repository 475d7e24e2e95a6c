// One srcfront compilation run in process by a fuzz target, with the steps
// of srcfront_main: a fatal end leaves the exit routine through the exit
// hook, which throws, so that the next input starts a fresh run; an internal
// error traps (a fault of the front end, as a crash is).
#pragma once
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "frontend/base/diagnostics.h"
#include "frontend/base/host.h"
#include "frontend/base/pools.h"
#include "frontend/driver/driver.h"
#include "frontend/ilfile/module_import.h"
#include "frontend/lexer/source_input.h"
#include "tests/fuzz/temp_folder.h"

namespace fuzz_srcfront_run {

struct run_ended {
  int completion_code;  // as given to the exit routine
};

inline void leave_run(int completion_code) {
  if (completion_code >= 6) __builtin_trap();
  throw run_ended{completion_code};
}

// Makes a private working folder under TMPDIR (removed at exit), with an
// empty include folder named by USR_INCLUDE, and makes it the current
// directory.
inline std::string make_work_folder(const char* prefix) {
  std::string f = fuzz_temp::make_folder(prefix);
  std::string inc = f + "/include";
  mkdir(inc.c_str(), 0700);
  setenv("USR_INCLUDE", inc.c_str(), 1);
  if (chdir(f.c_str()) != 0) __builtin_trap();
  return f;
}

// The files the process has open, or -1 where the system does not list them.
inline int open_file_count() {
  DIR* d = opendir("/proc/self/fd");
  if (!d) return -1;
  int n = 0;
  while (dirent* e = readdir(d))
    if (e->d_name[0] != '.') ++n;
  closedir(d);
  return n - 1;  // not the listing's own
}

// Runs srcfront on the command-line words (the program name first) and
// returns the completion code the run ended with (-1 when the compilation
// returned without going through the exit routine).
inline int run(std::vector<std::string> words) {
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  int open_before = open_file_count();
  diagnostics_reset();
  driver_options_reset();
  host_reset();
  pools_reset();
  int code = -1;
  try {
    set_exit_hook(leave_run);
    process_command_line(static_cast<int>(words.size()), argv.data());
    compile_source();
  } catch (const run_ended& e) {
    code = e.completion_code;
  }
  source_close_all();  // a run cut short leaves its files open
  module_file_close_unfinished();
  // A file the run left open would count against every later run (their
  // opens fail once the process has as many as it may): it traps here, at
  // the input that left it.
  if (open_before >= 0 && open_file_count() > open_before) __builtin_trap();
  // Every record of the run goes back to the system, with the address range
  // the records lay in: the next run starts as a process does, so that what
  // a run does depends on its own input only.
  pools_release();
  return code;
}

}  // namespace fuzz_srcfront_run
