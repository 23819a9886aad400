#pragma once

#include <unordered_set>
#include <vector>

namespace drelk {

class Element;

// Which elements had their bounds set to new values, or went, since it last
// looked, for whoever keeps where the board's elements lie. Every element
// counts, on the board or not: the watcher tells its own from the rest by
// address, and never reads an element through an address it was given here
// (it may be gone).
class ElementChangeWatch {
 public:
  ElementChangeWatch();
  ~ElementChangeWatch();
  ElementChangeWatch(const ElementChangeWatch&) = delete;
  ElementChangeWatch& operator=(const ElementChangeWatch&) = delete;

  // Appends the elements set since the last call, each once. False when more
  // were set than are kept apart: any element may have changed.
  bool TakeChanged(std::vector<const Element*>& out);

 private:
  friend void NoteBoundsSet(const Element* element);
  std::unordered_set<const Element*> changed_;
  bool overflowed_ = false;
};

// Called by Element::SetBounds and ~Element; from any thread.
void NoteBoundsSet(const Element* element);

// While one lives, bounds set on this thread are not noted: for code that
// puts every element it changes back as it was before it ends.
class BoundsChangesPutBack {
 public:
  BoundsChangesPutBack();
  ~BoundsChangesPutBack();
  BoundsChangesPutBack(const BoundsChangesPutBack&) = delete;
  BoundsChangesPutBack& operator=(const BoundsChangesPutBack&) = delete;
};

}  // namespace drelk
