// Named memory pools: chunks, spare chunks, release and merging, misuse.
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "tests/unit/checker_common/common_fixture.h"

using Pools = CommonTest;

// Small requests, with block headers or without, are served from one chunk,
// each block of its own; a request larger than that chunk gets a chunk of
// its own, usable whole and apart from the small blocks.
TEST_F(Pools, SmallRequestsShareAChunkAndALargeOneGetsItsOwn) {
  for (int headers : {0, 1}) {
    qlist* p = qcreate(headers, "small");
    std::vector<unsigned char*> blocks;
    blocks.push_back(static_cast<unsigned char*>(qmalloc(p, 1)));
    const int64_t one_chunk = p->bytes;
    EXPECT_GT(one_chunk, 0) << headers;
    for (int i = 0; i < 50; ++i) blocks.push_back(static_cast<unsigned char*>(qmalloc(p, 1)));
    EXPECT_EQ(p->bytes, one_chunk) << headers;
    for (size_t i = 0; i < blocks.size(); ++i) *blocks[i] = static_cast<unsigned char>(i);
    for (size_t i = 0; i < blocks.size(); ++i) EXPECT_EQ(*blocks[i], static_cast<unsigned char>(i)) << headers;
    const size_t large = static_cast<size_t>(one_chunk) * 2;
    auto* big = static_cast<unsigned char*>(qmalloc(p, static_cast<int64_t>(large)));
    std::memset(big, 0xab, large);
    EXPECT_GE(p->bytes, one_chunk + static_cast<int64_t>(large)) << headers;
    for (size_t i = 0; i < blocks.size(); ++i) {
      EXPECT_TRUE(blocks[i] + 1 <= big || blocks[i] >= big + large) << headers;
      EXPECT_EQ(*blocks[i], static_cast<unsigned char>(i)) << headers;
    }
    qdestroy(p);
  }
}

namespace {
// Whether the block at p lies in the chunk of `bytes` bytes that holds the
// block at q.
bool same_chunk(const void* p, const void* q, int64_t bytes) {
  const auto a = reinterpret_cast<uintptr_t>(p), b = reinterpret_cast<uintptr_t>(q);
  return (a > b ? a - b : b - a) < static_cast<uint64_t>(bytes);
}
}  // namespace

// The chunk of a flushed pool serves the next pool that needs one, before
// the heap is asked; the flushed pool stays usable.
TEST_F(Pools, FlushedChunksAreReusedBeforeTheHeap) {
  qlist* a = qcreate(0, "a");
  void* first = qmalloc(a, 100);
  const int64_t chunk = a->bytes;
  qflush(a);
  EXPECT_EQ(a->bytes, 0);
  EXPECT_EQ(a->freelist, nullptr);
  qlist* b = qcreate(0, "b");
  void* reused = qmalloc(b, 8);
  EXPECT_TRUE(same_chunk(reused, first, chunk));
  EXPECT_EQ(b->bytes, chunk);
  void* again = qmalloc(a, 8);
  EXPECT_NE(again, nullptr);
  EXPECT_FALSE(same_chunk(again, first, chunk));  // a chunk from the heap
}

// Of the spare chunks, a request takes the smallest that holds it.
TEST_F(Pools, BestFitOverSpareChunks) {
  qlist* a = qcreate(0, "a");
  void* in_a = qmalloc(a, 3000 * qm_word);
  const int64_t large = a->bytes;
  qlist* b = qcreate(0, "b");
  void* in_b = qmalloc(b, 2100 * qm_word);
  const int64_t small = b->bytes;
  qflush(a);
  qflush(b);
  qlist* c = qcreate(0, "c");
  EXPECT_TRUE(same_chunk(qmalloc(c, 2050 * qm_word), in_b, small));
  EXPECT_EQ(c->bytes, small);
  qlist* d = qcreate(0, "d");
  EXPECT_TRUE(same_chunk(qmalloc(d, 2050 * qm_word), in_a, large));
  EXPECT_EQ(d->bytes, large);
}

// Blocks given back merge with their free neighbours: once every block of a
// chunk is back, the chunk's whole room (less one block header) is handed
// out again as one block, without a new chunk.
TEST_F(Pools, ReleasedBlocksMergeIntoTheWholeChunk) {
  const int64_t header = qm_hdrwords * qm_word;
  for (int order = 0; order < 3; ++order) {
    qlist* h = qcreate(1, "merge");
    void* x = qmalloc(h, 64);
    void* y = qmalloc(h, 64);
    void* z = qmalloc(h, 64);
    const int64_t chunk = h->bytes;
    void* first[3][3] = {{x, y, z}, {z, y, x}, {y, x, z}};  // the middle one last, between, first
    for (void* p : first[order]) qfree(p);
    auto* whole = static_cast<unsigned char*>(qmalloc(h, chunk - 2 * header));
    EXPECT_EQ(h->bytes, chunk) << order;
    EXPECT_TRUE(same_chunk(whole, x, chunk)) << order;
    std::memset(whole, 1, static_cast<size_t>(chunk - 2 * header));
    qdestroy(h);
  }
}

// A block given back between two blocks in use is used again for a request
// it holds; a request larger than any free block takes a new chunk.
TEST_F(Pools, ReleasedMiddleBlockIsUsedAgain) {
  qlist* h = qcreate(1, "mid");
  void* x = qmalloc(h, 64);
  void* y = qmalloc(h, 64);
  void* z = qmalloc(h, 64);
  const int64_t chunk = h->bytes;
  const int64_t header = qm_hdrwords * qm_word;
  qmalloc(h, chunk - 3 * (64 + header) - 2 * header);  // takes the rest of the chunk
  qfree(y);
  EXPECT_EQ(qmalloc(h, 64), y);
  EXPECT_EQ(h->bytes, chunk);
  qfree(x);
  qfree(z);
  qmalloc(h, 200);  // x and z are apart: neither holds it
  EXPECT_GT(h->bytes, chunk);
}

TEST_F(Pools, BlocksAreAlignedAndDoNotOverlap) {
  qlist* h = qcreate(1, "mix");
  std::mt19937 rng(12345);
  struct Live { unsigned char* p; size_t n; unsigned char fill; };
  std::vector<Live> live;
  for (int step = 0; step < 3000; ++step) {
    if (!live.empty() && rng() % 3 == 0) {
      size_t i = rng() % live.size();
      for (size_t k = 0; k < live[i].n; ++k) ASSERT_EQ(live[i].p[k], live[i].fill);
      qfree(live[i].p);
      live.erase(live.begin() + static_cast<long>(i));
    } else {
      size_t n = 1 + rng() % 3000;
      auto* p = static_cast<unsigned char*>(qmalloc(h, static_cast<int64_t>(n)));
      ASSERT_EQ(reinterpret_cast<uintptr_t>(p) % 8, 0u);
      unsigned char fill = static_cast<unsigned char>(step);
      std::memset(p, fill, n);
      live.push_back({p, n, fill});
    }
  }
  for (const Live& l : live)
    for (size_t k = 0; k < l.n; ++k) ASSERT_EQ(l.p[k], l.fill);
}

TEST_F(Pools, CreateStoreAndDestroy) {
  qlist* older = qcreate(0, "older");
  qlist* newest = qcreate(0, "a_name_longer_than_eighteen");
  EXPECT_STREQ(newest->name, "a_name_longer_than");
  EXPECT_EQ(qm_allqlists(), newest);
  char* s = qstore(older, "text");
  EXPECT_STREQ(s, "text");
  auto* z = static_cast<unsigned char*>(qcalloc(older, 40));
  for (int i = 0; i < 40; ++i) EXPECT_EQ(z[i], 0);
  qdestroy(newest);
  EXPECT_EQ(qm_allqlists(), older);
  qlist* another = qcreate(0, "another");
  int count = 0;
  for (qlist* q = qm_allqlists(); q != nullptr; q = q->next) {
    EXPECT_NE(std::strcmp(q->name, "a_name_longer_than"), 0);
    ++count;
  }
  EXPECT_EQ(count, 3);  // another, older and the pool of pool records
  EXPECT_EQ(qm_allqlists(), another);
  EXPECT_EQ(qfind("older"), older);
  EXPECT_EQ(qfind("nothing"), nullptr);
  EXPECT_EQ(qnamed("older"), older);
}

TEST_F(Pools, SanityModeTurnsHeadersOn) {
  qlist* p = qcreate(0, "sane");
  qmstate.qmsane = true;
  void* b = qmalloc(p, 16);
  EXPECT_EQ(p->hdrflag, 1);
  qmcheckp("test", b);  // a good block passes
  qfree(b);
  qmstate.qmsane = false;
}

using PoolsDeath = CommonTest;

TEST_F(PoolsDeath, Misuse) {
  EXPECT_EXIT(qmalloc(qcreate(0, "z"), 0), ::testing::ExitedWithCode(4),
              "tarvo \\(fatal\\): internal error in routine qmalloc");
  EXPECT_EXIT(qflush(nullptr), ::testing::ExitedWithCode(4), "qflush \\[NULL\\]");
  EXPECT_EXIT(
      {
        qlist* h = qcreate(1, "twice");
        void* b = qmalloc(h, 10);
        qmalloc(h, 10);
        qfree(b);
        qfree(b);
      },
      ::testing::ExitedWithCode(4), "qfree: bad freecode");
  EXPECT_EXIT(
      {
        qmstate.qmsane = true;
        qmcheckp("label", reinterpret_cast<void*>(0x100));
      },
      ::testing::ExitedWithCode(4), "internal error in routine label: qmcheckp: 100");
}
