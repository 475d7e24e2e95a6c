// Keyword tables and the fixed-form keyword recognizer.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>

#include "frontend/lexer/keywords.h"
#include "frontend/lexer/scanner.h"

namespace {

// Every statement and specifier keyword, written in either case, is read as
// the token whose written form it is, so that the parser meets the code it
// dispatches on and a message names the keyword as it was written.
TEST(KeywordTables, EveryKeywordIsReadAsItsOwnToken) {
  // The two keyword ranges are walked inclusively, so every code from first to last in each must
  // have a non-empty written form, or the ASSERT stops the test at that code.
  const int ranges[][2] = {{first_statement_keyword, last_statement_keyword},
                           {first_specifier_keyword, last_specifier_keyword}};
  for (const auto& range : ranges) {
    for (int code = range[0]; code <= range[1]; ++code) {
      // The written form is looked up as it is and again after lowering each character; the length
      // is taken once, since lowering keeps it, and both lookups must give back the same code.
      std::string text = token_written_form(code);
      ASSERT_FALSE(text.empty()) << code;
      const auto length = static_cast<uint32_t>(text.size());
      EXPECT_EQ(lookup_token_code(text.c_str(), length), code) << text;
      for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      EXPECT_EQ(lookup_token_code(text.c_str(), length), code) << text;
    }
  }
  // A specifier is read with its "=": the bare name is another token.
  for (int code = first_specifier_keyword; code <= last_specifier_keyword; ++code) {
    // Specifier forms end in "=", as "ACCESS=" and "unit=" show below; with it dropped the bare
    // name must map to some other code ("UNIT" gives 0 there).
    std::string text = token_written_form(code);
    ASSERT_EQ(text.back(), '=') << text;
    text.pop_back();
    EXPECT_NE(lookup_token_code(text.c_str(), static_cast<uint32_t>(text.size())), code) << text;
  }
}

TEST(KeywordTables, OperatorSpellingsAndTheirAtoms) {
  const char* symbolic[] = {"**", "/", "*", "-", "+", "//", "<", "<=", "==",
                            "/=", ">", ">=", ".NOT.", ".AND.", ".OR.", ".EQV.", ".NEQV.", "="};
  // Codes 22 to 39 are the eighteen operator tokens in the order of symbolic; the atom spelling
  // and the row of operator_spelling_rows for each are found at offset code - 22.
  for (int code = 22; code <= 39; ++code) {
    EXPECT_STREQ(operator_atom_spelling(code), symbolic[code - 22]);
    EXPECT_EQ(operator_spelling_rows[code - 22].token, code);
  }
  // Both neighbours of that range have no atom spelling, so the operator range is exactly 22 to
  // 39.
  EXPECT_EQ(operator_atom_spelling(21), nullptr);
  EXPECT_EQ(operator_atom_spelling(40), nullptr);
  struct { const char* text; int code; } dotted[] = {
      {".LT.", 28}, {".GT.", 32}, {".LE.", 29}, {".GE.", 33}, {".EQ.", 30},
      {".NE.", 31}, {".TRUE.", 5}, {".FALSE.", 5}};
  // Rows 18 to 25 come after the eighteen operator rows: each dotted relational maps to the code
  // of its symbolic twin (".LT." and "<" both 28), and both logical literals share code 5.
  for (int i = 0; i < 8; ++i) {
    EXPECT_STREQ(operator_spelling_rows[18 + i].text, dotted[i].text);
    EXPECT_EQ(operator_spelling_rows[18 + i].token, dotted[i].code);
  }
  EXPECT_STREQ(token_written_form(184), "invalid token");
  EXPECT_STREQ(token_written_form(22), "**");
  EXPECT_STREQ(token_written_form(138), "MENT");
  EXPECT_STREQ(token_written_form(146), "TRINSIC");
}

// keyword_match_text returns how many characters it consumed, blanks included, and gives the code
// of the first keyword whose spelling completes; a longer word goes through a tail code on the
// next call. Example: "DOUBLEPRECISION X" stops after DO (60, 2); the rest, "UBLEPRECISION X",
// matches UBLE (139, 4). In "A L L O C A T E(A)" the 8 letters and 7 blanks give 15. A text that
// matches nothing gives code 0 and length 0.
TEST(KeywordMatch, FirstCompletedKeywordWins) {
  struct Case {
    const char* text;
    int code;
    size_t length;  // characters matched, blanks included
  } cases[] = {
      {"DOUBLEPRECISION X", 60, 2},   // DO, then UBLE
      {"UBLEPRECISION X", 139, 4},
      {"PRECISION X", 112, 9},
      {"ENDDO", 66, 3},
      {"END DO", 66, 3},
      {"GOTO 10", 87, 2},
      {"GO TO 10", 87, 2},
      {"TO 10", 132, 2},
      {"INTEGER I", 91, 2},           // IN, then TEGER
      {"TEGER I", 143, 5},
      {"INCLUDE 'x'", 91, 2},
      {"CLUDE 'x'", 141, 5},
      {"INTRINSIC SIN", 91, 2},
      {"TRINSIC SIN", 146, 7},
      {"ASSIGNMENT(=)", 42, 6},
      {"MENT(=)", 138, 4},
      {"WHERE (A) B = 1", 140, 5},    // WHERE is a tail in fixed form
      {"ELSEWHERE", 63, 4},
      {"USE M", 134, 3},
      {"USEFUL = 1", 134, 3},
      {"UNIT = 1", 0, 0},
      {"ALLOCX = 1", 0, 0},
      {"ALLOCATABLE A", 40, 11},
      {"ALLOCATE (A(2))", 41, 8},
      {"A L L O C A T E(A)", 41, 15},
      {"d o 10 i", 60, 3},
      {"call\tsub", 47, 4},
      {"ENTRY E", 80, 5},
      {"PRINT *", 113, 5},
      {"PROGRAM P", 116, 7},
      {"SELECTCASE", 125, 6},
      {"BLOCKDATA", 45, 5},
      {"X = 1", 0, 0},
  };
  for (const Case& c : cases) {
    // Code starts at -1, so a call that never writes it fails even for the no-match cases.
    int code = -1;
    EXPECT_EQ(keyword_match_text(c.text, &code), c.length) << c.text;
    EXPECT_EQ(code, c.code) << c.text;
  }
}

TEST(KeywordMatch, DoesNotCrossTheEndOfALine) {
  // The NUL ends the line after CONT, which alone is no keyword, so nothing is matched even though
  // INUE follows in the buffer.
  const char text[] = "CONT\0INUE";
  int code = -1;
  EXPECT_EQ(keyword_match_text(text, &code), 0u);
  EXPECT_EQ(code, 0);
}

TEST(LookupTokenCode, FindsPredefinedNamesWithoutRegardToCase) {
  // Lookup takes the whole text at the given length, so "ENDDO" has its own code here, unlike the
  // matcher, which stops after END (66, 3); an unknown dotted name gives 10, an unknown plain name
  // or the empty text gives 0.
  struct { const char* text; int code; } cases[] = {
      {".LT.", 28}, {".eq.", 30}, {".true.", 5}, {".FALSE.", 5}, {".NEQV.", 38},
      {"unit=", 183}, {"ACCESS=", 147}, {"ENDDO", 69}, {"where", 135}, {"include", 92},
      {".FOO.", 10}, {"ABS", 0}, {"UNIT", 0}, {"", 0}, {"**", 22}, {"=", 39}};
  for (const auto& c : cases)
    EXPECT_EQ(lookup_token_code(c.text, static_cast<uint32_t>(std::strlen(c.text))), c.code)
        << c.text;
}

}  // namespace
