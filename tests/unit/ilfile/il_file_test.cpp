// The IL text file: what the reader builds from the hand-written fixtures,
// which damaged files it rejects and why, and what the writer prints for small
// graphs built in memory.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "frontend/base/diagnostics.h"
#include "frontend/base/il_output.h"
#include "frontend/base/pools.h"
#include "frontend/ilfile/il_file.h"
#include "frontend/model/symbols.h"
#include "tests/temp_folder.h"

namespace {

std::string fixture(const char* name) {
  std::ifstream in(std::string(TOOLKIT_SOURCE_DIR) + "/tests/e2e/cases/ilfile/fixtures/" + name,
                   std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// n zero-filled records in a row, from the pools as every record is.
template <class T>
T* pool_records(size_t n) {
  return static_cast<T*>(pool_alloc_zeroed(n * sizeof(T)));
}

atom* plain_atom(const char* text) {
  atom* a = pool_new<atom>();
  a->text = text;
  a->length = static_cast<uint32_t>(std::strlen(text));
  return a;
}

il_read_result read_text(const std::string& text, il_receive_symbol_fn symbols = nullptr) {
  return il_read_buffer(reinterpret_cast<const unsigned char*>(text.data()), text.size(), plain_atom,
                        symbols);
}

std::string write_text(il_header* h, bool module_mode = false) {
  char* buf = nullptr;
  size_t size = 0;
  FILE* out = open_memstream(&buf, &size);
  il_write_graph(out, h, module_mode);
  std::fclose(out);
  std::string s(buf, size);
  std::free(buf);
  return s;
}

// Replaces the first occurrence of from (which must occur) by to.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

class IlFile : public ::testing::Test {
 protected:
  void SetUp() override {
    pools_reset();
    diagnostics_reset();
  }
  // A scratch file name in the test's own temporary folder.
  std::string scratch(const char* name) const { return folder_.file(name); }
  test_temp::Folder folder_{"ilfile_test"};
};

const char* const header_line = "VAROK IL file (v2.30F)\f\f\n";

TEST_F(IlFile, ReaderBuildsTheFixtureGraph) {
  il_read_result r = read_text(fixture("arrays.cil"));
  ASSERT_EQ(r.status, il_read_ok);
  il_header* h = r.header;
  EXPECT_STREQ(h->compiler_version, "2.4.1");
  EXPECT_EQ(h->flags, 1u);
  EXPECT_EQ(h->source_language, 1);
  source_file* f = h->primary_source_file;
  ASSERT_NE(f, nullptr);
  EXPECT_STREQ(f->file_name, "a,b\n\f.f90");  // length alone delimits a string
  EXPECT_EQ(f->full_name, nullptr);          // "0h" is an absent string
  EXPECT_EQ(f->last_seq_number, 0xFFFFFFFFu);
  ASSERT_NE(f->first_child_file, nullptr);
  EXPECT_EQ(f->first_child_file, f->last_child_file);
  EXPECT_STREQ(f->first_child_file->full_name, "/usr/inc.h");

  object* program = h->main_routine;
  ASSERT_NE(program, nullptr);
  EXPECT_STREQ(program->corresp.name->text, "ARR");
  EXPECT_EQ(program->storage_class, sc_program);
  scope* u = program->assoc_scope;
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(u->assoc_routine, program);

  // Derived types: the second one's name is the empty atom, not an absent one.
  type* pt = u->types;
  ASSERT_NE(pt, nullptr);
  EXPECT_EQ(pt->type_code, tk_derived_type);
  ASSERT_NE(pt->next, nullptr);
  ASSERT_NE(pt->next->corresp.name, nullptr);
  EXPECT_STREQ(pt->next->corresp.name->text, "");
  EXPECT_TRUE(pt->next->is_seq);
  EXPECT_EQ(pt->first_field->assoc_derived_type, pt);
  EXPECT_EQ(pt->first_field->corresp.scope_depth, 255u);

  // The array and its bounds block: 1:2, -1:N.
  object* a = u->objects;
  EXPECT_STREQ(a->corresp.name->text, "A");
  EXPECT_EQ(a->association_offset, -8);
  type* arr = a->type;
  EXPECT_EQ(arr->type_code, tk_farray);
  EXPECT_EQ(arr->rank, 2);
  bound_info_entry* b = arr->bound_info;
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(b->rank, 2u);
  EXPECT_EQ(b->lower(0).kind, bk_constant);
  EXPECT_EQ(b->lower(0).value, 1);
  EXPECT_EQ(b->lower(1).value, -1);
  EXPECT_EQ(b->upper(0).value, 2);
  EXPECT_EQ(b->upper(1).kind, bk_expression);
  object* n = a->next;
  ASSERT_NE(b->upper(1).expr, nullptr);
  EXPECT_EQ(b->upper(1).expr->object, n);
  EXPECT_STREQ(n->corresp.name->text, "N");
  type* integer = n->type;
  EXPECT_EQ(integer->kind, any_kind);
  EXPECT_EQ(integer->corresp.scope_depth, 0xFFFFFFFFu);
  EXPECT_EQ(n->next->corresp.scope_depth, 300u);
  EXPECT_EQ(n->next->type->length.kind, bk_constant);
  EXPECT_EQ(n->next->type->length.value, 5);

  // Constants and their value bytes.
  constant* c = u->constants;
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->value[0], 2);
  ASSERT_NE(c->next, nullptr);
  EXPECT_EQ(c->next->value[3], 0xFF);
  label* l = u->labels;
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->kind, lk_format);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(l->format_constant->value.get()), 4), "(I5)");

  // The namelist group's original name comes after the group in the file.
  namelist_group* g = u->namelist_groups;
  ASSERT_NE(g, nullptr);
  EXPECT_STREQ(g->corresp.name->text, "GRP");
  ASSERT_NE(g->original_name, nullptr);
  EXPECT_STREQ(g->original_name->text, "grp");
  EXPECT_EQ(g->member_list->object, a);

  // Every record's header word holds its index.
  EXPECT_EQ(n->header, 3u);
  EXPECT_EQ(g->original_name->header, 8u);
}

TEST_F(IlFile, ReaderFillsTheKindDependentFields) {
  il_read_result r = read_text(fixture("kinds.cil"));
  ASSERT_EQ(r.status, il_read_ok);
  object* sub = r.header->primary_scope->objects;
  EXPECT_EQ(sub->storage_class, sc_external);
  type* routine = sub->type;
  EXPECT_EQ(routine->type_code, tk_routine);
  EXPECT_TRUE(routine->has_param_info);
  EXPECT_TRUE(routine->param_type_list->intent_in);
  scope* u = sub->assoc_scope;
  EXPECT_EQ(u->parameters->object->corresp.name, routine->param_type_list->corresp.name);
  // Constants: a repeat count comes before its constant; init positions.
  constant* repeat = u->constants->next;
  EXPECT_EQ(repeat->kind, ck_init_repeat);
  EXPECT_EQ(repeat->count, 3u);
  EXPECT_EQ(repeat->repeat_constant->stride, 1);
  EXPECT_EQ(repeat->next->offset, -4);
  EXPECT_EQ(repeat->next->segment_size, 8u);
  // The entry and its statement, the interface and its prototypes.
  EXPECT_EQ(u->entries->entry_point->kind, stmk_fentry);
  EXPECT_EQ(u->entries->entry_point->entry_descr, u->entries);
  EXPECT_EQ(u->interfaces->routine_prototype_list->object, sub);
  // Statements in their block.
  statement* s = u->assoc_block->statements;
  ASSERT_NE(s, nullptr);
  statement* loop = s->next;
  EXPECT_EQ(loop->kind, stmk_ido);
  EXPECT_EQ(loop->loop->initial_value->constant, u->constants);
  EXPECT_EQ(loop->loop_statement->statements->label_list->next->label, u->labels);
  statement* allocate = loop->next;
  alloc* item = allocate->alloc_list;
  ASSERT_NE(item->bounds, nullptr);
  EXPECT_EQ(item->bounds->upper(0).expr->object, u->parameters->object);
  EXPECT_EQ(allocate->next->body_statement->case_range_list->range_kind, crk_ge);
  statement* write = allocate->next->next;
  EXPECT_EQ(write->io_descr->format_label, u->labels->next);
  expr_node* iostat = write->io_descr->specifier_list;
  EXPECT_TRUE(iostat->is_specifier);
  EXPECT_EQ(iostat->specifier, 15);
  EXPECT_EQ(iostat->arg_keyword, nullptr);
  statement* call = write->next->next;
  EXPECT_EQ(call->expr->node_kind, enk_call);
  EXPECT_EQ(call->expr->call_interface, u->interfaces);
  EXPECT_STREQ(call->expr->operands->arg_keyword->text, "KEY");
  EXPECT_EQ(write->next->then_statement->label, u->labels);
}

struct Damage {
  const char* name;
  const char* fixture;
  const char* from;
  const char* to;
  il_read_status why;
  const char* from2 = nullptr;  // a second change, when one is not enough
  const char* to2 = nullptr;
};

const Damage damages[] = {
    {"version", "assign.cil", "v2.30F", "v2.31F", il_read_bad_header},
    {"header without form feeds", "assign.cil", "\f\f\n", "\n", il_read_bad_header},
    {"string shorter", "assign.cil", "f0=9hhello", "f0=8hhello", il_read_bad_field},
    {"string past the file", "assign.cil", "a1=1hI", "a1=99999hI", il_read_bad_field},
    {"string past its pool", "assign.cil", ",w55,", ",w54,", il_read_pool_overflow},
    {"pool one byte larger", "assign.cil", ",w55,", ",w56,", il_read_count_mismatch},
    {"index past count", "assign.cil", "\nx2=", "\nx3=", il_read_bad_index},
    {"index twice", "assign.cil", "\nx2=", "\nx1=", il_read_duplicate},
    {"reference past count", "assign.cil", ",23,x1\n", ",23,x3\n", il_read_bad_index},
    {"reference of the wrong kind", "assign.cil", "o1=a1,", "o1=t0,", il_read_wrong_kind},
    {"reference to a pool", "assign.cil", "o1=a1,", "o1=w0,", il_read_wrong_kind},
    {"unknown kind letter", "assign.cil", "o1=a1,", "o1=g0,", il_read_bad_field},
    {"no end line", "assign.cil", "\n0\n", "\n", il_read_bad_end},
    {"line feed after end", "assign.cil", "\n0\n", "\n0\n\n", il_read_bad_end},
    {"record after end", "assign.cil", "\n0\n", "\n0\na0=1hP\n", il_read_bad_end},
    {"count too large", "assign.cil", ",x3,", ",x4294967295,", il_read_too_large},
    {"count past 32 bits", "assign.cil", ",x3,", ",x4294967296,", il_read_bad_counts},
    {"kind missing", "assign.cil", ",q0,", ",", il_read_bad_counts},
    {"kind twice", "assign.cil", ",q0,", ",q0,q0,", il_read_bad_counts},
    {"no header record", "assign.cil", "0,h1,", "0,h0,", il_read_bad_counts},
    {"two header records", "assign.cil", "0,h1,", "0,h2,", il_read_bad_counts},
    {"value bytes past the file", "assign.cil", "4x01000000", "99999x01000000", il_read_bad_field},
    {"value bytes past their pool", "assign.cil", ",v4\n", ",v3\n", il_read_pool_overflow},
    {"value bytes short", "assign.cil", "4x01000000", "2x0100", il_read_count_mismatch},
    {"storage class", "assign.cil", "o1=a1,2:14,YN,1,0,t0,0,", "o1=a1,2:14,YN,1,0,t0,15,",
     il_read_bad_code},
    {"operator kind", "assign.cil", ",1,0,23,x1", ",1,0,72,x1", il_read_bad_code},
    {"intrinsic number past the table", "assign.cil", ",1,0,23,x1", ",2,0,178,x1", il_read_bad_code},
    {"negative intrinsic number", "assign.cil", ",1,0,23,x1", ",2,0,-1,x1", il_read_bad_code},
    {"statement kind", "assign.cil", "s1=3:3,0,0,", "s1=3:3,0,37,", il_read_bad_code},
    {"node kind only in memory", "assign.cil", ",NYNNNNNNNNNN,4,0,c0", ",NYNNNNNNNNNN,21,0,c0",
     il_read_bad_code},
    {"kind row", "assign.cil", ",YNNN,1,1\n", ",YNNN,1,2\n", il_read_bad_code},
    {"source language", "assign.cil", ",N,1\n", ",N,2\n", il_read_bad_code},
    {"list cycle", "assign.cil", "x2=3:7,t0,0,", "x2=3:7,t0,x1,", il_read_cycle},
    {"list onto itself", "assign.cil", "x2=3:7,t0,0,", "x2=3:7,t0,x2,", il_read_cycle},
    {"file its own first child", "arrays.cil", "2,3,1,0,0,0", "2,3,1,f1,0,0", il_read_cycle},
    {"file cycle through child and next", "arrays.cil", "2,3,1,0,0,0", "2,3,1,0,0,f0",
     il_read_cycle},
    {"file next onto itself", "arrays.cil", "2,3,1,0,0,0", "2,3,1,0,0,f1", il_read_cycle},
    {"array its own element", "arrays.cil", ",6,t0,2,0,b0", ",6,t3,2,0,b0", il_read_cycle},
    {"routine type its own result", "kinds.cil", ",4,0,p0,o0,", ",4,t0,p0,o0,", il_read_cycle},
    {"leading zero", "assign.cil", "o1=a1,2:14", "o1=a1,02:14", il_read_bad_field},
    {"minus zero", "assign.cil", ",YNNN,1,1\n", ",YNNN,1,-0\n", il_read_bad_field},
    {"plus sign", "assign.cil", "o1=a1,2:14,YN,1", "o1=a1,2:14,YN,+1", il_read_bad_field},
    {"column past 16 bits", "assign.cil", "o1=a1,2:14", "o1=a1,2:65536", il_read_bad_field},
    {"int past 32 bits", "assign.cil", "o1=a1,2:14,YN,1,", "o1=a1,2:14,YN,2147483648,",
     il_read_bad_field},
    {"byte field past 8 bits", "assign.cil", ",-1,0,4,4,", ",-1,0,4,256,", il_read_bad_field},
    {"non-derived type with a next", "assign.cil", "t0=0,0:0,YN,-1,0,", "t0=0,0:0,YN,-1,t0,",
     il_read_bad_field},
    {"bounds reference off a record", "arrays.cil", ",0,b0\n", ",0,b8\n", il_read_bad_bounds},
    {"bounds of another rank", "arrays.cil", ",t0,2,0,b0\n", ",t0,3,0,b0\n", il_read_bad_bounds},
    {"bounds count larger", "arrays.cil", ",b40,", ",b56,", il_read_count_mismatch},
    {"bounds past the count", "arrays.cil", ",b40,", ",b24,", il_read_bad_bounds},
    {"bounds size not 8 + 16 r", "arrays.cil", "b0=40,", "b0=32,", il_read_bad_bounds},
    {"bounds negative size", "arrays.cil", "b0=40,", "b0=-40,", il_read_bad_bounds},
    {"bound kind", "arrays.cil", "b0=40,1,1,", "b0=40,6,1,", il_read_bad_code},
    {"record of a kind counted 0", "assign.cil", "\n0\n", "\np0=0,0:0,NN,0,0,0,NNNN\n0\n",
     il_read_bad_index},
    {"record of a pool", "assign.cil", "\n0\n", "\nw0=0\n0\n", il_read_bad_record},
    {"blank before a field", "assign.cil", "o1=a1,2:14", "o1=a1, 2:14", il_read_bad_field},
    {"carriage return", "assign.cil", "\n0\n", "\n0\r\n", il_read_bad_end},
    {"value bytes not the type's size", "assign.cil", "4x01000000", "2x0100", il_read_bad_value,
     ",v4\n", ",v2\n"},
    {"value bytes without a type", "assign.cil", "c0=3:7,0,t0,", "c0=3:7,0,0,", il_read_bad_value},
};

TEST_F(IlFile, DamagedFilesAreRejectedForTheirFault) {
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.name);
    pools_reset();
    std::string text = replaced(fixture(d.fixture), d.from, d.to);
    if (d.from2) text = replaced(text, d.from2, d.to2);
    il_read_result r = read_text(text);
    EXPECT_EQ(r.status, d.why);
    EXPECT_EQ(r.header, nullptr);
  }
}

// Files whose every field is well formed but whose graph the writer would
// not write back as it is: a statement list that loops back (to a statement
// already reached, or onto itself), another list that does, and records or
// links out of the reach of the writer's walk from the header. In kinds.cil
// the routine's block s0 holds s1 (ENTRY), s2 (a DO whose body is the block
// s3 holding s4), s5, s6 (SELECT, whose body is the CASE s7), s8, s9 (a
// logical IF with the arm s10), s11 and s12; the label l0 names s4.
const Damage walk_damages[] = {
    {"loop body's list runs on into the routine's list", "kinds.cil", "s4=5:1,0,12,",
     "s4=5:1,s1,12,", il_read_statement_twice},
    {"loop body's list starts in the routine's list", "kinds.cil", "s3=5:4,0,6,0,s4,s4",
     "s3=5:4,0,6,0,s1,s4", il_read_statement_twice},
    {"loop whose body is the block that holds it", "kinds.cil", "s2=5:4,s5,8,0,s3,d0",
     "s2=5:4,s5,8,0,s0,d0", il_read_statement_twice},
    {"IF arm that the list holds too", "kinds.cil", "s9=13:1,s11,1,x7,s10,0",
     "s9=13:1,s11,1,x7,s11,0", il_read_statement_twice},
    {"ELSE part that is the IF itself", "kinds.cil", "s9=13:1,s11,1,x7,s10,0",
     "s9=13:1,s11,1,x7,s10,s9", il_read_statement_twice},
    {"CASE held by its SELECT and by the list", "kinds.cil", "s6=10:1,s8,17,0,s7",
     "s6=10:1,s8,17,0,s8", il_read_statement_twice},
    {"statement list back to an earlier statement", "kinds.cil", "s5=8:1,s6,", "s5=8:1,s2,",
     il_read_cycle},
    {"object list back to its first", "kinds.cil", "o3=a3,4:14,YN,1,0,", "o3=a3,4:14,YN,1,o1,",
     il_read_cycle},
    {"operand list back to its first", "kinds.cil", "x9=13:9,t1,0,", "x9=13:9,t1,x8,",
     il_read_cycle},
    {"statement that nothing holds", "kinds.cil", "\n0\n", "\ns13=16:1,0,5,0\n0\n",
     il_read_unreached, ",s13,", ",s14,"},
    {"statement that only a label and a block's last link name", "kinds.cil",
     "s3=5:4,0,6,0,s4,s4", "s3=5:4,0,6,0,0,s4", il_read_unreached},
    {"atom that no record names", "kinds.cil", "\n0\n", "\na7=1hZ\n0\n", il_read_unreached,
     ",a7,b48,d1,k2,m2,q1,r1,n0,j1,e1,z0,w24,", ",a8,b48,d1,k2,m2,q1,r1,n0,j1,e1,z0,w26,"},
    {"object that no list holds", "assign.cil", "\n0\n",
     "\no2=0,0:0,NN,0,0,t0,0,NNNNNNNNNNNNNNN,0,0,0\n0\n", il_read_unreached, ",o2,", ",o3,"},
    {"bounds block that no type names", "arrays.cil", "\n0\n", "\nb40=8\n0\n", il_read_unreached,
     ",b40,", ",b48,"},
    {"file scope that the header does not name", "assign.cil", "h0=f0,u0,", "h0=f0,0,",
     il_read_unreached},
};

// The same with the atoms in an allocation action's records and in the
// reader's own table, whose walk marks tell what the walk reached.
TEST_F(IlFile, GraphsTheWriterWouldNotWriteBackAreRejected) {
  for (const Damage& d : walk_damages) {
    SCOPED_TRACE(d.name);
    std::string text = replaced(fixture(d.fixture), d.from, d.to);
    if (d.from2) text = replaced(text, d.from2, d.to2);
    for (il_allocate_atom_fn action : {plain_atom, static_cast<il_allocate_atom_fn>(nullptr)}) {
      pools_reset();
      il_read_result r = il_read_buffer(reinterpret_cast<const unsigned char*>(text.data()),
                                        text.size(), action, nullptr);
      EXPECT_EQ(r.status, d.why) << (action ? "with" : "without") << " an atom action";
      EXPECT_EQ(r.header, nullptr);
    }
  }
}

// The records of a module M holding one variable V, from the module object
// to V's type, as the module writer numbers them: V's symbol is the only
// record that names V.
const char module_m_records[] =
    "a0=1hM\n"
    "o0=a0,0:0,NN,0,0,0,7,NNNNNNNNNNNNNNN,0,0,0\n"
    "a1=1hV\n"
    "z0=a1,1,o1\n"
    "o1=a1,0:0,NN,0,0,t0,0,NNNNNNNNNNNNNNN,0,0,0\n"
    "t0=0,0:0,NN,0,0,4,4,YNNN,1,1\n";

// A module file reaches the module's entities through its symbols, which no
// other record names: an object named only by a symbol is read, and without
// that symbol it is out of reach.
TEST_F(IlFile, ModuleFileEntitiesAreReachedThroughTheirSymbols) {
  std::string text = std::string(header_line) +
                     "0,h1,f0,c0,p0,t1,l0,x0,o2,i0,s0,u0,a2,b0,d0,k0,m0,q0,r0,n0,j0,e0,z1,w4,v0\n"
                     "h0=0,0,o0,0h,0h,N,1\n" + module_m_records + "0\n";
  for (il_allocate_atom_fn action : {plain_atom, static_cast<il_allocate_atom_fn>(nullptr)}) {
    pools_reset();
    il_read_result r = il_read_buffer(reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                                      action, nullptr);
    EXPECT_EQ(r.status, il_read_ok);
    std::string without = replaced(replaced(text, "z0=a1,1,o1\n", ""), ",z1,", ",z0,");
    pools_reset();
    r = il_read_buffer(reinterpret_cast<const unsigned char*>(without.data()), without.size(), action,
                       nullptr);
    EXPECT_EQ(r.status, il_read_unreached);
  }
}

TEST_F(IlFile, LastIntrinsicNumberIsRead) {
  std::string text = replaced(fixture("assign.cil"), ",1,0,23,x1", ",2,0,177,x1");
  il_read_result r = read_text(text);
  ASSERT_EQ(r.status, il_read_ok);
  const expr_node* e = r.header->primary_scope->objects->assoc_scope->assoc_block->statements->expr;
  EXPECT_EQ(e->node_kind, enk_intrinsic);
  EXPECT_EQ(e->intrinsic, 177);
  EXPECT_EQ(write_text(r.header), text);
}

TEST_F(IlFile, BoundsOfEveryFormReadAndWriteBack) {
  // An assumed bound has no further part; a "same as" bound names its
  // expression like an expression bound does.
  std::string text = replaced(fixture("arrays.cil"), "\nb0=40,1,1,1,-1,1,2,2,x0\n",
                              "\nb0=40,3,1,-1,5,x0,2,x0\n");
  il_read_result r = read_text(text);
  ASSERT_EQ(r.status, il_read_ok);
  object* a = r.header->main_routine->assoc_scope->objects;
  bound_info_entry* b = a->type->bound_info;
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->lower(0).kind, bk_assumed);
  EXPECT_EQ(b->lower(1).value, -1);
  EXPECT_EQ(b->upper(0).kind, bk_same_as);
  EXPECT_EQ(b->upper(0).expr, b->upper(1).expr);
  EXPECT_EQ(b->upper(1).kind, bk_expression);
  EXPECT_EQ(write_text(r.header), text);
}

TEST_F(IlFile, ZeroByteInStringIsRejected) {
  std::string text = fixture("assign.cil");
  size_t at = text.find("a0=1hP");
  ASSERT_NE(at, std::string::npos);
  text[at + 5] = '\0';
  EXPECT_EQ(read_text(text).status, il_read_bad_field);
}

TEST_F(IlFile, EveryTruncationIsRejected) {
  std::string text = fixture("arrays.cil");
  for (size_t n = 0; n < text.size(); ++n) {
    pools_reset();
    EXPECT_NE(read_text(text.substr(0, n)).status, il_read_ok) << n;
  }
}

// The symbol action gets every symbol in file order, with atoms resolved even
// when their records come later.
std::vector<std::string> symbol_calls;
void record_symbol(atom* name, int cls, void* entity) {
  std::string s = name ? name->text : "-";
  s.append(":").append(std::to_string(cls)).append(":");
  if (cls == 9) {
    s += static_cast<atom*>(entity)->text;
  } else if (cls == 1) {
    s += static_cast<object*>(entity)->corresp.name->text;
  }
  symbol_calls.push_back(s);
}

TEST_F(IlFile, SymbolRecordsReachTheSymbolAction) {
  std::string text = std::string(header_line) +
                     "0,h1,f0,c0,p0,t0,l0,x0,o1,i0,s0,u0,a2,b0,d0,k0,m0,q0,r0,n0,j0,e0,z2,w6,v0\n"
                     "h0=0,0,o0,0h,0h,N,1\n"
                     "z1=a1,1,o0\n"
                     "z0=a0,9,a0\n"
                     "o0=a1,0:0,YN,0,0,0,7,NNNNNNNNNNNNNNN,0,0,0\n"
                     "a0=3hABS\n"
                     "a1=1hM\n"
                     "0\n";
  symbol_calls.clear();
  il_read_result r = read_text(text, record_symbol);
  ASSERT_EQ(r.status, il_read_ok);
  EXPECT_EQ(symbol_calls, (std::vector<std::string>{"M:1:M", "ABS:9:ABS"}));
  EXPECT_STREQ(r.header->main_routine->corresp.name->text, "M");
}

// ---- Writer ----

// A header, a file scope and one program unit scope holding the objects.
struct SmallGraph {
  il_header h{};
  scope& file_scope = *pool_new<scope>();
  atom* names = pool_records<atom>(4);
  type& integer = *pool_new<type>();
  object* objects = pool_records<object>(3);

  SmallGraph() {
    h.primary_scope = &file_scope;
    h.compiler_version = "2.4.1";
    h.source_language = 1;
    file_scope.objects = &objects[0];
    integer.type_code = tk_integer;
    integer.size = 4;
    integer.alignment = 4;
    integer.kind = 1;
    integer.is_numeric = true;
    const char* texts[] = {"A", "B", "C", ""};
    for (int i = 0; i < 4; ++i) {
      names[i].text = texts[i];
      names[i].length = static_cast<uint32_t>(std::strlen(texts[i]));
    }
    for (int i = 0; i < 3; ++i) {
      objects[i].corresp.name = &names[i];
      objects[i].corresp.decl_position = {static_cast<uint32_t>(i + 2), 7};
      objects[i].corresp.referenced = true;
      objects[i].type = &integer;
      objects[i].storage_class = sc_common;
      if (i < 2) objects[i].next = &objects[i + 1];
    }
  }
};

TEST_F(IlFile, WriterPrintsRecordsInWalkOrder) {
  SmallGraph g;
  g.objects[1].corresp.scope_depth = 0xFFFFFFFFu;
  g.objects[2].association_offset = -12;
  g.objects[2].is_public = true;
  std::string expected = std::string(header_line) +
                         "0,h1,f0,c0,p0,t1,l0,x0,o3,i0,s0,u1,a3,b0,d0,k0,m0,q0,r0,n0,j0,e0,z0,w12,v0\n"
                         "h0=0,u0,0,5h2.4.1,0h,N,1\n"
                         "u0=0,0,0,0,0,0,o0,0,0,0,0\n"
                         "a0=1hA\n"
                         "o0=a0,2:7,YN,0,o1,t0,1,NNNNNNNNNNNNNNN,0,0,0\n"
                         "t0=0,0:0,NN,0,0,4,4,YNNN,1,1\n"
                         "a1=1hB\n"
                         "o1=a1,3:7,YN,-1,o2,t0,1,NNNNNNNNNNNNNNN,0,0,0\n"
                         "a2=1hC\n"
                         "o2=a2,4:7,YN,0,0,t0,1,NNNNNNNNNNNYNNN,-12,0,0\n"
                         "0\n";
  EXPECT_EQ(write_text(&g.h), expected);
  // The numbers stay in the entries; the walk marks are as they were.
  EXPECT_EQ(g.objects[2].header, 2u);
  EXPECT_EQ(g.integer.header, 0u);
  // Writing twice gives the same file.
  EXPECT_EQ(write_text(&g.h), expected);
}

TEST_F(IlFile, WriterEndsRecordsWhereTheirKindSaysNothingMore) {
  SmallGraph g;
  g.integer.kind = any_kind;
  constant& error_constant = *pool_new<constant>();
  error_constant.kind = ck_error;
  error_constant.type = &g.integer;
  expr_node& empty = *pool_new<expr_node>();
  empty.node_kind = enk_empty;
  empty.type = &g.integer;
  empty.is_specifier = true;
  empty.specifier = 33;
  g.objects[0].storage_class = sc_local;
  g.objects[0].initializer = &error_constant;
  g.objects[1].storage_class = sc_implied_do_var;
  g.objects[1].assoc_implied_do = &empty;
  g.objects[2].storage_class = sc_intrinsic;
  std::string expected = std::string(header_line) +
                         "0,h1,f0,c1,p0,t1,l0,x1,o3,i0,s0,u1,a3,b0,d0,k0,m0,q0,r0,n0,j0,e0,z0,w12,v0\n"
                         "h0=0,u0,0,5h2.4.1,0h,N,1\n"
                         "u0=0,0,0,0,0,0,o0,0,0,0,0\n"
                         "a0=1hA\n"
                         "o0=a0,2:7,YN,0,o1,t0,0,NNNNNNNNNNNNNNN,0,c0,0\n"
                         "t0=0,0:0,NN,0,0,4,4,YNNN,1,-1\n"
                         "c0=0:0,0,t0,0\n"
                         "a1=1hB\n"
                         "o1=a1,3:7,YN,0,o2,t0,3,NNNNNNNNNNNNNNN,0,x0\n"
                         "x0=0:0,t0,0,NNNNNNNNNNNY,14,33\n"
                         "a2=1hC\n"
                         "o2=a2,4:7,YN,0,0,t0,10,NNNNNNNNNNNNNNN,0\n"
                         "0\n";
  std::string text = write_text(&g.h);
  EXPECT_EQ(text, expected);
  il_read_result r = read_text(text);
  ASSERT_EQ(r.status, il_read_ok);
  EXPECT_EQ(write_text(r.header), expected);
}

TEST_F(IlFile, ScopeDepthReadsBackToItself) {
  const uint32_t depths[] = {0, 1, 254, 255, 256, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFEu, 0xFFFFFFFFu};
  for (uint32_t depth : depths) {
    SCOPED_TRACE(depth);
    pools_reset();
    SmallGraph g;
    g.objects[0].corresp.scope_depth = depth;
    std::string text = write_text(&g.h);
    il_read_result r = read_text(text);
    ASSERT_EQ(r.status, il_read_ok);
    EXPECT_EQ(r.header->primary_scope->objects->corresp.scope_depth, depth);
    EXPECT_EQ(write_text(r.header), text);
  }
}

TEST_F(IlFile, EmptyNameIsWrittenAndReadBackAsEmpty) {
  SmallGraph g;
  g.objects[0].corresp.name = &g.names[3];
  std::string text = write_text(&g.h);
  EXPECT_NE(text.find("\na0=0h\n"), std::string::npos);
  il_read_result r = read_text(text);
  ASSERT_EQ(r.status, il_read_ok);
  ASSERT_NE(r.header->primary_scope->objects->corresp.name, nullptr);
  EXPECT_STREQ(r.header->primary_scope->objects->corresp.name->text, "");
}

TEST_F(IlFile, ModuleModeHidesPositionsLinksAndFormulas) {
  SmallGraph g;
  uint8_t* seven = pool_records<uint8_t>(4);
  seven[0] = 7;
  expr_node& formula = *pool_new<expr_node>();
  formula.node_kind = enk_empty;
  constant& c = *pool_new<constant>();
  c.source_pos = {9, 3};
  c.type = &g.integer;
  c.kind = ck_expression;
  c.expr = &formula;
  c.value = seven;
  g.file_scope.constants = &c;
  g.objects[1].next = nullptr;
  g.objects[0].storage_class = sc_local;
  std::string expected = std::string(header_line) +
                         "0,h1,f0,c1,p0,t1,l0,x0,o2,i0,s0,u1,a2,b0,d0,k0,m0,q0,r0,n0,j0,e0,z0,w10,v4\n"
                         "h0=0,u0,0,5h2.4.1,0h,N,1\n"
                         "u0=0,0,0,0,c0,0,o0,0,0,0,0\n"
                         "c0=9:3,0,t0,1,4x07000000\n"
                         "t0=0,0:0,NN,0,0,4,4,YNNN,1,1\n"
                         "a0=1hA\n"
                         "o0=a0,0:0,YN,0,0,t0,0,NNNNNNNNNNNNNNN,0,0,0\n"
                         "a1=1hB\n"
                         "o1=a1,0:0,YN,0,0,t0,1,NNNNNNNNNNNNNNN,0,0,0\n"
                         "0\n";
  EXPECT_EQ(write_text(&g.h, true), expected);
}

TEST_F(IlFile, WriterLeavesOutLinksThatFilesNeverCarry) {
  // A non-derived type chained in memory and an interface with a host's
  // interface of the same name: both links are written "0".
  SmallGraph g;
  type& other = *pool_new<type>();
  other.type_code = tk_integer;
  g.integer.next = &other;
  interface& host = *pool_new<interface>();
  interface& generic = *pool_new<interface>();
  generic.corresp.name = &g.names[3];
  generic.inherited = &host;
  generic.is_public = true;
  g.file_scope.interfaces = &generic;
  g.objects[1].next = nullptr;
  std::string expected = std::string(header_line) +
                         "0,h1,f0,c0,p0,t1,l0,x0,o2,i1,s0,u1,a3,b0,d0,k0,m0,q0,r0,n0,j0,e0,z0,w10,v0\n"
                         "h0=0,u0,0,5h2.4.1,0h,N,1\n"
                         "u0=0,0,0,0,0,0,o0,0,0,0,i0\n"
                         "a0=1hA\n"
                         "o0=a0,2:7,YN,0,o1,t0,1,NNNNNNNNNNNNNNN,0,0,0\n"
                         "t0=0,0:0,NN,0,0,4,4,YNNN,1,1\n"
                         "a1=1hB\n"
                         "o1=a1,3:7,YN,0,0,t0,1,NNNNNNNNNNNNNNN,0,0,0\n"
                         "a2=0h\n"
                         "i0=a2,0:0,NN,0,0,0,0,Y\n"
                         "0\n";
  EXPECT_EQ(write_text(&g.h), expected);
}

TEST_F(IlFile, ModuleModeWritesTheModuleSymbols) {
  // A module's symbols are written as "z" records: a variable with its
  // object, an intrinsic function with the name atom of its row and a class
  // that carries no entity. They reach the symbol action in file order.
  SmallGraph g;
  atom& module_name = *pool_new<atom>();
  atom& var_name = *pool_new<atom>();
  atom& abs_name = *pool_new<atom>();
  atom& f_name = *pool_new<atom>();
  module_name.text = "M";
  var_name.text = "V";
  abs_name.text = "ABS";
  f_name.text = "F";
  object& module = *pool_new<object>();
  object& var = *pool_new<object>();
  module.corresp.name = &module_name;
  module.storage_class = sc_module;
  var.corresp.name = &var_name;
  var.corresp.decl_position = {5, 3};
  var.type = &g.integer;
  var.storage_class = sc_local;
  intrinsic_descriptor& abs_row = *pool_new<intrinsic_descriptor>();
  abs_row.name = &abs_name;
  symbol_entry& module_symbol = *pool_new<symbol_entry>();
  symbol_entry& var_symbol = *pool_new<symbol_entry>();
  symbol_entry& abs_symbol = *pool_new<symbol_entry>();
  symbol_entry& f_symbol = *pool_new<symbol_entry>();
  module_symbol.cls = sym_module;
  module_symbol.link = &var_symbol;
  module.symbol = &module_symbol;
  var_symbol.name = &var_name;
  var_symbol.cls = sym_variable;
  var_symbol.entity = &var;
  var_symbol.next_same_level = &abs_symbol;
  abs_symbol.name = &abs_name;
  abs_symbol.cls = sym_intrinsic_function;
  abs_symbol.entity = &abs_row;
  abs_symbol.next_same_level = &f_symbol;
  f_symbol.name = &f_name;
  f_symbol.cls = sym_stmt_function;
  g.file_scope.objects = &module;
  std::string expected = std::string(header_line) +
                         "0,h1,f0,c0,p0,t1,l0,x0,o2,i0,s0,u1,a4,b0,d0,k0,m0,q0,r0,n0,j0,e0,z3,w16,v0\n"
                         "h0=0,u0,0,5h2.4.1,0h,N,1\n"
                         "u0=0,0,0,0,0,0,o0,0,0,0,0\n" +
                         module_m_records +
                         "a2=3hABS\n"
                         "z1=a2,9,a2\n"
                         "a3=1hF\n"
                         "z2=a3,6\n"
                         "0\n";
  std::string text = write_text(&g.h, true);
  EXPECT_EQ(text, expected);
  symbol_calls.clear();
  il_read_result r = read_text(text, record_symbol);
  ASSERT_EQ(r.status, il_read_ok);
  EXPECT_EQ(symbol_calls, (std::vector<std::string>{"V:1:V", "ABS:9:ABS", "F:6:"}));
}

TEST_F(IlFile, ReferenceToAnEntryTheWalkDidNotReach) {
  // A derived type's list link to a type that no walk reaches ends the
  // chain: that type's list is in another file.
  {
    SmallGraph g;
    type& derived = *pool_new<type>();
    type& unreached = *pool_new<type>();
    derived.type_code = tk_derived_type;
    derived.next = &unreached;
    unreached.type_code = tk_derived_type;
    unreached.header = 0;  // a stale number would name the wrong entry
    g.objects[2].type = &derived;
    std::string text = write_text(&g.h);
    EXPECT_NE(text.find("\nt1=0,0:0,NN,0,0,0,0,NNNN,14,0,0,N\n"), std::string::npos) << text;
    EXPECT_EQ(read_text(text).status, il_read_ok);
  }
  // Any other link to an entry the numbering pass did not reach (here an
  // object whose stale walk mark makes that pass take it as seen) has no
  // number in the file: the writing says it is not whole, and the writer
  // that ends the run makes it a catastrophic error, never a file that
  // silently lacks the link.
  SmallGraph g;
  type& derived = *pool_new<type>();
  object& unreached = *pool_new<object>();
  derived.type_code = tk_derived_type;
  derived.module = &unreached;
  unreached.header = il_walk_mark;
  g.objects[2].type = &derived;
  char* buf = nullptr;
  size_t size = 0;
  FILE* out = open_memstream(&buf, &size);
  EXPECT_FALSE(il_write_graph_whole(out, &g.h, false));
  std::fclose(out);
  std::free(buf);
  // Without that link the writing is whole.
  derived.module = nullptr;
  out = open_memstream(&buf, &size);
  EXPECT_TRUE(il_write_graph_whole(out, &g.h, false));
  std::fclose(out);
  std::free(buf);
  // (The second pass of a walk visits an entry with such a stale mark and
  // leaves its mark right, so the mark is made stale again.)
  derived.module = &unreached;
  unreached.header = il_walk_mark;
  EXPECT_EXIT(write_text(&g.h), ::testing::ExitedWithCode(4),
              "^Catastrophic error: IL reference to an entry that was not numbered\n$");
}

TEST_F(IlFile, FixturesReadAndWriteBackUnchanged) {
  for (const char* name : {"empty.cil", "assign.cil", "arrays.cil", "kinds.cil"}) {
    SCOPED_TRACE(name);
    pools_reset();
    std::string text = fixture(name);
    il_read_result r = read_text(text);
    ASSERT_EQ(r.status, il_read_ok);
    EXPECT_EQ(write_text(r.header), text);
  }
}

// What the writer never prints but the format still reads: a flag letter
// other than "N" is true, and value bytes in lower case are the same bytes.
// Each damaged text reads and writes back as the text with the writer's forms.
TEST_F(IlFile, FlagLettersAndHexDigitsReadAsTheFormatSays) {
  struct Form {
    const char* fixture;
    const char* from;     // the writer's text
    const char* read_as;  // the same field as another writer could print it
    const char* written;  // what it reads back as, written again
  } forms[] = {
      {"assign.cil", "t0=0,0:0,YN,", "t0=0,0:0,YX,", "t0=0,0:0,YY,"},
      {"assign.cil", "t0=0,0:0,YN,", "t0=0,0:0,yN,", "t0=0,0:0,YN,"},
      {"assign.cil", "t0=0,0:0,YN,", "t0=0,0:0,nN,", "t0=0,0:0,YN,"},
      {"arrays.cil", "4xFFFFFFFF", "4xffffffff", "4xFFFFFFFF"},
      {"arrays.cil", "4xFFFFFFFF", "4xfFfFfFfF", "4xFFFFFFFF"},
      {"assign.cil", "4x01000000", "4x0a0b0c0d", "4x0A0B0C0D"},
  };
  for (const Form& f : forms) {
    SCOPED_TRACE(f.read_as);
    pools_reset();
    std::string text = fixture(f.fixture);
    ASSERT_NE(text.find(f.from), std::string::npos);
    il_read_result r = read_text(replaced(text, f.from, f.read_as));
    ASSERT_EQ(r.status, il_read_ok);
    EXPECT_EQ(write_text(r.header), replaced(text, f.from, f.written));
  }
}

// Without an atom action the reader keeps the atoms in its own table: each
// with its text, length and record number, every reference pointing at it,
// and the graph writes back as it was read.
TEST_F(IlFile, AtomsStayInTheReadersTableWithoutAnAction) {
  for (const char* name : {"empty.cil", "assign.cil", "arrays.cil", "kinds.cil"}) {
    SCOPED_TRACE(name);
    pools_reset();
    std::string text = fixture(name);
    il_read_result r = il_read_buffer(reinterpret_cast<const unsigned char*>(text.data()),
                                      text.size(), nullptr, nullptr);
    ASSERT_EQ(r.status, il_read_ok);
    EXPECT_EQ(write_text(r.header), text);
  }
  pools_reset();
  std::string text = fixture("assign.cil");
  il_read_result r = il_read_buffer(reinterpret_cast<const unsigned char*>(text.data()),
                                    text.size(), nullptr, nullptr);
  ASSERT_EQ(r.status, il_read_ok);
  const object* main = r.header->main_routine;
  ASSERT_NE(main, nullptr);
  const atom* name = main->corresp.name;
  ASSERT_NE(name, nullptr);
  EXPECT_STREQ(name->text, "P");
  EXPECT_EQ(name->length, 1u);
  EXPECT_EQ(name->header & il_number_mask, 0u);
  // A damaged file is rejected as with an action.
  il_read_result bad = il_read_buffer(reinterpret_cast<const unsigned char*>("x"), 1, nullptr, nullptr);
  EXPECT_EQ(bad.status, il_read_bad_header);
}

// Numbers of every length up to the largest 32-bit value read back as
// written; an eleventh digit, a value past 32 bits and a leading zero are
// rejected, both far from the end of the file and just before it, where
// digits are read one by one.
TEST_F(IlFile, NumbersOfEveryLengthReadBack) {
  struct NumberCase {
    const char* text;
    bool ok;
    uint32_t value;
  };
  const NumberCase cases[] = {
      {"0", true, 0},           {"7", true, 7},
      {"42", true, 42},         {"905", true, 905},
      {"1000", true, 1000},     {"65536", true, 65536},
      {"123456", true, 123456}, {"7654321", true, 7654321},
      {"12345678", true, 12345678},     {"987654321", true, 987654321},
      {"1000000000", true, 1000000000}, {"4294967295", true, 4294967295u},
      {"4294967296", false, 0}, {"9999999999", false, 0},
      {"10000000000", false, 0}, {"01", false, 0},
      {"00", false, 0},
  };
  for (const NumberCase& n : cases) {
    SCOPED_TRACE(n.text);
    pools_reset();
    std::string text = replaced(fixture("assign.cil"), "o0=a0,1:9", std::string("o0=a0,") + n.text + ":9");
    il_read_result r = read_text(text);
    if (!n.ok) {
      EXPECT_EQ(r.status, il_read_bad_field);
      continue;
    }
    ASSERT_EQ(r.status, il_read_ok);
    EXPECT_EQ(r.header->main_routine->corresp.decl_position.seq, n.value);
  }
  // The last field of the last record: the file ends a few bytes after it.
  // A number read whole is an index past the one constant, unless it is 0.
  for (const NumberCase& n : cases) {
    SCOPED_TRACE(std::string("last field ") + n.text);
    pools_reset();
    std::string text = replaced(fixture("assign.cil"), "c0\n0\n", std::string("c") + n.text + "\n0\n");
    il_read_result r = read_text(text);
    if (!n.ok) {
      EXPECT_EQ(r.status, il_read_bad_field);
    } else {
      EXPECT_EQ(r.status, n.value == 0 ? il_read_ok : il_read_bad_index);
    }
  }
}

bool exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

// Opens path as the IL output and writes after an error was counted: the
// writer discards the output and forgets its stream and name.
void write_after_error(const std::string& path, const char* mode) {
  il_output_set(std::fopen(path.c_str(), mode), path.c_str());
  ASSERT_NE(il_output.stream, nullptr);
  SmallGraph g;
  diag.errors = 1;
  il_write(&g.h);
  EXPECT_EQ(il_output.stream, nullptr);
  EXPECT_EQ(il_output.file_name, nullptr);
  diag.errors = 0;
  il_write(&g.h);  // no IL file open: nothing happens
}

TEST_F(IlFile, WriteAfterErrorsRemovesTheFile) {
  std::string path = scratch("errors.cil");
  write_after_error(path, "wb");
  EXPECT_FALSE(exists(path));
}

TEST_F(IlFile, DiscardLeavesAnOutputThatIsNoRegularFile) {
  // A FIFO stands for a device such as /dev/null given with "-o": the run
  // did not create it, so discarding the IL output must not remove it.
  std::string path = scratch("fifo.cil");
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  write_after_error(path, "w+b");  // read-write: the open does not wait
  EXPECT_TRUE(exists(path));
  std::remove(path.c_str());
}

TEST_F(IlFile, WriteClosesTheFileAndForgetsIt) {
  std::string path = scratch("clean.cil");
  il_output_set(std::fopen(path.c_str(), "wb"), path.c_str());
  SmallGraph g;
  il_write(&g.h);
  EXPECT_EQ(il_output.stream, nullptr);
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), write_text(&g.h));
  std::remove(path.c_str());
}

}  // namespace

// il_read takes the rest of its stream: of a regular file from where the
// stream stands (bytes read before it are no part of the IL), of a pipe
// whatever arrives; both build the same graph and leave the stream at its end.
TEST_F(IlFile, StreamsAreReadFromWhereTheyStand) {
  std::string text = fixture("arrays.cil");
  std::string path = scratch("rest.cil");
  {
    std::ofstream out(path, std::ios::binary);
    out << "skipped line\n" << text;
  }
  FILE* file = std::fopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  char skipped[32];
  ASSERT_NE(std::fgets(skipped, sizeof skipped, file), nullptr);
  il_header* from_file = il_read(file, plain_atom, nullptr);
  ASSERT_NE(from_file, nullptr);
  EXPECT_EQ(write_text(from_file), text);
  EXPECT_EQ(std::fgetc(file), EOF);
  std::fclose(file);
  std::remove(path.c_str());

  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  ASSERT_EQ(write(ends[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
  close(ends[1]);
  FILE* piped = fdopen(ends[0], "rb");
  ASSERT_NE(piped, nullptr);
  il_header* from_pipe = il_read(piped, plain_atom, nullptr);
  ASSERT_NE(from_pipe, nullptr);
  EXPECT_EQ(write_text(from_pipe), text);
  std::fclose(piped);
}

// A large file is read through a window that moves along it; any window,
// down to a single byte, builds the same graph as the whole file in memory
// and rejects a damaged file for the same fault, also where a text holds a
// newline or the file is cut anywhere.
TEST_F(IlFile, WindowedReadingMatchesTheWholeFile) {
  std::string path = scratch("window.cil");
  const std::string prefix = "skipped line\n";
  auto windowed = [&](const std::string& text, size_t window) {
    {
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out << prefix << text;
    }
    FILE* file = std::fopen(path.c_str(), "rb");
    EXPECT_NE(file, nullptr);
    il_read_result r = il_read_windowed(fileno(file), prefix.size(), window, plain_atom, nullptr);
    std::fclose(file);
    return r;
  };
  const size_t windows[] = {1, 2, 7, 16, 17, 64, 4096};
  std::vector<std::string> texts;
  for (const char* name : {"arrays.cil", "assign.cil", "kinds.cil", "empty.cil"}) texts.push_back(fixture(name));
  texts.push_back(replaced(fixture("assign.cil"), "f0=9hhello.f90", "f0=9hhe\nlo.f90"));
  for (const std::string& text : texts) {
    for (size_t w : windows) {
      SCOPED_TRACE(w);
      pools_reset();
      il_read_result r = windowed(text, w);
      ASSERT_EQ(r.status, il_read_ok);
      EXPECT_EQ(write_text(r.header), text);
    }
  }
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.name);
    std::string text = replaced(fixture(d.fixture), d.from, d.to);
    if (d.from2) text = replaced(text, d.from2, d.to2);
    for (size_t w : {size_t{1}, size_t{17}, size_t{4096}}) {
      pools_reset();
      EXPECT_EQ(windowed(text, w).status, d.why) << w;
    }
  }
  for (const std::string& text : {texts[0], texts.back()}) {
    for (size_t n = 0; n < text.size(); ++n) {
      pools_reset();
      il_read_status whole = read_text(text.substr(0, n)).status;
      for (size_t w : {size_t{1}, size_t{33}}) {
        pools_reset();
        EXPECT_EQ(windowed(text.substr(0, n), w).status, whole) << n << " " << w;
      }
    }
  }
  std::remove(path.c_str());
}
