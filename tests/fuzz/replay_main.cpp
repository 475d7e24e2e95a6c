// Runs a fuzz target once on each file of the folders (or files) named on the
// command line, without a fuzzing engine: the ordinary test suite replays the
// seed corpus this way, so a seed that crashes or traps fails it.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

bool run_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "replay: cannot open %s\n", path.c_str());
    return false;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::printf("%s (%zu bytes)\n", path.c_str(), bytes.size());
  std::fflush(stdout);
  LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FOLDER-OR-FILE...\n", argv[0]);
    return 2;
  }
  int runs = 0;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    struct stat st {};
    if (stat(arg.c_str(), &st) != 0) {
      std::fprintf(stderr, "replay: cannot open %s\n", arg.c_str());
      return 2;
    }
    std::vector<std::string> files;
    if (S_ISDIR(st.st_mode)) {
      DIR* d = opendir(arg.c_str());
      if (!d) {
        std::fprintf(stderr, "replay: cannot read folder %s\n", arg.c_str());
        return 2;
      }
      while (dirent* e = readdir(d)) {
        std::string p = arg + "/" + e->d_name;
        struct stat fs {};
        if (e->d_name[0] != '.' && stat(p.c_str(), &fs) == 0 && S_ISREG(fs.st_mode)) files.push_back(p);
      }
      closedir(d);
      std::sort(files.begin(), files.end());
    } else {
      files.push_back(arg);
    }
    for (const std::string& f : files) {
      if (!run_file(f)) return 2;
      ++runs;
    }
  }
  if (runs == 0) {
    std::fprintf(stderr, "replay: no input\n");
    return 2;
  }
  std::printf("%d inputs replayed\n", runs);
  return 0;
}
