// Where an output written through a symbolic link must go: the file the
// link names, followed through every link of a chain, also when that file
// is not there yet (a dangling link). Both programs replace that file and
// leave the link in place. Also whether two names given to a run name one
// file, so that no output replaces a source or another output.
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

// What a name stands for, taken in the folder it is read from, so that names
// read from different folders (tarvo's -Z curdir) still compare as the files
// they are: a file that is there by its device and inode, whatever path,
// link or folder reaches it; a file not there yet by the whole path it would
// be written at, every link of its folders and of its own chain resolved.
struct FileIdentity {
  bool there = false;    // the name reaches a file
  bool regular = false;  // that file is a regular file
  dev_t dev = 0;         // its device and inode, when it is there
  ino_t ino = 0;
  std::string path;      // not there: where it would be written, from "/"
};

// The identity of a file that is there, from its status.
inline FileIdentity file_identity_of(const struct stat& st) {
  FileIdentity id;
  id.there = true;
  id.regular = S_ISREG(st.st_mode);
  id.dev = st.st_dev;
  id.ino = st.st_ino;
  return id;
}

// The identity of `name`, read from the current folder. A name that cannot
// be resolved (a looping link) keeps its own path.
inline FileIdentity file_identity(const std::string& name) {
  int saved = errno;
  struct stat st;
  if (stat(name.c_str(), &st) == 0) {
    errno = saved;
    return file_identity_of(st);
  }
  FileIdentity id;
  std::string resolved = resolved_output_path(name);
  id.path = resolved.empty() ? name : resolved;
  if (id.path[0] != '/') {
    if (char* here = getcwd(nullptr, 0)) {
      std::string folder = here;
      std::free(here);
      id.path = (folder.back() == '/' ? folder : folder + "/") + id.path;
    }
  }
  errno = saved;
  return id;
}

// Whether writing the one would replace the other. Only regular files and
// files not there yet count: a device or a FIFO (/dev/null) takes any
// number of outputs.
inline bool same_file(const FileIdentity& a, const FileIdentity& b) {
  if ((a.there && !a.regular) || (b.there && !b.regular)) return false;
  if (a.there != b.there) return false;
  if (a.there) return a.dev == b.dev && a.ino == b.ino;
  return a.path == b.path;
}

// Whether names `a` and `b`, both read from the current folder, are one
// file (two outputs through links to one file not there yet are).
inline bool same_output_file(const std::string& a, const std::string& b) {
  return same_file(file_identity(a), file_identity(b));
}
