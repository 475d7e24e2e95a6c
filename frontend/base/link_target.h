// Where an output written through a symbolic link must go: the file the
// link names, followed through every link of a chain, also when that file
// is not there yet (a dangling link). Both programs replace that file and
// leave the link in place. Also whether two names given on a command line
// name one file, so that no output replaces a source or another output.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

// Links followed before a chain counts as a loop (the system's own limit).
constexpr int output_link_hops = 40;

// The path an output named `path` is written to: `path` itself unless it is
// a symbolic link. A relative link is read from the link's own folder. A
// chain that does not end within output_link_hops links (a loop such as
// a.x -> b.x -> a.x) has no file to write: the result is empty, with errno
// ELOOP, and the output is refused under the name given.
inline std::string output_link_target(const std::string& path) {
  std::string target = path;
  for (int hops = 0; hops <= output_link_hops; ++hops) {
    struct stat st;
    if (lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return target;
    if (hops == output_link_hops) break;
    std::string to(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    ssize_t n = readlink(target.c_str(), to.data(), to.size());
    if (n <= 0 || static_cast<size_t>(n) >= to.size()) return target;
    to.resize(static_cast<size_t>(n));
    if (to[0] != '/') {
      size_t slash = target.rfind('/');
      if (slash != std::string::npos) to = target.substr(0, slash + 1) + to;
    }
    target = to;
  }
  errno = ELOOP;
  return std::string();
}

// The file that `path` writes, as a path with every link of its folders and
// of its own chain resolved ("" when it cannot be told: a looping link).
// A name whose folder is not there keeps its folder part as written.
inline std::string resolved_output_path(const std::string& path) {
  int saved = errno;
  std::string target = output_link_target(path);
  if (target.empty()) {
    errno = saved;
    return target;
  }
  size_t slash = target.rfind('/');
  std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
  std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  if (char* real = realpath(folder.c_str(), nullptr)) {
    folder = real;
    std::free(real);
  }
  errno = saved;
  return folder == "/" ? "/" + base : folder + "/" + base;
}

// Whether names `a` and `b` are one file, so that writing one would replace
// the other: the same device and inode when both are there, else the same
// path once links are resolved (two outputs through links to one file not
// there yet). Only regular files and files not there yet count: a device
// or a FIFO (/dev/null) takes any number of outputs.
inline bool same_output_file(const std::string& a, const std::string& b) {
  int saved = errno;
  struct stat sa, sb;
  bool has_a = stat(a.c_str(), &sa) == 0;
  bool has_b = stat(b.c_str(), &sb) == 0;
  errno = saved;
  if ((has_a && !S_ISREG(sa.st_mode)) || (has_b && !S_ISREG(sb.st_mode))) return false;
  if (has_a && has_b) return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  if (has_a != has_b) return false;
  if (a == b) return true;
  std::string ra = resolved_output_path(a);
  return !ra.empty() && ra == resolved_output_path(b);
}
