#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/element_kind.h"
#include "core/element_ref.h"
#include "core/geometry_ex.h"
#include "core/line_segment.h"
#include "core/point.h"
#include "core/snap_hit.h"

namespace drelk {

// Crossing points of a track with a round pad grown by a margin.
struct PadCrossings {
  Point left;
  Point foot;
  Point right;
};

// The drawing options of Element::Draw, in their traditional order. A left-out
// value is 0; an alpha outside 1..255 counts as 255.
struct DrawArgs {
  int outline = 0;  // non-zero: outline look whatever the display settings say
  int xorMode = 0;
  int option4 = 0;  // passed on unchanged by classes that draw children
  int option5 = 0;
  int alpha = 0;
  Point offset;  // draw as if moved by offset and key, without changing the element
  int key = 0;
  int highlight = 0;  // draw in the selection colour
};

// Base of every board element. The virtual operations give the behaviour a
// class inherits when it does not override them; most do nothing.
class Element {
 public:
  Element() = default;
  Element(const Element&) = default;
  Element& operator=(const Element&) = default;
  // Noted as a change of bounds: another element may come to lie at the
  // same address.
  virtual ~Element();
  // Releases what the element holds; afterwards it is an empty element that
  // is not live, as newly made. Each class releases its own members and then
  // the base members through this routine; a second call does nothing more.
  virtual void Destroy();
  // A deep copy that keeps the element's class.
  virtual std::unique_ptr<Element> Copy() const;

  // Live: filled by a set-up or load routine and not hidden.
  bool IsLive() const { return flags != 0 && cleared == 0; }
  void SetIdentity(std::int32_t id, std::int32_t layer, const std::string& kind);
  ElementRef GetIdentity() const { return ref; }
  std::int32_t GetId() const { return ref.id; }
  // New bounds are noted for whoever keeps where the elements lie.
  void SetBounds(const Bounds& box);
  void SetId(std::int32_t id) { ref.id = id; }
  Bounds GetBoundsGrown(double margin = 0.0) const;
  // The bounds on the screen grown by 2 pixels, and whatever the element
  // draws past them, so that repainting the rectangle redraws it all.
  PixelRect GetRepaintRect() const;
  bool SetNetById(std::int32_t id);
  // The net id the element's record keeps: its net while the net table holds
  // it and the element can carry one; 0 for the id of a net removed since, or
  // one kept from a copper layer the element has left, which no reader could
  // give back.
  std::int32_t NetIdForRecord() const;
  bool SetNetByImportNumber(std::int32_t importNumber);
  std::string GetNetName(int withLineBreak = 0) const;
  int SetLayer(std::int32_t layer);
  virtual int CrossingsWithTrack(Element& track, PadCrossings& out, double margin);
  virtual void AdvanceName(int increment);
  virtual void Reserved1(int value);
  virtual int SetPoint(int index, const Point& point);
  std::int32_t GetNetId() const { return netId; }
  std::int32_t GetLayer() const { return ref.layer; }
  std::string GetKind() const { return ref.kind; }
  std::int32_t GetFlags() const { return flags; }
  void SetFlags(std::int32_t value) { flags = value; }
  void SetSelected(int value, int force);
  std::int32_t IsSelected() const { return selected; }
  PixelRect MarkCleared();
  PixelRect UnmarkCleared();
  std::int32_t IsCleared() const { return cleared; }
  bool IsInsideRect(const Point& min, const Point& max) const;
  virtual int SelectInRect(const Point& min, const Point& max, int outside = 0, int deselect = 0);
  // Inline: every repaint asks it of every element of the board.
  bool OverlapsRect(const Point& min, const Point& max) const {
    constexpr double kTolerance = 1e-7;
    return IsLive() && bounds.min.y < max.y - kTolerance && bounds.max.y > min.y + kTolerance &&
           bounds.min.x < max.x - kTolerance && bounds.max.x > min.x + kTolerance;
  }
  bool OverlapsAnyRect(const std::vector<Bounds>& rects) const;
  // Whether the element's drawing may reach into the rectangle: its bounds
  // with whatever it draws past them at any zoom (a label). Repaints of part
  // of the board draw the elements this finds there; pens' pixels aside.
  bool ReachesIntoRect(const Point& min, const Point& max) const {
    constexpr double kTolerance = 1e-7;
    return IsLive() && bounds.min.y - drawnReach.y < max.y - kTolerance &&
           bounds.max.y + drawnReach.y > min.y + kTolerance && bounds.min.x - drawnReach.x < max.x - kTolerance &&
           bounds.max.x + drawnReach.x > min.x + kTolerance;
  }
  // The bounds grown by what the element may draw past them at any zoom.
  Bounds DrawnBounds() const;
  virtual void Draw(int target, const DrawArgs& args);
  // What Draw puts on the screen outside the bounds (a label wider than the
  // element); none for most elements.
  virtual std::optional<PixelRect> DrawnPastBounds() const;
  // The board box every label the element draws stays inside at any zoom;
  // none for elements that draw no label.
  virtual std::optional<Bounds> LabelBoxAtAnyZoom() const;
  virtual void DrawSelection();
  virtual void DrawXorPreview();
  virtual int CheckShortWith(Element& other, double clearance);
  virtual int SnapPoint(const Point& point, double distance, SnapHit& out, int* hitKind = nullptr,
                        int skipSelected = 0);
  virtual int Reserved2(int value);
  virtual int HitTest(const Point& point, double tolerance = 0.0);
  virtual Point Reserved3(int value);
  virtual void MoveAndApplyKey(const Point& offset, int key);
  virtual int OffsetToSide(double distance, int side);
  virtual int SideOfPoint(const Point& point);
  virtual void Rotate(double angle, const Point& centre, int option = 0);
  virtual int EditProperties();
  virtual void ToProtel28Record(int file, int componentFlag, const std::string& numberText = "",
                                int spare = 0);
  virtual void ToPcbDocRecord(int file, int componentIndex = 0, int childFlag = 0,
                              const std::string& extraText = "", int spare = 0);
  virtual Point TakeReferencePoint();
  virtual void Mirror(const Point& axis, int option = 0);
  virtual std::string GetName() const;
  virtual Point GetPoint(int index = 0) const;
  virtual int EndPointNear(const Point& point, double distance, int option = 0);
  virtual int IsMirrored() const;
  virtual LineSegment GetSegment() const;
  virtual LineCoefficients GetLineCoefficients() const;
  virtual int WriteToFile(int file);
  virtual ElementRef ReadFromFile(int file);
  // The element's binary record relative to origin; empty for the base.
  virtual std::string ToBytes(const Point& origin = {}, int* outLength = nullptr,
                              int withoutNet = 0) const;
  virtual int CopyPrimitives(std::vector<std::unique_ptr<Element>>& out) const;

  ElementRef ref;
  std::int32_t netId = 0;
  std::int32_t selected = 0;
  std::int32_t flags = 0;
  Bounds bounds;
  // How far, on each axis, LabelBoxAtAnyZoom reaches past the bounds; set
  // along with them.
  Point drawnReach;
  std::int32_t cleared = 0;
  std::int32_t spare = 0;
  std::string netName;  // UTF-8; empty exactly when netId is 0
  GeometryEx geometry;
};

using ElementList = std::vector<std::unique_ptr<Element>>;

// Counts, while it lives, the net ids SetNetById was given and the element
// did not take: a net the net table has not, or a net for an element that
// carries none. A reader that counts one knows a record named a net its
// element lost.
class NetsNotTaken {
 public:
  NetsNotTaken();
  ~NetsNotTaken();
  NetsNotTaken(const NetsNotTaken&) = delete;
  NetsNotTaken& operator=(const NetsNotTaken&) = delete;
  int Count() const { return count_; }

 private:
  friend class Element;
  static void Note(std::int32_t id);
  static NetsNotTaken* innermost_;
  int count_ = 0;
  NetsNotTaken* outer_ = nullptr;
};

// `past` grown to hold `more` as well (either may be none).
void GrowToHold(std::optional<PixelRect>& past, const std::optional<PixelRect>& more);

}  // namespace drelk
