// Shared set-up of the reader tests: a source text is written to a
// temporary file and read statement by statement; numbered messages are
// counted through the message catalogue's counters.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "checker/base/errmsg.h"
#include "checker/analyze.h"
#include "checker/base/directives.h"
#include "checker/base/services.h"
#include "checker/base/source.h"
#include "checker/base/statement.h"
#include "checker/base/tokens.h"
#include "checker/semantics/locsym.h"
#include "tests/temp_folder.h"

class ReaderTest : public ::testing::Test {
 protected:
  test_temp::Folder folder_{"ckreader"};
  int files_made_ = 0;  // names the next file of write_file

  void SetUp() override {
    errmsg_reset();
    reader_begin_run();
    ropt = ReaderOptions{};
    an.lpass = 1;
    an.pass = 1;
    an.MakingDep = 0;
    locsym_reset();
    unit = UnitState{};
    unit_order_reset();
    unit.labpro = 1;
    nest_reset();
    labels_reset();
  }

  void TearDown() override {
    srcend();
    if (rsrc.input) std::fclose(rsrc.input);
    rsrc.input = nullptr;
    rsrc.cur = nullptr;
  }

  // Writes text to a new file with the given extension in the test's
  // temporary folder.
  std::string write_file(const std::string& text, const std::string& ext) {
    EXPECT_TRUE(folder_.made());
    std::string name = folder_.file("src" + std::to_string(++files_made_) + ext);
    FILE* f = std::fopen(name.c_str(), "w");
    EXPECT_NE(f, nullptr);
    if (!f) return name;
    std::fputs(text.c_str(), f);
    std::fclose(f);
    return name;
  }

  // The name of a file of the test's folder without the folder: an INCLUDE
  // line or directive names it so, relative to the file that includes it,
  // since a name there ends at a blank and the folder may hold one.
  static std::string leaf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

  // Starts reading the text as a source file with the given extension; its
  // folder is the one relative include names start from, as the driver sets
  // it for each file it reads.
  void open_source(const std::string& text, const std::string& ext) {
    std::string name = write_file(text, ext);
    an.dirn = folder_.path();
    FILE* fp = std::fopen(name.c_str(), "r");
    srcbeg(name.c_str(), fp, 0);
    pp_resetSrcForm();
  }

  // The statement text of pstat (after its label) as a string; constant
  // fields are shown as <kind:text>.
  static std::string text() {
    std::string out;
    for (int32_t p = rsrc.statbeg; p < rsrc.statend;) {
      int c = pstat[p];
      if (c == 'a' || c == 'q' || c == 'h') {
        int len = (pstat[p + 1] << 8) | pstat[p + 2];
        out.append("<").append(1, static_cast<char>(c)).append(":");
        out.append(reinterpret_cast<const char*>(pstat + p + CONST_HEAD), static_cast<size_t>(len));
        out.append(">");
        p += CONST_OVERHEAD + len;
        continue;
      }
      out += static_cast<char>(c);
      ++p;
    }
    return out;
  }

  static std::string label() {
    return std::string(reinterpret_cast<const char*>(pstat + rsrc.labpos_beg),
                       static_cast<size_t>(rsrc.labpos_end - rsrc.labpos_beg));
  }

  // Every statement text of the rest of the source.
  static std::vector<std::string> statements() {
    std::vector<std::string> out;
    while (nextstat() != -1) out.push_back(text());
    return out;
  }

  static int32_t count(int32_t n) { return ecat.errcnt[n]; }
};
