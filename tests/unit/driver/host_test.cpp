// Host utilities: paths, output-name rule, option and number
// parsers, directory lists, opening files, INCLUDE positions.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "frontend/base/diagnostics.h"
#include "frontend/base/host.h"
#include "frontend/base/options.h"
#include "frontend/base/link_target.h"
#include "frontend/model/line_map.h"
#include "frontend/base/pools.h"
#include "frontend/base/standard_descriptors.h"
#include "tests/temp_folder.h"

namespace {

struct PathCase {
  const char* path;
  const char* directory;
};

TEST(Host, DirectoryOf) {
  pools_reset();
  const PathCase cases[] = {
      {"D:prog.f90", "D:"}, {"a/b\\c.f", "a/b\\"}, {"a\\b/c.f", "a\\b/"},
      {"x.f90", ""},        {"-", ""},             {"/abs/dir/x.f", "/abs/dir/"},
      {"dir/", "dir/"},     {"C", ""},             {"", ""},
  };
  for (const PathCase& c : cases) EXPECT_STREQ(directory_of(c.path), c.directory) << c.path;
  EXPECT_EQ(last_path_separator("-"), nullptr);
  EXPECT_EQ(last_path_separator("plain"), nullptr);
}

TEST(Host, InternDirectoryShares) {
  pools_reset();
  host_reset();
  const char* a = intern_directory("src/a.f90");
  const char* b = intern_directory("src/b.f90");
  const char* c = intern_directory("other/c.f90");
  EXPECT_EQ(a, b);
  EXPECT_STREQ(a, "src/");
  EXPECT_STREQ(c, "other/");
  EXPECT_NE(a, c);
  clear_interned_directories();
  EXPECT_NE(intern_directory("src/a.f90"), a);
}

struct SuffixCase {
  const char* path;
  const char* expected;
};

TEST(Host, PathWithSuffix) {
  pools_reset();
  const SuffixCase cases[] = {
      {"dir/a.b.f90", "a.cil"}, {"ok.f90", "ok.cil"}, {"noext", "noext.cil"},
      {"a\\b.f", "b.cil"},      {"D:x.f", "x.cil"},   {"d.x/y", "y.cil"},
      {".hidden", ".cil"},
  };
  for (const SuffixCase& c : cases) EXPECT_STREQ(path_with_suffix(c.path, ".cil"), c.expected) << c.path;
}

struct JoinCase {
  const char* dir;
  const char* name;
  const char* suffix;
  const char* expected;
};

TEST(Host, MakePath) {
  pools_reset();
  const JoinCase cases[] = {
      {"inc", "x.h", "", "inc/x.h"},        {"inc/sub", "x.h", "", "inc/sub/x.h"},
      {"inc/", "x.h", "", "inc/x.h"},       {"inc\\", "x.h", "", "inc\\x.h"},
      {"", "m", ".mod", "m.mod"},           {"mods", "m", ".mod", "mods/m.mod"},
      {nullptr, "m", ".mod", "m.mod"},
  };
  for (const JoinCase& c : cases) {
    char buffer[130];
    EXPECT_STREQ(make_path(c.dir, c.name, c.suffix, buffer, sizeof buffer), c.expected) << c.name;
  }
  const char* name = "alone.f90";
  EXPECT_EQ(make_path("", name, "", nullptr, 0), name);
  EXPECT_EQ(make_path(nullptr, name, nullptr, nullptr, 0), name);
  char small[6];
  const char* joined = make_path("dir", "long.h", "", small, sizeof small);
  EXPECT_NE(joined, small);
  EXPECT_STREQ(joined, "dir/long.h");
  char exact[10];
  EXPECT_EQ(make_path("dir", "a.h", "", exact, 8), exact);  // 7 characters and NUL
  std::string long_dir(400, 'd');
  char buffer[130];
  EXPECT_EQ(std::string(make_path(long_dir.c_str(), "x", ".mod", buffer, sizeof buffer)),
            long_dir + "/x.mod");
}

TEST(Host, ValidOutputName) {
  host_reset();
  EXPECT_FALSE(valid_output_name("lib.a"));
  EXPECT_FALSE(valid_output_name("x.f"));
  EXPECT_FALSE(valid_output_name("dir/x.f"));
  EXPECT_TRUE(valid_output_name("x.f90"));
  EXPECT_TRUE(valid_output_name("x"));
  EXPECT_TRUE(valid_output_name("x.cil"));
  EXPECT_TRUE(valid_output_name("d.f/x"));  // the extension is the file name's
  EXPECT_TRUE(valid_output_name("x.a.b"));  // the extension runs from the first "."
  EXPECT_TRUE(valid_output_name("x.f.cil"));
  host.source_name = "prog.f90";
  EXPECT_FALSE(valid_output_name("prog.f90"));
  EXPECT_TRUE(valid_output_name("prog.cil"));
  host.source_name = nullptr;
}

TEST(Host, OutputThatIsTheSourceFileUnderAnotherName) {
  test_temp::Folder folder("hosttest");
  ASSERT_TRUE(folder.made());
  const std::string& dir = folder.path();
  std::string source = dir + "/ok.f90";
  FILE* f = fopen(source.c_str(), "w");
  ASSERT_NE(f, nullptr);
  fputs("PROGRAM P\n", f);
  fclose(f);
  std::string link = dir + "/same.cil";
  ASSERT_EQ(::link(source.c_str(), link.c_str()), 0);
  host_reset();
  host.source_name = source.c_str();
  EXPECT_FALSE(valid_output_name(link.c_str()));
  EXPECT_FALSE(valid_output_name((dir + "/./ok.f90").c_str()));
  bool cannot_open, invalid;
  EXPECT_EQ(open_output_file(link.c_str(), true, false, &cannot_open, &invalid), nullptr);
  EXPECT_TRUE(invalid);
  struct stat st;
  ASSERT_EQ(stat(source.c_str(), &st), 0);
  EXPECT_EQ(st.st_size, 10);  // not truncated
  std::string other = dir + "/other.cil";
  FILE* out = open_output_file(other.c_str(), false, true, &cannot_open, &invalid);
  ASSERT_NE(out, nullptr);
  EXPECT_FALSE(cannot_open);
  EXPECT_FALSE(invalid);
  EXPECT_TRUE(close_output_file(out));
  EXPECT_EQ(open_output_file((dir + "/no/such/x.cil").c_str(), false, false, &cannot_open, &invalid),
            nullptr);
  EXPECT_TRUE(cannot_open);
  EXPECT_FALSE(invalid);
  host.source_name = nullptr;
  unlink(other.c_str());
  unlink(link.c_str());
  unlink(source.c_str());
  EXPECT_EQ(rmdir(dir.c_str()), 0);  // no new file left beside the outputs
}

// Two names are one file for an output when writing one would replace the
// other: by name, hard link, symbolic link (of the file or of a folder on
// the way), or two links to one file not there yet. Different files, and
// devices that take any number of outputs, are not.
TEST(Host, SameOutputFile) {
  test_temp::Folder folder("hosttest");
  ASSERT_TRUE(folder.made());
  auto make = [&](const char* name) {
    FILE* f = fopen(folder.file(name).c_str(), "w");
    ASSERT_NE(f, nullptr);
    fputs("x\n", f);
    fclose(f);
  };
  auto symlink_to = [&](const char* to, const char* name) {
    ASSERT_EQ(::symlink(to, folder.file(name).c_str()), 0);
  };
  make("src.f");
  make("other.f");
  ASSERT_EQ(::link(folder.file("src.f").c_str(), folder.file("hard.f").c_str()), 0);
  symlink_to("src.f", "sym.f");
  symlink_to("new.txt", "d1");
  symlink_to("new.txt", "d2");
  symlink_to(".", "via");
  symlink_to("b", "a");
  symlink_to("a", "b");
  struct Case {
    const char* a;
    const char* b;
    bool same;
  };
  const Case cases[] = {
      {"src.f", "src.f", true},       {"src.f", "hard.f", true},
      {"sym.f", "src.f", true},       {"via/src.f", "hard.f", true},
      {"d1", "d2", true},             {"d1", "new.txt", true},
      {"via/new.txt", "new.txt", true}, {"src.f", "other.f", false},
      {"new.txt", "other.txt", false}, {"src.f", "new.txt", false},
      {"d1", "src.f", false},         {"a", "b", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(same_output_file(folder.file(c.a), folder.file(c.b)), c.same) << c.a << " " << c.b;
    EXPECT_EQ(same_output_file(folder.file(c.b), folder.file(c.a)), c.same) << c.b << " " << c.a;
  }
  EXPECT_FALSE(same_output_file("/dev/null", "/dev/null"));
  EXPECT_EQ(output_link_target(folder.file("d1")), folder.file("new.txt"));
  EXPECT_EQ(output_link_target(folder.file("src.f")), folder.file("src.f"));
  errno = 0;
  EXPECT_EQ(output_link_target(folder.file("a")), "");
  EXPECT_EQ(errno, ELOOP);
  // A looping link is no output: nothing is made beside it.
  bool cannot_open, invalid;
  EXPECT_EQ(open_output_file(folder.file("a").c_str(), false, false, &cannot_open, &invalid), nullptr);
  EXPECT_TRUE(cannot_open);
  EXPECT_EQ(errno, ELOOP);
  struct stat st;
  EXPECT_EQ(lstat(folder.file("a").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
}

// A name is known as the file it is in the folder it is read from: names
// read from two folders compare as files, not as text. A file that is there
// by device and inode (whatever path or link reaches it), one not there
// yet by the whole path it would be written at.
TEST(Host, FileIdentityTakenInItsFolder) {
  test_temp::Folder folder("hosttest");
  ASSERT_TRUE(folder.made());
  ASSERT_EQ(::mkdir(folder.file("sub").c_str(), 0777), 0);
  if (FILE* f = fopen(folder.file("sub/b.f").c_str(), "w")) fclose(f);
  if (FILE* f = fopen(folder.file("b.f").c_str(), "w")) fclose(f);
  ASSERT_EQ(::symlink("sub", folder.file("via").c_str()), 0);
  FileIdentity top_there, top_new, top_via, top_other, top_here;
  {
    test_temp::CurrentFolder at(folder.path());
    top_there = file_identity("sub/b.f");
    top_new = file_identity("sub/new.txt");
    top_via = file_identity("via/new.txt");
    top_other = file_identity("b.f");
    top_here = file_identity("new.txt");
  }
  test_temp::CurrentFolder at(folder.file("sub"));
  FileIdentity there = file_identity("b.f"), fresh = file_identity("new.txt");
  EXPECT_TRUE(there.there);
  EXPECT_TRUE(same_file(top_there, there));
  EXPECT_FALSE(same_file(top_other, there));
  EXPECT_FALSE(fresh.there);
  EXPECT_TRUE(same_file(top_new, fresh));
  EXPECT_TRUE(same_file(top_via, fresh));
  // The same text read from the two folders: two files.
  EXPECT_FALSE(same_file(top_here, fresh));
  EXPECT_FALSE(same_file(top_new, there));
  EXPECT_TRUE(same_file(file_identity("../sub/new.txt"), fresh));
  EXPECT_FALSE(same_file(file_identity("/dev/null"), file_identity("/dev/null")));
}

// An output is written beside its place and takes it only when closed
// whole: until then a reader of the place sees the old file; an abandoned
// output leaves the old file and nothing beside it.
TEST(Host, OutputTakesItsPlaceWhenClosed) {
  test_temp::Folder folder("hosttest");
  ASSERT_TRUE(folder.made());
  const std::string& dir = folder.path();
  std::string path = dir + "/M.mod";
  auto content = [&path]() {
    std::string text;
    if (FILE* f = fopen(path.c_str(), "r")) {
      for (int c; (c = fgetc(f)) != EOF;) text += static_cast<char>(c);
      fclose(f);
    }
    return text;
  };
  auto entries = [&dir]() {
    int n = 0;
    if (DIR* d = opendir(dir.c_str())) {
      while (dirent* e = readdir(d))
        if (e->d_name[0] != '.') ++n;
      closedir(d);
    }
    return n;
  };
  host_reset();
  bool cannot_open, invalid;
  FILE* first = open_output_file(path.c_str(), true, false, &cannot_open, &invalid);
  ASSERT_NE(first, nullptr);
  fputs("old\n", first);
  EXPECT_TRUE(close_output_file(first));
  EXPECT_EQ(content(), "old\n");
  FILE* second = open_output_file(path.c_str(), true, false, &cannot_open, &invalid);
  ASSERT_NE(second, nullptr);
  fputs("new and longer\n", second);
  fflush(second);
  EXPECT_EQ(content(), "old\n");  // still the old file, whole
  EXPECT_NE(output_temp_name(second), nullptr);
  EXPECT_TRUE(close_output_file(second));
  EXPECT_EQ(content(), "new and longer\n");
  FILE* third = open_output_file(path.c_str(), true, false, &cannot_open, &invalid);
  ASSERT_NE(third, nullptr);
  fputs("half", third);
  abandon_output_file(third);
  EXPECT_EQ(content(), "new and longer\n");
  EXPECT_EQ(entries(), 1);
  unlink(path.c_str());
  EXPECT_EQ(rmdir(dir.c_str()), 0);
}

TEST(Host, OpenInputFileFlags) {
  test_temp::Folder folder("hostinput");
  ASSERT_TRUE(folder.made());
  bool not_found, not_regular, empty_name;
  EXPECT_EQ(open_input_file("", &not_found, &not_regular, &empty_name, false), nullptr);
  EXPECT_TRUE(empty_name);
  EXPECT_EQ(open_input_file("/no/such/file.f90", &not_found, &not_regular, &empty_name, false), nullptr);
  EXPECT_TRUE(not_found);
  EXPECT_FALSE(empty_name);
  EXPECT_EQ(open_input_file(folder.path().c_str(), &not_found, &not_regular, &empty_name, true), nullptr);
  EXPECT_TRUE(not_regular);
  EXPECT_FALSE(not_found);
  EXPECT_FALSE(is_regular_file(folder.path().c_str()));
  EXPECT_FALSE(is_regular_file("/no/such/file"));
}

TEST(Host, DirectoryListsAndDefaultIncludeDirectory) {
  host_reset();
  add_include_directory("a");
  add_include_directory("b");
  push_include_directory_front("src/");
  unsetenv("USR_INCLUDE");
  add_default_include_directory();
  setenv("USR_INCLUDE", "/opt/inc", 1);
  add_default_include_directory();
  std::vector<std::string> seen;
  for (dir_cell* c = host.include_dirs.head; c; c = c->next) seen.push_back(c->name);
  EXPECT_EQ(seen, (std::vector<std::string>{"src/", "a", "b", "/usr/include/f90", "/opt/inc"}));
  EXPECT_STREQ(host.include_dirs.tail->name, "/opt/inc");
  add_module_directory("m1");
  add_module_directory("m2");
  EXPECT_STREQ(host.module_dirs.head->name, "m1");
  EXPECT_STREQ(host.module_dirs.tail->name, "m2");
  host_reset();
  EXPECT_EQ(host.include_dirs.head, nullptr);
  EXPECT_EQ(host.module_dirs.tail, nullptr);
}

// The options get_option returns for a command line, as "letter[=arg]" words,
// followed by "@index" of the first word it did not read.
std::string options_of(std::vector<const char*> words, const char* letters = "AbI:o:") {
  std::vector<char*> argv;
  for (const char* w : words) argv.push_back(const_cast<char*>(w));
  argv.push_back(nullptr);
  option_parser_reset();
  opt.messages = false;
  std::string out;
  for (int c; (c = get_option(static_cast<int>(words.size()), argv.data(), letters)) != -1;) {
    out += static_cast<char>(c);
    if (opt.arg) out.append("=").append(opt.arg);
    out.append("#").append(std::to_string(opt.word)).append(" ");
  }
  return out + "@" + std::to_string(opt.index);
}

TEST(Host, GetOption) {
  EXPECT_EQ(options_of({"p", "x.f90"}), "@1");
  EXPECT_EQ(options_of({"p", "-A", "x.f90"}), "A#1 @2");
  EXPECT_EQ(options_of({"p", "-Ab", "x"}), "A#1 b#1 @2");
  EXPECT_EQ(options_of({"p", "-Idir", "x"}), "I=dir#1 @2");
  EXPECT_EQ(options_of({"p", "-I", "dir", "x"}), "I=dir#1 @3");
  EXPECT_EQ(options_of({"p", "-AIdir", "-b"}), "A#1 I=dir#1 b#2 @3");
  EXPECT_EQ(options_of({"p", "-I"}), "?#1 @2");
  EXPECT_EQ(options_of({"p", "-z", "x"}), "?#1 @2");
  EXPECT_EQ(options_of({"p", "-Az", "x"}), "A#1 ?#1 @2");
  EXPECT_EQ(options_of({"p", "-:", "x"}), "?#1 @2");
  EXPECT_EQ(options_of({"p", "-", "x"}), "@1");
  EXPECT_EQ(options_of({"p", "--", "-A"}), "@2");
  // Only "--" alone ends the options; a longer word is one invalid option.
  EXPECT_EQ(options_of({"p", "--long", "-A"}), "?#1 A#2 @3");
  EXPECT_EQ(options_of({"p", "--help"}), "?#1 @2");
  EXPECT_EQ(options_of({"p", "-A", "--", "--x"}), "A#1 @3");
  EXPECT_EQ(options_of({"p", "-A", "x", "-b"}), "A#1 @2");
  EXPECT_EQ(options_of({"p", "-I", "-x", "y"}), "I=-x#1 @3");
}

TEST(Host, GetOptionMessages) {
  const char* words[] = {"prog", "-z", "-I", nullptr};
  option_parser_reset();
  testing::internal::CaptureStderr();
  EXPECT_EQ(get_option(3, const_cast<char**>(words), "I:"), '?');
  EXPECT_EQ(get_option(3, const_cast<char**>(words), "I:"), '?');
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "prog: illegal option -- z\nprog: option requires an argument -- I\n");
}

TEST(Host, ParseNumberOption) {
  EXPECT_EQ(parse_number_option("0"), 0u);
  EXPECT_EQ(parse_number_option(""), 0u);
  EXPECT_EQ(parse_number_option("100"), 100u);
  EXPECT_EQ(parse_number_option("2147483647"), 2147483647u);
  EXPECT_EQ(parse_number_option("0002147483647"), 2147483647u);
}

TEST(HostDeath, ParseNumberOptionRefuses) {
  EXPECT_EXIT(parse_number_option("2147483648"), testing::ExitedWithCode(4),
              "^Command-line error: invalid number: 2147483648\n$");
  EXPECT_EXIT(parse_number_option("12x"), testing::ExitedWithCode(4),
              "^Command-line error: invalid number: 12x\n$");
  EXPECT_EXIT(parse_number_option("-1"), testing::ExitedWithCode(4),
              "^Command-line error: invalid number: -1\n$");
  EXPECT_EXIT(parse_number_option("99999999999999999999999"), testing::ExitedWithCode(4),
              "invalid number");
}

TEST(Host, NewListCell) {
  pools_reset();
  int value = 5;
  list_cell* c = new_list_cell(&value);
  EXPECT_EQ(c->first, nullptr);
  EXPECT_EQ(c->second, nullptr);
  EXPECT_EQ(c->value, &value);
}

TEST(Host, PositionInIncludeFile) {
  source_file main{}, inc{};
  main.file_name = main.full_name = "main.f90";
  main.first_seq_number = 1;
  main.last_seq_number = 10;
  main.first_line_number = 1;
  inc.file_name = "inc.h";
  inc.full_name = "inc.h";
  inc.first_seq_number = 3;
  inc.last_seq_number = 4;
  inc.first_line_number = 1;
  main.first_child_file = main.last_child_file = &inc;
  il_header h{};
  h.primary_source_file = &main;
  EXPECT_FALSE(position_in_include_file(2, &h));
  EXPECT_TRUE(position_in_include_file(3, &h));
  EXPECT_FALSE(position_in_include_file(5, &h));
  EXPECT_FALSE(position_in_include_file(0, &h));
}

TEST(Host, PreprocessedSegmentsOfThePrimaryFileCountAsPrimary) {
  // cpp output: line 1 "# 1 "real.f90"", segments of real.f90 under the primary.
  source_file main{}, seg1{}, inc{}, seg2{}, other{};
  main.file_name = main.full_name = "real.i";
  main.first_seq_number = 1;
  main.last_seq_number = 20;
  main.first_line_number = 1;
  seg1 = source_file{0, "real.f90", nullptr, 2, 5, 1, nullptr, nullptr, &inc};
  inc = source_file{0, "inc.h", "inc.h", 6, 7, 1, nullptr, nullptr, &seg2};
  seg2 = source_file{0, "real.f90", nullptr, 8, 12, 5, nullptr, nullptr, &other};
  other = source_file{0, "else.h", nullptr, 13, 20, 1, nullptr, nullptr, nullptr};
  main.first_child_file = &seg1;
  main.last_child_file = &other;
  il_header h{};
  h.primary_source_file = &main;
  EXPECT_FALSE(position_in_include_file(3, &h));
  EXPECT_TRUE(position_in_include_file(6, &h));
  EXPECT_FALSE(position_in_include_file(9, &h));
  EXPECT_TRUE(position_in_include_file(15, &h));
  seg1.first_seq_number = 3;  // not the preprocessor's first line: no exception
  EXPECT_TRUE(position_in_include_file(9, &h));
}

// The text of a file, or "none" when it is not there.
std::string text_of(const std::string& path) {
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return "none";
  std::string text;
  for (int c; (c = fgetc(f)) != EOF;) text.push_back(static_cast<char>(c));
  fclose(f);
  return text;
}

// Writes a file with a text; false when it cannot be made.
bool write_text(const std::string& path, const char* text) {
  FILE* f = fopen(path.c_str(), "w");
  if (!f) return false;
  fputs(text, f);
  return fclose(f) == 0;
}

// A text output of open_output_file, or null.
FILE* open_text_output(const std::string& path) {
  bool cannot_open, invalid;
  return open_output_file(path.c_str(), false, false, &cannot_open, &invalid);
}

// The names in a folder (without "." and "..").
std::vector<std::string> names_in(const std::string& dir) {
  std::vector<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d))
      if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.push_back(e->d_name);
    closedir(d);
  }
  return names;
}

// More outputs than the table of new files first holds (as a run with many
// modules writes): finished, each stays a new file beside its place, the
// earlier file in place, until put_outputs_in_place puts them all there.
TEST(Host, FinishedOutputsWaitToBePutInPlaceTogether) {
  test_temp::Folder folder("hostplace");
  ASSERT_TRUE(folder.made());
  host_reset();
  constexpr int outputs = 20;
  auto module_file = [&folder](int i) {
    return folder.file(std::string("M").append(std::to_string(i)).append(".mod"));
  };
  std::vector<FILE*> streams;
  for (int i = 0; i < outputs; ++i) {
    std::string path = module_file(i);
    ASSERT_TRUE(write_text(path, "earlier\n"));
    bool cannot_open, invalid;
    FILE* f = open_output_file(path.c_str(), true, false, &cannot_open, &invalid);
    ASSERT_NE(f, nullptr) << path;
    ASSERT_NE(output_temp_name(f), nullptr) << path;
    fputs("new\n", f);
    streams.push_back(f);
  }
  for (FILE* f : streams) EXPECT_TRUE(finish_output_file(f));
  EXPECT_EQ(names_in(folder.path()).size(), 2u * outputs);
  for (int i = 0; i < outputs; ++i)
    EXPECT_EQ(text_of(module_file(i)), "earlier\n") << i;
  EXPECT_EQ(put_outputs_in_place(), nullptr);
  EXPECT_EQ(names_in(folder.path()).size(), static_cast<size_t>(outputs));
  for (int i = 0; i < outputs; ++i)
    EXPECT_EQ(text_of(module_file(i)), "new\n") << i;
}

// A fatal end removes the new files, finished or not, and leaves the
// earlier files as they were.
TEST(Host, FatalEndLeavesTheEarlierFiles) {
  test_temp::Folder folder("hostfatal");
  ASSERT_TRUE(folder.made());
  host_reset();
  std::string finished = folder.file("finished.txt");
  std::string open = folder.file("open.txt");
  std::string fresh = folder.file("fresh.txt");
  for (const std::string& path : {finished, open}) ASSERT_TRUE(write_text(path, "earlier\n"));
  FILE* a = open_text_output(finished);
  FILE* b = open_text_output(open);
  FILE* c = open_text_output(fresh);
  ASSERT_TRUE(a && b && c);
  fputs("new\n", a);
  fputs("new\n", b);
  EXPECT_TRUE(finish_output_file(a));
  end_outputs_on_fatal_end();
  EXPECT_EQ(text_of(finished), "earlier\n");
  EXPECT_EQ(text_of(open), "earlier\n");
  EXPECT_EQ(text_of(fresh), "none");
  EXPECT_EQ(names_in(folder.path()).size(), 2u);
  EXPECT_EQ(put_outputs_in_place(), nullptr);  // nothing is left to put in place
  EXPECT_EQ(text_of(finished), "earlier\n");
}

// A run that ends at a message of its own puts the outputs kept at such an
// end (open or finished) in place and removes the new files of the others,
// whose earlier files stay.
TEST(Host, OwnEndPutsKeptOutputsInPlace) {
  test_temp::Folder folder("hostownend");
  ASSERT_TRUE(folder.made());
  host_reset();
  std::string listing = folder.file("l.txt");
  std::string xref = folder.file("r.txt");
  std::string module = folder.file("M.mod");
  for (const std::string& path : {listing, xref, module}) ASSERT_TRUE(write_text(path, "earlier\n"));
  FILE* l = open_text_output(listing);
  FILE* r = open_text_output(xref);
  FILE* m = open_text_output(module);
  ASSERT_TRUE(l && r && m);
  keep_output_at_own_end(l);
  keep_output_at_own_end(r);
  for (FILE* f : {l, r, m}) fputs("new\n", f);
  EXPECT_TRUE(finish_output_file(r));
  EXPECT_TRUE(finish_output_file(m));
  EXPECT_EQ(put_kept_outputs_in_place(), nullptr);
  EXPECT_EQ(text_of(listing), "new\n");
  EXPECT_EQ(text_of(xref), "new\n");
  EXPECT_EQ(text_of(module), "earlier\n");
  EXPECT_EQ(names_in(folder.path()).size(), 3u);
  EXPECT_FALSE(outputs_withheld());
  withhold_outputs();
  EXPECT_TRUE(outputs_withheld());
  host_reset();
  EXPECT_FALSE(outputs_withheld());
}

// A refused output name drops every output of the run that is that file,
// under any of its names, and the listing stream that wrote it; the other
// outputs stay, to be put in place at the run's own end, and nothing is
// withheld.
TEST(Host, RefusalDropsOnlyTheOutputsOfTheRefusedFile) {
  test_temp::Folder folder("hostrefused");
  ASSERT_TRUE(folder.made());
  host_reset();
  std::string listing = folder.file("l.txt");
  std::string xref = folder.file("r.txt");
  std::string link = folder.file("link.txt");
  for (const std::string& path : {listing, xref}) ASSERT_TRUE(write_text(path, "earlier\n"));
  ASSERT_EQ(symlink("l.txt", link.c_str()), 0);
  FILE* l = open_text_output(listing);
  FILE* r = open_text_output(xref);
  ASSERT_TRUE(l && r);
  keep_output_at_own_end(l);
  keep_output_at_own_end(r);
  for (FILE* f : {l, r}) fputs("new\n", f);
  diag.raw_listing_file = l;
  driver_options.xref_file = r;
  drop_outputs_of_refused_file(link.c_str());
  EXPECT_EQ(diag.raw_listing_file, nullptr);
  EXPECT_EQ(driver_options.xref_file, r);
  EXPECT_FALSE(outputs_withheld());
  driver_options.xref_file = nullptr;
  EXPECT_EQ(put_kept_outputs_in_place(), nullptr);
  EXPECT_EQ(text_of(listing), "earlier\n");
  EXPECT_EQ(text_of(xref), "new\n");
  EXPECT_EQ(names_in(folder.path()).size(), 3u);
  host_reset();
}

// Two outputs on one standard stream are refused, as two outputs named like
// one file are: "/dev/fd/N" and "/dev/stdout" name descriptor 1 alike.
TEST(Host, SecondOutputOnOneStreamIsRefused) {
  host_reset();
  bool cannot_open, invalid;
  FILE* first = open_text_output("/dev/stdout");
  ASSERT_TRUE(first);
  for (const char* name : {"/dev/fd/1", "/proc/self/fd/1"}) {
    EXPECT_EQ(open_output_file(name, false, false, &cannot_open, &invalid), nullptr) << name;
    EXPECT_TRUE(invalid) << name;
  }
  // Given up, the first leaves the stream free.
  abandon_output_file(first);
  FILE* again = open_text_output("/dev/fd/1");
  EXPECT_TRUE(again);
  abandon_output_file(again);
  host_reset();
}

// An output named like another that is finished but not yet in place is
// refused all the same: the two would leave only one file.
TEST(Host, FinishedOutputStillClaimsItsName) {
  test_temp::Folder folder("hostclaim");
  ASSERT_TRUE(folder.made());
  host_reset();
  std::string path = folder.file("x.lst");
  bool cannot_open, invalid;
  FILE* first = open_output_file(path.c_str(), false, false, &cannot_open, &invalid);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(finish_output_file(first));
  EXPECT_EQ(open_output_file(path.c_str(), false, false, &cannot_open, &invalid), nullptr);
  EXPECT_TRUE(invalid);
  EXPECT_EQ(put_outputs_in_place(), nullptr);
  EXPECT_EQ(text_of(path), "");
}

// The names that stand for a descriptor the run has open.
TEST(Host, OutputDescriptor) {
  const struct {
    const char* name;
    int descriptor;
  } cases[] = {
      {"/dev/stdout", 1},      {"/dev/stderr", 2},        {"/dev/fd/0", 0},
      {"/dev/fd/7", 7},        {"/proc/self/fd/12", 12},  {"/dev/fd/", -1},
      {"/dev/fd/1x", -1},      {"/dev/stdout2", -1},      {"dev/stdout", -1},
      {"/dev/null", -1},       {"/proc/self/fd", -1},     {"x.cil", -1},
      {"/dev/fd/99999999999", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(output_descriptor(c.name), c.descriptor) << c.name;
}

// "/dev/fd/N" is written through a copy of descriptor N, after what the file
// behind it holds: the file is neither replaced nor cut short.
TEST(Host, OutputThroughADescriptorAppends) {
  test_temp::Folder folder("hostfd");
  ASSERT_TRUE(folder.made());
  host_reset();
  std::string path = folder.file("log.txt");
  FILE* log = fopen(path.c_str(), "w");
  ASSERT_NE(log, nullptr);
  fputs("before\n", log);
  fflush(log);
  std::string name = "/dev/fd/" + std::to_string(fileno(log));
  bool cannot_open, invalid;
  FILE* out = open_output_file(name.c_str(), false, false, &cannot_open, &invalid);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(output_temp_name(out), nullptr);
  fputs("listing\n", out);
  EXPECT_TRUE(close_output_file(out));
  fputs("after\n", log);
  fclose(log);
  EXPECT_EQ(text_of(path), "before\nlisting\nafter\n");
  EXPECT_EQ(names_in(folder.path()).size(), 1u);
}

// A file read is known again by any name of it, as an INCLUDE file or as a
// module file, never as the other kind.
TEST(Host, FilesReadAreKnownByAnyName) {
  test_temp::Folder folder("hostread");
  ASSERT_TRUE(folder.made());
  host_reset();
  std::string inc = folder.file("inc.h");
  std::string mod = folder.file("M.mod");
  for (const std::string& path : {inc, mod}) ASSERT_TRUE(write_text(path, ""));
  ASSERT_EQ(link(inc.c_str(), folder.file("hard.h").c_str()), 0);
  ASSERT_EQ(symlink("inc.h", folder.file("soft.h").c_str()), 0);
  ASSERT_EQ(symlink("M.mod", folder.file("L.mod").c_str()), 0);
  FILE* a = fopen(inc.c_str(), "r");
  FILE* b = fopen(mod.c_str(), "r");
  ASSERT_TRUE(a && b);
  note_file_read(a, false);
  note_file_read(b, true);
  fclose(a);
  fclose(b);
  EXPECT_TRUE(is_file_read(inc.c_str(), false));
  EXPECT_TRUE(is_file_read(folder.file("hard.h").c_str(), false));
  EXPECT_TRUE(is_file_read(folder.file("soft.h").c_str(), false));
  EXPECT_FALSE(is_file_read(mod.c_str(), false));
  EXPECT_FALSE(is_file_read(folder.file("other.h").c_str(), false));
  EXPECT_TRUE(is_file_read(mod.c_str(), true));
  EXPECT_TRUE(is_file_read(folder.file("L.mod").c_str(), true));
  EXPECT_FALSE(is_file_read(inc.c_str(), true));
  host_reset();
  EXPECT_FALSE(is_file_read(inc.c_str(), false));
  EXPECT_FALSE(is_file_read(mod.c_str(), true));
}

}  // namespace

// Why a file did not open: a missing file, a missing folder, a path through a
// file and a refused permission each read differently.
struct CauseCase {
  const char* path;   // below the test's folder, which holds "here/" and "plain"
  int err;            // the errno of the failed open
  const char* cause;  // "@" stands for the test's folder
};

std::string replace_at(const char* text, const std::string& dir) {
  std::string out;
  for (const char* p = text; *p; ++p) {
    if (*p == '@') out += dir;
    else out.push_back(*p);
  }
  return out;
}

TEST(Host, OpenFailureCauseTellsMissingFileFolderAndPermissionApart) {
  test_temp::Folder folder("hostcause");
  ASSERT_TRUE(folder.made());
  const std::string& dir = folder.path();
  ASSERT_EQ(mkdir((dir + "/here").c_str(), 0755), 0);
  FILE* f = fopen((dir + "/plain").c_str(), "w");
  ASSERT_NE(f, nullptr);
  fclose(f);
  const CauseCase cases[] = {
      {"@/here/x.mod", ENOENT, "no such file"},
      {"@/gone/x.mod", ENOENT, "no folder \"@/gone\""},
      {"@/gone/deeper/x.mod", ENOENT, "no folder \"@/gone\""},
      {"@/plain/x.mod", ENOTDIR, "\"@/plain\" is not a folder"},
      {"@/here/x.mod", EACCES, "permission denied"},
      {"@/here/x.mod", EPERM, "permission denied"},
      {"@/here", EISDIR, "it is a folder"},
      {"@/here/x.mod", ENAMETOOLONG, "file name too long"},
  };
  for (const CauseCase& c : cases) {
    std::string path = replace_at(c.path, dir);
    EXPECT_EQ(open_failure_cause(path.c_str(), c.err), replace_at(c.cause, dir)) << c.path;
  }
  // A name without a folder part is looked for in the current folder.
  EXPECT_EQ(open_failure_cause("no_such_file_here.f90", ENOENT), "no such file");
}

// A file that exists but may not be read fails with the errno that says so.
// Root reads every file: run as root, the open is tried in a child that has
// given its rights up for those of an ordinary user.
TEST(Host, UnreadableSourceIsNotAMissingOne) {
  test_temp::Folder folder("hostread");
  ASSERT_TRUE(folder.made());
  ASSERT_EQ(chmod(folder.path().c_str(), 0755), 0);
  std::string path = folder.file("locked.f90");
  FILE* f = fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr);
  fclose(f);
  ASSERT_EQ(chmod(path.c_str(), 0), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
    bool not_found, not_regular, empty_name;
    FILE* in = open_input_file(path.c_str(), &not_found, &not_regular, &empty_name, false);
    bool refused = !in && not_found && open_failure_cause(path.c_str(), errno) == "permission denied";
    _exit(refused ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the open was not refused as a permission, 2: no user to become";
}

// Runs check in a child process, whose descriptors it may change; the
// result is the number of the first of the rows it returns that is false,
// 0 when all hold, 99 when the child could not set up, -1 when it did not
// exit.
template <class Check>
int first_failed_row_in_child(Check check) {
  pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    std::vector<bool> rows = check();
    for (size_t i = 0; i < rows.size(); ++i)
      if (!rows[i]) _exit(static_cast<int>(i) + 1);
    _exit(0);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// A program started with its standard descriptors closed finds them taken
// (no file it opens gets 0, 1 or 2) by files that refuse what the closed
// descriptor would have refused: the input no read, the output no write (so
// that a run writing there fails as after a failed write), while the error
// stream takes every message silently. "/dev/stdout" then names no
// descriptor open for writing: its output does not open, and neither does
// one of "/dev/stderr" or "/dev/fd/2", whose messages alone are lost.
// Another descriptor stays as it was.
TEST(Host, ClosedStandardDescriptorsAreTakenByFilesThatRefuse) {
  int failed = first_failed_row_in_child([] {
    int kept[2];
    if (pipe(kept) != 0) _exit(99);
    close(0);
    close(1);
    close(2);
    keep_standard_descriptors_taken();
    char c = 'x', back = 0;
    bool cannot_open = false, invalid = false;
    host_reset();
    FILE* stdout_output = open_output_file("/dev/stdout", false, false, &cannot_open, &invalid);
    int refused_errno = errno;
    bool stderr_cannot_open = false, stderr_invalid = false;
    FILE* stderr_output =
        open_output_file("/dev/stderr", false, false, &stderr_cannot_open, &stderr_invalid);
    int stderr_errno = errno;
    bool fd2_cannot_open = false, fd2_invalid = false;
    FILE* fd2_output = open_output_file("/dev/fd/2", false, false, &fd2_cannot_open, &fd2_invalid);
    int fd2_errno = errno;
    int opened = open("/dev/null", O_RDONLY);
    return std::vector<bool>{
        read(0, &c, 1) == -1 && errno == EBADF,
        write(1, &c, 1) == -1 && errno == EBADF,
        write(2, &c, 1) == 1,
        opened > 2,
        stdout_output == nullptr && cannot_open && !invalid && refused_errno == EBADF,
        write(kept[1], &c, 1) == 1 && read(kept[0], &back, 1) == 1 && back == 'x',
        stderr_output == nullptr && stderr_cannot_open && !stderr_invalid && stderr_errno == EBADF,
        fd2_output == nullptr && fd2_cannot_open && !fd2_invalid && fd2_errno == EBADF,
    };
  });
  EXPECT_EQ(failed, 0) << "1 input readable, 2 output writable, 3 error stream refuses, 4 a new file took "
                          "a standard number, 5 /dev/stdout opened, 6 another descriptor changed, "
                          "7 /dev/stderr opened, 8 /dev/fd/2 opened";
}

// Standard descriptors that are open are left as they are.
TEST(Host, OpenStandardDescriptorsAreLeftAlone) {
  int failed = first_failed_row_in_child([] {
    int out[2];
    struct stat before, after;
    if (pipe(out) != 0 || dup2(out[1], 1) < 0 || fstat(1, &before) != 0) _exit(99);
    keep_standard_descriptors_taken();
    char c = 'x', back = 0;
    return std::vector<bool>{
        fstat(1, &after) == 0 && after.st_ino == before.st_ino && after.st_dev == before.st_dev,
        write(1, &c, 1) == 1 && read(out[0], &back, 1) == 1 && back == 'x',
    };
  });
  EXPECT_EQ(failed, 0) << "1 the output was replaced, 2 the output took no write";
}
