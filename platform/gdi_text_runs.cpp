/*
 * Keeps drawn text as horizontal pixel spans, so that it can be painted again by filling rows.
 * FindTextRun returns a kept run or null; TextRunOfDrawing turns a white-on-black drawing into a
 * run, KeepTextRun stores it, and PaintTextRun fills a surface from it. Finding and keeping share
 * one list and index per thread, held under a byte bound by dropping the least recently used run
 * first. The on/off switch is common to the threads, and the cache functions do not read it, so
 * callers have to ask.
 */
#include "platform/internal/gdi_text_runs.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <list>
#include <unordered_map>
#include <utility>

#include "platform/internal/per_thread.h"

namespace drelk {

namespace {


std::size_t Mix(std::size_t seed, std::size_t value) {
  return seed ^ (value + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2));
}

// Equal keys must hash alike, so a field may be mixed in only if the comparison of TextRunKey
// looks at it too.
struct KeyHash {
  std::size_t operator()(const TextRunKey& key) const {
    std::size_t seed = std::hash<std::string>{}(key.text);
    seed = Mix(seed, std::hash<std::string>{}(key.font.faceName));
    const LogFont& f = key.font;
    seed = Mix(seed, static_cast<std::uint32_t>(f.height) * 31u + static_cast<std::uint32_t>(f.width));
    seed = Mix(seed, static_cast<std::uint32_t>(f.escapement) * 31u + static_cast<std::uint32_t>(f.orientation));
    // Weight times 8 leaves the low three bits to the flags: weight 700 with italic gives 5600 + 4
    // = 5604.
    seed = Mix(seed, static_cast<std::uint32_t>(f.weight) * 8u + (f.italic ? 4u : 0u) + (f.underline ? 2u : 0u) +
                         (f.strikeOut ? 1u : 0u));
    seed = Mix(seed, static_cast<std::size_t>(key.fontGeneration));
    seed = Mix(seed, key.format);
    return Mix(seed, static_cast<std::uint32_t>(key.width) * 65599u + static_cast<std::uint32_t>(key.height));
  }
};

struct Entry {
  TextRunKey key;
  TextRun run;
  std::size_t bytes = 0;
};

// The index points into the list, whose iterators survive changes to other entries. The byte total
// is the sum over the entries, so adding or removing one must update all three members.
struct RunCache {
  std::list<Entry> entries;  // most recently used first
  std::unordered_map<TextRunKey, std::list<Entry>::iterator, KeyHash> index;
  std::size_t bytes = 0;
};

// GDI objects belong to the drawing thread; so does this cache: one per
// thread, like the GDI table, so threads drawing bands of one picture keep
// their own runs.
RunCache& Cache() { return PerThread<RunCache>(); }

std::atomic<bool> gRunsEnabled{true};

// The entry, its list and index nodes (the index holds a second copy of the
// key) and the heap blocks of the texts and spans.
std::size_t BytesOf(const TextRunKey& key, const TextRun& run) {
  const std::size_t keyBytes = sizeof(TextRunKey) + key.text.capacity() + key.font.faceName.capacity();
  return sizeof(Entry) + 64 + 2 * keyBytes + run.spans.capacity() * sizeof(TextRun::Span);
}

}  // namespace

bool TextRunsEnabled() { return gRunsEnabled.load(std::memory_order_relaxed); }

void SetTextRunsEnabled(bool enabled) { gRunsEnabled.store(enabled, std::memory_order_relaxed); }

std::size_t KeptTextRunBytes() { return Cache().bytes; }

// The pointer holds until this thread replaces, evicts or forgets the entry, so do not keep it
// across a KeepTextRun.
const TextRun* FindTextRun(const TextRunKey& key) {
  RunCache& cache = Cache();
  const auto found = cache.index.find(key);
  if (found == cache.index.end()) return nullptr;
  // Splicing relinks the node without copying it, so the iterator in the index and the run's
  // address stay valid.
  cache.entries.splice(cache.entries.begin(), cache.entries, found->second);
  return &found->second->run;
}

const TextRun* KeepTextRun(TextRunKey key, TextRun run) {
  RunCache& cache = Cache();
  if (const auto found = cache.index.find(key); found != cache.index.end()) {
    cache.bytes -= found->second->bytes;
    cache.entries.erase(found->second);
    cache.index.erase(found);
  }
  const std::size_t bytes = BytesOf(key, run);
  // A run larger than the whole bound empties the list and is still kept, alone.
  while (!cache.entries.empty() && cache.bytes + bytes > kTextRunMemoryBound) {
    cache.bytes -= cache.entries.back().bytes;
    // The index goes first, because pop_back destroys the key it is looked up by.
    cache.index.erase(cache.entries.back().key);
    cache.entries.pop_back();
  }
  cache.entries.push_front(Entry{std::move(key), std::move(run), bytes});
  cache.bytes += bytes;
  cache.index.emplace(cache.entries.front().key, cache.entries.begin());
  return &cache.entries.front().run;
}

void ForgetTextRuns() {
  RunCache& cache = Cache();
  cache.index.clear();
  cache.entries.clear();
  cache.bytes = 0;
}

// Spans are relative to the box, even where the image cuts it off, and their right end is
// exclusive: with the box at x 10, white pixels 13 and 14 give left 3, right 5. The image must
// have 32-bit pixels; alpha is ignored.
TextRun TextRunOfDrawing(const QImage& drawing, const QRect& box) {
  TextRun run;
  run.exact = true;
  const QRect area = box & drawing.rect();
  for (int y = area.top(); y <= area.bottom(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(drawing.constScanLine(y));
    int x = area.left();
    while (x <= area.right()) {
      const QRgb pixel = row[x] & 0xFFFFFFu;
      if (pixel == 0) {
        ++x;
        continue;
      }
      // Spans can only say on or off, so one pixel of another colour makes the run inexact and
      // leaves it without spans.
      if (pixel != 0xFFFFFFu) {
        run.exact = false;
        run.spans.clear();
        return run;
      }
      const int left = x;
      while (x <= area.right() && (row[x] & 0xFFFFFFu) == 0xFFFFFFu) ++x;
      run.spans.push_back({y - box.top(), left - box.left(), x - box.left()});
    }
  }
  run.spans.shrink_to_fit();
  return run;
}

namespace {

// The surface's rows, fetched once: each non-const QImage access checks
// whether the image must be detached.
struct Rows {
  explicit Rows(QImage& surface) : bits(surface.bits()), stride(surface.bytesPerLine()) {}
  QRgb* operator[](int y) const { return reinterpret_cast<QRgb*>(bits + static_cast<qsizetype>(y) * stride); }
  uchar* bits;
  qsizetype stride;
};

void PaintWithin(const Rows& rows, const TextRun& run, const QPoint& origin, const QRect& within, QRgb colour,
                 std::optional<QRgb> background) {
  if (within.isEmpty()) return;
  if (background) {
    const QRect fill = run.background.translated(origin) & within;
    for (int y = fill.top(); y <= fill.bottom(); ++y) {
      std::fill(rows[y] + fill.left(), rows[y] + fill.right() + 1, *background);
    }
  }
  for (const TextRun::Span& span : run.spans) {
    const int y = origin.y() + span.y;
    if (y < within.top() || y > within.bottom()) continue;
    const int left = std::max(origin.x() + span.left, within.left());
    // QRect's right edge is inclusive and the span's is not, hence the + 1.
    const int right = std::min(origin.x() + span.right, within.right() + 1);
    if (left < right) std::fill(rows[y] + left, rows[y] + right, colour);
  }
}

}  // namespace

void PaintTextRun(QImage& surface, const TextRun& run, const QPoint& origin, const QRect& bounds,
                  const std::optional<QRegion>& clip, QRgb colour, std::optional<QRgb> background) {
  const QRect within = bounds & surface.rect();
  // Leaving before Rows is built spares the surface a needless detach.
  if (within.isEmpty()) return;
  const Rows rows(surface);
  if (!clip) {
    PaintWithin(rows, run, origin, within, colour, background);
    return;
  }
  // The rectangles of a region do not overlap, so the background of a later one cannot cover text
  // painted in an earlier one.
  for (const QRect& rect : *clip & within) PaintWithin(rows, run, origin, rect, colour, background);
}

}  // namespace drelk
