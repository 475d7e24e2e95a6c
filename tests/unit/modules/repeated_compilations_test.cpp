// Compilations one after another in one process (as the fuzz targets run
// them): a compilation's records may take the addresses of the one before,
// and nothing of that one may be taken for them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/fuzz/module_user_program.h"
#include "tests/fuzz/srcfront_in_process.h"

namespace {

std::string file_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A work folder holding the program that uses M and, in mods/, the module
// file M.mod copied from a seed of the module-file fuzz target.
std::string folder_with_module(const char* seed) {
  std::string folder = fuzz_srcfront_run::make_work_folder("repeated_compilations");
  std::string mods = folder + "/mods";
  mkdir(mods.c_str(), 0700);
  std::ofstream(mods + "/M.mod", std::ios::binary)
      << file_text(std::string(TOOLKIT_SOURCE_DIR) + "/tests/fuzz/corpus/module_file/" + seed);
  std::ofstream(folder + "/u.f90") << module_user_program;
  return folder;
}

// A unit that uses a module's derived type, defined operator, procedure,
// namelist and variable, compiled three times against the module's file:
// every compilation is silent, as the first is.
TEST(RepeatedCompilations, AUnitUsingAModuleIsCompiledAlikeEveryTime) {
  std::string folder = folder_with_module("exports.mod");
  std::string mods = folder + "/mods";
  for (int run = 0; run < 3; ++run) {
    testing::internal::CaptureStderr();
    fuzz_srcfront_run::run({"srcfront", "-n", "-M", mods, folder + "/u.f90"});
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "compilation " << run;
  }
  std::filesystem::remove_all(folder);
}

// A module file that is no IL file, compiled against three times: each
// compilation rejects it at the USE, and none leaves the file open (the
// reader's catastrophe ends the compilation before it closes the file; a
// process that compiles on would run out of files after some thousands).
TEST(RepeatedCompilations, ADamagedModuleFileIsRejectedAlikeAndClosedEveryTime) {
  std::string folder = folder_with_module("not_il.mod");
  std::string mods = folder + "/mods";
  int open_before = fuzz_srcfront_run::open_file_count();
  for (int run = 0; run < 3; ++run) {
    testing::internal::CaptureStderr();
    int code = fuzz_srcfront_run::run({"srcfront", "-n", "-M", mods, folder + "/u.f90"});
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "u.f90 (  2: 5) catastrophic error: invalid intermediate language file\n")
        << "compilation " << run;
    EXPECT_EQ(code, 4) << "compilation " << run;
    EXPECT_EQ(fuzz_srcfront_run::open_file_count(), open_before) << "compilation " << run;
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
