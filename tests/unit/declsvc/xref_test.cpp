// Cross-reference notes: the lines of the "-X" file and the referenced marks
// that the notes keep whether or not the file is open.
#include <cstdio>

#include "frontend/driver/driver.h"
#include "tests/unit/declsvc/decl_fixture.h"

namespace {

class XrefTest : public DeclTest {
 public:
  void SetUp() override {
    DeclTest::SetUp();
    new_source_file(nullptr, 1, 1, "t.f90", "t.f90");
    file = std::tmpfile();
    driver_options.xref_file = file;
  }
  void TearDown() override {
    driver_options.xref_file = nullptr;
    if (file) std::fclose(file);
    DeclTest::TearDown();
  }
  std::string written() {
    std::fflush(file);
    std::rewind(file);
    std::string out;
    char buf[256];
    while (size_t n = std::fread(buf, 1, sizeof buf, file)) out.append(buf, n);
    return out;
  }
  // A link of the current level to `outer`, the name's symbol in the host.
  static symbol_entry* link_to(symbol_entry* outer, source_pos_record pos) {
    symbol_entry* link = symbol_create(sym_host_link, outer->name, pos, symtab.cur_scope);
    link->link = outer;
    return link;
  }
  FILE* file = nullptr;
};

TEST_F(XrefTest, DefinitionThenReferenceShareOneIdentity) {
  scope_push(sk_unit);
  symbol_entry* a = symbol_create(sym_undeclared, name("A"), source_pos_record{3, 1}, 1);
  name_pos_record n = np("A", source_pos_record{3, 1});
  symbol_as_variable(a, &n);
  symbol_entry* b = symbol_create(sym_undeclared, name("B"), source_pos_record{3, 1}, 1);
  xref_note(a, source_pos_record{3, 9}, true);
  xref_note_use(xref_reference, b, source_pos_record{4, 2});
  xref_note_use(xref_modification, a, source_pos_record{5, 7});
  EXPECT_EQ(written(), "1 A D t.f90 3 9\n2 B R t.f90 4 2\n1 A M t.f90 5 7\n");
  EXPECT_EQ(a->decl_position.column, 9);  // recorded
  EXPECT_TRUE(static_cast<object*>(a->entity.get())->corresp.referenced);
}

TEST_F(XrefTest, NothingForTheErrorNameOrTheNullPosition) {
  scope_push(sk_unit);
  symbol_entry* e = symbol_create(sym_undeclared, nullptr, source_pos_record{3, 1}, 1);
  symbol_entry* a = symbol_create(sym_undeclared, name("A"), source_pos_record{3, 1}, 1);
  xref_note_use(xref_reference, e, source_pos_record{3, 4});
  xref_note_use(xref_reference, a, null_pos);
  EXPECT_EQ(written(), "");
  EXPECT_TRUE(a->flags & symf_referenced);  // marked all the same
}

TEST_F(XrefTest, ModifyingAnActiveDoVariableWarns) {
  scope_push(sk_unit);
  symbol_entry* i = symbol_create(sym_undeclared, name("I"), source_pos_record{3, 1}, 1);
  name_pos_record n = np("I", source_pos_record{3, 1});
  symbol_as_variable(i, &n);
  i->word3 |= varf_active_do_var;
  xref_note_use(xref_reference, i, source_pos_record{4, 1});
  EXPECT_EQ(messages(), "");
  xref_note_use(xref_modification, i, source_pos_record{5, 1});
  EXPECT_EQ(count(messages(), "warning: DO variable modified within DO loop"), 1);
}

TEST_F(XrefTest, ALineAloneLeavesTheMarksAsTheyAre) {
  scope_push(sk_unit);
  symbol_entry* a = symbol_create(sym_undeclared, name("A"), source_pos_record{3, 1}, 1);
  name_pos_record n = np("A", source_pos_record{3, 1});
  symbol_as_variable(a, &n);
  a->flags &= ~symf_referenced;
  a->word3 |= varf_active_do_var;
  xref_note_line(xref_reference, a, source_pos_record{4, 2});
  xref_note_line(xref_modification, a, source_pos_record{5, 7});
  EXPECT_EQ(written(), "1 A R t.f90 4 2\n1 A M t.f90 5 7\n");
  EXPECT_FALSE(a->flags & symf_referenced);
  EXPECT_FALSE(static_cast<object*>(a->entity.get())->corresp.referenced);
  EXPECT_EQ(messages(), "");  // the warning of a changed DO variable is its caller's
}

TEST_F(XrefTest, AHostLinkBearsTheIdentityOfTheHostSymbol) {
  scope_push(sk_unit);
  symbol_entry* n = symbol_create(sym_undeclared, name("N"), source_pos_record{2, 1}, 1);
  xref_note(n, source_pos_record{2, 9}, true);
  scope_push(sk_unit);
  symbol_entry* link = link_to(n, source_pos_record{6, 3});
  symbol_entry* alone = symbol_create(sym_host_link, name("M"), source_pos_record{6, 7}, 2);
  xref_note_line(xref_reference, link, source_pos_record{6, 3});
  xref_note_line(xref_reference, alone, source_pos_record{6, 7});
  // A line noted through a link waits, with those after it, for the level
  // of the link to close: until then the link may become a procedure.
  EXPECT_EQ(written(), "1 N D t.f90 2 9\n");
  scope_end_unit();
  EXPECT_EQ(written(), "1 N D t.f90 2 9\n1 N R t.f90 6 3\n2 M R t.f90 6 7\n");
}

// Three contained procedures use W, which their host does not declare: the
// first and the third call an external W, the second its own internal W,
// defined after the call.
TEST_F(XrefTest, ALinkThatBecomesAProcedureTakesOnlyItsOwnLines) {
  scope_push(sk_unit);
  symbol_entry* outer = symbol_create(sym_host_link, name("W"), source_pos_record{4, 5}, 1);
  symbol_entry* links[3];
  const uint32_t call_line[3] = {4, 7, 12};
  for (int i = 0; i < 3; ++i) {
    scope_push(sk_unit);
    links[i] = link_to(outer, source_pos_record{call_line[i], 5});
    xref_note_line(xref_reference, links[i], source_pos_record{call_line[i], 5});
    if (i == 1) {
      symbol_set_class(links[i], sym_internal_subroutine);
      xref_claim(links[i]);
      xref_note_line(xref_definition, links[i], source_pos_record{9, 16});
    }
    scope_end_unit();
  }
  // The lines about the host's W wait for the host to end: until then a
  // procedure it defines later may still take the name.
  EXPECT_EQ(written(), "");
  scope_end_unit();
  EXPECT_EQ(written(), "1 W R t.f90 4 5\n2 W R t.f90 7 5\n2 W D t.f90 9 16\n1 W R t.f90 12 5\n");
}

TEST_F(XrefTest, TheLinesHeldAreWrittenWhenTheRunEndsInsideTheirLevel) {
  scope_push(sk_unit);
  symbol_entry* outer = symbol_create(sym_host_link, name("W"), source_pos_record{4, 5}, 1);
  scope_push(sk_unit);
  symbol_entry* link = link_to(outer, source_pos_record{4, 5});
  symbol_entry* v = symbol_create(sym_undeclared, name("V"), source_pos_record{5, 5}, 2);
  xref_note_line(xref_reference, link, source_pos_record{4, 5});
  xref_note_line(xref_modification, v, source_pos_record{5, 5});
  EXPECT_EQ(written(), "");
  xref_write_held();
  EXPECT_EQ(written(), "1 W R t.f90 4 5\n2 V M t.f90 5 5\n");
}

}  // namespace
