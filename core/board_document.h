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
#include "core/export_left_out.h"
#include "core/footprint_stored_names.h"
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

// An element dealt to a band of a repaint: `tag` says where it came from (the
// caller's layer), `pass` which of its layer's passes draws it (0 most
// elements, 1 pads, 2 vias).
struct DealtElement {
  Element* element;
  std::uint32_t tag;
  std::uint32_t pass;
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
  // The same for an element made for the board alone: it is kept itself,
  // not copied (a large pour is not worth building twice). `drawn`: the
  // caller has drawn it onto the element canvas already.
  std::int32_t AddElement(std::unique_ptr<Element> element, bool drawn = false);
  // record: a binary component record; designator receives the final designator.
  int AddComponent(std::string_view record, int renumber, std::string& designator);

  // Drawing the elements (board_document_drawing.cpp).
  void DrawElementsInRegion(const Bounds& region, int layer);
  // As above for the elements that meet any of the regions, in one walk of the
  // list, or of the ascending list indices `candidates` when given.
  void DrawElementsInRegions(const std::vector<Bounds>& regions, int layer,
                             const std::vector<std::uint32_t>* candidates = nullptr);
  // One walk over the elements [from, to) of a layer's list for a repaint
  // drawn in bands: each element that meets the region goes, tagged with
  // `tag` and its pass, to the list of every band (`bands`, top to bottom,
  // one after the other on screen) it meets.
  void DealElementsToBands(int layer, std::size_t from, std::size_t to, const Bounds& region,
                           const std::vector<Bounds>& bands, std::uint32_t tag,
                           std::vector<std::vector<DealtElement>>& dealt) const;
  // Draws a layer's elements already sorted into its passes, each list in
  // list order, with the layer's component parts, as DrawElementsInRegion
  // draws them.
  void DrawLayerPasses(int layer, const std::vector<Element*>& others, const std::vector<Element*>& pads,
                       const std::vector<Element*>& vias);
  // As DrawElementsInRegions, of the elements that also meet the band.
  void DrawElementsInRegionsAndBand(const std::vector<Bounds>& regions, const Bounds& band, int layer,
                                    const std::vector<std::uint32_t>* candidates);
  void DrawComponentByRef(const ElementRef& reference);
  int DrawElementsAtPoints(const std::vector<Bounds>& rects);

  // --- Board files (files/board_file_*.cpp) ---------------------------------
  // The board's own binary file. Files are handed over by open-file number
  // (platform/open_files.h). To open a board by path: OpenFileNumber(path),
  // OpenBoardFile(file, 0), CloseFileNumber(file). To save or back up a
  // board by path use SaveBoardFile (files/board_file_save.h), which writes
  // through a temporary file and keeps the old file when anything fails.
  //
  // Writes the board as a version 3.0 board file into the open, empty file
  // from its start: live elements of layers 1..34, live components, the
  // underlay pictures, the nets of gNetTable. true when every byte reached
  // the file. The file stays open; the modified flag is not touched.
  bool WriteBoardFile(int file) const;
  // Reads a board file of version 1.0, 2.0 or 3.0 (told by the text of its
  // 32-byte header up to the first zero byte) from the open file: the 34
  // layers are emptied first, any other header reads nothing more. Elements
  // go behind the elements of their layer in file order with fresh ids from
  // NextElementId (layers outside 1..34 are dropped), components are appended
  // to the component list, nets are merged into gNetTable, each layer gets
  // its underlay picture name and position (a picture missing on disk keeps
  // both and shows nothing). Then the current layer's picture is asked for
  // and the view zoomed onto the content; nothing is repainted. The component
  // list, lastId and the net table are not emptied: call ClearBoard and
  // gNetTable.Clear() first for a board of the file alone. markModified 0
  // leaves the modified flag alone, any other value sets it. Damaged files
  // give what could be read; nothing is reported. The file stays open.
  void OpenBoardFile(int file, int markModified);
  // The version readers OpenBoardFile runs after the header (same arguments).
  void ReadBoardFileV3(int file, int markModified);
  void ReadBoardFileV2(int file, int markModified);
  // Also takes the file's default underlay position into
  // gSettings.underlayDefaultOrigin and repaints the view.
  void ReadBoardFileV1(int file, int markModified);
  // --- end of the board files -----------------------------------------------

  // --- Protel exports (board_document_protel_export.cpp) --------------------
  // The whole board as a PCB ASCII record file or as a Protel PCB 2.80 file,
  // written at the open file's position; the file stays open and the
  // modified flag is not touched. What the format could not hold is returned.
  ExportLeftOut ExportProtelPcbDoc(int file);
  ExportLeftOut ExportProtel28(int file);
  // --- end of the Protel exports --------------------------------------------

  // --- Imports (exchange/) ---------------------------------------------------
  // Each adds to the board (the BRD import empties only the net table first),
  // then zooms onto the content, sets the modified flag and repaints.
  // A Protel 2.80 file by path; a file beginning "|RECORD" goes to
  // ImportProtelPcbDoc, any other file is ignored.
  void ImportProtel28(const std::string& path);
  // The whole text of a PCB ASCII record file (GBK bytes).
  void ImportProtelPcbDoc(const std::string& text);
  // The whole text of a BRD test-point file.
  void ImportBrdFile(const std::string& text);
  // --- end of the imports ----------------------------------------------------

  // --- Operations by reference, the selection, key moves (K1) ---------------
  // board_document_by_ref.cpp. A free-element reference whose layer lies
  // outside 1..34 names nothing.
  Element* FindElementByRef(const ElementRef& reference) const;
  Component* FindComponentById(std::int32_t id) const;
  // mode 1 hides (marks cleared), 2 takes the element out of its list; a
  // component part is only ever hidden. 1 when something was hidden or deleted.
  int ClearOrDeleteByRef(const ElementRef& reference, int mode);
  int UnclearByRef(const ElementRef& reference);
  int DeselectByRef(const ElementRef& reference);
  int EditComponentPartByRef(const ElementRef& reference);
  int DrawXorPreviewByRef(const ElementRef& reference);
  // Files an element whose layer was just changed under its new layer.
  int MoveElementToLayer(int newLayer, const ElementRef& reference);
  // board_document_selection.cpp.
  void SelectAll();
  void SelectAllOnCurrentLayer();
  void ClearSelection();
  void DeleteSelection();
  // Preview on the output canvas; the board is not changed.
  void DrawTransformedSelection(const Point& offset, double angle, int mirror, int otherSide);
  void TransformSelection(const Point& offset, double angle, int mirror, int otherSide, int copy);
  // Whether the board file holds every selected element and component once
  // transformed so (BoardFileHolds); the board is not changed.
  bool SelectionStaysInBoardFile(const Point& offset, double angle, int mirror, int otherSide) const;
  // board_document_select_by_ref.cpp. direction: 0 up, 1 down, 2 left, 3 right.
  void MoveSelectionByKey(int direction);
  bool ToggleClearedByRef(const ElementRef& reference);
  // mode 0 deselects, 1 selects, any other toggles.
  bool SelectByRef(const ElementRef& reference, int mode, int redraw);
  void SelectInRect(const Point& min, const Point& max, int outside, int deselect);
  // A blank, not live element when the reference names nothing.
  std::unique_ptr<Element> CopyElementByRef(const ElementRef& reference) const;
  std::string ComponentBytesByRef(const ElementRef& reference) const;
  // --- end of the operations by reference (K1) ------------------------------

  // --- Component queries, explode, footprint, picked element (K3) ---------
  // board_document_component_queries.cpp. Components are found by id, the
  // first live one in list order.
  void ListComponentIds(std::vector<std::int32_t>& ids) const;  // appends
  std::string GetComponentLabelById(std::int32_t id) const;
  void ZoomToComponent(std::int32_t id);
  void EditComponentById(std::int32_t id);
  void RestoreComponentPartFromBytes(const ElementRef& ref, std::string_view bytes);
  // Live free elements of layers 1..34 with that kind text.
  int CountElementsOfKind(const std::string& kind) const;
  int CountSelected(int withComponents) const;
  // Selected strings and components replaced by their primitives.
  void ExplodeSelectedStrings();
  void ExplodeSelectedComponents();
  // board_document_footprint.cpp: the selected free elements, relative to
  // the origin, handed to the open footprint library.
  void MakeFootprintFromSelection();
  void CreateFootprintFromElements(const Point& origin);
  // board_document_footprint_library.cpp: one library entry per distinct
  // pattern name of the live components, the body of the first component
  // carrying it, under a stored name of its own. false when the file could
  // not be written (the old file is then kept). renamed, when given, gets
  // the names stored otherwise than the components hold them.
  bool ExportFootprintLibrary(const std::string& path, std::vector<FootprintNameChange>* renamed = nullptr) const;
  std::string FootprintLibraryImage(std::vector<FootprintNameChange>* renamed = nullptr) const;
  // board_document_pick_and_edit.cpp. The insert gate must be locked (no
  // tool inserting, no pick running) for a snap or a pick; 0 otherwise.
  int FindSnapPointChecked(int layer, const Point& point, double distance, SnapHit& out,
                           int& preferred, int skipSelected = 0, int allLayers = 0);
  int RedrawAtPoints(const std::vector<Bounds>& rects);
  void ZoomToBoard();
  // layer 0: the current layer.
  int LoadUnderlayOnCurrentLayer(const std::string& path, int layer);
  // mode 0 outline on target 101 (or 100), 1 highlight; 0 for other modes.
  int DrawElementByRef(const ElementRef& ref, int mode, int target = 0);
  // mode 0 pick and highlight, 1 edit the properties, other modes toggle
  // the selection; 1 when something was picked.
  int PickAndEditAt(const Point& point, int mode);
  int ElementRefEquals(const ElementRef& a, const ElementRef& b) const;
  int ClearPickedElement();
  // Drops the pick when its element has left the board (deleted with the
  // selection, cut, or replaced by an edit): no marks or move of it remain.
  void ForgetPickOfDeletedElement();
  void DeleteSelectionAndRepaint();
  void SelectAllAndRepaint();
  void DeleteByRef(const ElementRef& ref);
  void RestoreByRef(const ElementRef& ref);
  std::int32_t GetReservedFlag1() const { return reservedFlag1; }
  std::int32_t GetReservedFlag2() const { return reservedFlag2; }
  void Reserved1(int) {}
  void Reserved2(int) {}
  // --- end of the K3 block ---------------------------------------------------

  // --- Clipboard, nets, snapping and picking (K2) ---------------------------
  // board_document_clipboard.cpp: the internal clipboard (gClipboard).
  void CopySelectionToClipboard(const Point& referencePoint, int cut);
  void DrawClipboardPreview(const Point& offset, double angle, int mirror, int otherSide);
  void PasteClipboard(const Point& offset, double angle, int mirror, int otherSide);
  // Whether the board file holds everything the clipboard would paste so.
  bool PasteStaysInBoardFile(const Point& offset, double angle, int mirror, int otherSide) const;
  // board_document_nets.cpp. The net of the copper under the point on the
  // current copper layer or layer 34; 0 when none.
  std::int32_t GetNetAtPoint(const Point& point, double tolerance, std::string& netName,
                             ElementRef& reference);
  void SetNetByRef(const ElementRef& reference, std::int32_t netId);
  void AssignCurrentNetToSelection();
  void RefreshNetNames(std::int32_t netId);
  void MergeNet(std::int32_t oldNetId, std::int32_t newNetId);
  // mode 1 selects, 2 deselects, others only list; labels are appended.
  void SelectNetMembers(std::int32_t netId, std::vector<std::string>& labels, int componentsOnly,
                        int mode);
  void AssignCurrentNetAtPoint(const Point& point);
  // board_document_snap_pick.cpp. Hot points win over points on lines.
  int FindSnapPoint(const Point& point, double distance, int layer, int layerGiven, SnapHit& out,
                    int* hotFlag = nullptr, int skipSelected = 0, int allLayers = 0);
  // The element under the point; with several candidates the pick list
  // chooses. An empty reference when nothing was hit or chosen.
  ElementRef PickElementAt(const Point& point, const std::string& kindFilter = "", int elementsOnly = 0,
                           int partMode = 0, int preferElements = 0);
  // --- end of the K2 block ---------------------------------------------------

  // --- Moving, pasting and the area frame (N) -------------------------------
  // board_document_move.cpp. One move at a time: the picked element or
  // component part (single 1), the selection, or the clipboard (paste 1)
  // follows the pointer. mode is the caller's key state (see the .cpp).
  void BeginMove(const PixelPoint& pointer, int single, int mode, int paste);
  // key 0 for a pointer move; 1 while a move is running.
  int UpdateMove(int key, int mode);
  void FinishMove(int commit, int mode, int paste);
  // board_document_area_frame.cpp.
  void BeginRubberBand(const Point& point, int drawCursor);
  int UpdateRubberBand(const Point& point);
  void ApplyAreaCommand(int cancel, int zoom = 0, int outside = 0, int deselect = 0);
  // --- end of moving and the area frame (N) ---------------------------------

  // Modified flag and the tools' insert gate (board_document_insert.cpp).
  std::int32_t IsModified() const { return modified; }
  void UnlockInsert() { insertLock = 0; }
  void LockInsert() { insertLock = 1; }
  void InsertElement(Element& element);
  // Adds the elements in their order and redraws once where they lie.
  void InsertElements(const std::vector<Element*>& elements);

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
  // Moves the current layer's scan by offset; false when the layer has none,
  // or (said) when the board file could not keep the scan there.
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
  // The element dragged alone was turned on the way (Space): a pour among
  // them is hatched anew where it lands.
  std::int32_t dragTurned = 0;
  // The running group move is a paste: its preview is the clipboard, whatever
  // modifier a key comes with.
  std::int32_t movePaste = 0;
  Bounds movingBounds;
  std::unique_ptr<Element> pickedElement;
  // Where the picked element's marks were drawn last on the output canvas:
  // handles and crosses reach past the element's own rectangle.
  PixelRect pickedMarksRect{};
  std::unique_ptr<Component> movingComponent;
};

extern BoardDocument gBoard;

// --- Snap choice (board_document_copper_queries.cpp) ---
// The nearest hot point, or line point when there is none (distances
// truncated to whole mil, the later entry winning a tie); 0 when both lists
// are empty, outs unchanged.
int PickNearestPoint(const Point& point, const std::vector<SnapHit>& hot,
                     const std::vector<SnapHit>& line, SnapHit& out, int* hotFlag = nullptr);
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
// When the current layer's picture is not all in view, the view is zoomed to
// it and repainted: a picture just attached is seen. True when it zoomed.
bool ShowWholeUnderlayPicture();

}  // namespace drelk
