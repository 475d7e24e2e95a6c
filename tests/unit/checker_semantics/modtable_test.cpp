// The module table: entries found by name and owning module, module blocks
// by name, and the copy of a derived type that refers to itself.
#include "tests/unit/checker_semantics/semantics_fixture.h"

#include <cstring>

#include "checker/semantics/modtable.h"

namespace {

class ModTable : public CheckerSemanticsTest {
 protected:
  void SetUp() override {
    CheckerSemanticsTest::SetUp();
    modtbl_reset();
  }
  void TearDown() override {
    modtbl_reset();
    CheckerSemanticsTest::TearDown();
  }
  // A module's own entry and its block.
  modblock* module(const char* name) {
    locsym* m = modtbl_getsym(name, static_cast<int32_t>(std::strlen(name)), 3, 0, nullptr);
    m->sclass = SC_MODULE;
    m->owner = m;
    modblock& b = blocks_.emplace_back();
    b.entry = m;
    if (modtbl.tail == nullptr) {
      modtbl.head = &b;
    } else {
      modtbl.tail->next = &b;
    }
    modtbl.tail = &b;
    return &b;
  }
  std::deque<modblock> blocks_;
};

TEST_F(ModTable, EntriesOfTwoModulesAreToldApartByTheirOwner) {
  modblock* a = module("A");
  modblock* b = module("B");
  locsym* xa = modtbl_getsym("X", 1, 3, 0, a->entry);
  xa->sclass = SC_VAR;
  xa->owner = a->entry;
  EXPECT_EQ(modtbl_getsym("X", 1, 2, 0, b->entry), nullptr);  // not B's
  locsym* xb = modtbl_getsym("X", 1, 3, 0, b->entry);
  ASSERT_NE(xb, xa);
  xb->sclass = SC_VAR;
  xb->owner = b->entry;
  EXPECT_EQ(modtbl_getsym("X", 1, 2, 0, a->entry), xa);
  EXPECT_EQ(modtbl_getsym("X", 1, 2, 0, b->entry), xb);
  // A derived-type name is a name space of its own.
  EXPECT_EQ(modtbl_getsym("X", 1, 2, SC_STRUCT90, a->entry), nullptr);
  EXPECT_EQ(get_module_block("B"), b);
  EXPECT_EQ(get_module_block("C"), nullptr);
}

TEST_F(ModTable, BlocksAreFoundByNameAsTheListGrows) {
  modblock* a = module("A");
  EXPECT_EQ(get_module_block("A"), a);
  EXPECT_EQ(get_module_block("B"), nullptr);
  modblock* b = module("B");  // appended after the lookups
  EXPECT_EQ(get_module_block("B"), b);
  // Of two blocks of one name the first module's is found; a block whose
  // entry is no module is passed over.
  modblock* again = module("A");
  EXPECT_EQ(get_module_block("A"), a);
  a->entry->sclass = SC_VAR;
  EXPECT_EQ(get_module_block("A"), again);
  modtbl_reset();
  EXPECT_EQ(get_module_block("B"), nullptr);
}

TEST_F(ModTable, SelfReferencingTypeIsCopiedOnce) {
  modblock* m = module("M");
  locsym* node = type("NODE");
  node->usage = QB_SET;
  field(node, "VAL", DT_R4);
  locsym* next = field_of(node, "NEXT", node);
  next->attrib = 2;  // POINTER
  locsym* e = modtbl_copy_locsym_to(node, m);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(modtbl_copy_locsym_to(node, m), e);
  const FieldNode* f = static_cast<const FieldNode*>(e->list);
  ASSERT_NE(f, nullptr);
  ASSERT_NE(f->next, nullptr);
  EXPECT_STREQ(f->next->sym->name, "NEXT");
  EXPECT_EQ(PGetQStructsym(&f->next->sym->type), e);
  EXPECT_EQ(e->owner, m->entry);
}

TEST_F(ModTable, UsageThatDescribesTheModulesOwnStatementsIsNotKept) {
  locsym* v = sym("V", SC_VAR, DT_R4);
  v->usage = QB_SET | QB_REF | QB_DECL | QB_ALLOC;
  EXPECT_EQ(modtbl_copy_usage_to(v), static_cast<uint32_t>(QB_DECL));
  locsym* f = sym("F", SC_FUNC, DT_R4);
  f->usage = QB_SET | QB_CALLED | QB_REF;
  EXPECT_EQ(modtbl_copy_usage_to(f), static_cast<uint32_t>(QB_REF));
}

// Whether a module function's result is a scalar goes with its entry and
// comes back with the symbol a USE makes of it, under a new name too.
TEST_F(ModTable, ScalarResultMarkGoesThroughTheTable) {
  modblock* m = module("M");
  locsym* scalar = sym("KF", SC_FUNC, DT_I4);
  scalar->squal = SQ_EXTERNAL;
  scalar->flagbyte = FB_SCALAR_RESULT;
  locsym* array = sym("EVENS", SC_FUNC, DT_I4);
  array->squal = SQ_EXTERNAL;
  locsym* es = modtbl_copy_locsym_to(scalar, m);
  locsym* ea = modtbl_copy_locsym_to(array, m);
  ASSERT_NE(es, nullptr);
  ASSERT_NE(ea, nullptr);
  EXPECT_EQ(es->flagbyte & FB_SCALAR_RESULT, FB_SCALAR_RESULT);
  EXPECT_EQ(ea->flagbyte & FB_SCALAR_RESULT, 0);
  locsym* renamed = sym("KK", 0);
  modtbl_copy_locsym(es, renamed, local_pool());
  EXPECT_EQ(renamed->sclass, SC_FUNC);
  EXPECT_EQ(renamed->flagbyte & FB_SCALAR_RESULT, FB_SCALAR_RESULT);
  EXPECT_NE(renamed->attrib & 0x8000u, 0u);  // use-associated
  locsym* other = sym("EVENS", 0);
  modtbl_copy_locsym(ea, other, local_pool());
  EXPECT_EQ(other->flagbyte & FB_SCALAR_RESULT, 0);
}


// An array result's rank and the number of the dummies' signature go the
// same way; a number the table has no signature for gives none.
TEST_F(ModTable, ResultRankAndSignatureGoThroughTheTable) {
  EXPECT_EQ(flagged_result_rank(FB_SCALAR_RESULT), 0);
  EXPECT_EQ(flagged_result_rank(0), -1);
  EXPECT_EQ(flagged_result_rank(static_cast<uint8_t>(2 << FB_RESULT_RANK_SHIFT)), 2);
  EXPECT_EQ(flagged_result_rank(FB_RESULT_RANK), 7);
  modblock* m = module("M");
  locsym* matrix = sym("GRID", SC_FUNC, DT_I4);
  matrix->squal = SQ_EXTERNAL;
  matrix->flagbyte = static_cast<uint8_t>(2 << FB_RESULT_RANK_SHIFT);
  matrix->signature = 3;
  locsym* e = modtbl_copy_locsym_to(matrix, m);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(flagged_result_rank(e->flagbyte), 2);
  EXPECT_EQ(e->signature, 3);
  locsym* renamed = sym("G2", 0);
  modtbl_copy_locsym(e, renamed, local_pool());
  EXPECT_EQ(flagged_result_rank(renamed->flagbyte), 2);
  EXPECT_EQ(renamed->signature, 3);
  EXPECT_EQ(modtbl_signature(renamed), nullptr);
  EXPECT_EQ(modtbl_signature(nullptr), nullptr);
}

}  // namespace
