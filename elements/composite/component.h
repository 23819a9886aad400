#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/element.h"
#include "elements/composite/text.h"
#include "elements/composite/text_record.h"

namespace drelk {

struct ComponentDialogParams;
struct ElementRecordEntry;

// The placement record of a component, handed to its properties dialog.
struct ComponentProperties {
  TextRecord designatorText;
  TextRecord commentText;
  Point origin;
  std::int32_t designatorShown = 0;
  std::int32_t commentShown = 0;
  double rotation = 0.0;  // degrees
  std::int32_t side = 0;  // 1 top, 16 bottom
};

// A placed footprint: the footprint's child elements in board coordinates,
// a designator text (id -1) and a comment text (id -2). Parts are addressed
// by index: -1 designator, -2 comment, -3 the whole, n >= 1 the n-th child.
class Component : public Element {
 public:
  Component() = default;
  Component(const Component& other);
  Component& operator=(const Component& other);
  ~Component() override { Component::Destroy(); }
  // Releases the texts and every child through their own Destroy, then the
  // base members: the component is left empty and not live.
  void Destroy() override;
  std::unique_ptr<Element> Copy() const override;
  // A part's label (a pad's or via's name) may stand out past the
  // component's box: the component draws as far as its parts' labels do.
  std::optional<PixelRect> DrawnPastBounds() const override;
  std::optional<Bounds> LabelBoxAtAnyZoom() const override;
  int CopyPrimitives(std::vector<std::unique_ptr<Element>>& out) const override;

  // --- Set-up, bounds and accessors (component.cpp) ---
  // Empties the component and makes it not live; rotation, the two text
  // records, partsLocked and the pad box are kept.
  void Clear();
  // Takes one element parsed by an exchange reader: with asDesignator or
  // asComment a text ("FS") element becomes that text, else a copy of the
  // element becomes a child.
  void AddChild(const Element& element, int asDesignator, int asComment);
  // 1 and a copy of element appended when the component is live, else 0.
  int AppendChild(const Element& element);
  // Completes a component filled by a reader; false without children or
  // without a live designator.
  bool FinishLoad();
  Bounds ComputeBounds() const;
  Bounds ComputeBoundsWithTexts() const;
  // The client rectangle all the component draws lies in: its texts, and
  // what its parts draw past their bounds (a part within a pixel is drawn a
  // pixel below it).
  PixelRect RepaintRectWithTexts() const;
  // Stores the pad box (in the footprint's own frame) in padBox and returns
  // its centre in board coordinates.
  Point GetPadBounds();
  std::string GetDesignator() const;
  std::string GetComment() const;
  std::string GetPatternName() const { return patternName; }
  TextRecord GetDesignatorTextRecord() const { return designator.GetTextRecord(); }
  TextRecord GetCommentTextRecord() const { return comment.GetTextRecord(); }
  std::int32_t IsDesignatorShown() const { return properties.designatorShown; }
  std::int32_t IsCommentShown() const { return properties.commentShown; }
  ComponentProperties GetProperties() const { return properties; }
  int GetChildCount() const { return static_cast<int>(children.size()); }
  // "designator(pattern)"; empty when not live.
  std::string GetDisplayName() const;

  // --- Drawing and hit testing (component_drawing.cpp) ---
  // whole = 0: the parts of one layer (pass 0 everything but pads and vias,
  // pass 1 pads and vias; the shown texts in both). whole = 1: every part.
  void DrawParts(int layer, int pass, int target, int outline = 0, int whole = 0,
                 int highlightPart = 0, int skipChild = 0);
  // The parts of the layer that meet one of the rectangles, on the scratch canvas.
  void DrawPartsOnLayer(const std::vector<Bounds>& rects, int layer);
  void DrawHighlight(int part);
  // Adds pick candidates at the point, or with partsFlag and a tolerance
  // reports the net of the first child hit. 1 when anything was found.
  int HitTestParts(const Point& point, int partsFlag, double tolerance, std::int32_t& netId,
                   std::string& label, ElementRef& ref);
  int HasPickablePart(int withTexts) const;
  // With skipSelected, selected children (those of a component being moved)
  // do not snap.
  int SnapToPart(const Point& point, double distance, int layer, int layerGiven, SnapHit& out,
                 int& preferred, int allLayers, int skipSelected = 0);
  // Copies of the children on `layer` that touch the element.
  int CollectTouchingChildren(Element& element, int layer, double clearance, ElementList& out);
  int ChildCrossingsWithTrack(Element& track, const ElementRef& ref, PadCrossings& out,
                              double margin);

  // --- Editing (component_editing.cpp) ---
  void SetPartsSelected(int value);
  PixelRect MarkPartCleared(int part);
  PixelRect UnmarkPartCleared(int part);
  // The designator (-1) or comment (-2) is no longer shown, as the
  // component dialog hides it; the record keeps that. Other parts: nothing.
  void HideText(int part);
  std::unique_ptr<Element> CopyPart(int part) const;
  Point GetPartPoint(int part) const;
  int RestorePartFromBytes(const ElementRef& ref, std::string_view bytes);
  void MovePart(const Point& offset, int key, int part);
  void RotateComponent(double angle, const Point& centre);
  void MirrorComponent(const Point& axis);
  void FlipSide();
  void ReplaceChildNet(std::int32_t oldNet, std::int32_t newNet);
  void SetChildNet(int n, std::int32_t net);
  void RefreshChildNet(std::int32_t net);
  void SetChildToCurrentNet(int n);
  int SetDesignator(const std::string& text);
  int EditPartProperties(const ElementRef& ref);
  // The component's own dialog, its texts and body hidden while it is open.
  void EditWholeComponent();

  // --- Properties dialog (component_properties.cpp) ---
  int EditComponentProperties(int page);
  // Takes over what the accepted dialog block holds: texts, footprint, place,
  // turn, side and selection. tell: say why a footprint could not be changed
  // (a trial on a copy says nothing).
  void TakeDialogBlock(const ComponentDialogParams& block, bool tell);

  // --- Binary records (component_records.cpp) ---
  // The component record (children and texts absolute); empty when not live.
  // Writing takes the cleared mark off both texts.
  std::string ToBytes(const Point& origin = {}, int* outLength = nullptr,
                      int withoutNet = 0) const override;
  // Reads a component record, whole or without its five-byte head. False on
  // an empty input or a broken child record (reported).
  bool FromBytes(std::string_view bytes);

  // --- Old component records (component_old_records.cpp) ---
  // Read the fixed-layout component body of board files 2.0 and 1.0 (with or
  // without its 6-byte head), whose children have the element sizes of that
  // version. False on an empty input or a child of an unknown type
  // (reported); the component is then not live.
  bool FromBytesV2(std::string_view bytes);
  bool FromBytesV1(std::string_view bytes);

  // --- Nets (component_net_selection.cpp) ---
  // The children on the net are selected (mode 1) or deselected (mode 2),
  // other modes leave them; in every mode each such pad appends
  // "designator-pad name" to labels.
  void SelectNetChildren(std::int32_t netId, std::vector<std::string>& labels, int mode);

  // --- Protel exports (component_exchange.cpp) ---
  // The COMP .. ENDCOMP block with the designator, comment and children;
  // nothing when not live. The flag and texts of the base are not used.
  void ToProtel28Record(int file, int componentFlag, const std::string& numberText = "",
                        int spare = 0) override;
  // The Component record, the children's records and the two Text records of
  // the component at 1-based list position componentIndex.
  void ToPcbDocRecord(int file, int componentIndex = 0, int childFlag = 0,
                      const std::string& extraText = "", int spare = 0) override;

  // --- Exchange readers (exchange/) ---
  // One COMP .. ENDCOMP block into a component that is not live; 1 when
  // built, 0 when refused.
  int FromProtel28Block(const std::string& block);
  // A PCB ASCII Component record into a cleared component; 0 accepted, -1
  // refused. FinishLoad completes it once its parts are read.
  int FromPcbDocRecord(const std::string& line);
  // One part of a BRD file from its pin lines; 1 when built, 0 when refused.
  int FromBrdPart(const std::vector<std::string>& pinLines, const std::string& designatorText, int side,
                  double offset);

  // --- Footprint library bodies (component_library_bodies.cpp) ---
  // The children relative to the origin; 0 when not live.
  int BodyToBytes(std::string& out) const;
  // The children come without nets: the numbers a body keeps are those of
  // the board it was made from. A body that does not read whole is said with
  // the reader's message unless the caller says it itself (reportDamage
  // false); the component then stays not live.
  void FromLibraryBytes(const ComponentProperties& given, const std::string& pattern,
                        std::string_view body, bool reportDamage = true);
  void FromOldLibraryBytes(const ComponentProperties& given, const std::string& pattern,
                           std::string_view body, bool reportDamage = true);

  ComponentProperties properties;
  // ToBytes is const for the caller but shows hidden texts again.
  mutable Text designator;
  mutable Text comment;
  ElementList children;
  std::string patternName;
  std::int32_t partsLocked = 0;
  Bounds padBox;

 private:
  Element* Child(int n) const;
  Text* PartText(int part) const;
  // Builds the component from the entries of a footprint body; a body that
  // was not whole ends after its entries, with the message when one is given.
  template <typename MakeElement>
  void FromFootprintEntries(const ComponentProperties& given, const std::string& pattern,
                            const std::vector<ElementRecordEntry>& entries, bool whole, const char* message,
                            MakeElement makeElement);
};

// Run on every newly built component.
void InitComponent(Component& component);

}  // namespace drelk
