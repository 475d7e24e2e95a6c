// The Fortran regeneration of statements nested deeper than it follows: it
// prints what it can and says where and why it stopped; as deep as it
// follows, it prints the unit whole and says nothing.
#include <gtest/gtest.h>
#include <pthread.h>

#include <string>

#include "frontend/base/pools.h"
#include "frontend/ilfile/il_listings.h"
#include "frontend/model/il_walk.h"

namespace {

// A main program whose statement part is n blocks, each the only statement
// of the one around it.
il_header* nested_blocks(uint32_t n) {
  il_header* h = pool_new<il_header>();
  h->primary_scope = pool_new<scope>();
  object* unit = pool_new<object>();
  unit->storage_class = sc_program;
  unit->assoc_scope = pool_new<scope>();
  h->main_routine = unit;
  pool_ref<statement>* link = &unit->assoc_scope->assoc_block;
  for (uint32_t i = 0; i < n; ++i) {
    statement* s = pool_new<statement>();
    s->kind = stmk_block;
    *link = s;
    link = &s->statements;
  }
  return h;
}

struct Listing {
  il_header* header;
  std::string cut;
};

// The listing runs on a stack of its own, large enough for any build: the
// printing follows the nesting on the stack.
void* list(void* arg) {
  auto* l = static_cast<Listing*>(arg);
  l->cut = print_il_as_fortran(l->header);
  return nullptr;
}

std::string cut_of(il_header* header) {
  Listing l{header, ""};
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, size_t{256} << 20);
  pthread_t thread;
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(pthread_create(&thread, &attr, list, &l), 0);
  pthread_join(thread, nullptr);
  ::testing::internal::GetCapturedStdout();
  pthread_attr_destroy(&attr);
  return l.cut;
}

TEST(FortranListingDepth, StopsPastTheDeepestNestingAndSaysWhy) {
  pools_reset();
  EXPECT_EQ(cut_of(nested_blocks(il_walk_depth_limit)), "");
  EXPECT_EQ(cut_of(nested_blocks(il_walk_depth_limit + 1)),
            "statements nested too deeply at line 0: the listing stops there");
}

}  // namespace
