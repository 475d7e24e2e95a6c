// The walker's depth limit: a chain exactly as deep as the limit is walked
// whole and its marks put back; one level more stops the walk at the limit,
// quietly when the caller asks for it, else with the catastrophic error.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "frontend/base/diagnostics.h"
#include "frontend/base/pools.h"
#include "frontend/ilfile/il_file.h"
#include "frontend/model/il_walk.h"

namespace {

uint32_t visited;
void count(void*, int, uint32_t) { ++visited; }

// n reference nodes, each the reference of the one before; the first is the root.
expr_node* reference_chain(uint32_t n) {
  pool_ref<expr_node> first = nullptr;
  expr_link* link = &first;
  for (uint32_t i = 0; i < n; ++i) {
    expr_node* e = pool_new<expr_node>();
    e->node_kind = enk_ref;
    *link = e;
    link = &e->reference;
  }
  return first;
}

void walk_chain(expr_node* root) {
  visited = 0;
  il_walk(root, ilk_expr_node, il_entry_size(ilk_expr_node), nullptr, count, nullptr, count);
}

class WalkDepthTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pools_reset();
    diagnostics_reset();
    walk = WalkState{};
  }
  void TearDown() override { walk = WalkState{}; }
};

TEST_F(WalkDepthTest, ChainAsDeepAsTheLimitIsWalkedWhole) {
  walk.quiet_too_deep = true;
  expr_node* root = reference_chain(il_walk_depth_limit);
  walk_chain(root);
  EXPECT_FALSE(walk.too_deep);
  EXPECT_EQ(visited, 2 * il_walk_depth_limit);  // both passes
  EXPECT_EQ(walk.depth, 0u);
  for (expr_node* e = root; e; e = e->reference) ASSERT_EQ(e->header & il_walk_mark, 0u);
}

TEST_F(WalkDepthTest, OneLevelMoreStopsQuietlyAtTheLimit) {
  walk.quiet_too_deep = true;
  expr_node* root = reference_chain(il_walk_depth_limit + 1);
  walk_chain(root);
  EXPECT_TRUE(walk.too_deep);
  EXPECT_EQ(visited, il_walk_depth_limit);  // the first pass up to the limit, no second pass
  EXPECT_EQ(walk.depth, 0u);
  expr_node* last = root;
  while (last->reference) last = last->reference;
  EXPECT_EQ(last->header & il_walk_mark, 0u);  // never reached
}

TEST_F(WalkDepthTest, TheNextWalkStartsAfresh) {
  walk.quiet_too_deep = true;
  walk_chain(reference_chain(il_walk_depth_limit + 1));
  ASSERT_TRUE(walk.too_deep);
  walk_chain(reference_chain(3));
  EXPECT_FALSE(walk.too_deep);
  EXPECT_EQ(visited, 6u);
}

TEST_F(WalkDepthTest, WithoutQuietModeTheRunEnds) {
  expr_node* root = reference_chain(il_walk_depth_limit + 1);
  EXPECT_EXIT(walk_chain(root), ::testing::ExitedWithCode(4),
              "Catastrophic error: invalid intermediate language file");
}

// n records of one kind, each linked to the one before it by link(before, it).
template <class T, class F>
T* chain(uint32_t n, F link) {
  T* first = pool_new<T>();
  T* last = first;
  for (uint32_t i = 1; i < n; ++i) {
    T* next = pool_new<T>();
    link(last, next);
    last = next;
  }
  return first;
}

// An ELSE IF chain (each arm an IF in the ELSE part of the one before) and a
// row of sibling source files far longer than the limit are walked whole:
// the walker goes along them at one level.
TEST_F(WalkDepthTest, ElseIfArmsAndSiblingFilesCostNoDepth) {
  const uint32_t n = 3 * il_walk_depth_limit;
  statement* first = chain<statement>(n, [](statement* a, statement* b) {
    a->kind = b->kind = stmk_if;
    a->else_statement = b;
  });
  visited = 0;
  il_walk(first, ilk_statement, il_entry_size(ilk_statement), nullptr, count, nullptr, count);
  EXPECT_FALSE(walk.too_deep);
  EXPECT_EQ(visited, 2 * n);
  for (statement* s = first; s; s = s->else_statement) ASSERT_EQ(s->header & il_walk_mark, 0u);

  source_file* head = chain<source_file>(n, [](source_file* a, source_file* b) { a->next = b; });
  visited = 0;
  il_walk(head, ilk_source_file, il_entry_size(ilk_source_file), nullptr, count, nullptr, count);
  EXPECT_FALSE(walk.too_deep);
  EXPECT_EQ(visited, 2 * n);
}

// n program units, each reached from the one before: a scope whose one
// object is the next unit, whose body is the next scope. Returns the first
// scope; *last is set to the last.
scope* unit_chain(uint32_t n, scope** last) {
  scope* first = pool_new<scope>();
  scope* s = first;
  for (uint32_t i = 1; i < n; ++i) {
    object* unit = pool_new<object>();
    unit->storage_class = sc_external;
    unit->assoc_scope = pool_new<scope>();
    s->objects = unit;
    s = unit->assoc_scope;
  }
  *last = s;
  return first;
}

// A body (a scope) counts from a unit's own depth wherever it is reached:
// a chain of units far longer than the limit is walked whole, each scope
// and each object once per pass.
TEST_F(WalkDepthTest, AChainOfUnitsCostsNoDepth) {
  const uint32_t n = 3 * il_walk_depth_limit;
  scope* last = nullptr;
  scope* first = unit_chain(n, &last);
  visited = 0;
  il_walk(first, ilk_scope, il_entry_size(ilk_scope), nullptr, count, nullptr, count);
  EXPECT_FALSE(walk.too_deep);
  EXPECT_EQ(visited, 2 * (2 * n - 1));  // n scopes, n - 1 objects, both passes
  EXPECT_EQ(walk.depth, 0u);
  for (scope* s = first; s->objects; s = s->objects->assoc_scope) ASSERT_EQ(s->header & il_walk_mark, 0u);
}

// n derived types, each with one component of the next type.
type* type_chain(uint32_t n) {
  return chain<type>(n, [](type* a, type* b) {
    a->type_code = b->type_code = tk_derived_type;
    object* field = pool_new<object>();
    field->storage_class = sc_type_field;
    field->assoc_derived_type = a;
    field->type = b;
    a->first_field = field;
  });
}

// A derived type counts from a unit's depth too, but the derived types open
// at once are counted within the limit: a chain of as many types as the
// limit (twice as deep as the limit, a type and a component each) is walked
// whole, one type more stops the walk at the limit.
TEST_F(WalkDepthTest, AChainOfDerivedTypesCountsTypesNotDepth) {
  walk.quiet_too_deep = true;
  const uint32_t n = il_walk_depth_limit;
  visited = 0;
  il_walk(type_chain(n), ilk_type, il_entry_size(ilk_type), nullptr, count, nullptr, count);
  EXPECT_FALSE(walk.too_deep);
  EXPECT_EQ(visited, 2 * (2 * n - 1));  // n types, n - 1 components, both passes
  EXPECT_EQ(walk.derived_types, 0u);

  type* longer = type_chain(n + 1);
  visited = 0;
  il_walk(longer, ilk_type, il_entry_size(ilk_type), nullptr, count, nullptr, count);
  EXPECT_TRUE(walk.too_deep);
  EXPECT_EQ(visited, 2 * n);  // the first pass: n types and their n components
  type* last = longer;
  while (last->first_field) last = last->first_field->type;
  EXPECT_EQ(last->header & il_walk_mark, 0u);  // never reached
}

// Below a body the depth counts on from the unit's own depth (4: header,
// file scope, unit, body): at the end of a long chain of units, blocks
// nested 4996 deep reach the limit exactly, one more goes past it.
TEST_F(WalkDepthTest, BelowABodyTheDepthCountsOnFromAUnitsDepth) {
  walk.quiet_too_deep = true;
  for (uint32_t blocks : {il_walk_depth_limit - il_walk_definition_depth,
                          il_walk_depth_limit - il_walk_definition_depth + 1}) {
    scope* last = nullptr;
    scope* first = unit_chain(1000, &last);
    last->assoc_block = chain<statement>(blocks, [](statement* a, statement* b) {
      a->kind = b->kind = stmk_block;
      a->statements = b;
    });
    visited = 0;
    il_walk(first, ilk_scope, il_entry_size(ilk_scope), nullptr, count, nullptr, count);
    EXPECT_EQ(walk.too_deep, blocks > il_walk_depth_limit - il_walk_definition_depth) << blocks;
    EXPECT_EQ(walk.depth, 0u);
  }
}

// An IL file of n source files, each the only child of the one before: the
// header opens level 1, file i level i + 2.
std::string nested_files(uint32_t n) {
  std::string s = "VAROK IL file (v2.30F)\f\f\n0,h1,f" + std::to_string(n) +
                  ",c0,p0,t0,l0,x0,o0,i0,s0,u0,a0,b0,d0,k0,m0,q0,r0,n0,j0,e0,z0,w0,v0\n"
                  "h0=f0,0,0,0h,0h,N,1\n";
  for (uint32_t i = 0; i < n; ++i) {
    std::string child = i + 1 < n ? std::string("f").append(std::to_string(i + 1)) : "0";
    s.append("f").append(std::to_string(i)).append("=0h,0h,1,1,1,");
    s.append(child).append(",").append(child).append(",0\n");
  }
  return s + "0\n";
}

atom* plain_atom(const char* text) {
  atom* a = pool_new<atom>();
  a->text = text;
  a->length = static_cast<uint32_t>(std::strlen(text));
  return a;
}

il_read_status read_status(const std::string& text) {
  return il_read_buffer(reinterpret_cast<const unsigned char*>(text.data()), text.size(), plain_atom,
                        nullptr)
      .status;
}

TEST_F(WalkDepthTest, ReaderTakesAFileAsDeepAsTheLimit) {
  EXPECT_EQ(read_status(nested_files(il_walk_depth_limit - 1)), il_read_ok);
}

TEST_F(WalkDepthTest, ReaderRejectsAFileOneLevelDeeper) {
  EXPECT_EQ(read_status(nested_files(il_walk_depth_limit)), il_read_too_deep);
}

TEST_F(WalkDepthTest, ReaderKeepsTheCallersWalkState) {
  walk.il_module_mode = true;
  walk.depth = 7;
  EXPECT_EQ(read_status(nested_files(il_walk_depth_limit)), il_read_too_deep);
  EXPECT_TRUE(walk.il_module_mode);
  EXPECT_EQ(walk.depth, 7u);
  EXPECT_FALSE(walk.too_deep);
  EXPECT_FALSE(walk.quiet_too_deep);
}

}  // namespace
