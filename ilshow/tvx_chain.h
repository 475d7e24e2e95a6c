// Following a chain of IL entries (a list linked through next) of a graph
// read from a file. A damaged file can link a chain back into itself; such a
// chain is caught after at most twice its length and ends the run as an
// invalid file instead of looping.
#pragma once
#include <cstdint>

[[noreturn]] void tvx_fail(const char* condition);

// A walk along a chain that can stop at any entry and go on later (a child
// walk hands the walker one entry at a time): entry() is the entry it stands
// at, null at the end; advance() moves to the next.
template <class T>
class TvxChainCursor {
 public:
  explicit TvxChainCursor(T* first) : p_(first), slow_(first) {}
  T* entry() const { return p_; }
  void advance() {
    p_ = p_->next;
    if (++steps_ % 2 == 0) slow_ = slow_->next;
    if (p_ && p_ == slow_) tvx_fail("a chain runs into itself");
  }

 private:
  T* p_;
  T* slow_;  // moves at half speed: a cycle makes p_ meet it
  uint64_t steps_ = 0;
};

// Calls fn (entry) for each entry from first along next while fn returns true.
template <class T, class F>
void tvx_for_chain(T* first, F fn);
template <class T, class F>
void tvx_for_chain(const pool_ref_field<T>& first, F fn) {
  tvx_for_chain(first.get(), fn);
}
template <class T, class F>
void tvx_for_chain(T* first, F fn) {
  for (TvxChainCursor<T> c(first); c.entry(); c.advance())
    if (!fn(c.entry())) return;
}
