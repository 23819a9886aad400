#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/element.h"
#include "core/point.h"
#include "elements/composite/stroke_glyph.h"
#include "elements/composite/text_element_record.h"
#include "elements/composite/text_record.h"

namespace drelk {

// One laid-out stroke of a text in board coordinates. Layout leaves width and
// layer 0; drawing, boxes and export take both from the text record.
struct StrokeSegment {
  Point start;
  Point end;
  double width = 0.0;
  std::int32_t layer = 0;
};

// A string on one layer, shown in one of the three stroke fonts or in a
// TrueType font. The strokes are laid out from the GBK bytes of the string.
class Text : public Element {
 public:
  Text(const Text&) = default;
  Text(Text&&) = default;
  Text& operator=(const Text&) = default;
  Text& operator=(Text&&) = default;
  ~Text() override { Text::Destroy(); }
  void Destroy() override;
  Text();
  std::unique_ptr<Element> Copy() const override;

  // Element operations.
  int SelectInRect(const Point& min, const Point& max, int outside = 0, int deselect = 0) override;
  void Draw(int target, const DrawArgs& args) override;
  void DrawSelection() override;
  int HitTest(const Point& point, double tolerance = 0.0) override;
  void MoveAndApplyKey(const Point& offset, int key) override;
  void Rotate(double angle, const Point& centre, int option = 0) override;
  int EditProperties() override;
  Point TakeReferencePoint() override;
  void Mirror(const Point& axis, int option = 0) override;
  Point GetPoint(int index = 0) const override;
  int IsMirrored() const override;
  std::string ToBytes(const Point& origin = {}, int* outLength = nullptr,
                      int withoutNet = 0) const override;
  int CopyPrimitives(std::vector<std::unique_ptr<Element>>& out) const override;
  // "FS" (free) or "CS" (component flag set); nothing when not live.
  // numberText, for a text: what the export's notes call it (a component's
  // designator or comment); empty, a free text or a component's own text.
  void ToProtel28Record(int file, int componentFlag, const std::string& numberText = "",
                        int spare = 0) override;
  // Written live or not; a component position of 1 or more names the owner.
  void ToPcbDocRecord(int file, int componentIndex = 0, int childFlag = 0, const std::string& extraText = "",
                      int spare = 0) override;

  // Own operations.
  void Clear();
  static int LookUpGlyphDefault(std::string_view text, StrokeGlyph& glyph);
  static int LookUpGlyphSansSerif(std::string_view text, StrokeGlyph& glyph);
  static int LookUpGlyphSerif(std::string_view text, StrokeGlyph& glyph);
  int LayOutStrokes();
  int SetUp(const Point& at, const TextRecord& properties);
  Bounds ComputeBox();
  int ApplyTextRecord(const TextRecord& given);
  TextRecord GetTextRecord() const { return record; }
  void MoveTo(const Point& point);
  Point GetCentre() const;
  void SyncBoxToPosition();
  std::string GetText() const { return record.text; }
  static std::int32_t FontKindFromName(const std::string& name);
  std::string FontNameFromKind() const;
  int SetText(const std::string& text);
  ElementRef FromBytes(std::string_view bytes);
  ElementRef FromOldBytes(std::string_view bytes);
  // The text's current record, x and y relative to the origin.
  TextElementRecord ToRecord(const Point& origin) const;
  ElementRef FromRecord(const TextElementRecord& stored);
  ElementRef FromOldBody(const OldTextBody& stored);
  // Exchange readers (exchange/): the two lines after an "FS"/"CS" code
  // line; 1 when read, 0 when refused.
  int FromProtel28Record(const std::string& lines);
  // A PCB ASCII Text record: 0 free, 1 part, 2 designator, 3 comment, -1
  // refused; componentIndex is set (value + 1) only by a COMPONENT field.
  int FromPcbDocRecord(const std::string& line, int& componentIndex);

  Point position;
  std::vector<StrokeSegment> strokes;
  TextRecord record;
  Bounds box;
  Point boxOffset;

 private:
  // Fills the members a record reader takes and ends like a set-up.
  ElementRef FinishRead();
  // A stroke text of which the layout drew nothing ("电源VCC": the layout
  // stops at the first Chinese character).
  bool DrawsNoStrokes() const;
  // The box such a text's characters would take, one height wide each, from
  // its position; before mirror and rotation.
  Bounds CharactersLayoutBox() const;
};

// Shows the text properties dialog on copies of the values; takes back what
// the user changed. 1 when something was changed, else 0.
int ShowTextPropertiesDialog(Point& position, TextRecord& record, std::int32_t& selected,
                             std::int32_t& net);

}  // namespace drelk
