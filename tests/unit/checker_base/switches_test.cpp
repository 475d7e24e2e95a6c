// The switch syntax of the command line and the configuration files, the
// switch table's letters and the dialect names. What each switch does to a
// run is checked end to end (tests/e2e/cases/tarvo/switches_change_the_run).
#include <gtest/gtest.h>

#include <unistd.h>
#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include "checker/base/cmmdline.h"
#include "tests/temp_folder.h"

namespace {

// Each test starts from a fresh array of switch values, and parse() hands cmmdparse only the given
// words: unlike a real argv, no program name comes first.
class SwitchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cmmdline_reset();
    // Every slot starts in state 1, which on() does not count as on, with no values and level -1.
    for (auto& s : sw) s = swtval{1, {}, 0, std::string(), -1};
  }
  // The words are taken by value, so the pointers put into argv stay valid for the whole cmmdparse
  // call; the count is passed, so argv has no terminating null.
  int parse(std::vector<std::string> words, const char* cfg = nullptr,
            uint8_t level = LV_COMMAND) {
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    return cmmdparse(sw.data(), static_cast<int>(argv.size()), argv.data(), nullptr, cfg, level);
  }
  std::vector<std::string> values(int slot) {
    std::vector<std::string> v;
    for (const auto& x : sw[static_cast<size_t>(slot)].values) v.push_back(x.text);
    return v;
  }
  // State 2 is the only state that on() reports as on.
  bool on(int slot) { return sw[static_cast<size_t>(slot)].state == 2; }
  std::array<swtval, nslots> sw;
};

}  // namespace

TEST(SwitchTable, LettersAreUniqueAndSlotsInRange) {
  std::string seen;
  // Every row's slot must lie in [0, nslots); rows whose letter is a blank skip the uniqueness
  // check, so several of them may share it.
  for (int r = 0; r < swtcount; ++r) {
    const swtrow& row = swttbl[r];
    EXPECT_GE(row.slot, 0);
    EXPECT_LT(row.slot, nslots);
    if (row.letter == ' ') continue;
    EXPECT_EQ(seen.find(row.letter), std::string::npos) << "letter " << row.letter << " twice";
    seen += row.letter;
  }
}

// The help screen's SYSTEM row names every dialect that -V accepts.
TEST(SwitchTable, HelpOfSystemNamesEveryDialect) {
  const swtrow* system = nullptr;
  for (int r = 0; r < swtcount; ++r)
    if (swttbl[r].letter == 'V') system = &swttbl[r];
  ASSERT_NE(system, nullptr);
  // Padding with blanks and turning parentheses into blanks lets each name be found as " name ",
  // even when it comes first, last or inside parentheses, e.g. "(sun)" becomes " sun ".
  std::string help = std::string(" ") + system->help + " ";
  for (char& c : help)
    if (c == '(' || c == ')') c = ' ';
  int named = 0;
  for (int d = 0; d < ndialects; ++d) {
    std::string name = dialects[d].name;
    // Table entries with an empty name are skipped and not counted, so 16 is the number of named
    // dialects only.
    if (name.empty()) continue;
    ++named;
    EXPECT_NE(help.find(" " + name + " "), std::string::npos) << name;
    EXPECT_NE(cmcode(name), 0) << name;
  }
  EXPECT_EQ(named, 16);
}

TEST(Dialects, NamesMatchInAnyCase) {
  EXPECT_EQ(cmcode("sun"), 8);
  EXPECT_EQ(cmcode("SUN"), 8);
  EXPECT_EQ(cmcode("ansi"), 1);
  EXPECT_EQ(cmcode("Ansi90"), 4096);
  EXPECT_EQ(cmcode("decvms"), 18);
  EXPECT_EQ(cmcode("cray"), 128);
  EXPECT_EQ(cmcode("aos"), 4);
  EXPECT_EQ(cmcode("CVF"), 262144);
  EXPECT_EQ(cmcode("vms"), 0);      // the upper-case name is not matched
  EXPECT_EQ(cmcode(""), 0);
}

TEST_F(SwitchTest, OnOffLettersShareOneDash) {
  parse({"-wf"});
  EXPECT_TRUE(on(SL_WARNINGS));
  EXPECT_TRUE(on(SL_FYI));
  // The array is not reset between parse calls, so f stays on from "-wf" while the second dash
  // turns w off.
  parse({"--w"});
  EXPECT_FALSE(on(SL_WARNINGS));
  EXPECT_TRUE(on(SL_FYI));
  EXPECT_EQ(sw[SL_WARNINGS].level, LV_COMMAND);
}

TEST_F(SwitchTest, ValuesInTheSameOrTheNextWord) {
  // Several on/off letters and one value letter can share a dash: in "-wS", w is switched on and S
  // takes "rep" from the next word.
  parse({"-W80", "-Y", "66", "-wS", "rep"});
  EXPECT_EQ(values(SL_WIDTH), std::vector<std::string>{"80"});
  EXPECT_EQ(values(SL_LPP), std::vector<std::string>{"66"});
  EXPECT_EQ(values(SL_SPLIT), std::vector<std::string>{"rep"});
  EXPECT_TRUE(on(SL_WARNINGS));
  parse({"-W90"});   // a single value is replaced
  EXPECT_EQ(values(SL_WIDTH), std::vector<std::string>{"90"});
}

TEST_F(SwitchTest, ListsGrowAndSplitAtCommas) {
  parse({"-Ia,b", "-I", "c"});
  EXPECT_EQ(values(SL_PATH), (std::vector<std::string>{"a", "b", "c"}));
  parse({"--I"});   // turning a value switch off empties it
  EXPECT_FALSE(on(SL_PATH));
  EXPECT_TRUE(values(SL_PATH).empty());
}

// The enable and disable words match in mixed case ("DIsable"), while any other word, such as
// "calls", is stored as a value.
TEST_F(SwitchTest, EnDiValuesSwitchKindEightRows) {
  parse({"-Xen"});
  EXPECT_TRUE(on(SL_XREF));
  EXPECT_TRUE(values(SL_XREF).empty());
  parse({"-XDIsable"});
  EXPECT_FALSE(on(SL_XREF));
  parse({"-Xcalls"});
  EXPECT_EQ(values(SL_XREF), std::vector<std::string>{"calls"});
}

TEST_F(SwitchTest, LanguageLettersExcludeEachOther) {
  parse({"-7"});
  EXPECT_TRUE(on(SL_F77));
  parse({"-9"});
  EXPECT_TRUE(on(SL_F90));
  EXPECT_FALSE(on(SL_F77));
}

TEST_F(SwitchTest, Errors) {
  // Each case runs in a child process, which must exit with code 4 and print the message on
  // stderr.
  EXPECT_EXIT(parse({"-j"}), ::testing::ExitedWithCode(4), "unknown switch -j");
  EXPECT_EXIT(parse({"-W"}), ::testing::ExitedWithCode(4), "Missing value on switch -W");
  // When a configuration file name is passed, the message ends with that name in parentheses.
  EXPECT_EXIT(parse({"-q", "-j"}, "my.cfg", LV_LOCAL), ::testing::ExitedWithCode(4),
              "unknown switch -j \\(in my.cfg\\)");
}

TEST(ConfigWords, CommentsQuotesAndCommas) {
  struct Row {
    std::string line;
    std::vector<std::string> words;
  };
  // A '!' outside quotes starts a comment, a comma becomes a word of its own, and inside quotes
  // blanks and '!' are kept while the tab comes out as a blank.
  const Row rows[] = {
      {"-w   ! comment", {"-w"}},
      {"\t-I dir1,dir2  a.f", {"-I", "dir1", ",", "dir2", "a.f"}},
      {"-I \"my\tdir!x\" b.f", {"-I", "my dir!x", "b.f"}},
      {"! only a comment", {}},
      {"", {}},
  };
  for (const Row& r : rows) EXPECT_EQ(cfgwords(r.line), r.words) << r.line;
}

TEST_F(SwitchTest, CommaWordContinuesAList) {
  // The lone comma word joins dir2 to the list that -I started; -w after it is read as a switch
  // again.
  std::vector<std::string> w = cfgwords("-I dir1 , dir2 -w");
  parse(w);
  EXPECT_EQ(values(SL_PATH), (std::vector<std::string>{"dir1", "dir2"}));
  EXPECT_TRUE(on(SL_WARNINGS));
}

TEST_F(SwitchTest, FilesSwitchReadsAtOnceAndStopsARecursion) {
  // The files are named relative to their folder: a configuration line
  // ends a name at a blank, and TMPDIR may hold one.
  test_temp::Folder folder("tarvo_files");
  ASSERT_TRUE(folder.made());
  test_temp::CurrentFolder here(folder.path());
  ASSERT_TRUE(here.entered());
  // self.cfg names itself, so reading it recurses until the depth limit of 10 ends the run.
  std::ofstream("inner.cfg") << "-u ! usage\n-P sun\n";
  std::ofstream("self.cfg") << "-E self.cfg\n";
  parse({"-E", "inner.cfg"});
  EXPECT_TRUE(on(SL_USAGE));
  // A switch read through -E is recorded at level LV_EXPANDED, together with the name of the file
  // it came from.
  EXPECT_EQ(sw[SL_USAGE].level, LV_EXPANDED);
  EXPECT_EQ(sw[SL_USAGE].cfgfile, "inner.cfg");
  EXPECT_EXIT(parse({"-E", "self.cfg"}), ::testing::ExitedWithCode(4), "FILES switch nested more than 10 deep");
  EXPECT_EXIT(parse({"-E", "none.cfg"}), ::testing::ExitedWithCode(4),
              "can't open config file none.cfg for input");
}

TEST_F(SwitchTest, OverlongConfigurationLineIsRefused) {
  test_temp::Folder folder("tarvo_long");
  ASSERT_TRUE(folder.made());
  std::string f = folder.file("long.cfg");
  // The line holds 603 characters before its newline, over the 512 limit.
  std::ofstream(f) << "-I " << std::string(600, 'x') << "\n";
  EXPECT_EXIT(parse({"-E", f}), ::testing::ExitedWithCode(4),
              "configuration line longer than 512 characters");
}
