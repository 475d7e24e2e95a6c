// A private temporary folder for a fuzz target's files: made once under
// TMPDIR (or /tmp), and removed with everything in it when the process exits.
#pragma once
#include <ftw.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace fuzz_temp {

inline std::vector<std::string>& folders_to_remove() {
  static std::vector<std::string> folders;
  return folders;
}

inline int remove_entry(const char* path, const struct stat*, int, struct FTW*) {
  std::remove(path);
  return 0;
}

inline void remove_folders() {
  for (const std::string& f : folders_to_remove()) nftw(f.c_str(), remove_entry, 16, FTW_DEPTH | FTW_PHYS);
}

// Makes a new folder named <TMPDIR>/<prefix>.XXXXXX and returns its path.
inline std::string make_folder(const char* prefix) {
  const char* t = std::getenv("TMPDIR");
  std::string templ = std::string(t != nullptr && *t != '\0' ? t : "/tmp") + "/" + prefix + ".XXXXXX";
  std::vector<char> buf(templ.begin(), templ.end());
  buf.push_back('\0');
  const char* made = mkdtemp(buf.data());
  if (!made) __builtin_trap();
  if (folders_to_remove().empty()) std::atexit(remove_folders);
  folders_to_remove().push_back(made);
  return made;
}

}  // namespace fuzz_temp
