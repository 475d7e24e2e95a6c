// Library tables: writing and reading back, and refusing damaged files in
// bounded time without ending the run.
#include <cstring>

#include "checker/common/glo.h"
#include "checker/common/mystring.h"
#include "tests/unit/checker_common/common_fixture.h"

// Each test starts from the common clean state with a fresh store open; lbtfilnam is given without
// its extension, and savlib and getlib add ".lbt" to it.
class Library : public CommonTest {
 protected:
  void SetUp() override {
    CommonTest::SetUp();
    // The limit is set before opensymt, the call that opens the store.
    symt.memglomax = 100000;
    opensymt();
  }
  // Installs one record under name and returns its record number. The extra bytes fill to the size
  // symrec_bytes gives past the header, each holding its index plus n cut to a byte, so records
  // differ in their bytes; line holds n so that a record read back can be matched to its number.
  int32_t add(const char* name, uint8_t sc, int32_t nitems) {
    symrec r;
    int32_t rec = 0;
    lookup(name, r, &rec, 0);
    symrec_clear(r);
    int32_t n = instal(name, r);
    symrec_setname(r, name);
    r.sc = sc;
    r.nitems = nitems;
    // For SUB1, with two items, this comes to 176 bytes, as checked after a read.
    r.extra.assign(static_cast<size_t>(symrec_bytes(r) - symrec_header), 0);
    for (size_t i = 0; i < r.extra.size(); ++i) r.extra[i] = static_cast<uint8_t>(i + n);
    r.line = n;
    writesymh(n, r);
    return n;
  }
  // A library with a few records, saved to lib.lbt; its bytes.
  std::string saved_library() {
    // Four records with differing classes and item counts, so that records of more than one size
    // are saved.
    add("MAIN", 7, 0);
    add("SUB1", 6, 2);
    add("SUB2", 6, 0);
    add("COMBLK", 4, 3);
    lbtfilnam = path("lib");
    savlib();
    return read_file("lib.lbt");
  }
  // Reads name into a fresh store; true when it was accepted.
  bool read_back(const std::string& name) {
    // Closing and reopening drops every record of an earlier read or add, and clearing the report
    // leaves only this read's messages to judge by.
    closesymt();
    opensymt();
    captured_report().clear();
    lbtfilnam = path(name);
    getlib();
    // A read counts as accepted when neither the format complaint nor the open complaint was
    // reported.
    return captured_report().find("incorrectly formatted") == std::string::npos &&
           captured_report().find("can't open") == std::string::npos;
  }
};

TEST_F(Library, EmptyStoreGivesHeaderAndZeroHashTable) {
  lbtfilnam = path("empty");
  savlib();
  std::string bytes = read_file("empty.lbt");
  // The header takes 128 bytes, with its text in the first 18 and the big-endian record count at
  // byte 18; 1024 four-byte bucket heads follow, so 128 + 4 × 1024 = 4224 bytes come before the
  // first record.
  ASSERT_EQ(bytes.size(), 4224u);
  EXPECT_EQ(bytes.substr(0, 18), std::string("Tarvo .LBT, #270c\0", 18));
  EXPECT_EQ(bytes.substr(18), std::string(4224 - 18, '\0'));  // count 0, zeros
  EXPECT_EQ(captured_report(), "Saved 0 entries in library " + path("empty.lbt") + "\n");
  EXPECT_TRUE(read_back("empty.lbt"));
  EXPECT_EQ(symt.symcnt, 0);
}

TEST_F(Library, SavedAndReadBackGivesTheSameRecordsAndBuckets) {
  std::string bytes = saved_library();
  int32_t count = symt.symcnt;
  // Records are 128 bytes each, so four records give 4224 + 512 = 4736 bytes.
  ASSERT_EQ(bytes.size(), 4224u + 128u * static_cast<size_t>(count));
  EXPECT_EQ(get_be32(reinterpret_cast<const uint8_t*>(bytes.data()) + 18),
            static_cast<uint32_t>(count));
  // Each record's raw 128 bytes and every bucket head are kept, so that the read can be compared
  // byte for byte.
  std::vector<std::vector<uint8_t>> before;
  for (int32_t n = 1; n <= count; ++n) {
    std::vector<uint8_t> phys(128);
    readsymt(n, phys.data());
    before.push_back(phys);
  }
  int32_t heads[hashtbl_size];
  std::memcpy(heads, hashtbl, sizeof heads);
  ASSERT_TRUE(read_back("lib.lbt"));
  EXPECT_EQ(symt.symcnt, count);
  EXPECT_EQ(std::memcmp(heads, hashtbl, sizeof heads), 0);
  for (int32_t n = 1; n <= count; ++n) {
    std::vector<uint8_t> phys(128);
    readsymt(n, phys.data());
    EXPECT_EQ(phys, before[static_cast<size_t>(n - 1)]) << n;
  }
  symrec r;
  int32_t rec = 0;
  lookup("SUB1", r, &rec, 0);
  EXPECT_NE(rec, 0);
  EXPECT_EQ(r.nitems, 2);
  EXPECT_EQ(r.extra.size(), 176u);
  // add stored each record's own number in line, so this shows the record came back at the number
  // it was saved under.
  EXPECT_EQ(r.line, rec);
  // New records after a read go on from the table's count.
  EXPECT_EQ(add("ZNEW", 7, 0), count + 1);
}

// A missing table is not fatal: the run is told and goes on with an empty store.
TEST_F(Library, MissingTableStartsEmpty) {
  lbtfilnam = path("nothing");
  getlib();
  EXPECT_NE(captured_report().find("tarvo (info): can't open " + path("nothing.lbt") + " as input"),
            std::string::npos);
  EXPECT_NE(captured_report().find("tarvo (info): will create a new library file"),
            std::string::npos);
  EXPECT_EQ(symt.symcnt, 0);
}

// Library images made from a saved table: foreign files, tables cut short
// and tables whose records do not hold together.
struct ImageCase {
  const char* what;
  std::string bytes;
  // The class lbt_content must give for these bytes; what labels the case when a check fails.
  LbtContent content;
};

class LibraryImages : public Library {
 protected:
  // Every image is a patched copy of one good table; patch32 takes its string by value, so good
  // stays as it was for the next case. rec(n) is where record n begins, e.g. rec(1) = 4224 and
  // rec(2) = 4352.
  std::vector<ImageCase> cases() {
    std::string good = saved_library();
    auto patch32 = [](std::string s, size_t at, uint32_t v) {
      put_be32(reinterpret_cast<uint8_t*>(s.data()) + at, v);
      return s;
    };
    auto rec = [](int32_t n) { return 4224u + 128u * static_cast<size_t>(n - 1); };
    const uint8_t* g = reinterpret_cast<const uint8_t*>(good.data());
    int bucket_main = hashy("MAIN", 4);
    // The bucket heads start at byte 128; main_rec is the head of MAIN's bucket and sub1_rec that
    // of SUB1's, and both must be nonzero for the patches below to land on a record.
    int32_t main_rec = static_cast<int32_t>(get_be32(g + 128 + 4 * bucket_main));
    int32_t sub1_rec = static_cast<int32_t>(get_be32(g + 128 + 4 * hashy("SUB1", 4)));
    EXPECT_NE(main_rec, 0);
    EXPECT_NE(sub1_rec, 0);
    std::string header_changed = good;
    // One changed byte in the header text is enough to make the file foreign.
    header_changed[16] = 'd';
    std::string text(200, 'x');
    using C = LbtContent;
    // A count larger than the file can hold, including one with its sign bit set, makes the table
    // cut rather than damaged, while bytes after the last record leave it whole. For the wrong
    // bucket, MAIN's bucket head is cleared and the next bucket, wrapping at 1024, is pointed at
    // that record instead.
    return {
        {"300 zero bytes", std::string(300, '\0'), C::foreign},
        {"header text", header_changed, C::foreign},
        {"a text file", text, C::foreign},
        {"empty file", std::string(), C::cut},
        {"part of the header", good.substr(0, 100), C::cut},
        {"header only", good.substr(0, 128), C::cut},
        {"truncated", good.substr(0, good.size() - 1), C::cut},
        {"one record short", good.substr(0, good.size() - 128), C::cut},
        {"count too large", patch32(good, 18, 0x7FFFFFFF), C::cut},
        {"count with its sign bit", patch32(good, 18, 0xFFFFFFFF), C::cut},
        {"bucket head out of range", patch32(good, 128 + 4 * 5, 999), C::damaged},
        {"link out of range", patch32(good, rec(1) + 124, 999), C::damaged},
        {"link to itself", patch32(good, rec(1) + 124, 1), C::damaged},
        {"cyclic continuation", patch32(patch32(good, rec(2) + 124, 3), rec(3) + 124, 2),
         C::damaged},
        {"cyclic bucket chain", patch32(good, rec(main_rec) + 4, static_cast<uint32_t>(main_rec)),
         C::damaged},
        {"record in the wrong bucket",
         patch32(patch32(good, 128 + 4 * bucket_main, 0), 128 + 4 * ((bucket_main + 1) % 1024),
                 static_cast<uint32_t>(main_rec)),
         C::damaged},
        {"item count too large", patch32(good, rec(sub1_rec) + 36, 5), C::damaged},
        {"item count negative", patch32(good, rec(sub1_rec) + 36, 0xFFFFFFFF), C::damaged},
        {"host out of range", patch32(good, rec(main_rec) + 76, 1000), C::damaged},
        {"trailing bytes", good + "x", C::whole},
        {"one record fewer counted", patch32(good, 18, static_cast<uint32_t>(symt.symcnt - 1)),
         C::damaged},
    };
  }
};

// lbt_content judges from the bytes alone, without reading them into the store.
TEST_F(LibraryImages, ContentIsJudgedByHeaderCountAndRecords) {
  for (const ImageCase& c : cases()) {
    EXPECT_EQ(lbt_content(reinterpret_cast<const uint8_t*>(c.bytes.data()),
                          static_cast<int64_t>(c.bytes.size())),
              c.content)
        << c.what;
  }
}

// A foreign file is refused without ending the run: the store is left empty and a new library is
// announced.
TEST_F(LibraryImages, OnlyAForeignFileStartsANewTable) {
  for (const ImageCase& c : cases()) {
    if (c.content != LbtContent::foreign) continue;
    write_file("bad.lbt", c.bytes);
    EXPECT_FALSE(read_back("bad.lbt")) << c.what;
    EXPECT_NE(captured_report().find("tarvo (info): library " + path("bad.lbt") +
                                     " is incorrectly formatted"),
              std::string::npos)
        << c.what;
    EXPECT_NE(captured_report().find("will create a new library\n"), std::string::npos) << c.what;
    EXPECT_EQ(symt.symcnt, 0) << c.what;
    EXPECT_EQ(getnumsyms(), 0) << c.what;
  }
  // The reserved header bytes and what follows the last record are not read.
  std::string good = saved_library();
  int32_t count = symt.symcnt;
  std::string reserved = good;
  // Byte 100 lies between the count and the bucket heads at 128, in the reserved part of the
  // header.
  reserved[100] = 'r';
  write_file("reserved.lbt", reserved);
  EXPECT_TRUE(read_back("reserved.lbt"));
  write_file("trailing.lbt", good + "trailing bytes");
  EXPECT_TRUE(read_back("trailing.lbt"));
  EXPECT_EQ(symt.symcnt, count);
}

using LibraryImagesDeath = LibraryImages;

// A table cut short or inconsistent is never taken for a new one: the run
// ends there (status 4), before anything could be saved over it.
TEST_F(LibraryImagesDeath, CutOrDamagedTableEndsTheRun) {
  // Each image runs getlib in a process of its own, after the store is reopened so that none of
  // the good table's records remain.
  for (const ImageCase& c : cases()) {
    if (c.content != LbtContent::cut && c.content != LbtContent::damaged) continue;
    write_file("bad.lbt", c.bytes);
    closesymt();
    opensymt();
    lbtfilnam = path("bad.lbt");
    const std::string cut = "tarvo \\(fatal\\): can't read .*bad\\.lbt \\(end of file, data not found\\)";
    const std::string damaged = "tarvo \\(fatal\\): library .*bad\\.lbt is incorrectly formatted";
    EXPECT_EXIT(getlib(), ::testing::ExitedWithCode(4),
                c.content == LbtContent::cut ? cut : damaged)
        << c.what;
    // Checked afterwards to show that the fatal end wrote nothing over the table it refused.
    EXPECT_EQ(read_file("bad.lbt"), c.bytes) << c.what;
  }
}

TEST_F(Library, ValidatorAcceptsWhatTheWriterWrites) {
  std::string good = saved_library();
  EXPECT_TRUE(lbt_valid(reinterpret_cast<const uint8_t*>(good.data()),
                        static_cast<int64_t>(good.size())));
}

TEST_F(Library, FuzzSeedIsAValidTable) {
  // The seed is read from the source tree, not from the test's own folder.
  std::ifstream in(std::string(TOOLKIT_SOURCE_DIR) + "/tests/fuzz/corpus/lbt/small.lbt",
                   std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  write_file("seed.lbt", ss.str());
  ASSERT_TRUE(read_back("seed.lbt"));
  EXPECT_EQ(symt.symcnt, 8);
  symrec r;
  int32_t rec = 0;
  lookup("SUB", r, &rec, 0);
  ASSERT_NE(rec, 0);
  argdesc a;
  // The first argument description sits at the start of SUB's extra bytes.
  argdesc_get(a, r.extra.data());
  EXPECT_STREQ(a.name, "X");
}

using LibraryDeath = Library;

TEST_F(LibraryDeath, TableThatCannotBeWrittenIsFatal) {
  // The folder does not exist, so opening the output fails; the name in the message has ".lbt"
  // added.
  lbtfilnam = "/no/such/dir/lib";
  EXPECT_EXIT(savlib(), ::testing::ExitedWithCode(4),
              "tarvo \\(fatal\\): can't open /no/such/dir/lib.lbt as output");
}
