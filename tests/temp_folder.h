// Temporary folders of the unit tests and fuzz targets: each one is made
// fresh by mkdtemp under TMPDIR (/tmp when TMPDIR is unset or empty), so two
// suites run at once never meet in a file name.
#pragma once
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace test_temp {

// Makes a new folder <TMPDIR>/<prefix>.XXXXXX and returns its path, or ""
// when it cannot be made.
inline std::string make_folder(const std::string& prefix) {
  const char* t = std::getenv("TMPDIR");
  std::string templ = std::string(t != nullptr && *t != '\0' ? t : "/tmp") + "/" + prefix + ".XXXXXX";
  std::vector<char> buf(templ.begin(), templ.end());
  buf.push_back('\0');
  const char* made = mkdtemp(buf.data());
  return made ? std::string(made) : std::string();
}

inline int remove_entry(const char* path, const struct stat*, int, struct FTW*) {
  std::remove(path);
  return 0;
}

// Removes a folder with everything in it; symbolic links are removed, not
// followed.
inline void remove_tree(const std::string& path) {
  if (!path.empty()) nftw(path.c_str(), remove_entry, 16, FTW_DEPTH | FTW_PHYS);
}

// A fresh folder for one test, removed with its content when it goes out of
// scope.
class Folder {
 public:
  explicit Folder(const std::string& prefix) : path_(make_folder(prefix)) {}
  ~Folder() { remove_tree(path_); }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;

  bool made() const { return !path_.empty(); }
  const std::string& path() const { return path_; }
  // The path of a file (or folder) of that name in this folder.
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Makes a folder the current directory for as long as it lives, then goes
// back: a test whose input names its files (where a name ends at a blank or
// a comma) names them relative to it, wherever TMPDIR lies. GoogleTest runs
// the tests of one program one after another, so no other test sees the
// change.
class CurrentFolder {
 public:
  explicit CurrentFolder(const std::string& path) {
    std::vector<char> buf(4096);
    while (getcwd(buf.data(), buf.size()) == nullptr) buf.resize(buf.size() * 2);
    back_ = buf.data();
    entered_ = chdir(path.c_str()) == 0;
  }
  ~CurrentFolder() {
    if (entered_ && chdir(back_.c_str()) != 0) std::abort();
  }
  CurrentFolder(const CurrentFolder&) = delete;
  CurrentFolder& operator=(const CurrentFolder&) = delete;

  bool entered() const { return entered_; }

 private:
  std::string back_;  // the current directory before
  bool entered_;
};

}  // namespace test_temp
