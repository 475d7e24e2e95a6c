// Access in module files: every kind of entity a module exports, PUBLIC and
// PRIVATE, given by the module's default and by an access statement. A
// public entity is in the module file's symbols with its public flag set,
// and a USE may name it; a private one is not exported, and a USE that
// names it is told that the module has no such symbol.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "frontend/base/pools.h"
#include "frontend/ilfile/il_file.h"
#include "frontend/model/il_entries.h"
#include "frontend/model/symbols.h"
#include "tests/fuzz/srcfront_in_process.h"

namespace {

// The body shared by every module: one entity of each kind (V, K, T, NL, G,
// OPERATOR(.OP.), ASSIGNMENT(=), P) with what they need (M, GS, OPS, ASG),
// and USE_ALL, which references them all so that no name is unused.
const char* const module_body = R"(  integer :: v
  integer, parameter :: k = 1
  type t
    integer :: c
  end type t
  integer :: m
  namelist /nl/ m
  interface g
    module procedure gs
  end interface
  interface operator(.op.)
    module procedure ops
  end interface
  interface assignment(=)
    module procedure asg
  end interface
contains
  subroutine p()
    v = v + 1
  end subroutine p
  subroutine gs(x)
    integer, intent(in) :: x
    v = x
  end subroutine gs
  logical function ops(x, y)
    integer, intent(in) :: x, y
    ops = x == y
  end function ops
  subroutine asg(x, y)
    integer, intent(out) :: x
    logical, intent(in) :: y
    x = 0
    if (y) x = 1
  end subroutine asg
  subroutine use_all()
    type(t) :: w
    w%c = k
    call g(w%c)
    v = w%c .op. k
    read (*, nml=nl)
    call p()
  end subroutine use_all
)";

// How the entities of one module get their access.
struct AccessWay {
  const char* module;      // the module's name
  const char* statements;  // its access statements, before the declarations
  bool is_public;          // the access the eight entities get
};

const AccessWay access_ways[] = {
    // PUBLIC by default: no access statement at all.
    {"PUB_DEFAULT", "", true},
    // PRIVATE by default; USE_ALL stays reachable.
    {"PRIV_DEFAULT", "  private\n  public :: use_all\n", false},
    // PUBLIC by statement in a module whose default is PRIVATE (the group's
    // member M must be public too).
    {"PUB_STMT",
     "  private\n  public :: v, k, t, nl, g, operator(.op.), assignment(=), p\n  public :: m, use_all\n",
     true},
    // PRIVATE by statement in a module whose default is PUBLIC.
    {"PRIV_STMT", "  private :: v, k, t, nl, g, operator(.op.), assignment(=), p\n", false},
};

// One kind of exported entity.
struct EntityKind {
  const char* what;  // for the failure message
  const char* spec;  // as a USE ONLY list names it
  const char* name;  // its symbol's name in the module file
  int symbol_class;  // its symbol's class there
};

const EntityKind entity_kinds[] = {
    {"variable", "v", "V", sym_variable},
    {"named constant", "k", "K", sym_variable},
    {"derived type", "t", "T", sym_derived_type},
    {"NAMELIST group", "nl", "NL", sym_namelist},
    {"generic interface", "g", "G", sym_generic},
    {"defined operator", "operator(.op.)", ".OP.", sym_generic},
    {"defined assignment", "assignment(=)", "=", sym_generic},
    {"module procedure", "p", "P", sym_internal_subroutine},
};

std::string file_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The symbols of the module file being read: name, class and entity.
struct ExportedSymbol {
  int symbol_class;
  void* entity;
};
std::map<std::string, ExportedSymbol>& exported() {
  static std::map<std::string, ExportedSymbol> symbols;
  return symbols;
}

atom* plain_atom(const char* text) {
  atom* a = pool_new<atom>();
  a->text = text;
  a->length = static_cast<uint32_t>(std::strlen(text));
  return a;
}

void note_symbol(atom* name, int symbol_class, void* entity) {
  if (name && name->text) exported()[name->text] = {symbol_class, entity};
}

// The public flag of an exported symbol's entity, by its class.
bool entity_is_public(const ExportedSymbol& s) {
  switch (s.symbol_class) {
    case sym_derived_type: return static_cast<type*>(s.entity)->is_public;
    case sym_generic: return static_cast<interface*>(s.entity)->is_public;
    case sym_namelist: return static_cast<namelist_group*>(s.entity)->is_public;
    default: return static_cast<object*>(s.entity)->is_public;
  }
}

// Compiles a source file in process and returns what it printed on the
// standard error stream.
// standard error stream. The working folder is the current directory.
std::string compile(const std::string& name, const std::string& text) {
  std::ofstream(name) << text;
  testing::internal::CaptureStderr();
  fuzz_srcfront_run::run({"srcfront", "-n", "-M", "md", name});
  return testing::internal::GetCapturedStderr();
}

TEST(ModuleAccess, EveryKindOfEntityPublicAndPrivateByDefaultAndByStatement) {
  fuzz_srcfront_run::make_work_folder("module_access");  // now the current directory
  ASSERT_EQ(mkdir("md", 0700), 0);
  for (const AccessWay& way : access_ways) {
    SCOPED_TRACE(way.module);
    std::string source = std::string("module ") + way.module + "\n  implicit none\n" + way.statements +
                         module_body + "end module " + way.module + "\n";
    ASSERT_EQ(compile("m.f90", source), "");

    // The module file: a public entity is exported with its flag set; a
    // private one is not exported.
    std::string mod = file_text(std::string("md/") + way.module + ".mod");
    ASSERT_FALSE(mod.empty());
    exported().clear();
    pools_reset();
    il_read_result r = il_read_buffer(reinterpret_cast<const unsigned char*>(mod.data()), mod.size(),
                                      plain_atom, note_symbol);
    ASSERT_EQ(r.status, il_read_ok);
    for (const EntityKind& kind : entity_kinds) {
      auto found = exported().find(kind.name);
      if (!way.is_public) {
        EXPECT_EQ(found, exported().end()) << kind.what << " " << kind.name << " is exported";
        continue;
      }
      ASSERT_NE(found, exported().end()) << kind.what << " " << kind.name << " is not exported";
      EXPECT_EQ(found->second.symbol_class, kind.symbol_class) << kind.what;
      ASSERT_NE(found->second.entity, nullptr) << kind.what;
      EXPECT_TRUE(entity_is_public(found->second)) << kind.what << " " << kind.name << " recorded private";
    }
    pools_reset();

    // A USE that names the entity in its ONLY list: silent for a public
    // one; for a private one the module has no such symbol, reported where
    // the symbol's name stands (for OPERATOR (op) and ASSIGNMENT (=), the
    // operator inside the parentheses).
    for (const EntityKind& kind : entity_kinds) {
      std::string use = std::string("  use ") + way.module + ", only: ";
      std::string probe = "program probe\n" + use + kind.spec + "\nend program probe\n";
      std::string expected;
      if (!way.is_public) {
        const char* paren = std::strchr(kind.spec, '(');
        size_t column = use.size() + 1 + (paren ? static_cast<size_t>(paren - kind.spec) + 1 : 0);
        char place[32];
        std::snprintf(place, sizeof place, "(%3d:%2zu)", 2, column);
        expected = std::string("probe.f90 ") + place + " error:   cannot find symbol in module \"" +
                   way.module + "\"\n";
      }
      EXPECT_EQ(compile("probe.f90", probe), expected) << kind.what << ": " << probe;
    }
  }
}

}  // namespace
