// Statement assembly from source lines: source forms, continuation rules,
// constants, separators, D lines and the limits of the statement buffer.
#include "tests/unit/checker_reader/reader_fixture.h"

#include "checker/common/error.h"

using Source = ReaderTest;

TEST_F(Source, FixedFormColumnSixDecidesContinuation) {
  open_source("      X = 1\n     1+2\n      Y = 3\n     0+4\n", ".f");
  std::vector<std::string> s = statements();
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0], "X=1+2");
  EXPECT_EQ(s[1], "Y=3");
  EXPECT_EQ(s[2], "+4");
}

// The compiler values are dialect bits of ropt.compiler. With the first four, a line that starts
// with a tab and then a digit continues the line before it, so one statement results; with the
// last two it starts a second statement.
TEST_F(Source, TabContinuationOnlyForSomeDialects) {
  struct Case {
    uint32_t compiler;
    size_t statements;
  } cases[] = {{0x8, 1}, {0x2, 1}, {0x200, 1}, {0x10000, 1}, {0, 2}, {0x40, 2}};
  // ropt is reset for each case so that the bit of an earlier case does not carry into the next
  // one.
  for (const Case& c : cases) {
    ropt = ReaderOptions{};
    ropt.compiler = c.compiler;
    open_source("\tX = 1\n\t1+2\n", ".f");
    EXPECT_EQ(statements().size(), c.statements) << "compiler " << c.compiler;
  }
}

// By default a D in column 1 makes the line a comment. open_source leaves ropt alone, so the
// dlines switch set below still holds for the second reading.
TEST_F(Source, DLinesAreCommentsUnlessSwitchedOn) {
  open_source("D     X = 1\n      Y = 2\n", ".f");
  EXPECT_EQ(statements(), std::vector<std::string>{"Y=2"});
  ropt.dlines = 1;
  open_source("D     X = 1\n      Y = 2\n", ".f");
  EXPECT_EQ(statements(), (std::vector<std::string>{"X=1", "Y=2"}));
  // In free form a D in column 1 is ordinary text.
  open_source("DX = 1\n", ".f90");
  EXPECT_EQ(statements(), std::vector<std::string>{"DX=1"});
}

// The & before a ! comment continues the statement, and the leading & on the next line resumes it.
// Inside 'a&' the ampersand is constant text, so Y=... ends at its own line.
TEST_F(Source, FreeFormAmpersandBeforeCommentContinues) {
  open_source("x = 1 + & ! comment\n  & 2\ny = 'a&'\nz = 3\n", ".f90");
  std::vector<std::string> s = statements();
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0], "X=1+2");
  EXPECT_EQ(s[1], "Y=<a:a&>");
  EXPECT_EQ(s[2], "Z=3");
}

// The semicolon inside 'X;Y' is kept as constant text; only the one outside the constant ends the
// statement.
TEST_F(Source, SemicolonSeparatesStatementsOutsideConstants) {
  open_source("x = 'X;Y'; y = 2\n", ".f90");
  std::vector<std::string> s = statements();
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0], "X=<a:X;Y>");
  EXPECT_EQ(s[1], "Y=2");
}

// A doubled delimiter stands for one delimiter character, and '' gives an empty field <a:>.
// Apostrophe constants are fields of kind a and quote constants of kind q.
TEST_F(Source, ConstantsAreCountedFieldsWithDoubledDelimiters) {
  open_source("x = 'it''s' // \"q\"\"\" // ''\n", ".f90");
  std::vector<std::string> s = statements();
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0], "X=<a:it's>//<q:q\">//<a:>");
}

// 5H takes exactly five characters, blank and comma included, as an h field. The same digit-and-H
// pattern after CHARACTER*4 stays plain text.
TEST_F(Source, HollerithFieldsTakeTheirCountOfCharacters) {
  open_source("      DATA X /5HA B,C/\n      CHARACTER*4 HNAME\n", ".f");
  std::vector<std::string> s = statements();
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0], "DATAX/<h:A B,C>/");
  EXPECT_EQ(s[1], "CHARACTER*4HNAME");
}

// The form is 1 for .F90 and .f90, 2 for .f, .FOR and .f77, and 0 when the extension decides
// nothing. Upper and lower case give the same result.
TEST_F(Source, ExtensionDecidesTheFormWithoutRegardToCase) {
  struct Case {
    const char* ext;
    int32_t form;
  } cases[] = {{".F90", 1}, {".f90", 1}, {".f", 2}, {".FOR", 2}, {".f77", 2}, {".txt", 0}};
  for (const Case& c : cases) {
    open_source("x = 1\n", c.ext);
    EXPECT_EQ(rsrc.FileSrcForm, c.form) << c.ext;
  }
}

// With the form left undecided, a first line with a label in the fixed columns makes PrgSrcForm 2,
// and the C line is then a comment. A first line "program p" makes it 1, so "c = 1" is a second
// statement.
TEST_F(Source, UndecidedFormFollowsTheFirstLine) {
  open_source("   10 CONTINUE\nC     COMMENT\n", ".txt");
  EXPECT_EQ(statements().size(), 1u);
  EXPECT_EQ(rsrc.PrgSrcForm, 2);
  open_source("program p\nc = 1\n", ".txt");
  EXPECT_EQ(statements().size(), 2u);
  EXPECT_EQ(rsrc.PrgSrcForm, 1);
}

TEST_F(Source, CarriageReturnBeforeLineEndIsDropped) {
  open_source("x = 'a'\r\ny = 2\r\n", ".f90");
  std::vector<std::string> s = statements();
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0], "X=<a:a>");
  // stmtlines.text[0] is the first line of the statement read last; it holds no trailing carriage
  // return.
  EXPECT_EQ(stmtlines.text[0], "y = 2");
}

TEST_F(Source, BlanksLeaveWordBreaks) {
  open_source("      GO TO 10\n", ".f");
  // nextstat gives -2 for a statement without a label and 1 for a labelled one (see the next
  // test).
  ASSERT_EQ(nextstat(), -2);
  EXPECT_EQ(text(), "GOTO10");
  // In "GOTO10", offset 2 is the T of TO and offset 4 is the 1 of the label; each of them had a
  // blank before it in the source.
  EXPECT_EQ(wbreaks[rsrc.statbeg + 2], 1);  // before the second word
  EXPECT_EQ(wbreaks[rsrc.statbeg + 4], 1);  // before the label
  EXPECT_EQ(wbreaks[rsrc.statbeg + 1], 0);
}

TEST_F(Source, LabelOfFixedAndFreeForm) {
  open_source("  100 CONTINUE\n", ".f");
  ASSERT_EQ(nextstat(), 1);
  EXPECT_EQ(label(), "100");
  EXPECT_EQ(text(), "CONTINUE");
  open_source("  200 continue\nx = 1\n", ".f90");
  ASSERT_EQ(nextstat(), 1);
  EXPECT_EQ(label(), "200");
  ASSERT_EQ(nextstat(), -2);
}

TEST_F(Source, ColumnsAndLinesOfEveryCharacter) {
  open_source("      X = 1\n     &  + Y\n", ".f");
  ASSERT_EQ(nextstat(), -2);
  EXPECT_EQ(text(), "X=1+Y");
  int32_t line = -1;
  EXPECT_EQ(getcol(rsrc.statbeg, &line), 6);
  EXPECT_EQ(line, 0);
  EXPECT_EQ(getcol(rsrc.statbeg + 4, &line), 10);
  EXPECT_EQ(line, 1);
  EXPECT_STREQ(getsource(1), "     &  + Y");
}

// A thousand continuation lines overflow the statement. Message 98 is given once, the rest of that
// statement is dropped, and reading goes on with Y=2.
TEST_F(Source, OverlongStatementGivesMessage98OnceAndStaysInBounds) {
  std::string body = "      X = 1\n";
  for (int i = 0; i < 1000; ++i) body += "     &  + 1\n";
  body += "      Y = 2\n";
  open_source(body, ".f");
  std::vector<std::string> s = statements();
  EXPECT_EQ(count(98), 1);
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[1], "Y=2");
  EXPECT_LE(rsrc.lincnt, LINE_LIMIT);
}

TEST_F(Source, ManyEmptyConstantsCannotOverrunTheBuffer) {
  // Each empty constant takes seven bytes of the buffer for two characters
  // of source, so the buffer fills before the line limit.
  std::string body = "x = ''";
  // Each pass of the loop adds eight empty constants and a continuation, so 700 lines hold 5600
  // constants.
  for (int i = 0; i < 700; ++i) body += "//''//''//''//''//''//''//''//'' &\n&";
  body += "\n";
  open_source(body, ".f90");
  ASSERT_EQ(nextstat(), -2);
  EXPECT_EQ(count(98), 1);
  EXPECT_LT(rsrc.statend, PSTAT_SIZE);
  // The statement still ends inside the buffer with its line-feed byte (10).
  EXPECT_EQ(pstat[rsrc.statend], 10);
  // Every constant field is complete: reading the tokens ends at the end.
  tk.stacol = rsrc.statbeg;
  int guard = 0;
  while (getokn() != TT_OTHER || tk.tok1 != 10) ASSERT_LT(++guard, 40000);
}

TEST_F(Source, ConstantOnALateLineKeepsItsFullLineIndex) {
  std::string body = "x = 1";
  for (int i = 0; i < 300; ++i) body += " &\n& + 1";
  body += " // 'z'\n";
  open_source(body, ".f90");
  ASSERT_EQ(nextstat(), -2);
  // The 'z' field takes CONST_OVERHEAD+1 bytes and ends just before statend. Its line index is the
  // 16-bit value in bytes 4 and 5: 300 needs both bytes, since it is above 255.
  int32_t p = rsrc.statend - 1 - CONST_OVERHEAD;  // the 'z' field
  ASSERT_EQ(pstat[p], 'a');
  EXPECT_EQ((pstat[p + 4] << 8) | pstat[p + 5], 300);
}

TEST_F(Source, TextBeyondTheMarginIsMessage531) {
  // Six blanks plus "X = 1" is 11 characters, and 61 more blanks bring this to column 72. The
  // digits then fill columns 73 to 80 and raise no message, while JUNK in the same place gives the
  // single 531.
  std::string seq = "      X = 1" + std::string(61, ' ') + "12345678\n";
  std::string junk = "      Y = 2" + std::string(61, ' ') + "JUNK\n";
  open_source(seq + junk, ".f");
  std::vector<std::string> s = statements();
  EXPECT_EQ(s, (std::vector<std::string>{"X=1", "Y=2"}));
  EXPECT_EQ(count(531), 1);
}

TEST_F(Source, LabelOnAContinuationLineIsMessage262) {
  // "   101+2" has 10 in the label field and 1 in column 6: the line continues the statement, and
  // its label is reported.
  open_source("      X = 1\n   101+2\n", ".f");
  std::vector<std::string> s = statements();
  EXPECT_EQ(s, std::vector<std::string>{"X=1+2"});
  EXPECT_EQ(count(262), 1);
}

TEST_F(Source, StatementFactsCountAtDepthZero) {
  // Commas and == inside parentheses or comparisons are not counted. => counts as an arrow and not
  // as an equals sign, and :: counts as a double colon.
  open_source("a(i, j) = b == c\nif (x) y = 1\np => q\ninteger :: k\n", ".f90");
  ASSERT_EQ(nextstat(), -2);
  EXPECT_EQ(CurStmt[CS_EQUALS], 1);
  EXPECT_EQ(CurStmt[CS_COMMA], 0);
  ASSERT_EQ(nextstat(), -2);
  EXPECT_EQ(CurStmt[CS_EQUALS], 1);
  ASSERT_EQ(nextstat(), -2);
  EXPECT_EQ(CurStmt[CS_ARROW], 1);
  EXPECT_EQ(CurStmt[CS_EQUALS], 0);
  ASSERT_EQ(nextstat(), -2);
  EXPECT_EQ(CurStmt[CS_DCOLON], 1);
}

TEST_F(Source, PreprocessorLineMarksSetTheLineNumber) {
  std::string name = write_file("# 1 \"p.F\"\n      X = 1\n# 7 \"p.F\"\n      Y = 2\n", ".F");
  // Given 1 as its last argument, srcbeg reads the # marks, so each statement takes the line
  // number the mark sets.
  srcbeg(name.c_str(), std::fopen(name.c_str(), "r"), 1);
  ASSERT_EQ(nextstat(), -2);
  EXPECT_EQ(rsrc.statsrclno, 1);
  ASSERT_EQ(nextstat(), -2);
  EXPECT_EQ(rsrc.statsrclno, 7);
}

TEST_F(Source, MessageContextShowsLinesMarkerAndPlace) {
  open_source("program p\nx==1\n", ".f90");
  ASSERT_EQ(nextstat(), -2);
  ASSERT_EQ(nextstat(), -2);
  std::string ctx = perrlin_text(rsrc.statbeg);
  // The context is each source line prefixed with '>', a caret line under the column, and then the
  // file name, "(outside)" and the line number.
  std::string expect = "\n>x==1\n>^\n" + rsrc.filename + ":(outside) line 2:\n";
  EXPECT_EQ(ctx, expect);
  EXPECT_EQ(perrlin_text(0), "\n");
}

TEST_F(Source, MessageContextShowsAtMostFiveLines) {
  open_source("      X = 1\n     1+2\n     2+3\n     3+4\n     4+5\n     5+6\n     6+7\n     7+8\n", ".f");
  ASSERT_EQ(nextstat(), -2);
  std::string ctx = perrlin_text(rsrc.statend - 1);
  EXPECT_EQ(ctx.find(">      X"), std::string::npos);
  EXPECT_NE(ctx.find(">     3+4\n"), std::string::npos);
  EXPECT_NE(ctx.find(">     7+8\n>       ^\n"), std::string::npos);
  EXPECT_NE(ctx.find(" line 8:\n"), std::string::npos);
}

TEST_F(Source, CompiledDLineMayContinueAStatement) {
  ropt.dlines = 1;
  // The compiled D line has 1 in column 6 and continues X=1. The form-feed line still gives Y=3.
  open_source("      X = 1\nD    1+2\n\f     Y = 3\n", ".f");
  EXPECT_EQ(statements(), (std::vector<std::string>{"X=1+2", "Y=3"}));
}

TEST_F(Source, PrintableChunkOfTheStatement) {
  open_source("call f ( 'a b' , x )\n", ".f90");
  ASSERT_EQ(nextstat(), -2);
  // The result keeps the source blanks and constant text as written, while names outside constants
  // come back in upper case.
  EXPECT_EQ(chunkosource(rsrc.statbeg, rsrc.statend - 1), "CALL F ( 'a b' , X )");
}

TEST_F(Source, PrintableChunkIsCutAt490Characters) {
  // "X=" and five lines of 100 characters: 502 characters of text.
  std::string src = "x=&\n";
  std::string piece;
  for (int i = 0; i < 50; ++i) piece += "A+";
  // Each of these four lines holds 100 characters between its two ampersands.
  for (int i = 0; i < 4; ++i) src += "&" + piece + "&\n";
  src += "&" + piece + "B\n";
  open_source(src, ".f90");
  ASSERT_EQ(nextstat(), -2);
  std::string whole = "X=";
  for (int i = 0; i < 5; ++i) whole += piece;
  whole += "B";
  ASSERT_EQ(text(), whole);
  EXPECT_EQ(chunkosource(rsrc.statbeg, rsrc.statend - 1), whole.substr(0, 490) + "...");
  // Exactly 490 characters are shown whole.
  EXPECT_EQ(chunkosource(rsrc.statbeg, rsrc.statbeg + 489), whole.substr(0, 490));
}

TEST_F(Source, LinesAndCommentsAreCounted) {
  linestats = LineStats{};
  open_source("! note\nx = 1 ! tail\n", ".f90");
  statements();
  EXPECT_EQ(linestats.statlin, 2);
  // 12 is the six characters of "! note" and the six of "! tail"; 3 is the number of blanks in "x
  // = 1 " before the comment.
  EXPECT_EQ(linestats.statcombs, 6 + 6);
  EXPECT_EQ(linestats.statcodbs, 3);
}

TEST_F(Source, PercentStatementsOfTheAosDialect) {
  // Under compiler 4, %LIST gives -4 and %INCLUDE gives -3, with tk.stacol just past the keyword:
  // 5 and 8 characters. An unknown %FOO reads as an ordinary statement and raises message 35.
  ropt.compiler = 4;
  open_source("      %LIST\n      %INCLUDE 'x.h'\n      %FOO\n", ".f");
  EXPECT_EQ(nextstat(), -4);
  EXPECT_EQ(tk.stacol, rsrc.statbeg + 5);
  EXPECT_EQ(nextstat(), -3);
  EXPECT_EQ(tk.stacol, rsrc.statbeg + 8);
  EXPECT_EQ(count(35), 0);
  EXPECT_EQ(nextstat(), -2);
  EXPECT_EQ(count(35), 1);
}

TEST_F(Source, RecordSeparatorOfTheDecAndSunDialects) {
  for (uint32_t compiler : {0x2u, 0x8u}) {
    ropt = ReaderOptions{};
    ropt.compiler = compiler;
    open_source("      WRITE (6'10) X\n      READ (5'N, '(A)') Y\n      WRITE (*, '(A)') 'HI'\n"
                "      READ ('12', '(I2)') K\n      X = A('B')\n",
                ".f");
    // Under these two dialects, an apostrophe right after the unit number becomes the separator r.
    // An apostrophe after a comma or an opening parenthesis still opens a constant.
    EXPECT_EQ(statements(), (std::vector<std::string>{"WRITE(6r10)X", "READ(5rN,<a:(A)>)Y",
                                                      "WRITE(*,<a:(A)>)<a:HI>",
                                                      "READ(<a:12>,<a:(I2)>)K", "X=A(<a:B>)"}))
        << compiler;
  }
  // Other dialects have no record separator: the apostrophe opens a
  // constant, left open and padded up to the margin.
  ropt = ReaderOptions{};
  ropt.compiler = 0x80;
  open_source("      WRITE (6'10) X\n", ".f");
  // The constant opens at offset 15 and runs to column 72: "10) X" and 52 blanks make its 57
  // characters.
  EXPECT_EQ(statements(), std::vector<std::string>{"WRITE(6<a:10) X" + std::string(52, ' ') + ">"});
}

TEST_F(Source, StatementAfterASeparatorKeepsTheColumnsOfItsLine) {
  open_source("x = 1;  y = 2 ; 10 continue\n", ".f90");
  ASSERT_EQ(nextstat(), -2);
  ASSERT_EQ(nextstat(), -2);
  EXPECT_EQ(text(), "Y=2");
  int32_t line = -1;
  // Y starts at column 8 of the shared line, and getsource(0) returns that whole line.
  EXPECT_EQ(getcol(rsrc.statbeg, &line), 8);
  EXPECT_STREQ(getsource(0), "x = 1;  y = 2 ; 10 continue");
  ASSERT_EQ(nextstat(), 1);
  EXPECT_EQ(label(), "10");
  EXPECT_EQ(text(), "CONTINUE");
  EXPECT_EQ(nextstat(), -1);
}

// A last line without its line feed is read whole and said, with the name
// of its file, in the passes that report; the dependency pass says nothing.
// A last line with its line feed, or an empty file, is not said.
TEST_F(Source, LastLineWithoutLineFeedIsReadWholeAndSaid) {
  // The hook's lambda captures nothing, so it writes to a static variable; the original hook is
  // restored once the loop ends.
  static std::string said;
  auto saved_hook = report_hook;
  report_hook = [](std::string_view t) { said += t; };
  struct Case {
    int32_t pass;
    const char* text;
    std::vector<std::string> statements;
    bool told;
  } cases[] = {
      {1, "      X = 1\n      Y = 2", {"X=1", "Y=2"}, true},
      {2, "      X = 1\nC     a comment at the end", {"X=1"}, true},
      {0, "      X = 1\n      Y = 2", {"X=1", "Y=2"}, false},
      {1, "      X = 1\n      Y = 2\n", {"X=1", "Y=2"}, false},
      {1, "", {}, false},
  };
  for (const Case& c : cases) {
    said.clear();
    an.pass = c.pass;
    open_source(c.text, ".f");
    EXPECT_EQ(statements(), c.statements) << c.text;
    EXPECT_EQ(said, c.told ? "\ntarvo (info): no newline at end of file " + rsrc.filename + "\n" : "")
        << c.pass << " " << c.text;
    // Each case opens a new file, so its input is closed here; TearDown closes only the input
    // still open at the end.
    std::fclose(rsrc.input);
    rsrc.input = nullptr;
  }
  report_hook = saved_hook;
}
