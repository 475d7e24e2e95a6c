// File units: text lines, binary records, bit-packed streams, temporary files,
// the extension rule, the preprocessor and finding the checker's own files.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/unit/checker_common/common_fixture.h"

using FileUnits = CommonTest;

TEST_F(FileUnits, TextLinesLongLinesAndTheLastLine) {
  // Buffer of 8: "1234567" (7 = size - 1) fits with its newline dropped; the
  // 10-character line is cut to 7 and the rest skipped; the last line has no
  // newline.
  write_file("t.txt", "1234567\nabcdefghij\nxy\nlast");
  flio.pass = 1;
  int u = txtopn(path("t.txt").c_str(), 0, nullptr);
  ASSERT_GT(u, 0);
  EXPECT_EQ(unitkind(u), FK_TEXT);
  char buf[8];
  EXPECT_EQ(iread(u, buf, 8), 8);
  EXPECT_STREQ(buf, "1234567");
  EXPECT_EQ(iread(u, buf, 8), 8);
  EXPECT_STREQ(buf, "abcdefg");
  EXPECT_EQ(iread(u, buf, 8), 3);
  EXPECT_STREQ(buf, "xy");
  EXPECT_EQ(captured_report(), "");
  EXPECT_EQ(iread(u, buf, 8), 5);
  EXPECT_STREQ(buf, "last");
  EXPECT_NE(captured_report().find("no newline at end of file " + path("t.txt")),
            std::string::npos);
  EXPECT_EQ(iread(u, buf, 8), 0);
  txtrew(u);
  EXPECT_EQ(iread(u, buf, 8), 8);
  EXPECT_STREQ(buf, "1234567");
  iclose(u);
  EXPECT_EQ(unitkind(u), FK_FREE);
}

TEST_F(FileUnits, NoNewlineMessageNotInPassZero) {
  write_file("t.txt", "last");
  flio.pass = 0;
  int u = txtopn(path("t.txt").c_str(), 0, nullptr);
  char buf[16];
  EXPECT_EQ(iread(u, buf, 16), 5);
  EXPECT_STREQ(buf, "last");
  EXPECT_EQ(captured_report(), "");
  iclose(u);
}

TEST_F(FileUnits, FailedOpenKeepsTheName) {
  EXPECT_EQ(iopen(path("missing").c_str(), 0, nullptr, 0), 0);
  EXPECT_EQ(getbadfn(), path("missing"));
  EXPECT_EQ(getfi(), 1);  // the unit stayed free
}

TEST_F(FileUnits, ExtensionRule) {
  struct Case { const char* name; const char* expected; };
  const Case cases[] = {{"a.lbt", "a.lbt"},          {"prog.f", "prog.f.lbt"},
                        {"dir.x/a", "dir.x/a.lbt"},  {"std.lbt", "std.lbt"},
                        {"dir\\a", "dir\\a.lbt"},    {"[x.y]a", "[x.y]a.lbt"},
                        {"a.LBT", "a.LBT.lbt"}};
  for (const Case& c : cases) EXPECT_EQ(munch(c.name, ".lbt"), c.expected) << c.name;
  // Names of any length keep their whole text.
  std::string longname(300, 'n');
  EXPECT_EQ(munch(longname.c_str(), ".lbt"), longname + ".lbt");
}

TEST_F(FileUnits, WriteWithExtensionAndReadBinary) {
  int u = iopen(path("lib").c_str(), FM_WRITE | FM_EXT, ".lbt", 32768);
  ASSERT_GT(u, 0);
  EXPECT_EQ(getfn(u, 0), path("lib.lbt"));
  EXPECT_EQ(getfn(u, 1), "lib.lbt");
  EXPECT_EQ(iwrite(u, "abcdef", 6), 6);
  iseek(u, 2);
  char buf[3];
  EXPECT_EQ(iread(u, buf, 3), 3);
  EXPECT_EQ(std::string(buf, 3), "cde");
  EXPECT_EQ(itell(u), 5);
  iclose(u);
  EXPECT_EQ(read_file("lib.lbt"), "abcdef");
}

TEST_F(FileUnits, BinaryRecordsAndTemporaryFiles) {
  int u = binopn(nullptr, 16, FM_WRITE | 1, nullptr);
  ASSERT_GT(u, 0);
  EXPECT_EQ(unitkind(u), FK_RECORDS);
  unsigned char r0[16], r1[16], back[16];
  std::memset(r0, 'A', 16);
  std::memset(r1, 'B', 16);
  binwrt(u, 1, r1);
  binwrt(u, 0, r0);
  binrd(u, 0, back);
  EXPECT_EQ(std::memcmp(back, r0, 16), 0);
  binrd(u, 1, back);
  EXPECT_EQ(std::memcmp(back, r1, 16), 0);
  // The temporary file has no name left in the temporary directory.
  struct stat st;
  ASSERT_EQ(::fstat(::fileno(myfpno(u)), &st), 0);
  EXPECT_EQ(st.st_nlink, 0u);
  EXPECT_EQ(getfn(u, 1).rfind("tarvo", 0), 0u);
  bincls(u);
}

TEST_F(FileUnits, TemporaryFilesGoToTheFirstFolderThatTakesThem) {
  // Each row: the folders in turn, the folder the file is made in ("" when
  // none takes it). A folder that is not there or is a plain file passes
  // the file on to the next; a "/" at a folder's end is not doubled.
  write_file("plain", "");
  ASSERT_EQ(::mkdir(path("sub").c_str(), 0700), 0);
  struct Row {
    std::vector<std::string> dirs;
    std::string made_in;
  };
  const std::vector<Row> rows = {
      {{dir_}, dir_},
      {{dir_ + "/"}, dir_},
      {{path("missing"), path("sub")}, path("sub")},
      {{path("plain"), dir_}, dir_},
      {{path("plain/x"), path("missing"), path("sub")}, path("sub")},
      {{path("sub"), dir_}, path("sub")},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.dirs.front());
    std::string name;
    int fd = make_temp_in(row.dirs, name);
    ASSERT_GE(fd, 0);
    ::close(fd);
    EXPECT_EQ(name.substr(0, name.rfind('/')), row.made_in);
    EXPECT_EQ(name.substr(name.rfind('/') + 1, 5), "tarvo");
    EXPECT_EQ(name.size(), row.made_in.size() + 1 + 11);
    EXPECT_EQ(::unlink(name.c_str()), 0);
  }
}

TEST_F(FileUnits, NoFolderTakesATemporaryFile) {
  // The name tried in the first folder is kept, with the reason that
  // folder gave.
  write_file("plain", "");
  std::string name;
  errno = 0;
  EXPECT_EQ(make_temp_in({path("plain"), path("missing")}, name), -1);
  EXPECT_EQ(errno, ENOTDIR);
  EXPECT_EQ(name, path("plain") + "/tarvoXXXXXX");
  EXPECT_EQ(make_temp_in({path("missing"), path("plain")}, name), -1);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(name, path("missing") + "/tarvoXXXXXX");
}

TEST_F(FileUnits, TemporaryFoldersAreTmpdirThenTmp) {
  const char* was = std::getenv("TMPDIR");
  std::string saved = was != nullptr ? was : "";
  ::setenv("TMPDIR", "/some/where", 1);
  EXPECT_EQ(temp_dirs(), (std::vector<std::string>{"/some/where", "/tmp"}));
  ::setenv("TMPDIR", "", 1);
  EXPECT_EQ(temp_dirs(), (std::vector<std::string>{"/tmp"}));
  ::unsetenv("TMPDIR");
  EXPECT_EQ(temp_dirs(), (std::vector<std::string>{"/tmp"}));
  if (was != nullptr) ::setenv("TMPDIR", saved.c_str(), 1);
}

TEST_F(FileUnits, BitPackedStream) {
  int u = iopen(path("bits").c_str(), FM_WRITE | FM_BITS, nullptr, 64);
  ASSERT_GT(u, 0);
  ASSERT_EQ(unitkind(u), FK_BITS);
  const unsigned char data[] = {0, 5, 0, 255};
  iwrite(u, data, 4);
  EXPECT_EQ(itell(u), 1 + 9 + 1 + 9);
  iseek(u, 0);
  unsigned char back[4] = {9, 9, 9, 9};
  iread(u, back, 4);
  EXPECT_EQ(std::memcmp(back, data, 4), 0);
  EXPECT_EQ(itell(u), 20);
  iseek(u, 10);  // the third value, inside the second byte
  unsigned char one = 9;
  iread(u, &one, 1);
  EXPECT_EQ(one, 0);
  iread(u, &one, 1);
  EXPECT_EQ(one, 255);
  iclose(u);
  // 0 | 1 00000101 | 0 | 1 11111111, packed from the top bit: 0100 0001 0101 1111 1111 0000
  EXPECT_EQ(read_file("bits"), std::string("\x41\x5F\xF0", 3));
}

TEST_F(FileUnits, NoSmashingKeepsBinaryStreams) {
  flio.nosmashing = true;
  int u = iopen(path("plain").c_str(), FM_WRITE | FM_BITS, nullptr, 64);
  EXPECT_EQ(unitkind(u), FK_BINARY);
  iclose(u);
}

TEST_F(FileUnits, StandardOutputUnitAndEnsembleDropsItsWrites) {
  int u = txtopnstdout();
  EXPECT_EQ(getfn(u, 0), "stdout");
  EXPECT_EQ(myfpno(u), stdout);
  flio.ensemble = true;
  ::testing::internal::CaptureStdout();
  iwrite(u, "dropped\n", 8);
  std::fflush(stdout);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  iclose(u);
}

TEST_F(FileUnits, PreprocessorOutputIsReadAndNamesAreRemoved) {
  write_file("src.F", "      x = 1\n");
  flio.cppargs = {"cp"};
  flio.localpass = true;
  int u = cppopn(path("src.F").c_str());
  ASSERT_GT(u, 0);
  char buf[64];
  EXPECT_EQ(iread(u, buf, 64), 12);
  EXPECT_STREQ(buf, "      x = 1");
  iclose(u);
  flio.cppargs.clear();
  EXPECT_EQ(cppopn(path("src.F").c_str()), 0);
  EXPECT_EQ(getbadfn(), path("src.F"));
}

TEST_F(FileUnits, PreprocessorComplaintsAreReported) {
  flio.cppargs = {"cp"};
  flio.localpass = true;
  EXPECT_EQ(cppopn(path("absent.F").c_str()), 0);
  EXPECT_NE(captured_report().find("tarvo (info): from cpp... "), std::string::npos);
  EXPECT_NE(captured_report().find("can't find cpp output for source file " + path("absent.F") +
                                   " (cp ended with status 1)\n"),
            std::string::npos);
}

// The reason given is how the preprocessor ended, not what the system
// last said about something else.
TEST_F(FileUnits, PreprocessorFailuresGiveTheirReason) {
  write_file("src.F", "      x = 1\n");
  flio.localpass = true;
  struct Row {
    std::vector<std::string> command;
    std::string reason;
  };
  const Row rows[] = {
      {{"/nonexistent/cpp"}, "can't start /nonexistent/cpp: No such file or directory"},
      {{"sh", "-c", "exit 5", "sh"}, "sh ended with status 5"},
      {{"sh", "-c", "kill -TERM $$", "sh"}, "sh ended by signal 15, Terminated"},
  };
  for (const Row& row : rows) {
    flio.cppargs = row.command;
    errno = ENOTTY;  // a stale text that must not be given
    EXPECT_EQ(cppopn(path("src.F").c_str()), 0);
    EXPECT_EQ(flio.cpp_failure, row.reason);
    EXPECT_NE(captured_report().find("can't find cpp output for source file " + path("src.F") + " (" +
                                     row.reason + ")\n"),
              std::string::npos)
        << captured_report();
  }
  EXPECT_EQ(captured_report().find("ioctl"), std::string::npos);
  flio.cppargs.clear();
}

TEST_F(FileUnits, FindFileThroughTheEnvironment) {
  std::string result;
  ::unsetenv("TARVOCFG");
  ::setenv("TARVOHOME", "/opt/k", 1);
  EXPECT_EQ(findfile("tarvo.cfg", 0, result), 1);
  EXPECT_EQ(result, "/opt/k/tarvo.cfg");
  ::setenv("TARVOHOME", "/opt/k/", 1);
  EXPECT_EQ(findfile("tarvo.cfg", 0, result), 1);
  EXPECT_EQ(result, "/opt/k/tarvo.cfg");
  ::unsetenv("TARVOHOME");
  EXPECT_EQ(findfile("tarvo.cfg", 0, result), 1);
  EXPECT_EQ(result, "tarvo.cfg");
  write_file("tarvo.cfg", "x\n");
  ::setenv("TARVOCFG", dir_.c_str(), 1);
  EXPECT_EQ(findfile("tarvo.cfg", 0, result), 0);
  EXPECT_EQ(result, path("tarvo.cfg"));
  EXPECT_EQ(findfile("tarvo.cfg", 1, result), 1);  // start 1 skips TARVOCFG
  EXPECT_EQ(findfile("no_such.err", 0, result), 1);  // not there: falls through
  EXPECT_EQ(result, "no_such.err");
  ::unsetenv("TARVOCFG");
}

TEST_F(FileUnits, FindFileBesideTheProgram) {
  // Without TARVOHOME a file that is not in the current directory is taken
  // from the program's own directory when it is there: the test program
  // finds itself.
  ::unsetenv("TARVOCFG");
  ::unsetenv("TARVOHOME");
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  std::string name = self.filename().string();
  std::string result;
  EXPECT_EQ(findfile(name.c_str(), 0, result), 1);
  EXPECT_EQ(result, self.string());
  // A copy in the current directory comes first.
  write_file(name, "x\n");
  std::filesystem::path saved = std::filesystem::current_path();
  std::filesystem::current_path(dir_);
  EXPECT_EQ(findfile(name.c_str(), 0, result), 1);
  EXPECT_EQ(result, name);
  std::filesystem::current_path(saved);
}

TEST_F(FileUnits, WorkingDirectoryAndSameFile) {
  std::string start;
  ASSERT_EQ(mygetwd(start), 0);
  EXPECT_EQ(mychdir("", 1), 1);
  EXPECT_EQ(mychdir(dir_.c_str(), 1), 1);
  std::string now;
  mygetwd(now);
  EXPECT_EQ(now, std::filesystem::canonical(dir_).string());
  EXPECT_EQ(mychdir("/no/such/dir", 0), 0);
  EXPECT_EQ(captured_report(), "");
  EXPECT_EQ(mychdir("/no/such/dir", 1), 0);
  EXPECT_NE(captured_report().find("can't change working directory to /no/such/dir"),
            std::string::npos);
  mychdir(start.c_str(), 1);
  write_file("same", "x");
  int a = ::open(path("same").c_str(), O_RDONLY);
  int b = ::open(path("same").c_str(), O_RDONLY);
  EXPECT_EQ(fdsame(a, b), 1);
  EXPECT_EQ(fdsame(a, 0), 0);
  EXPECT_EQ(fdsame(a, -1), 0);
  ::close(a);
  ::close(b);
}

// What an ending signal leaves: the new files of the open outputs go, the
// files they were to replace stay as they were, and nothing else is touched.
TEST_F(FileUnits, RemovingTemporariesLeavesTheEarlierFiles) {
  write_file("rep.txt", "earlier report");
  write_file("src.f", "      END\n");
  int out = txtopn(path("rep.txt").c_str(), FM_WRITE, nullptr);
  int db = txtopn(path("db.tvx").c_str(), FM_WRITE, nullptr);
  int in = txtopn(path("src.f").c_str(), 0, nullptr);
  ASSERT_GT(out, 0);
  ASSERT_GT(db, 0);
  ASSERT_GT(in, 0);
  iwrite(out, "new", 3);
  auto names = [&] {
    std::vector<std::string> all;
    for (const auto& e : std::filesystem::directory_iterator(dir_)) all.push_back(e.path().filename());
    std::sort(all.begin(), all.end());
    return all;
  };
  EXPECT_EQ(names().size(), 4u);  // rep.txt, src.f and the two new files
  flio_remove_temporaries();
  EXPECT_EQ(names(), (std::vector<std::string>{"rep.txt", "src.f"}));
  EXPECT_EQ(read_file("rep.txt"), "earlier report");
  iabandon(out);
  iabandon(db);
  iclose(in);
  EXPECT_EQ(names(), (std::vector<std::string>{"rep.txt", "src.f"}));
}

// The names of the files in the test's folder, sorted.
static std::vector<std::string> folder_names(const std::string& dir) {
  std::vector<std::string> all;
  for (const auto& e : std::filesystem::directory_iterator(dir)) all.push_back(e.path().filename());
  std::sort(all.begin(), all.end());
  return all;
}

// While the run holds its outputs back, an output closed whole waits beside
// its file; iplaceheld puts every one in place, and an ending signal before
// removes them all, the earlier files staying as they were.
TEST_F(FileUnits, HeldOutputsWaitUntilTheRunHasCompleted) {
  write_file("rep.txt", "earlier report");
  write_file("db.tvx", "earlier database");
  iholdplacing();
  int out = txtopn(path("rep.txt").c_str(), FM_WRITE, nullptr);
  int db = txtopn(path("db.tvx").c_str(), FM_WRITE, nullptr);
  ASSERT_GT(out, 0);
  ASSERT_GT(db, 0);
  iwrite(out, "new report", 10);
  iwrite(db, "new database", 12);
  iclose(db);
  iclose(out);
  EXPECT_EQ(unitkind(out), FK_FREE);
  EXPECT_EQ(read_file("rep.txt"), "earlier report");
  EXPECT_EQ(read_file("db.tvx"), "earlier database");
  EXPECT_EQ(folder_names(dir_).size(), 4u);  // the two files and their new files
  iplaceheld();
  EXPECT_EQ(folder_names(dir_), (std::vector<std::string>{"db.tvx", "rep.txt"}));
  EXPECT_EQ(read_file("rep.txt"), "new report");
  EXPECT_EQ(read_file("db.tvx"), "new database");
  // Placing is over: the next output closed goes in place at once.
  int again = txtopn(path("rep.txt").c_str(), FM_WRITE, nullptr);
  iwrite(again, "third", 5);
  iclose(again);
  EXPECT_EQ(read_file("rep.txt"), "third");
}

// Whether signal sig is held back now.
static bool held_now(int sig) {
  sigset_t mask;
  sigprocmask(SIG_BLOCK, nullptr, &mask);
  return sigismember(&mask, sig) == 1;
}

// From the first output put in place (with the others that waited, or at
// its close) to the end of the process the ending signals wait: a run that
// a TERM, HUP or QUIT reaches once its outputs are new ends with its own
// status (here 0, the status of a completed run), not by the signal, which
// would tell a script that the outputs were left as they were. Each row
// runs in a process of its own; exit codes 1 and 2 say that the signals
// were held too early or not at all.
TEST_F(FileUnits, ASignalOnceTheOutputsAreInPlaceWaitsForTheEnd) {
  for (bool held_back : {true, false}) {
    write_file("rep.txt", "earlier report");
    EXPECT_EXIT(
        {
          if (held_back) iholdplacing();
          int out = txtopn(path("rep.txt").c_str(), FM_WRITE, nullptr);
          iwrite(out, "new report", 10);
          if (held_back) iclose(out);
          if (held_now(SIGTERM)) std::exit(1);
          if (held_back)
            iplaceheld();
          else
            iclose(out);
          if (!held_now(SIGTERM) || !held_now(SIGHUP) || !held_now(SIGQUIT)) std::exit(2);
          for (int sig : {SIGTERM, SIGHUP, SIGQUIT}) ::raise(sig);
          std::exit(0);
        },
        ::testing::ExitedWithCode(0), "")
        << (held_back ? "outputs held back" : "an output put in place as it closes");
    EXPECT_EQ(read_file("rep.txt"), "new report");
    EXPECT_EQ(folder_names(dir_), (std::vector<std::string>{"rep.txt"}));
  }
  // The test's own process: the signals wait once an output is in place,
  // and a clean state lets them through again.
  iholdplacing();
  int out = txtopn(path("rep.txt").c_str(), FM_WRITE, nullptr);
  iclose(out);
  EXPECT_FALSE(held_now(SIGTERM));
  iplaceheld();
  EXPECT_TRUE(held_now(SIGTERM));
  flio_reset();
  EXPECT_FALSE(held_now(SIGTERM));
}

TEST_F(FileUnits, AnEndingSignalRemovesTheHeldOutputs) {
  write_file("deps.dep", "earlier dependencies");
  iholdplacing();
  int dep = txtopn(path("deps.dep").c_str(), FM_WRITE, nullptr);
  int db = txtopn(path("db.tvx").c_str(), FM_WRITE, nullptr);
  iwrite(dep, "a.f90: b.f90\n", 13);
  iclose(dep);  // complete, waiting
  EXPECT_EQ(folder_names(dir_).size(), 3u);
  flio_remove_temporaries();
  EXPECT_EQ(folder_names(dir_), (std::vector<std::string>{"deps.dep"}));
  EXPECT_EQ(read_file("deps.dep"), "earlier dependencies");
  iabandon(db);
}

// The standard output the run started with, by its own names or as the same
// file; a device counts only by those names, as it takes any output.
TEST_F(FileUnits, NamesOfTheStandardOutput) {
  EXPECT_TRUE(names_standard_output("/dev/stdout"));
  EXPECT_TRUE(names_standard_output("/dev/fd/1"));
  EXPECT_TRUE(names_standard_output("/proc/self/fd/1"));
  write_file("out.txt", "");
  write_file("other.txt", "");
  EXPECT_FALSE(names_standard_output(path("out.txt")));
  std::fflush(stdout);
  int saved = ::dup(STDOUT_FILENO);
  ASSERT_GE(saved, 0);
  int fd = ::open(path("out.txt").c_str(), O_WRONLY);
  ASSERT_GE(fd, 0);
  ::dup2(fd, STDOUT_FILENO);
  ::close(fd);
  bool same = names_standard_output(path("out.txt"));
  bool other = names_standard_output(path("other.txt"));
  int null = ::open("/dev/null", O_WRONLY);
  ::dup2(null, STDOUT_FILENO);
  ::close(null);
  bool device = names_standard_output("/dev/null");
  ::dup2(saved, STDOUT_FILENO);
  ::close(saved);
  EXPECT_TRUE(same);
  EXPECT_FALSE(other);
  EXPECT_FALSE(device);
}

using FileUnitsDeath = CommonTest;

// A run that holds its outputs back and ends at a fatal message of its own
// puts its report in place, holding the message as its last line, with the
// outputs closed whole before; an output still open (the database) is not.
// A run cut off by a failed write puts none in place, not even the report.
// Either way every file not put in place stays as it was, and no new file
// is left.
TEST_F(FileUnitsDeath, AFatalEndPutsReportsInPlaceUnlessAWriteFailed) {
  struct Row {
    const char* name;
    bool write_failed;
    const char* report;
    const char* dependencies;
  };
  const Row rows[] = {
      {"own message", false, "new\ntarvo (fatal): internal error in routine x\n", "new"},
      {"failed write", true, "earlier report", "earlier dependencies"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    write_file("rep.txt", "earlier report");
    write_file("deps.dep", "earlier dependencies");
    write_file("db.tvx", "earlier database");
    std::string rep = path("rep.txt"), dep = path("deps.dep"), db = path("db.tvx");
    EXPECT_EXIT(
        {
          iholdplacing();
          int d = txtopn(dep.c_str(), FM_WRITE, nullptr);
          int t = txtopn(db.c_str(), FM_WRITE, nullptr);
          int r = txtopn(rep.c_str(), FM_WRITE, nullptr);
          ikeeponfatal(r);
          // The coded messages go to the report, as the report output has them.
          seterrunit(r);
          report_hook = [](std::string_view t) { std::fwrite(t.data(), 1, t.size(), errstate.outfp); };
          iwrite(d, "new", 3);
          iwrite(t, "new", 3);
          iwrite(r, "new", 3);
          iclose(d);
          if (row.write_failed) iwritefailed("@F-STMWRT", "db.tvx");
          interr("x");
        },
        ::testing::ExitedWithCode(4), row.write_failed ? "can't write to db.tvx" : "internal error in routine x");
    EXPECT_EQ(folder_names(dir_), (std::vector<std::string>{"db.tvx", "deps.dep", "rep.txt"}));
    EXPECT_EQ(read_file("rep.txt"), row.report);
    EXPECT_EQ(read_file("deps.dep"), row.dependencies);
    EXPECT_EQ(read_file("db.tvx"), "earlier database");
  }
}

// An INCLUDE file that is the same file as an output open, or one waiting to
// be put in place, ends the run; so does an output closed after the INCLUDE
// file was read. Nothing is put in place.
TEST_F(FileUnitsDeath, AnOutputThatIsAnIncludeFileIsRefused) {
  write_file("inc.h", "      REAL B\n");
  ASSERT_EQ(::symlink("inc.h", path("link.h").c_str()), 0);
  std::string inc = path("inc.h"), link = path("link.h"), other = path("other.h");
  write_file("other.h", "      REAL C\n");
  auto include = [](const std::string& name) {
    FILE* fp = std::fopen(name.c_str(), "r");
    inote_include(fp, name);
    std::fclose(fp);
  };
  EXPECT_EXIT(
      {
        iholdplacing();
        int o = txtopn(link.c_str(), FM_WRITE, nullptr);
        iwrite(o, "new", 3);
        include(other);
        include(inc);
      },
      ::testing::ExitedWithCode(4), "can't write to .*link.h: it is the same file as INCLUDE file .*inc.h");
  EXPECT_EXIT(
      {
        iholdplacing();
        int o = txtopn(inc.c_str(), FM_WRITE, nullptr);
        iclose(o);
        include(inc);
      },
      ::testing::ExitedWithCode(4), "can't write to .*inc.h: it is the same file as INCLUDE file .*inc.h");
  EXPECT_EXIT(
      {
        iholdplacing();
        include(inc);
        int o = txtopn(inc.c_str(), FM_WRITE, nullptr);
        iwrite(o, "new", 3);
        iclose(o);
      },
      ::testing::ExitedWithCode(4), "can't write to .*inc.h: it is the same file as INCLUDE file .*inc.h");
  EXPECT_EQ(folder_names(dir_), (std::vector<std::string>{"inc.h", "link.h", "other.h"}));
  EXPECT_EQ(read_file("inc.h"), "      REAL B\n");
}

TEST_F(FileUnitsDeath, TheFiftyFirstUnitIsFatal) {
  EXPECT_EXIT(
      {
        for (int i = 0; i < 50; ++i)
          if (iopen(nullptr, FM_WRITE, nullptr, 0) == 0) std::exit(9);
        iopen(nullptr, FM_WRITE, nullptr, 0);
      },
      ::testing::ExitedWithCode(4), "tarvo \\(fatal\\): maximum file count exceeded");
}

TEST_F(FileUnitsDeath, ReadingPastTheEndIsFatal) {
  EXPECT_EXIT(
      {
        int u = binopn(nullptr, 16, FM_WRITE, nullptr);
        unsigned char r[16] = {};
        binwrt(u, 0, r);
        binrd(u, 1, r);
      },
      ::testing::ExitedWithCode(4), "can't read .*tarvo.* \\(end of file, data not found\\)");
  write_file("short", "abc");
  std::string name = path("short");
  EXPECT_EXIT(
      {
        int u = iopen(name.c_str(), 0, nullptr, 0);
        char buf[8];
        iread(u, buf, 8);
      },
      ::testing::ExitedWithCode(4), "can't read .*short");
}

TEST_F(FileUnitsDeath, MisusedUnitsAreInternalErrors) {
  EXPECT_EXIT(myfpno(7), ::testing::ExitedWithCode(4), "internal error in routine myfpno");
  EXPECT_EXIT(getfn(0, 0), ::testing::ExitedWithCode(4), "internal error in routine getfn");
  EXPECT_EXIT(bincls(txtopnstdout()), ::testing::ExitedWithCode(4),
              "internal error in routine bincls");
}
