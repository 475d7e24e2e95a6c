// Constant designators: elements, substrings and sections of constant
// values, the storage offsets of EQUIVALENCE items, and the destinations a
// DATA object list expands into.
#include <utility>

#include "frontend/semantics/constant_designators.h"
#include "tests/unit/consteval/consteval_fixture.h"

namespace {

using Designators = ConstEvalTest;

// Builds a named constant A of type INTEGER(4) with bounds 1..3 that holds 10, 20, 30, for the
// element and section tests that share it.
class WithArrayA : public ConstEvalTest {
 protected:
  // The base SetUp runs first, before the types and objects are built on the fixture.
  void SetUp() override {
    ConstEvalTest::SetUp();
    t3 = array_of(i4(), {{1, 3}});
    a = named_constant("A", t3, int_aggregate(t3, {10, 20, 30}));
  }
  // t3 is kept so that a test can give a section the exact type of the whole array A.
  type* t3 = nullptr;
  object* a = nullptr;
};

TEST_F(WithArrayA, ElementsOfANamedConstantArray) {
  EXPECT_EQ(int_of(subscript(ref(a), i4(), {num(2)})), 20);
  for (int32_t bad : {4, 0}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(eval(subscript(ref(a), i4(), {at(num(bad), 5)})).status, 0);
    EXPECT_NE(messages().find("(  5: 1) error:   subscript out of range"), std::string::npos);
  }
}

// The values 1, 2, 3, 4 fill B in array element order, so column 1 holds 1, 2 and column 2 holds
// 3, 4. B(1,2) is therefore 3 and B(2,1) is 2.
TEST_F(Designators, ElementsOfARank2Array) {
  type* t = array_of(i4(), {{1, 2}, {1, 2}});
  object* b = named_constant("B", t, int_aggregate(t, {1, 2, 3, 4}));
  EXPECT_EQ(int_of(subscript(ref(b), i4(), {num(1), num(2)})), 3);
  EXPECT_EQ(int_of(subscript(ref(b), i4(), {num(2), num(1)})), 2);
  // No wrapping into the next column.
  EXPECT_EQ(eval(subscript(ref(b), i4(), {num(3), num(1)})).status, 0);
  // B(3,1) would land on B(1,2) if only its linear position were checked. Each subscript is
  // checked against its own dimension instead.
  EXPECT_NE(messages().find("subscript out of range"), std::string::npos);
}

// substring() takes the base, the result type and the first and last positions. "abcdef"(2:4) is
// "bcd". A null first position starts at 1 and a null last position runs to the end. The reversed
// (3:2) gives a zero-length value with no message.
TEST_F(Designators, Substrings) {
  EXPECT_EQ(text_of(substring(text("abcdef"), ch(3), num(2), num(4))), "bcd");
  EXPECT_EQ(text_of(substring(text("abcdef"), ch(2), num(5), nullptr)), "ef");
  EXPECT_EQ(text_of(substring(text("abcdef"), ch(2), nullptr, num(2))), "ab");
  Eval empty_piece = eval(substring(text("abc"), ch(0), num(3), num(2)));
  ASSERT_EQ(empty_piece.v.c.kind, ck_value);
  EXPECT_EQ(char_length_of(empty_piece.v.c.type), 0u);
  EXPECT_EQ(messages(), "");
  // The two bad cases are (0:1), whose first position is below 1, and (2:4), whose last position
  // is past the length 3 of "abc". Each carries the line its message must show.
  struct Bad { int32_t first, last; uint32_t line; } bad[] = {{0, 1, 30}, {2, 4, 31}};
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.line);
    expr_node* first = num(b.first);
    expr_node* last = num(b.last);
    // The offending position carries the line of the message.
    (b.first == 0 ? first : last)->source_pos = pos(b.line);
    expr_node* n = substring(text("abc"), ch(1), first, last);
    Eval e = eval(n);
    // A bad position gives status 1 with the error constant and rewrites the node to enk_error. An
    // arithmetic message gives status 0 instead.
    EXPECT_EQ(e.status, 1);
    EXPECT_EQ(e.v.c.kind, ck_error);
    EXPECT_EQ(n->node_kind, enk_error);
    // Both lines are two digits wide, so "( " plus the number fills the three-wide position field,
    // as in "( 30: 1)".
    std::string where = "( " + std::to_string(b.line) + ": 1) error:   subscript out of range";
    EXPECT_NE(messages().find(where), std::string::npos);
  }
}

// The CHARACTER(4) array W is built by hand: aggregate_start takes the array type, and each word
// becomes a character value that is appended in order.
TEST_F(Designators, SubstringsOfAnArrayOfStrings) {
  type* t = array_of(ch(4), {{1, 2}});
  const_value agg;
  const_init(&agg);
  aggregate_start(&agg, t);
  for (const char* word : {"abcd", "efgh"}) {
    const_value e;
    const_init(&e);
    make_char_value(&e, ch(4), reinterpret_cast<const uint8_t*>(word), 4);
    aggregate_append(&agg, &e);
  }
  object* w = named_constant("W", t, new_il_constant(&agg));
  // A substring of an array applies to each element: positions 2..3 of "abcd" and "efgh" give "bc"
  // and "fg". The element type of the node ends up with length 2.
  expr_node* n = substring(ref(w), t, num(2), num(3));
  Eval r = eval(n);
  ASSERT_EQ(r.v.c.kind, ck_aggregate);
  // ElementWalk hands out the aggregate's elements in order, and next() returns false after the
  // last one.
  ElementWalk walk(&r.v);
  const_value e;
  std::vector<std::string> pieces;
  while (walk.next(&e)) pieces.push_back(text_of(e));
  EXPECT_EQ(pieces, (std::vector<std::string>{"bc", "fg"}));
  EXPECT_EQ(char_length_of(n->type->element_type), 2u);
}

// 3:1:-1 reverses A to 30, 20, 10. 1:3:2 picks A(1) and A(3). (:) gives the whole array. The
// vector subscript V = (3, 1) picks A(3), then A(1). 3:1 with the default stride 1 is empty, so
// its type has bounds 1..0.
TEST_F(WithArrayA, SectionsOfANamedConstantArray) {
  EXPECT_EQ(ints_of(section(ref(a), array_of(i4(), {{1, 3}}), {triplet(num(3), num(1), num(-1))})),
            (std::vector<int32_t>{30, 20, 10}));
  EXPECT_EQ(ints_of(section(ref(a), array_of(i4(), {{1, 2}}), {triplet(num(1), num(3), num(2))})),
            (std::vector<int32_t>{10, 30}));
  EXPECT_EQ(ints_of(section(ref(a), t3, {triplet(nullptr, nullptr)})),
            (std::vector<int32_t>{10, 20, 30}));
  type* t2 = array_of(i4(), {{1, 2}});
  object* v = named_constant("V", t2, int_aggregate(t2, {3, 1}));
  EXPECT_EQ(ints_of(section(ref(a), t2, {ref(v)})), (std::vector<int32_t>{30, 10}));
  EXPECT_EQ(ints_of(section(ref(a), array_of(i4(), {{1, 0}}), {triplet(num(3), num(1))})),
            (std::vector<int32_t>{}));
  EXPECT_EQ(messages(), "");
  expr_node* n = section(ref(a), t3, {triplet(num(1), num(3), at(num(0), 8))});
  Eval e = eval(n);
  EXPECT_EQ(e.status, 1);
  EXPECT_EQ(e.v.c.kind, ck_error);
  EXPECT_EQ(n->node_kind, enk_error);
  EXPECT_NE(messages().find("(  8: 1) error:   stride value must not be zero"), std::string::npos);
}

// B(2,:) takes row 2 of each column: 2, 4, 6. B(:,3:2:-1) takes column 3 (5, 6), then column 2 (3,
// 4).
TEST_F(Designators, SectionsOfARank2Array) {
  // B(2,3) = 1..6 in array element order: column j holds 2j-1, 2j.
  type* t = array_of(i4(), {{1, 2}, {1, 3}});
  object* b = named_constant("B", t, int_aggregate(t, {1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(ints_of(section(ref(b), array_of(i4(), {{1, 3}}), {num(2), triplet(nullptr, nullptr)})),
            (std::vector<int32_t>{2, 4, 6}));
  EXPECT_EQ(ints_of(section(ref(b), array_of(i4(), {{1, 2}, {1, 2}}),
                            {triplet(nullptr, nullptr), triplet(num(3), num(2), num(-1))})),
            (std::vector<int32_t>{5, 6, 3, 4}));
}

// Offsets are in bytes from the start of the object. X(3) of REAL(4) with bounds from 1 gives (3 -
// 1) * 4 = 8. S(2:3) starts one character in. On success the function returns 1 and sets obj and
// offset.
TEST_F(Designators, EquivalenceOffsets) {
  object* x = variable("X", array_of(r4(), {{1, 10}}));
  object* s = variable("S", ch(8));
  object* m = variable("M", array_of(i4(), {{0, 3}, {2, 5}}));
  object* obj = nullptr;
  int32_t offset = -1;
  EXPECT_EQ(designator_storage_offset(subscript(ref(x), r4(), {num(3)}), pos(2), &obj, &offset), 1);
  EXPECT_EQ(obj, x);
  EXPECT_EQ(offset, 8);
  EXPECT_EQ(designator_storage_offset(substring(ref(s), ch(2), num(2), num(3)), pos(2), &obj, &offset), 1);
  EXPECT_EQ(obj, s);
  EXPECT_EQ(offset, 1);
  // M(1, 3): (1 - 0) * 4 + (3 - 2) * 4 * 4.
  EXPECT_EQ(designator_storage_offset(subscript(ref(m), i4(), {num(1), num(3)}), pos(2), &obj, &offset), 1);
  EXPECT_EQ(offset, 20);
  EXPECT_EQ(messages(), "");

  // Each designator must fail. A section is refused outright, X(11) is past the bound 10, and
  // S(0:1) and S(2:9) leave the positions 1..8 of S.
  struct Bad { const char* label; expr_node* node; const char* message; } bad[] = {
      {"X(1:2)", section(ref(x), array_of(r4(), {{1, 2}}), {triplet(num(1), num(2))}),
       "an array section is not allowed"},
      {"X(11)", subscript(ref(x), r4(), {num(11)}), "subscript out of range"},
      {"S(0:1)", substring(ref(s), ch(2), num(0), num(1)), "substring character position out of range"},
      {"S(2:9)", substring(ref(s), ch(8), num(2), num(9)), "substring character position out of range"},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.label);
    // obj and offset are primed with nonzero values, so the test can see that failure resets them
    // to null and 0.
    obj = x;
    offset = 7;
    EXPECT_EQ(designator_storage_offset(b.node, pos(4), &obj, &offset), 0);
    EXPECT_EQ(obj, nullptr);
    EXPECT_EQ(offset, 0);
    EXPECT_NE(messages().find(std::string("(  4: 1) error:   ") + b.message), std::string::npos);
  }
  // N is a variable, so the subscript is not constant and draws the initialization-expression
  // message.
  object* n = variable("N", i4());
  EXPECT_EQ(designator_storage_offset(subscript(ref(x), r4(), {at(ref(n), 6)}), pos(4), &obj, &offset), 0);
  EXPECT_NE(messages().find("must be an initialization expression"), std::string::npos);
}

// The runs of destinations handed to the DATA callback.
std::vector<data_target> targets;
// refuse_after is compared with the count of runs recorded so far, so -1 never matches and nothing
// is refused.
int refuse_after = -1;  // the callback refuses the run with this index

// Returning 0 refuses the run. The check comes before push_back, so a refused run is never
// recorded.
int record_target(const data_target& t) {
  if (static_cast<int>(targets.size()) == refuse_after) return 0;
  targets.push_back(t);
  return 1;
}

class DataTargets : public ConstEvalTest {
 protected:
  void SetUp() override {
    ConstEvalTest::SetUp();
    targets.clear();
    refuse_after = -1;
    at3 = array_of(r4(), {{1, 3}});
    a = variable("A", at3);
    i = variable("I", i4(), sc_implied_do_var);
  }
  // The offset of every destination of the runs, in order.
  std::vector<int32_t> offsets() const {
    // Expands each run into offset + k * step for k below count, so a run with offset 0, count 3
    // and step 4 gives 0, 4, 8.
    std::vector<int32_t> out;
    for (const data_target& t : targets)
      for (uint32_t k = 0; k < t.count; ++k) out.push_back(t.offset + static_cast<int32_t>(k) * t.step);
    return out;
  }
  type* at3 = nullptr;
  object* a = nullptr;
  object* i = nullptr;
};

// (A(I), I=1,3) covers adjacent elements and comes as one run. The loop from 3 to 1 with the
// default stride makes no trips: no run is handed over, and the call still succeeds.
TEST_F(DataTargets, ImpliedDoOverElements) {
  expr_node* list = implied_do(enk_implied_do, i, subscript(ref(a), r4(), {ref(i)}), num(1), num(3));
  EXPECT_EQ(data_for_each_target(list, record_target), 1);
  EXPECT_EQ(offsets(), (std::vector<int32_t>{0, 4, 8}));
  ASSERT_EQ(targets.size(), 1u);  // elements that follow each other: one run
  EXPECT_EQ(targets[0].obj, a);
  EXPECT_EQ(targets[0].destination, r4());
  EXPECT_TRUE(targets[0].one_by_one);
  EXPECT_EQ(i->symbol, nullptr);  // the DO variable's link is restored
  targets.clear();
  expr_node* none = implied_do(enk_implied_do, i, subscript(ref(a), r4(), {ref(i)}), num(3), num(1));
  EXPECT_EQ(data_for_each_target(none, record_target), 1);
  EXPECT_TRUE(targets.empty());
  EXPECT_EQ(messages(), "");
}

// A whole-array reference is one run with count 3, step 4 and one_by_one false. The section 1:3:2
// gives offsets 0 and 8 in one run. For M(1:2, 2:3), column 2 starts at (2 - 1) * 2 * 4 = 8.
TEST_F(DataTargets, WholeArraysAndSections) {
  EXPECT_EQ(data_for_each_target(ref(a), record_target), 1);
  ASSERT_EQ(targets.size(), 1u);
  EXPECT_EQ(targets[0].destination, r4());
  EXPECT_EQ(targets[0].count, 3u);
  EXPECT_EQ(targets[0].step, 4);
  EXPECT_FALSE(targets[0].one_by_one);
  targets.clear();
  expr_node* s = section(ref(a), array_of(r4(), {{1, 2}}), {triplet(num(1), num(3), num(2))});
  EXPECT_EQ(data_for_each_target(s, record_target), 1);
  EXPECT_EQ(offsets(), (std::vector<int32_t>{0, 8}));
  EXPECT_EQ(targets.size(), 1u);
  EXPECT_TRUE(targets[0].one_by_one);
  EXPECT_EQ(s->node_kind, enk_section);  // restored after the expansion
  EXPECT_EQ(s->ind_list->node_kind, enk_triplet);
  targets.clear();
  // A rank-2 section expands its last triplet outermost: M(1:2, 2:3).
  object* m = variable("M", array_of(i4(), {{1, 2}, {1, 3}}));
  expr_node* s2 = section(ref(m), array_of(i4(), {{1, 2}, {1, 2}}),
                          {triplet(nullptr, nullptr), triplet(num(2), num(3))});
  EXPECT_EQ(data_for_each_target(s2, record_target), 1);
  EXPECT_EQ(offsets(), (std::vector<int32_t>{8, 12, 16, 20}));
  EXPECT_EQ(messages(), "");
}

// Implied DOs and sections over a regular pattern of elements come as runs:
// the offsets are those of the elements in order, the runs as few as the
// pattern allows. M is INTEGER M(2, 3), B INTEGER B(9).
TEST_F(DataTargets, RegularPatternsComeAsRuns) {
  object* m = variable("M", array_of(i4(), {{1, 2}, {1, 3}}));
  object* b = variable("B", array_of(i4(), {{1, 9}}));
  object* j = variable("J", i4(), sc_implied_do_var);
  auto mij = [&] { return subscript(ref(m), i4(), {ref(i), ref(j)}); };
  // Each case has a label, the DATA object list, the expected offsets and the expected number of
  // runs.
  struct Case {
    const char* what;
    expr_node* list;
    std::vector<int32_t> offsets;
    size_t runs;
  };
  const Case cases[] = {
      {"((M(I,J), I=1,2), J=1,3): the whole array in order",
       implied_do(enk_implied_do, j, implied_do(enk_implied_do, i, mij(), num(1), num(2)), num(1), num(3)),
       {0, 4, 8, 12, 16, 20}, 1},
      {"((M(I,J), I=1,2), J=1,3,2): an inner loop of stride 1 in an outer one of stride 2",
       implied_do(enk_implied_do, j, implied_do(enk_implied_do, i, mij(), num(1), num(2)), num(1), num(3), num(2)),
       {0, 4, 16, 20}, 2},
      {"((M(I,J), J=1,3), I=1,2): across the columns",
       implied_do(enk_implied_do, i, implied_do(enk_implied_do, j, mij(), num(1), num(3)), num(1), num(2)),
       {0, 8, 16, 4, 12, 20}, 2},
      {"((M(I,J), I=1,2), J=3,2,-1): the columns backwards",
       implied_do(enk_implied_do, j, implied_do(enk_implied_do, i, mij(), num(1), num(2)), num(3), num(2),
                  num(-1)),
       {16, 20, 8, 12}, 2},
      {"(B(10-I), I=1,3): backwards",
       implied_do(enk_implied_do, i, subscript(ref(b), i4(), {op(eok_isubtract, i4(), num(10), ref(i))}), num(1),
                  num(3)),
       {32, 28, 24}, 1},
      {"(B(2*I-1), I=1,5,2): every fourth",
       implied_do(enk_implied_do, i,
                  subscript(ref(b), i4(), {op(eok_isubtract, i4(), op(eok_imultiply, i4(), num(2), ref(i)), num(1))}),
                  num(1), num(5), num(2)),
       {0, 16, 32}, 1},
      {"(B(I*I), I=1,3): not regular, element by element",
       implied_do(enk_implied_do, i, subscript(ref(b), i4(), {op(eok_imultiply, i4(), ref(i), ref(i))}), num(1),
                  num(3)),
       {0, 12, 32}, 3},
      {"((M(I,J), I=1,J), J=1,2): the inner loop depends on the outer",
       implied_do(enk_implied_do, j, implied_do(enk_implied_do, i, mij(), num(1), ref(j)), num(1), num(2)),
       {0, 8, 12}, 2},
      {"M(2, 1:3:2): a scalar subscript and a triplet",
       section(ref(m), array_of(i4(), {{1, 2}}), {num(2), triplet(num(1), num(3), num(2))}), {4, 20}, 1},
      {"M(:, 2:3): whole columns",
       section(ref(m), array_of(i4(), {{1, 2}, {1, 2}}), {triplet(nullptr, nullptr), triplet(num(2), num(3))}),
       {8, 12, 16, 20}, 1},
      {"M(2:1:-1, :): rows backwards in every column",
       section(ref(m), array_of(i4(), {{1, 2}, {1, 3}}), {triplet(num(2), num(1), num(-1)), triplet(nullptr, nullptr)}),
       {4, 0, 12, 8, 20, 16}, 3},
  };
  // Each case starts from an empty record and checks success, the offsets, the number of runs, and
  // that every run is one_by_one with an INTEGER(4) destination.
  for (const Case& c : cases) {
    targets.clear();
    EXPECT_EQ(data_for_each_target(c.list, record_target), 1) << c.what;
    EXPECT_EQ(offsets(), c.offsets) << c.what;
    EXPECT_EQ(targets.size(), c.runs) << c.what;
    for (const data_target& t : targets) {
      EXPECT_TRUE(t.one_by_one) << c.what;
      EXPECT_EQ(t.destination, i4()) << c.what;
    }
  }
  // After all cases, the links of both DO variables are back to null.
  EXPECT_EQ(i->symbol, nullptr);
  EXPECT_EQ(j->symbol, nullptr);
  EXPECT_EQ(messages(), "");
}

// A pattern that leaves its bounds is walked element by element, so that the
// elements before the first one out of range are handed over and the message
// names that one.
TEST_F(DataTargets, APatternOutOfBoundsStopsAtItsFirstBadElement) {
  object* m = variable("M", array_of(i4(), {{1, 2}, {1, 3}}));
  object* j = variable("J", i4(), sc_implied_do_var);
  expr_node* list = implied_do(
      enk_implied_do, j, implied_do(enk_implied_do, i, subscript(ref(m), i4(), {ref(i), at(ref(j), 9)}), num(1), num(2)),
      num(2), num(4));
  EXPECT_EQ(data_for_each_target(list, record_target), 0);
  EXPECT_EQ(offsets(), (std::vector<int32_t>{8, 12, 16, 20}));
  EXPECT_NE(messages().find("(  9: 1) error:   subscript out of range"), std::string::npos);
  EXPECT_EQ(i->symbol, nullptr);
  EXPECT_EQ(j->symbol, nullptr);
}

// A whole nest over a large array is a single run: the cost does not grow
// with the elements.
TEST_F(DataTargets, ALargeNestIsOneRun) {
  // BIG has 1000 * 1000 * 100 = 100000000 elements. The nest visits them in array element order,
  // so one run covers them all: offset 0, step 4.
  object* big = variable("BIG", array_of(i4(), {{1, 1000}, {1, 1000}, {1, 100}}));
  object* j = variable("J", i4(), sc_implied_do_var);
  object* k = variable("K", i4(), sc_implied_do_var);
  expr_node* leaf = subscript(ref(big), i4(), {ref(i), ref(j), ref(k)});
  expr_node* list = implied_do(
      enk_implied_do, k,
      implied_do(enk_implied_do, j, implied_do(enk_implied_do, i, leaf, num(1), num(1000)), num(1), num(1000)),
      num(1), num(100));
  EXPECT_EQ(data_for_each_target(list, record_target), 1);
  ASSERT_EQ(targets.size(), 1u);
  EXPECT_EQ(targets[0].offset, 0);
  EXPECT_EQ(targets[0].count, 100000000u);
  EXPECT_EQ(targets[0].step, 4);
}

// S(2:4) starts one byte in and has a CHARACTER(3) destination. A reversed (3:2) is an error in
// DATA, though the constant-substring test above folds it to an empty value. (3:9) runs past
// length 8.
TEST_F(DataTargets, SubstringsAndTheirErrors) {
  object* s = variable("S", ch(8));
  EXPECT_EQ(data_for_each_target(substring(ref(s), ch(3), num(2), num(4)), record_target), 1);
  ASSERT_EQ(targets.size(), 1u);
  EXPECT_EQ(targets[0].offset, 1);
  EXPECT_EQ(char_length_of(targets[0].destination), 3u);
  EXPECT_EQ(data_for_each_target(substring(ref(s), ch(0), num(3), num(2)), record_target), 0);
  EXPECT_NE(messages().find("upper position is less than lower position in substring"), std::string::npos);
  EXPECT_EQ(data_for_each_target(substring(ref(s), ch(0), num(3), num(9)), record_target), 0);
  EXPECT_NE(messages().find("substring character position out of range"), std::string::npos);
}

TEST_F(DataTargets, RestrictedSubscripts) {
  expr_node* mod = at(call(/* MOD */ 124, i4(), {num(1), num(2)}), 11);
  EXPECT_EQ(data_for_each_target(subscript(ref(a), r4(), {mod}), record_target), 0);
  EXPECT_NE(messages().find("( 11: 1) error:   only constants, DO variables and intrinsic operations are allowed"),
            std::string::npos);
  EXPECT_TRUE(targets.empty());
  EXPECT_EQ(data_for_each_target(subscript(ref(a), r4(), {at(num(4), 12)}), record_target), 0);
  EXPECT_NE(messages().find("subscript out of range"), std::string::npos);
  EXPECT_EQ(data_subscript_is_constant(op(eok_iadd, i4(), ref(i), num(1))), 1);
}

// The section asks for 2000000000 elements of a 3-element array. A(1), A(2) and A(3) are handed
// over one at a time, and A(4) stops the walk with its message.
TEST_F(DataTargets, AHugeSectionStopsAtItsFirstOutOfRangeElement) {
  expr_node* s = section(ref(a), array_of(r4(), {{1, 2000000000}}), {triplet(num(1), num(2000000000))});
  EXPECT_EQ(data_for_each_target(s, record_target), 0);
  EXPECT_EQ(targets.size(), 3u);
  EXPECT_NE(messages().find("subscript out of range"), std::string::npos);
}

// The callback refuses the second run (index 1). The walk then returns 0, only the first run is
// kept, and I's link is still restored.
TEST_F(DataTargets, ARefusedDestinationStopsTheWalk) {
  refuse_after = 1;
  // Two items per iteration: walked element by element.
  expr_node* items = subscript(ref(a), r4(), {ref(i)});
  items->next = subscript(ref(a), r4(), {ref(i)});
  expr_node* list = implied_do(enk_implied_do, i, items, num(1), num(3));
  EXPECT_EQ(data_for_each_target(list, record_target), 0);
  EXPECT_EQ(targets.size(), 1u);
  EXPECT_EQ(i->symbol, nullptr);
}

}  // namespace
