#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/element.h"
#include "core/element_kind.h"
#include "core/element_ref.h"
#include "core/geometry_ex.h"
#include "core/point.h"
#include "elements/composite/component.h"

namespace drelk {

// One layer of the board: its free elements in insertion order (the drawing
// and writing order) and its underlay picture.
struct BoardLayer {
  ElementList elements;
  std::string underlayFile;  // "" = none
  Point underlayPosition;    // top-left corner of the picture, mil
};

// The open board. There is one, gBoard; opening, importing and closing refill
// or empty it. The operations are grouped by concern, each group implemented
// in its own board_document_*.cpp file.
class BoardDocument {
 public:
  // Built as at start-up: every layer list holds one placeholder element that
  // is not live, the working copies are empty elements.
  BoardDocument();
  BoardDocument(BoardDocument&&) = default;
  BoardDocument& operator=(BoardDocument&&) = default;

  // Release and copy (board_document_release.cpp).
  void Destroy();
  void ClearBeforeRelease();
  std::unique_ptr<BoardDocument> Copy() const;

  // Data model, ids and adding (board_document.cpp).
  int ClearBoard();
  int LayerHasElements(int layer) const;
  std::int32_t NextElementId();
  std::int32_t AddElement(Element& element);
  // record: a binary component record; designator receives the final designator.
  int AddComponent(std::string_view record, int renumber, std::string& designator);

  // Drawing the elements (board_document_drawing.cpp).
  void DrawElementsInRegion(const Bounds& region, int layer);
  void DrawComponentByRef(const ElementRef& reference);
  int DrawElementsInRects(const std::vector<Bounds>& rects);

  // --- Protel exports (board_document_protel_export.cpp) --------------------
  // The whole board as a PCB ASCII record file or as a Protel PCB 2.80 file,
  // written at the open file's position; the file stays open and the
  // modified flag is not touched.
  void ExportProtelPcbDoc(int file);
  void ExportProtel28(int file);
  // --- end of the Protel exports --------------------------------------------

  // Modified flag and the tools' insert gate (board_document_insert.cpp).
  std::int32_t IsModified() const { return modified; }
  void UnlockInsert() { insertLock = 0; }
  void LockInsert() { insertLock = 1; }
  void InsertElement(Element& element);

  // --- Drawing board: bounds, underlay pictures, picked element -------------
  // Bounds (board_document_bounds.cpp).
  Bounds GetSelectionBounds(int limit) const;
  Bounds GetContentBounds() const;
  std::string GetUnderlayStatusText() const;
  void RemoveUnderlayPicture(const std::string& path);
  // Underlay pictures of the layers (board_document_underlay.cpp).
  int LoadLayerUnderlay(const std::string& path, int layer);
  std::string GetCurrentUnderlayFile() const;
  Point GetUnderlayPosition(int layer) const;
  bool MoveCurrentUnderlay(const Point& offset);
  // The picked element, highlighted on every recomposition (board_document_picked.cpp).
  void DrawPickedElement();
  // --- end of the drawing board block ---------------------------------------

  // --- Copper contact queries (board_document_copper_queries.cpp) -----------
  // Copies of the live copper of layers L, 34 and 28 and of the component
  // children that touch element (layer L, 1..16) within clearance; 1 when
  // anything was appended to out.
  int CollectTouchingElements(Element& element, double clearance, ElementList& out);
  // The crossings of track with the referenced element: a free element of a
  // copper layer, or, when the reference carries a component id, that
  // component's child as its touching query numbered it; 0 when none.
  int CrossingsWithTrackByRef(Element& track, const ElementRef& reference, PadCrossings& out,
                              double margin);
  // --- end of the copper contact queries ------------------------------------

  GeometryEx geometry;
  std::array<BoardLayer, kLayerCount> layers;  // index = layer - 1
  std::vector<std::unique_ptr<Component>> components;
  std::int32_t lastId = 0;
  std::int32_t underlayLayer = 0;
  std::int32_t modified = 0;
  std::array<Point, 2> rubberBand;
  std::int32_t rubberBandActive = 0;
  std::int32_t moveActive = 0;
  std::array<std::unique_ptr<Element>, 2> workingCopies;
  double moveAngle = 0.0;
  std::int32_t moveMirrored = 0;
  std::int32_t pickedValid = 0;
  std::int32_t insertLock = 0;
  std::int32_t reservedFlag1 = 0;
  std::int32_t reservedFlag2 = 0;
  std::int32_t moveOtherSide = 0;
  std::int32_t moveGroup = 0;
  Bounds movingBounds;
  std::unique_ptr<Element> pickedElement;
  std::unique_ptr<Component> movingComponent;
};

extern BoardDocument gBoard;

// --- Snap choice (board_document_copper_queries.cpp) ---
// The nearest hot point, or line point when there is none (distances
// truncated to whole mil, the later entry winning a tie); 0 when both lists
// are empty, outs unchanged.
int PickNearestPoint(const Point& point, const std::vector<SnapResult>& hot,
                     const std::vector<SnapResult>& line, SnapResult& out, int* hotFlag = nullptr);
// 1 when elements of the layer may be picked or snapped to.
int IsLayerPickable(int layer);
// --- end of the snap choice ---

// Start-up values of the board.
void InitBoardUnderlayLayer(BoardDocument& board);
void InitBoardFlags(BoardDocument& board);

// Size of the loaded underlay picture (gUnderlayImage) in mil; (0, 0) when none.
Point GetUnderlayPictureSizeMils();
// Picture pixels to mil at the view's pixels per inch.
double PixelsToMils(int pixels);

}  // namespace drelk
