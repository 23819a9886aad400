#include "core/element_changes.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <mutex>

namespace drelk {

namespace {

// Past this many elements a watcher is told to look at everything again
// (a board opened or imported sets the bounds of all its elements).
constexpr std::size_t kMostKeptApart = 4096;

struct Watchers {
  std::mutex mutex;
  std::vector<ElementChangeWatch*> all;
  // Watchers still keeping elements apart: none, and a note costs a load.
  std::atomic<int> keeping{0};
};

// Never destroyed: elements of static boards are noted as they go at exit.
Watchers& TheWatchers() {
  static Watchers* const watchers = new Watchers;
  return *watchers;
}

thread_local int tPutBack = 0;

}  // namespace

ElementChangeWatch::ElementChangeWatch() {
  Watchers& w = TheWatchers();
  const std::lock_guard<std::mutex> lock(w.mutex);
  w.all.push_back(this);
  w.keeping.fetch_add(1);
}

ElementChangeWatch::~ElementChangeWatch() {
  Watchers& w = TheWatchers();
  const std::lock_guard<std::mutex> lock(w.mutex);
  w.all.erase(std::find(w.all.begin(), w.all.end(), this));
  if (!overflowed_) w.keeping.fetch_sub(1);
}

bool ElementChangeWatch::TakeChanged(std::vector<const Element*>& out) {
  Watchers& w = TheWatchers();
  const std::lock_guard<std::mutex> lock(w.mutex);
  out.insert(out.end(), changed_.begin(), changed_.end());
  changed_.clear();
  const bool whole = !overflowed_;
  if (overflowed_) {
    overflowed_ = false;
    w.keeping.fetch_add(1);
  }
  return whole;
}

void NoteBoundsSet(const Element* element) {
  Watchers& w = TheWatchers();
  if (tPutBack != 0 || w.keeping.load(std::memory_order_relaxed) == 0) return;
  const std::lock_guard<std::mutex> lock(w.mutex);
  for (ElementChangeWatch* watch : w.all) {
    if (watch->overflowed_) continue;
    watch->changed_.insert(element);
    if (watch->changed_.size() > kMostKeptApart) {
      watch->changed_.clear();
      watch->overflowed_ = true;
      w.keeping.fetch_sub(1);
    }
  }
}

BoundsChangesPutBack::BoundsChangesPutBack() { ++tPutBack; }
BoundsChangesPutBack::~BoundsChangesPutBack() { --tPutBack; }

}  // namespace drelk
