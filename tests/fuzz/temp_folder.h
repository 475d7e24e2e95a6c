// A private temporary folder for a fuzz target's files: made once under
// TMPDIR (or /tmp), and removed with everything in it when the process exits.
#pragma once
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/temp_folder.h"

namespace fuzz_temp {

inline std::vector<std::string>& folders_to_remove() {
  static std::vector<std::string> folders;
  return folders;
}

inline void remove_folders() {
  for (const std::string& f : folders_to_remove()) test_temp::remove_tree(f);
}

// Makes a new folder named <TMPDIR>/<prefix>.XXXXXX and returns its path.
inline std::string make_folder(const char* prefix) {
  std::string made = test_temp::make_folder(prefix);
  if (made.empty()) __builtin_trap();
  if (folders_to_remove().empty()) std::atexit(remove_folders);
  folders_to_remove().push_back(made);
  return made;
}

}  // namespace fuzz_temp
