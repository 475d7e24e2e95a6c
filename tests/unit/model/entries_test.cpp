// Entry constructors, enumeration names and the token code table.
#include <cstdlib>
#include <vector>

#include "frontend/lexer/literal_constants.h"
#include "tests/unit/model/model_fixture.h"

namespace {

using EntriesTest = ModelTest;

// n objects, each linked to the next; the last one to entry ring_to (none
// when ring_to is n or more).
std::vector<object*> object_chain(size_t n, size_t ring_to) {
  // Each entry comes from new_object. The loop below links entry i to entry i + 1. With n of 0 the
  // test i + 1 < n is false at once, so no link is made and the vector is empty.
  std::vector<object*> v(n);
  for (object*& o : v) o = new_object();
  for (size_t i = 0; i + 1 < n; ++i) v[i]->next = v[i + 1];
  // When ring_to is below n, the last entry links back, closing a ring. For example, n = 3 and
  // ring_to = 1 gives 0→1→2→1. Otherwise the last link is left as new_object gave it, and the
  // chain ends there.
  if (n > 0 && ring_to < n) v[n - 1]->next = v[ring_to];
  return v;
}

TEST_F(EntriesTest, ListedWalksEachEntryOnceInOrder) {
  // The lengths cover an empty list, a single entry and a long chain.
  for (size_t n : {0u, 1u, 2u, 3u, 4u, 5u, 9u, 100u}) {
    std::vector<object*> chain = object_chain(n, n);
    std::vector<object*> seen;
    // The empty case passes nullptr, because chain[0] does not exist when n is 0.
    for (object* o : listed(n ? chain[0] : nullptr)) seen.push_back(o);
    // Comparing whole vectors checks the order and that no entry is repeated or skipped.
    EXPECT_EQ(seen, chain) << n << " entries";
  }
  // A list head held in a record is walked the same way.
  std::vector<object*> chain = object_chain(3, 3);
  scope* s = new_scope_entry();
  // A scope's objects field is a list head of the same shape as a bare object pointer.
  s->objects = chain[0];
  std::vector<object*> seen;
  for (object* o : listed(s->objects)) seen.push_back(o);
  EXPECT_EQ(seen, chain);
}

// A list that closes into a ring, whatever its length and wherever the ring
// begins, ends the run with an internal error rather than a walk for ever.
TEST_F(EntriesTest, ListedEndsTheRunOnARing) {
  struct Row {
    size_t n, ring_to;
  };
  // The rows close the ring onto the head ({1, 0} is a self-loop) or onto the last entry ({2, 1},
  // {9, 8}, {64, 63}). They also close it somewhere in between ({17, 3}, {100, 37}).
  for (Row r : {Row{1, 0}, Row{2, 0}, Row{2, 1}, Row{3, 0}, Row{3, 2}, Row{5, 1}, Row{8, 0}, Row{9, 8},
                Row{17, 3}, Row{64, 63}, Row{100, 37}}) {
    std::vector<object*> chain = object_chain(r.n, r.ring_to);
    // The walk sits in a lambda so EXPECT_DEATH can run it in a child process.
    auto walk = [&] {
      size_t steps = 0;
      for (object* o : listed(chain[0])) {
        (void)o;
        // If listed never noticed the ring, the child leaves with status 0 after 10 * n steps, for
        // example 1000 for n = 100. EXPECT_DEATH does not count exit status 0 as a death, so the
        // test fails rather than hanging.
        if (++steps > 10 * r.n) std::exit(0);  // it would have run for ever
      }
    };
    // The pattern leaves out the first letter, so "Internal" and "internal" both match. The " +"
    // allows one or more spaces before "unknown".
    EXPECT_DEATH(walk(), "nternal error: +unknown error") << r.n << " entries, ring to " << r.ring_to;
  }
}

TEST_F(EntriesTest, ConstructorsGiveTheirStartingValues) {
  constant* c = new_constant();
  EXPECT_EQ(c->kind, ck_error);
  EXPECT_EQ(c->type, error_type());
  // init_constant gives kind-specific defaults: a stride of 1 for an index initialiser and a count
  // of 1 for a repeat.
  init_constant(c, ck_init_index);
  EXPECT_EQ(c->stride, 1);
  init_constant(c, ck_init_repeat);
  EXPECT_EQ(c->count, 1u);

  expr_node* n = new_expr_node(enk_operation);
  EXPECT_EQ(n->type, unknown_type());
  EXPECT_TRUE(n->allow_reordering);
  EXPECT_EQ(n->op_kind, eok_error);
  // Only this node kind is checked for an attached do_info record.
  expr_node* loop = new_expr_node(enk_implied_do);
  EXPECT_NE(loop->do_info, nullptr);
  EXPECT_EQ(error_expr_node()->type, error_type());

  object* o = new_object();
  EXPECT_EQ(o->storage_class, sc_unspecified);
  EXPECT_TRUE(o->corresp.referenced);
  EXPECT_EQ(o->corresp.scope_depth, 0xFFFFFFFFu);

  label* l = new_label();
  init_label(l, lk_control);
  EXPECT_FALSE(l->corresp.referenced);
  EXPECT_EQ(new_case_range()->range_kind, crk_eq);
  type* t = new_type(tk_fcharacter);
  EXPECT_EQ(t->length.kind, bk_constant);
  EXPECT_EQ(t->alignment, 1);

  // new_statement takes its position from the global current_statement_pos, so that global is set
  // first.
  current_statement_pos = source_pos_record{12, 3};
  statement* s = new_statement(stmk_if);
  EXPECT_EQ(s->source_pos.seq, 12u);
  EXPECT_EQ(s->then_statement, nullptr);

  bound_info_entry* b = new_bound_info_entry(2);
  // For rank 2, upper(1) is the second dimension's upper bound, which starts undefined.
  EXPECT_EQ(b->upper(1).kind, bk_undefined);
  // Both checks agree with 8 bytes plus 16 per dimension: 8 + 16·2 = 40 and (56 − 8) / 16 = 3.
  EXPECT_EQ(bound_info_size(2), 40u);
  EXPECT_EQ(bound_info_rank(56), 3u);
}

TEST_F(EntriesTest, ConstantNodesHoldTheStoredForm) {
  const_value v;
  const_init(&v);
  const_set_kind(&v, ck_value);
  v.c.type = integer_type(0);
  v.c.next = new_constant();
  const_set_int(&v, -3);
  v.c.source_pos = source_pos_record{4, 2};
  expr_node* n = const_il_node(&v);
  ASSERT_NE(n->constant, nullptr);
  EXPECT_EQ(n->node_kind, enk_constant);
  EXPECT_EQ(n->type, integer_type(0));
  EXPECT_EQ(n->source_pos.seq, 4u);
  EXPECT_EQ(n->constant->next, nullptr);
  EXPECT_EQ(n->constant->header, 0u);
  ASSERT_NE(n->constant->value, nullptr);
  // -3 as 16 bits is 0xFFFD, stored low byte first.
  EXPECT_EQ(n->constant->value[0], 0xFD);  // two little-endian bytes of -3
  EXPECT_EQ(n->constant->value[1], 0xFF);
}

TEST_F(EntriesTest, RefNodesReferToTheInnermostNode) {
  expr_node* x = new_expr_node(enk_object);
  x->type = default_real_type();
  expr_node* r1 = make_ref_node(x);
  // Wrapping a ref node still refers to x itself. x gets the multiply_referenced mark, and the new
  // node copies x's type.
  expr_node* r2 = make_ref_node(r1);
  EXPECT_EQ(r2->reference, x);
  EXPECT_TRUE(x->multiply_referenced);
  EXPECT_TRUE(r2->intent_in);
  EXPECT_EQ(r2->type, default_real_type());
}

TEST_F(EntriesTest, SourceFilesFormATree) {
  // The first file, with no parent, becomes the header's primary source file. Its last sequence
  // number starts all ones.
  source_file* top = new_source_file(nullptr, 1, 1, "a.f90", "/x/a.f90");
  EXPECT_EQ(the_il_header.primary_source_file, top);
  EXPECT_EQ(top->last_seq_number, 0xFFFFFFFFu);
  source_file* out = nullptr;
  // The optional last argument receives the new file.
  source_file* inc1 = new_source_file(top, 5, 1, "b.inc", "/x/b.inc", &out);
  source_file* inc2 = new_source_file(top, 9, 1, "c.inc", "/x/c.inc");
  EXPECT_EQ(out, inc1);
  EXPECT_EQ(top->first_child_file, inc1);
  EXPECT_EQ(top->last_child_file, inc2);
  EXPECT_EQ(inc1->next, inc2);
}

TEST_F(EntriesTest, EnumerationNamesAndKindLetters) {
  EXPECT_STREQ(tk_names(tk_unknown), "tk_unknown");
  // A value past the last type kind gives nullptr, not a name.
  EXPECT_EQ(tk_names(20), nullptr);
  EXPECT_STREQ(eok_names(71), "eok_error");
  EXPECT_STREQ(iosk_names(37), "iosk_fe_stat");
  // Unlike the other tables, the iou names have no prefix.
  EXPECT_STREQ(iou_names(1), "error");
  EXPECT_STREQ(enk_names(enk_data_implied_do_var), "enk_data_implied_do_var");
  EXPECT_STREQ(sc_names(sc_unspecified), "sc_unspecified");
  EXPECT_STREQ(stmk_names(stmk_io_term), "stmk_io_term");
  EXPECT_EQ(il_kind_letter(ilk_bound_info_entry), 'b');
  EXPECT_EQ(il_kind_of_letter('z'), ilk_symbol_entry);
  // A letter that names no kind gives -1.
  EXPECT_EQ(il_kind_of_letter('g'), -1);
  EXPECT_STREQ(il_kind_name(11), "scope");
}

TEST_F(EntriesTest, TokenCodesOfOperatorsAndSpecifiers) {
  struct Case {
    int token, code;
  } cases[] = {
      {22, eok_an_to_an_expon}, {27, eok_concat}, {28, eok_lt}, {33, eok_ge},
      {34, eok_not},            {38, eok_neqv},   {39, eok_assign},
      {147, iosk_access},       {162, iosk_iostat}, {163, 34}, {164, 35}, {165, iosk_name},
      {180, 36},                {181, iosk_status}, {183, iosk_unit},
      {0, 0},                   {40, 0},          {184, 0},  {-1, 0}, {185, 0},
  };
  // Tokens 22–39 map to operator codes and 147–183 to I/O specifier codes. The zero rows test 0
  // and -1 below both ranges, and 40 and 184–185 just past them.
  for (const Case& c : cases) EXPECT_EQ(token_to_code(c.token), c.code) << c.token;
}

}  // namespace
