// Name hash, atoms, case folding, the preloaded name table and its symbols.
#include "tests/unit/model/model_fixture.h"

namespace {

using NamesTest = ModelTest;

TEST_F(NamesTest, BucketsFollowTheShortAndLongHashRules) {
  // "ABCDE": ((((65*73+66)*73+67)*73+68)*73+69) mod 599 = 542.
  EXPECT_EQ(name_hash("ABCDE", 5), 542u);
  // Six or more: first, last and the three middle characters only.
  EXPECT_EQ(name_hash("ABCDEF", 6), 408u);
  // The two names differ only in the second character. Since they hash alike, that character is
  // not among those the long rule uses.
  EXPECT_EQ(name_hash("AXCDEF", 6), 408u);
  EXPECT_EQ(name_hash("abcde", 5), 542u);  // the hash always folds case
}

TEST_F(NamesTest, NamesSharingABucketStayTwoAtoms) {
  // Both names fall in bucket 408 yet remain separate atoms.
  atom* a = name("ABCDEF");
  atom* b = name("AXCDEF");
  EXPECT_NE(a, b);
  atom* found = nullptr;
  // The lookup returns the bucket index and reports the match through found.
  EXPECT_EQ(name_hash_lookup("ABCDEF", 6, &found), 408u);
  EXPECT_EQ(found, a);
  EXPECT_EQ(names.buckets[408], a);  // a hit moves to the front of its bucket
  name_hash_lookup("AXCDEF", 6, &found);
  EXPECT_EQ(found, b);
  EXPECT_EQ(names.buckets[408], b);
}

TEST_F(NamesTest, CaseIsFoldedUnlessIdentifiersAreCaseSensitive) {
  EXPECT_EQ(name("abc"), name("ABC"));
  EXPECT_STREQ(name("abc")->text, "ABC");
  // start(true) starts again with case-sensitive identifiers, so "abc" and "ABC" become two atoms
  // and the text stays as written.
  start(true);
  atom* lower = name("abc");
  atom* upper = name("ABC");
  EXPECT_NE(lower, upper);
  EXPECT_STREQ(lower->text, "abc");
}

TEST_F(NamesTest, NewAtomsGetLengthAndTokenCode) {
  atom* a = name("VALUE");
  EXPECT_EQ(a->length, 5u);
  EXPECT_EQ(a->token_code, 0);
  // A dotted operator name gets token 10, while a plain name gets 0.
  EXPECT_EQ(name(".MYOP.")->token_code, 10);
  // found is preset to a non-null value so the test can see name_intern overwrite it with nullptr.
  // The atom already exists but has no symbol.
  symbol_entry* first = reinterpret_cast<symbol_entry*>(1);
  EXPECT_EQ(name_intern("VALUE", 5, &first), a);
  EXPECT_EQ(first, nullptr);
}

TEST_F(NamesTest, ErrorNameIsSharedAndNeverHashed) {
  atom* e = error_name();
  EXPECT_EQ(e, error_name());
  EXPECT_STREQ(e->text, "<error>");
  EXPECT_EQ(e->length, 7u);
  atom* found = nullptr;
  // Looking up "<error>" by its text finds nothing, because that atom is kept out of the buckets.
  name_hash_lookup("<error>", 7, &found);
  EXPECT_EQ(found, nullptr);
}

TEST_F(NamesTest, PreloadedTableHasItsCounts) {
  PreloadCounts c = preload_counts();
  // The three class counts add up to the symbol count: 172 + 6 + 57 = 235.
  EXPECT_EQ(c.atoms, 369u);
  EXPECT_EQ(c.symbols, 235u);
  EXPECT_EQ(c.class9, 172u);
  EXPECT_EQ(c.class10, 6u);
  EXPECT_EQ(c.class7, 57u);
}

TEST_F(NamesTest, PreloadedNamesCarryTheirTokenCodes) {
  struct Case {
    const char* text;
    int token;
  } cases[] = {
      {"ALLOCATABLE", 40}, {"DOUBLEPRECISION", 62}, {"WRITE", 137}, {"ACCESS=", 147},
      {"KIND=", 163},      {"UNIT=", 183},          {"**", 22},     {"=", 39},
      {".LT.", 28},        {".GE.", 33},            {".NE.", 31},   {".NEQV.", 38},
      {".TRUE.", 5},       {".FALSE.", 5},          {"ABS", 0},     {"VECTOR_A", 0},
      {"LOGICAL", 99},     {"REAL", 119},
  };
  for (const Case& k : cases) {
    atom* a = name_lookup_folded(k.text, static_cast<uint32_t>(std::strlen(k.text)));
    // The assertion also proves that each of these names is preloaded.
    ASSERT_NE(a, nullptr) << k.text;
    EXPECT_EQ(a->token_code, k.token) << k.text;
  }
  // Keyword lookup folds case even when identifiers are case-sensitive.
  start(true);
  atom* a = name_lookup_folded("write", 5);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->token_code, 137);
}

TEST_F(NamesTest, IntrinsicSymbolsArePreloadedAtTheOuterLevel) {
  symbol_entry* s = name("DSIN")->first_symbol;
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->cls, sym_specific_intrinsic);  // the specific comes first
  // The specific DSIN is predefined at level -1 yet counts as in scope. The generic that follows
  // is described by row 154 of the intrinsic descriptors.
  EXPECT_EQ(s->word1, 3u);
  EXPECT_EQ(s->level, -1);
  EXPECT_TRUE(s->flags & symf_in_scope);
  ASSERT_NE(s->next_same_name, nullptr);
  EXPECT_EQ(s->next_same_name->cls, sym_intrinsic_function);
  auto* d = static_cast<intrinsic_descriptor*>(s->next_same_name->entity.get());
  EXPECT_EQ(d->row, 154u);
  EXPECT_EQ(intrinsic_entity_name(s), name("DSIN"));

  EXPECT_EQ(name("MVBITS")->first_symbol->cls, sym_intrinsic_subroutine);
  EXPECT_EQ(name("=")->first_symbol->cls, sym_intrinsic_subroutine);
  // The assignment intrinsic "=" is a subroutine described by row 0.
  EXPECT_EQ(static_cast<intrinsic_descriptor*>(name("=")->first_symbol->entity.get())->row, 0u);
  EXPECT_EQ(name("+")->first_symbol->cls, sym_intrinsic_function);
  // ABS is a specific name as well as the generic: the specific comes first.
  EXPECT_EQ(name("ABS")->first_symbol->cls, sym_specific_intrinsic);
  ASSERT_NE(name("ABS")->first_symbol->next_same_name, nullptr);
  EXPECT_EQ(name("ABS")->first_symbol->next_same_name->cls, sym_intrinsic_function);
  EXPECT_EQ(name("ABS")->first_symbol->next_same_name->next_same_name, nullptr);
  // X is preloaded as an atom, so name finds it, but it carries no symbol.
  EXPECT_EQ(name("X")->first_symbol, nullptr);  // an argument keyword has no symbol
}

TEST_F(NamesTest, LongNameIsReportedOnceAndKept) {
  std::string n32(32, 'A');
  std::string dotted = "." + std::string(31, 'B') + ".";  // 33 with its dots
  symbol_entry* s = symbol_create(sym_variable, name(n32.c_str()), source_pos_record{1, 7}, 0);
  // A 32-character name draws one error but is kept at full length and chained.
  EXPECT_EQ(diag.errors, 1u);
  EXPECT_EQ(s->name->length, 32u);
  EXPECT_EQ(s->name->first_symbol, s);
  // The dotted name has only 31 characters between its dots and raises no error, and neither does
  // the 31-character name.
  symbol_create(sym_variable, name(dotted.c_str()), source_pos_record{1, 7}, 0);
  symbol_create(sym_variable, name(std::string(31, 'C').c_str()), source_pos_record{1, 7}, 0);
  EXPECT_EQ(diag.errors, 1u);
  // A use two levels in makes host links on two levels and one report.
  scope_push(sk_unit);
  scope_push(sk_unit);
  // Looking up an undeclared 40-character name two levels in makes host links at levels 2 and 1,
  // but adds only one more error.
  symbol_entry* use = lookup_name(name(std::string(40, 'D').c_str()), source_pos_record{2, 1});
  EXPECT_EQ(use->level, 2);
  ASSERT_NE(use->link, nullptr);
  EXPECT_EQ(use->link->level, 1);
  EXPECT_EQ(diag.errors, 2u);
}

}  // namespace
