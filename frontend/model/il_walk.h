// The IL walker: two passes over every entry reachable from a root, each
// entry visited once per pass; bit 30 of the header is flipped per visit, so
// that after both passes every mark is as it was.
#pragma once
#include <coroutine>
#include <cstddef>
#include <cstdint>

#include "frontend/model/il_entries.h"

// A visitor or a "before" action: (entry, kind, size).
using il_visitor = void (*)(void* entry, int kind, uint32_t size);

// How deep the walk may go: the depth of an entry is one more than that of
// the entry it was reached through, except for a definition (a scope, a
// derived type), which counts no deeper than il_walk_definition_depth
// wherever it is reached from, so that a chain of calls, of used modules or
// of types whose components are of the next type adds no depth. The derived
// types open along the path to an entry are counted apart, within the same
// limit: the programs that copy or check a type follow its components' types
// by recursion. A program's graph stays far below it: an expression of one
// statement nests at most a few thousand levels. A deeper graph comes from a
// damaged IL or module file, which the programs that follow the graph by
// recursion could not take; the walk then stops at the limit (see
// WalkState::too_deep).
inline constexpr uint32_t il_walk_depth_limit = 5000;
// The depth of a program unit's scope reached from the header: the header,
// the file scope, the unit's object, its scope.
inline constexpr uint32_t il_walk_definition_depth = 4;

struct WalkState {
  il_visitor visitor;      // the current pass's visitor (may be null)
  il_entry_header parity;  // bit 30 value that marks "visited in this pass"
  scope* current_scope;    // the scope whose lists are being walked
  bool il_module_mode;     // a module file is being written
  object* module_root;     // in module mode, the first module reached, whose symbols
                           // the file holds: another module reached from it (the
                           // module of a used type or procedure) gives none
  uint32_t depth;          // the depth of the entry being walked (0 outside a walk)
  uint32_t derived_types;  // the derived types open along the path to it
  bool too_deep;           // this walk reached the depth limit and stopped there
  bool quiet_too_deep;     // at the limit stop quietly instead of the catastrophic
                           // error "invalid intermediate language file"; the caller
                           // reads too_deep (the IL reader's depth check)
  bool statements_once;    // note a statement that the walk reaches a second time as
                           // part of another statement or of a scope (a list element,
                           // an IF's arms, a loop's body...): the statements form a
                           // tree, and only an EXIT or CYCLE names one already reached
  bool statement_held_twice;  // with statements_once: this walk met such a statement
};
extern WalkState walk;

// Both passes from root. An entry deeper than il_walk_depth_limit ends the
// run with the catastrophic error "invalid intermediate language file", or
// with walk.quiet_too_deep set, ends the walk with walk.too_deep set.
void il_walk(void* root, int kind, uint32_t size, il_visitor before1, il_visitor visitor1,
             il_visitor before2, il_visitor visitor2);
// The first pass of il_walk alone: every entry it visits keeps its mark
// flipped, so the caller must put the marks back before the next walk.
void il_walk_once(void* root, int kind, uint32_t size, il_visitor visitor);
void il_walk_entry(void* entry, int kind, uint32_t size);
// In the current pass, what the walk of a module file reaches from one of the
// module's symbols as the IL reader gives them: its name atom and its entity,
// which for an intrinsic procedure is the atom of its name (without the
// front-end link that the module writer's walk gives an external procedure).
void il_walk_symbol_reach(symbol_entry* s);
// Whether il_walk_entry would go into the entry: it is there and not yet
// visited in this pass. Callers test it first to spare the call for the many
// references to entries already walked.
inline bool il_walk_pending(const void* entry) {
  return entry && (*static_cast<const il_entry_header*>(entry) & il_walk_mark) != walk.parity;
}
void il_walk_noop(void* entry, int kind, uint32_t size);
// The size the walker states for an entry of a fixed-size kind.
uint32_t il_entry_size(int kind);

// One entry that a child walk hands to the walker: the walker goes into it
// when it is pending and then resumes the child walk.
struct il_walk_child {
  void* entry;
  int kind;
  uint32_t size;
};
inline il_walk_child il_child(void* entry, int kind) { return {entry, kind, il_entry_size(kind)}; }
// Yielded as a child walk's last child: the entry (of the walked entry's own
// kind: the next ELSE IF arm, the next sibling source file) is walked in the
// walked entry's place, so that a long chain of them stays at one depth.
struct il_next_same_level {
  void* entry;
};

// The children of one entry, handed over one at a time: a coroutine that
// yields each child in order, so that the walker holds the entries open on a
// stack of its own instead of the machine's. A child walk reads a link only
// when it comes to it, after the children before it have been walked.
class il_children {
 public:
  struct promise_type {
    il_walk_child current{};
    bool same_level = false;  // current is walked in place of the entry (see il_next_same_level)
    il_children get_return_object() {
      return il_children(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    // A child that is absent or already visited in this pass is passed
    // over without handing it to the walker.
    struct hand_over {
      bool pass_over;
      bool await_ready() const noexcept { return pass_over; }
      void await_suspend(std::coroutine_handle<>) const noexcept {}
      void await_resume() const noexcept {}
    };
    hand_over yield_value(il_walk_child c) noexcept {
      current = c;
      same_level = false;
      return {!il_walk_pending(c.entry)};
    }
    hand_over yield_value(il_next_same_level n) noexcept {
      current.entry = n.entry;
      same_level = true;
      return {!il_walk_pending(n.entry)};
    }
    void return_void() noexcept {}
    void unhandled_exception() { throw; }
    static void* operator new(size_t size);
    static void operator delete(void* frame, size_t size) noexcept;
  };
  il_children() = default;
  il_children(il_children&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
  il_children& operator=(il_children&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = o.handle_;
      o.handle_ = nullptr;
    }
    return *this;
  }
  il_children(const il_children&) = delete;
  il_children& operator=(const il_children&) = delete;
  ~il_children() {
    if (handle_) handle_.destroy();
  }
  // Runs the child walk up to its next child; false when it has ended.
  bool next() {
    if (!handle_ || handle_.done()) return false;
    handle_.resume();
    return !handle_.done();
  }
  promise_type& promise() { return handle_.promise(); }

 private:
  explicit il_children(std::coroutine_handle<promise_type> h) : handle_(h) {}
  std::coroutine_handle<promise_type> handle_;
};

// A replacement for the walker's own child walk of one entry kind, started
// after the visitor in place of the children listed for that kind (ilshow
// walks types, expression nodes and scopes its own way); null restores the
// walker's own.
using il_child_walker = il_children (*)(void* entry);
void il_set_child_walker(int kind, il_child_walker walker);
