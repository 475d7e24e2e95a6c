// Where an output written through a symbolic link must go: the file the
// link names, followed through every link of a chain, also when that file
// is not there yet (a dangling link). Both programs replace that file and
// leave the link in place.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <string>

// The path an output named `path` is written to: `path` itself unless it is
// a symbolic link. A relative link is read from the link's own folder. A
// chain longer than 40 links (a loop) leaves the last name reached, whose
// creation then fails and is reported under the output's name.
inline std::string output_link_target(const std::string& path) {
  std::string target = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
    std::string to(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    ssize_t n = readlink(target.c_str(), to.data(), to.size());
    if (n <= 0 || static_cast<size_t>(n) >= to.size()) break;
    to.resize(static_cast<size_t>(n));
    if (to[0] != '/') {
      size_t slash = target.rfind('/');
      if (slash != std::string::npos) to = target.substr(0, slash + 1) + to;
    }
    target = to;
  }
  return target;
}
