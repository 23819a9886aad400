#include "core/element_bands.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "core/board_document.h"
#include "core/canvas_clip.h"
#include "core/canvases.h"
#include "core/element_position_index.h"
#include "core/view_transform.h"
#include "platform/parallel_ranges.h"

namespace drelk {

namespace {

std::atomic<bool> gBandsEnabled{true};

// A band gets at least this many rows: fewer would cost more in walking the
// element lists than the drawing they share out.
constexpr int kLeastBandRows = 64;
// Pens and rims reach a few pixels past what an element draws within (its
// bounds and its label's box): an element this close to a band is drawn for
// it and clipped.
constexpr int kBandMargin = 16;

// The band canvas of the calling thread, made again whenever the pixels it
// draws on move. Never destroyed, like the thread's GDI table.
GraphicsCanvas& BandCanvasOver(const BitmapMemory& memory) {
  struct Band {
    GraphicsCanvas canvas;
    BitmapMemory over;
  };
  thread_local Band* band = new Band;
  const BitmapMemory& over = band->over;
  if (over.bits != memory.bits || over.width != memory.width || over.height != memory.height ||
      over.bytesPerLine != memory.bytesPerLine) {
    band->canvas.Release();
    band->canvas.CreateOverPixels(memory);
    band->over = memory;
  }
  return band->canvas;
}

void DrawOnOneThread(const Bounds& visible, const std::vector<int>& order) {
  for (int layer : order) gBoard.DrawElementsInRegion(visible, layer);
}

// Gives the thread its element canvas back however the band ends.
struct BandTarget {
  explicit BandTarget(GraphicsCanvas& canvas) : canvas_(canvas) { SetThreadElementCanvas(&canvas); }
  ~BandTarget() {
    SetThreadElementCanvas(nullptr);
    LiftCanvasClip(canvas_);
  }
  BandTarget(const BandTarget&) = delete;
  BandTarget& operator=(const BandTarget&) = delete;
  GraphicsCanvas& canvas_;
};

}  // namespace

void SetElementBandsEnabled(bool enabled) { gBandsEnabled.store(enabled); }

bool DrawElementsInRectsInBands(const std::vector<PixelRect>& rects, const std::vector<Bounds>& regions,
                                const std::vector<int>& order,
                                const std::vector<std::vector<std::uint32_t>>& candidates, GraphicsCanvas& onto) {
  BitmapMemory memory;
  const int threads = ParallelParts();
  if (!gBandsEnabled.load() || threads < 2 || !onto.GetPixelMemory(memory)) return false;
  // Each rectangle is cut across its long side, so that a strip along the top
  // is shared out as well as one down the side; the pieces go round the
  // threads in turn, as the elements seldom lie evenly along a strip.
  std::vector<PixelRect> pieces;
  for (const PixelRect& r : rects) {
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    if (width <= 0 || height <= 0) continue;
    const int length = std::max(width, height);
    const int count = std::clamp(length / kLeastBandRows, 1, 2 * threads);
    for (int k = 0; k < count; ++k) {
      const int from = length * k / count;
      const int to = length * (k + 1) / count;
      pieces.push_back(width >= height ? PixelRect{r.left + from, r.top, r.left + to, r.bottom}
                                       : PixelRect{r.left, r.top + from, r.right, r.top + to});
    }
  }
  if (pieces.size() < 2) return false;
  const GdiplusPen pen = gGdiplusPen;
  const GdiplusSolidBrush brush = gGdiplusBrush;
  const std::thread::id caller = std::this_thread::get_id();
  std::atomic<bool> alone{false};
  ParallelRanges(0, threads, 1, [&](int first, int last) {
    if (first == 0 && last == threads) {
      alone.store(true);
      return;
    }
    if (std::this_thread::get_id() != caller) {
      gGdiplusPen = pen;
      gGdiplusBrush = brush;
    }
    GraphicsCanvas& canvas = BandCanvasOver(memory);
    for (int turn = first; turn < last; ++turn) {
      for (std::size_t p = static_cast<std::size_t>(turn); p < pieces.size(); p += static_cast<std::size_t>(threads)) {
        SetCanvasClip(canvas, pieces[p]);
        const BandTarget target(canvas);
        const Bounds band = BoardBoundsOfScreenRect(pieces[p], kBandMargin);
        for (std::size_t i = 0; i < order.size() && i < candidates.size(); ++i) {
          gBoard.DrawElementsInRegionsAndBand(regions, band, order[i], &candidates[i]);
        }
      }
    }
  });
  return !alone.load();
}

namespace {

// What one part of the walk over the layers dealt to each band, in the order
// of the layers and of their lists. Kept between repaints (one set for each
// thread that repaints) so that a repaint does not allocate the lists again.
std::vector<std::vector<std::vector<DealtElement>>>& DealtParts() {
  thread_local std::vector<std::vector<std::vector<DealtElement>>> parts;
  return parts;
}

// Deals the elements of the layers in `order` that meet `region` to the
// `bands` they meet, the lists cut into `parts` walked at the same time.
void DealInParts(const std::vector<int>& order, const Bounds& region, const std::vector<Bounds>& bands, int parts) {
  auto& dealt = DealtParts();
  dealt.resize(static_cast<std::size_t>(parts));
  for (auto& part : dealt) {
    part.resize(bands.size());
    for (auto& list : part) list.clear();
  }
  ParallelRanges(0, parts, 1, [&](int first, int last) {
    for (int part = first; part < last; ++part) {
      for (std::size_t i = 0; i < order.size(); ++i) {
        const int layer = order[i];
        if (layer < 1 || layer > kLayerCount) continue;
        const std::size_t count = gBoard.layers[static_cast<std::size_t>(layer - 1)].elements.size();
        gBoard.DealElementsToBands(layer, count * part / parts, count * (part + 1) / parts, region, bands,
                                   static_cast<std::uint32_t>(i), dealt[static_cast<std::size_t>(part)]);
      }
    }
  });
}

// Draws one band's layers from what the parts of the walk dealt to it.
void DrawDealtBand(std::size_t band, const std::vector<int>& order,
                   const std::vector<std::vector<std::vector<DealtElement>>>& parts) {
  thread_local std::vector<Element*> lists[3];
  thread_local std::vector<std::size_t> next;
  next.assign(parts.size(), 0);
  for (std::size_t i = 0; i < order.size(); ++i) {
    for (std::vector<Element*>& list : lists) list.clear();
    // Part by part, the elements of one layer are in list order.
    for (std::size_t part = 0; part < parts.size(); ++part) {
      const std::vector<DealtElement>& dealt = parts[part][band];
      std::size_t& at = next[part];
      for (; at < dealt.size() && dealt[at].tag == i; ++at) lists[dealt[at].pass].push_back(dealt[at].element);
    }
    gBoard.DrawLayerPasses(order[i], lists[0], lists[1], lists[2]);
  }
}

}  // namespace

void DrawElementsMeetingRegion(const Bounds& region, const std::vector<int>& order) {
  // Fewer elements stay in the caches from one repaint to the next and are
  // walked faster than the other threads wake up to share the walk.
  constexpr std::size_t kLeastElementsToShare = 65536;
  // The position index names the elements that may meet the region: a small
  // region reads only those.
  const std::vector<Bounds> regions{region};
  std::vector<std::vector<std::uint32_t>> candidates;
  std::size_t total = 0;
  for (int layer : order) {
    candidates.push_back(BoardElementPositions().Candidates(gBoard, layer, regions));
    total += candidates.back().size();
  }
  const int parts = ParallelParts();
  if (!gBandsEnabled.load() || parts < 2 || total < kLeastElementsToShare) {
    for (std::size_t i = 0; i < order.size(); ++i) gBoard.DrawElementsInRegions(regions, order[i], &candidates[i]);
    return;
  }
  DealInParts(order, region, std::vector<Bounds>{region}, parts);
  DrawDealtBand(0, order, DealtParts());
}

void DrawElementsInBands(const Bounds& visible, const std::vector<int>& order,
                         const std::function<void()>& alongside) {
  BitmapMemory memory;
  const int threads = ParallelParts();
  if (!gBandsEnabled.load() || threads < 2 || !gElementCanvas.GetPixelMemory(memory) ||
      memory.height / kLeastBandRows < 2) {
    if (alongside) alongside();
    DrawOnOneThread(visible, order);
    return;
  }
  const std::size_t bands = static_cast<std::size_t>(std::min(threads, memory.height / kLeastBandRows));
  std::vector<PixelRect> rows;
  std::vector<Bounds> bandBounds;
  for (std::size_t b = 0; b < bands; ++b) {
    rows.push_back(PixelRect{0, static_cast<int>(memory.height * b / bands), memory.width,
                             static_cast<int>(memory.height * (b + 1) / bands)});
    bandBounds.push_back(BoardBoundsOfScreenRect(rows.back(), kBandMargin));
  }
  // One walk over the layers, shared out among the threads, deals each
  // element to the bands it reaches: every band then reads only its own.
  DealInParts(order, visible, bandBounds, threads);
  const auto& parts = DealtParts();
  // The other threads draw with copies of this thread's GDI+ pen and brush,
  // taken before any band starts: elements change their colour as they draw.
  const GdiplusPen pen = gGdiplusPen;
  const GdiplusSolidBrush brush = gGdiplusBrush;
  const std::thread::id caller = std::this_thread::get_id();
  // Each thread takes the next band not yet taken: the calling thread joins
  // in once its own work is done, and a thread the machine keeps waiting
  // holds up no more than the band it has.
  const int bandTotal = static_cast<int>(bands);
  std::atomic<int> nextBand{0};
  std::atomic<bool> alone{false};
  ParallelRanges(0, threads, 1, [&](int first, int last) {
    const bool isCaller = std::this_thread::get_id() == caller;
    if (isCaller && alongside) alongside();
    if (first == 0 && last == threads) {
      alone.store(true);
      return;
    }
    if (!isCaller) {
      gGdiplusPen = pen;
      gGdiplusBrush = brush;
    }
    GraphicsCanvas& canvas = BandCanvasOver(memory);
    for (int b = nextBand.fetch_add(1); b < bandTotal; b = nextBand.fetch_add(1)) {
      SetCanvasClip(canvas, rows[static_cast<std::size_t>(b)]);
      const BandTarget target(canvas);
      DrawDealtBand(static_cast<std::size_t>(b), order, parts);
    }
  });
  // The pool was busy: one thread draws it all, unclipped.
  if (alone.load()) DrawOnOneThread(visible, order);
}

}  // namespace drelk
