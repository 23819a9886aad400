// The windows a person answers on the way: an element's property dialog (what
// it shows, then a change or none), and the windows the drawing tools open.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/binary_record.h"
#include "core/length_text.h"
#include "core/net_table.h"
#include "core/element_kind.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "elements/composite/component.h"
#include "elements/composite/copper_pour.h"
#include "elements/primitive/arc.h"
#include "elements/primitive/track.h"
#include "interaction/tool_dialogs.h"
#include "ui/property/property_dialog_controls.h"
#include "tests/ui/random_walk/random_walk_fixture.h"
#include "tests/ui/random_walk/walk_board_print.h"
#include "tests/ui/random_walk/walk_fresh_hatch.h"
#include "tests/ui/random_walk/walk_print_lines.h"
#include "tests/ui/random_walk/walk_report_text.h"

namespace drelk::testing_support {
namespace {

std::string Fixed(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.4f", value);
  return text;
}

std::string DialogComparedLine(Element& e) {
  // The pick is no part of what the element holds.
  const std::int32_t selected = e.selected;
  e.selected = 0;
  std::string bytes = e.ToBytes();
  e.selected = selected;
  // 确定 hatches a pour again from its outline and the copper around it
  // now, so only what the person set is compared: the hatch is worked out.
  if (const auto* pour = dynamic_cast<const CopperPour*>(&e)) {
    const std::unique_ptr<Element> copy = pour->Copy();
    auto& unhatched = static_cast<CopperPour&>(*copy);
    unhatched.hatch.clear();
    unhatched.selected = 0;
    bytes = unhatched.ToBytes();
  }
  std::string line = e.GetIdentity().kind + "/" + std::to_string(e.GetIdentity().layer);
  for (int i = 1; i <= 2; ++i) line += " " + Fixed(e.GetPoint(i).x) + "," + Fixed(e.GetPoint(i).y);
  line += " net '" + e.netName + "' name '" + e.GetName() + "' bytes " + std::to_string(std::hash<std::string>{}(bytes));
  return line;
}

// What a person changes in each dialog, by the window's caption.
enum class BoxKind { kSize, kCoordinate, kText, kNet, kTurn, kArcAngle };
struct ChangeableBox {
  const char* name;
  BoxKind kind;
};
const std::vector<ChangeableBox>& BoxesOf(const std::string& caption) {
  static const std::vector<ChangeableBox> kNone;
  static const std::vector<std::pair<std::string, std::vector<ChangeableBox>>> kBoxes = {
      {"线段",
       {{"编辑框线宽", BoxKind::kSize},
        {"编辑框起点X", BoxKind::kCoordinate},
        {"编辑框终点Y", BoxKind::kCoordinate},
        {"组合框网络", BoxKind::kNet}}},
      {"圆弧设置",
       {{"编辑框线宽", BoxKind::kSize},
        {"编辑框半径", BoxKind::kSize},
        {"编辑框圆心X", BoxKind::kCoordinate},
        {"组合框网络", BoxKind::kNet},
        {"编辑框起点角", BoxKind::kArcAngle},
        {"编辑框终点角", BoxKind::kArcAngle}}},
      {"字符设置",
       {{"编辑框字符", BoxKind::kText},
        {"编辑框X", BoxKind::kCoordinate},
        {"编辑框角度", BoxKind::kTurn},
        {"编辑框高", BoxKind::kSize}}},
      {"过孔设置", {{"编辑框尺寸", BoxKind::kSize}, {"编辑框X", BoxKind::kCoordinate}, {"组合框网络", BoxKind::kNet}}},
      {"焊盘属性",
       {{"编辑框编号", BoxKind::kText},
        {"编辑框X", BoxKind::kCoordinate},
        {"组合框网络", BoxKind::kNet},
        {"编辑框角度", BoxKind::kTurn}}},
      {"元件属性", {{"编辑框编号", BoxKind::kText}, {"编辑框X", BoxKind::kCoordinate}, {"编辑框角度", BoxKind::kTurn}}},
      {"大铜皮设置", {{"编辑框线宽", BoxKind::kSize}, {"编辑框线距", BoxKind::kSize}, {"组合框网络", BoxKind::kNet}}},
  };
  for (const auto& [name, boxes] : kBoxes)
    if (name == caption) return boxes;
  return kNone;
}

// The item a list or combo shows chosen.
std::string ChosenItem(FormDriver& d, const std::string& name) {
  const int row = d.form().SelectedItem(name);
  return row == kNoItem ? std::string() : d.form().ItemText(name, row);
}

std::string Lines(const char* label, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += std::string("  ") + label + " " + line + "\n";
  return text;
}

std::string ScaledText(double mil) { return std::to_string(ScaledRecordValue(mil)); }

// The largest length a box takes, and the largest value the board file keeps
// (in its units of 1/10000).
constexpr double kLargestTyped = 99999.0;
constexpr double kLargestKept = 214748.3647;

// What a person expects of 确定 after typing: taken, or the message that the
// number is none a box takes, or that the element would leave what the board
// file keeps.
enum class Refusal { kNone, kBadNumber, kBeyondFile };
const char* RefusalName(Refusal r) {
  return r == Refusal::kNone ? "none" : r == Refusal::kBadNumber ? "输入的数值不正确" : "修改后的图元将超出…";
}

// A turn typed, as a person types one: mostly within a turn, now and then at
// the last value the file keeps (a pad's) or past it.
struct TurnTyped {
  std::string text;
  double value = 0.0;
  Refusal refusal = Refusal::kNone;
};
TurnTyped TypeATurn(WalkRng& rng, const std::string& caption) {
  const int kind = rng.Weighted({5, caption == "焊盘属性" ? 2 : 0, 3});
  if (kind == 0) {
    const double value = rng.Below(360) + (rng.Chance(20) ? 0.5 : 0.0);
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return {text, value, Refusal::kNone};
  }
  // The file keeps -214748.3648 to 214748.3647.
  const bool negative = rng.Chance(30);
  if (kind == 1) return {negative ? "-214748.3648" : "214748.3647", negative ? -kLargestKept - 1e-4 : kLargestKept, Refusal::kNone};
  // A pad's one unit past; any element's far past.
  const bool justPast = caption == "焊盘属性" && rng.Chance(50);
  if (justPast) return {negative ? "-214748.3649" : "214748.3648", negative ? -214748.3649 : 214748.3648, Refusal::kBeyondFile};
  return {negative ? "-300000" : "300000", negative ? -300000.0 : 300000.0, Refusal::kBeyondFile};
}

// An arc's start or end angle typed: mostly within a turn either way, now
// and then one that the dialog's one turn back brings to the last value the
// file keeps. The value is where a person reading the dialog's rule expects
// it to land: a start of 360 or more and an end past 360 go back a turn,
// either below 0 on a turn. None is refused. (Past the file's range the arc
// is taken too, and its file keeps it as the same arc with its angles folded
// into a turn, which the walk's file checks do not work out; so is an arc
// whose angles agree, a ring, kept as 0 and 360: the angle typed never lands
// on the other one, `other`.)
TurnTyped TypeAnArcAngle(WalkRng& rng, bool start, double other) {
  const int kind = rng.Weighted({5, 3});
  const bool negative = rng.Chance(30);
  std::string text;
  if (kind == 0) {
    const double value = negative ? -1.0 - rng.Below(360) : static_cast<double>(rng.Below(720));
    char typed[32];
    std::snprintf(typed, sizeof typed, "%g", value + (rng.Chance(20) ? 0.5 : 0.0));
    text = typed;
  } else {
    text = negative ? "-215108.3648" : "215108.3647";
  }
  const auto landing = [start](double typed) {
    if (start ? typed >= 360.0 : typed > 360.0) typed -= 360.0;
    if (typed < 0.0) typed += 360.0;
    return typed;
  };
  double value = landing(std::strtod(text.c_str(), nullptr));
  if (std::fabs(value - other) < 1e-3) {
    // A degree nearer 0, which keeps the file's last value within the range.
    const double was = std::strtod(text.c_str(), nullptr);
    char typed[48];
    std::snprintf(typed, sizeof typed, "%.4f", was < 0.0 ? was + 1.0 : was - 1.0);
    text = typed;
    value = landing(std::strtod(text.c_str(), nullptr));
  }
  return {text, value, Refusal::kNone};
}

// An arc's print line with its start (index 0) or end angle set.
std::string WithArcAngle(const std::string& line, int which, double degrees) {
  std::vector<std::string> fields = PrintFields(line);
  for (std::size_t i = 0; i + 1 < fields.size(); ++i)
    if (fields[i].rfind("angles=", 0) == 0) {
      // As the print says an angle the file keeps only folded.
      const double scaled = std::round(degrees * 10000.0);
      char beyond[96];
      std::snprintf(beyond, sizeof beyond, "beyond-the-file(%.4fmil)", degrees);
      const std::string value =
          scaled > 2147483647.0 || scaled < -2147483648.0 ? std::string(beyond) : std::to_string(ScaledRecordValue(degrees));
      if (which == 0) fields[i] = "angles=" + value;
      else fields[i + 1] = value;
      break;
    }
  return JoinedFields(fields);
}

// An arc's start (0) or end angle as its print line holds it, in degrees.
std::optional<double> ArcAngleOf(const std::string& line, int which) {
  const std::vector<std::string> fields = PrintFields(line);
  for (std::size_t i = 0; i + 1 < fields.size(); ++i)
    if (fields[i].rfind("angles=", 0) == 0)
      return static_cast<double>(std::strtoll(fields[i + static_cast<std::size_t>(which)].c_str() + (which == 0 ? 7 : 0),
                                              nullptr, 10)) / 10000.0;
  return std::nullopt;
}

// Two angles (degrees) the same direction, within the file's rounding; a
// pad as wide as high looks the same a quarter turn round.
bool SameTurn(double a, double b, double period = 360.0) {
  const double d = std::fmod(std::fabs(a - b), period);
  return d <= 2e-3 || period - d <= 2e-3;
}

// The value of a print line's field in degrees.
std::optional<double> DegreesOf(const std::string& line, const std::string& name) {
  const std::string field = PrintLineField(line, name);
  if (field.empty()) return std::nullopt;
  return static_cast<double>(std::strtoll(field.c_str(), nullptr, 10)) / 10000.0;
}

bool SquarePad(const std::string& line) {
  if (line.rfind("FP/", 0) != 0) return false;
  const std::vector<std::string> fields = PrintFields(line);
  for (std::size_t i = 0; i + 1 < fields.size(); ++i)
    if (fields[i].rfind("width=", 0) == 0) {
      const std::string& mid = fields[i + 1];
      const std::size_t x = mid.find('x');
      return x != std::string::npos && mid.substr(0, x) == mid.substr(x + 1, mid.find('/') - x - 1);
    }
  return false;
}

// Whether `now` is `was` turned to `degrees` (its rotation field alone).
bool TurnedTo(const std::string& was, const std::string& now, double degrees) {
  const std::optional<double> turned = DegreesOf(now, "rotation");
  if (!turned || WithField(was, "rotation", PrintLineField(now, "rotation")) != now) return false;
  return SameTurn(*turned, degrees) || (SquarePad(was) && SameTurn(*turned, degrees, 90.0));
}

// The print line of the element a dialog edited, as it is after OK with
// `text` typed (or chosen) in `box`: that field alone set to what was typed.
// A coordinate typed is from the user's zero point. nullopt for a box whose
// change moves the whole element (a component's X).
std::optional<std::string> LineAfterTyping(const std::string& caption, const std::string& box, const std::string& text,
                                           double value, const std::string& line) {
  if (box == "组合框网络") {
    const std::string name = text == "No Net" ? std::string() : text;
    std::string expected = WithField(line, "net", "\"" + name + "\"");
    // A pour's outline is on the pour's net.
    if (caption == "大铜皮设置") expected = WithField(expected, "outline-nets", "\"" + name + "\"");
    return expected;
  }
  if (box == "编辑框线宽" || box == "编辑框尺寸") return WithField(line, "width", ScaledText(value));
  if (box == "编辑框高" && caption == "字符设置") return WithField(line, "height", ScaledText(value));
  if (box == "编辑框起点角" || box == "编辑框终点角") return WithArcAngle(line, box == "编辑框起点角" ? 0 : 1, value);
  if (box == "编辑框半径") return WithField(line, "radius", ScaledText(value));
  if (box == "编辑框线距") return WithField(line, "spacing", ScaledText(value));
  if (box == "编辑框起点X" || box == "编辑框圆心X") return WithCoordinate(line, "points", 0, 0, ScaledRecordValue(value + gDrawingOrigin.x));
  if (box == "编辑框终点Y") return WithCoordinate(line, "points", 1, 1, ScaledRecordValue(value + gDrawingOrigin.y));
  if (box == "编辑框X" && caption == "字符设置") return WithCoordinate(line, "at", 0, 0, ScaledRecordValue(value + gDrawingOrigin.x));
  if (box == "编辑框X" && caption != "元件属性") return WithCoordinate(line, "points", 0, 0, ScaledRecordValue(value + gDrawingOrigin.x));
  if (box == "编辑框字符" || (box == "编辑框编号" && caption == "焊盘属性")) return WithField(line, "text", "\"" + text + "\"");
  if (box == "编辑框编号") {
    std::vector<std::string> fields = PrintFields(line);
    for (std::size_t i = 1; i < fields.size(); ++i)
      if (i == 1 || fields[i - 1] == "designator={") fields[i] = i == 1 ? text : "text=\"" + text + "\"";
    return JoinedFields(fields);
  }
  return std::nullopt;
}

// A pad's or text's line after 确定 with another box typed: 确定 takes the
// turn back from its box of three decimals all the same, so a turn of four
// (a pad typed at the file's last value, then turned with its component)
// comes back rounded to three; kept whole where those three would read past
// what the board file keeps. `now` settles a turn exactly half way, which
// the number the box was filled from may round either way.
std::string WithTurnTakenBack(const std::string& line, const std::string& now) {
  const std::string field = PrintLineField(line, "rotation");
  if (field.empty()) return line;
  const long long held = std::strtoll(field.c_str(), nullptr, 10);
  // Half away from zero, in the file's ten-thousandths of a degree.
  long long rounded = held >= 0 ? (held + 5) / 10 * 10 : -((-held + 5) / 10 * 10);
  const std::string nowField = PrintLineField(now, "rotation");
  if (std::llabs(held) % 10 == 5 && !nowField.empty()) {
    const long long came = std::strtoll(nowField.c_str(), nullptr, 10);
    if (came == rounded || came == rounded + (held < 0 ? 10 : -10)) rounded = came;
  }
  if (rounded > 2147483647LL || rounded < -2147483648LL) return line;
  return WithField(line, "rotation", std::to_string(rounded));
}

// Whether two print lines hold the same, but for what a pour's hatch works out.
bool Same(const std::string& a, const std::string& b) {
  std::optional<PrintShift> still = PrintShift{};
  return ShiftedLine(a, b, still, SetAnew{});
}

// Whether `now` is `was` (a component's line or an element's) with one pad's
// or text's turn taken back from the dialog's box alone (WithTurnTakenBack):
// what 确定 with nothing typed leaves.
bool OnlyTurnTakenBack(const std::string& was, const std::string& now) {
  if (was.rfind("COMP ", 0) != 0) return Same(WithTurnTakenBack(was, now), now);
  const ComponentParts a = SplitComponentLine(was);
  const ComponentParts b = SplitComponentLine(now);
  const std::vector<std::string> partsGone = Gone(a.parts, b.parts);
  const std::vector<std::string> partsCome = Gone(b.parts, a.parts);
  return a.head == b.head && partsGone.size() == 1 && partsCome.size() == 1 &&
         Same(WithTurnTakenBack(partsGone.front(), partsCome.front()), partsCome.front());
}

// Drops from both the lines that hold the same in the other (a pour hatched
// again around an element edited is no change the person made).
void DropTheSame(std::vector<std::string>& gone, std::vector<std::string>& come) {
  for (auto g = gone.begin(); g != gone.end();) {
    const auto c = std::find_if(come.begin(), come.end(), [&](const std::string& line) { return Same(*g, line); });
    if (c == come.end()) {
      ++g;
      continue;
    }
    come.erase(c);
    g = gone.erase(g);
  }
}

}  // namespace

std::vector<std::string> RandomWalkTest::ElementPrints() {
  std::vector<std::string> lines;
  for (BoardLayer& layer : gBoard.layers)
    for (auto& e : layer.elements)
      if (e->IsLive()) lines.push_back(DialogComparedLine(*e));
  for (auto& component : gBoard.components) {
    if (!component->IsLive()) continue;
    std::string line = "COMP " + component->GetDesignator() + " " + DialogComparedLine(*component);
    for (auto& child : component->children)
      if (child->IsLive()) line += " {" + DialogComparedLine(*child) + "}";
    lines.push_back(line);
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

void RandomWalkTest::ForgetUnusedAnswers() { forms_.Clear(); }

void RandomWalkTest::AnswerWindowsAsPerson(WalkRng& rng) {
  WalkRng* const r = &rng;
  const auto answer = [this, r](FormDriver& d) {
    const std::string caption = d.form().Caption();
    said_ += " [" + caption + "]";
    if (caption == "字符设置") {
      AnswerTextDialog(d, *r);
    } else if (caption == "合并网络") {
      mergeListed_ = d.ItemTexts("列表框1");
      const int rows = static_cast<int>(mergeListed_.size());
      if (rows > 0 && r->Chance(70)) {
        const int row = r->Below(rows);
        d.ChooseItem("列表框1", row);
        said_ += " merge into " + d.ItemTexts("列表框1")[static_cast<std::size_t>(row)];
        d.Click("按钮1");
      } else {
        said_ += " give up";
        d.Click("按钮2");
      }
    } else if (caption == "插入元素" || caption == "元素偏移" || caption == "倒圆角") {
      if (r->Chance(15)) {
        said_ += " 取消";
        d.Click("按钮取消");
        return;
      }
      const bool length = caption != "插入元素";
      const bool bad = length && r->Chance(10);
      const int first = length ? r->Between(2, 60) : r->Between(1, 3);
      const int second = r->Between(1, 3);
      const std::string firstText = bad ? std::string("abc") : std::to_string(first) + (length ? "mil" : "");
      d.Retype("编辑框1", firstText);
      if (caption != "倒圆角") d.Retype("编辑框2", std::to_string(second));
      said_ += " " + firstText + (caption != "倒圆角" ? "/" + std::to_string(second) : std::string());
      d.Click("按钮确认");
      const EditOperationSettings& s = gSettings.editOperations;
      const bool landed = caption == "插入元素"  ? s.insertCount == first && s.insertIncrement == second
                          : caption == "元素偏移" ? std::abs(s.offsetDistance - first) < 1e-6 && s.offsetCount == second
                                                  : std::abs(s.filletRadius - first) < 1e-6;
      if (!bad) editOperationTyped_ = EditOperationTyped{static_cast<double>(first), second};
      if (bad == (gEditOperationAccepted != 0) || (!bad && !landed))
        model_.stepFault = Fault{"t", "tool values", caption + ": the values typed (" + firstText + ") " +
                                                         (bad ? "were taken" : "did not land in the settings")};
    } else if (caption == "网络设置") {
      // Choosing the run's net with Tab: a row, then the close box.
      const int rows = static_cast<int>(d.ItemTexts("超级列表框1").size());
      if (rows > 0) d.ChooseItem("超级列表框1", r->Below(rows));
    }
  };
  for (int i = 0; i < 4; ++i) forms_.Queue(answer);
}

// Where a person double-clicks an element: on its line (a track's middle, an
// arc's middle, a pour's first edge), else the middle of its box.
PixelPoint RandomWalkTest::PixelOnElement(const Element& element) {
  const auto middle = [](const Point& a, const Point& b) { return ViewPointToScreen(Point{(a.x + b.x) / 2, (a.y + b.y) / 2}); };
  if (const auto* track = dynamic_cast<const Track*>(&element)) return middle(track->start, track->end);
  if (const auto* arc = dynamic_cast<const Arc*>(&element)) return ViewPointToScreen(arc->midPoint);
  if (const auto* pour = dynamic_cast<const CopperPour*>(&element); pour && !pour->outline.empty() && pour->outline[0])
    return middle(pour->outline[0]->start, pour->outline[0]->end);
  return CentrePixel(element);
}

void RandomWalkTest::PropertyDialogAction(WalkRng& rng) { PropertyDialogOn(rng, nullptr, {}); }

void RandomWalkTest::PropertyDialogOn(WalkRng& rng, Element* chosen, const std::vector<std::string>& boxesOnly) {
  Element* element = chosen != nullptr ? chosen : BoardShown() ? RandomLiveElement(rng) : nullptr;
  // Now and then an arc of angles not whole degrees (as three clicks draw
  // them), where the view shows one: its OK must keep what was not typed.
  if (chosen == nullptr && element != nullptr && rng.Chance(25)) {
    std::vector<Element*> fractional;
    for (BoardLayer& layer : gBoard.layers)
      for (auto& e : layer.elements)
        if (const auto* arc = dynamic_cast<const Arc*>(e.get());
            arc != nullptr && e->IsLive() && InView(PixelOnElement(*e)) &&
            (std::fabs(arc->startAngle - std::round(arc->startAngle)) > 1e-6 ||
             std::fabs(arc->endAngle - std::round(arc->endAngle)) > 1e-6))
          fractional.push_back(e.get());
    if (!fractional.empty()) {
      element = fractional[static_cast<std::size_t>(rng.Below(static_cast<int>(fractional.size())))];
      said_ += " (an arc of angles not whole degrees)";
    }
  }
  if (element == nullptr) {
    said_ += " (no element shown)";
    return;
  }
  PixelPoint at = PixelOnElement(*element);
  if (!InView(at)) {
    // A person first brings the board into view.
    said_ += " after 全屏显示";
    Menu({"&V.视图", "&F.全屏显示"});
    at = PixelOnElement(*element);
  }
  if (!InView(at)) return;
  const int answer = chosen != nullptr ? 2 : rng.Weighted({2, 2, 6});  // Cancel, OK unchanged, OK changed
  static const char* const kAnswers[] = {"Cancel", "OK unchanged", "OK changed"};
  said_ += " of " + element->GetIdentity().kind + " " + kAnswers[answer];
  struct Typed {
    std::string caption;
    std::string box;
    std::string text;
    BoxKind kind = BoxKind::kText;
    double value = 0.0;
    std::string shown;  // what the box showed before
    Refusal refusal = Refusal::kNone;  // what 确定 is to answer
  };
  const auto typed = std::make_shared<Typed>();
  WalkRng* const r = &rng;
  const bool focused = chosen != nullptr;
  forms_.Queue([this, answer, typed, r, boxesOnly, focused](FormDriver& d) {
    typed->caption = d.form().Caption();
    if (answer == 0) {
      d.Click("按钮取消");
      return;
    }
    std::vector<ChangeableBox> boxes = BoxesOf(typed->caption);
    // A person after one value types into that box alone, where the dialog
    // has it (else changes nothing).
    std::vector<ChangeableBox> wanted;
    for (const ChangeableBox& box : boxes)
      if (std::find(boxesOnly.begin(), boxesOnly.end(), box.name) != boxesOnly.end()) wanted.push_back(box);
    if (!boxesOnly.empty()) boxes = wanted;
    if (answer == 2 && !boxes.empty()) {
      const ChangeableBox& box = boxes[static_cast<std::size_t>(r->Below(static_cast<int>(boxes.size())))];
      const std::string shown = box.kind == BoxKind::kNet ? ChosenItem(d, box.name) : d.Text(box.name);
      typed->box = box.name;
      typed->kind = box.kind;
      typed->shown = shown;
      if (box.kind == BoxKind::kNet) {
        const std::vector<std::string> nets = d.ItemTexts(box.name);
        const int row = r->Below(static_cast<int>(nets.size()));
        typed->text = nets[static_cast<std::size_t>(row)];
        d.ChooseItem(box.name, row);
      } else if (box.kind == BoxKind::kText) {
        typed->text = "W" + std::to_string(r->Between(1, 99));
      } else if (box.kind == BoxKind::kArcAngle) {
        const bool start = std::string(box.name) == "编辑框起点角";
        const TurnTyped angle =
            TypeAnArcAngle(*r, start, std::strtod(d.Text(start ? "编辑框终点角" : "编辑框起点角").c_str(), nullptr));
        typed->text = angle.text;
        typed->value = angle.value;
        typed->refusal = angle.refusal;
      } else if (box.kind == BoxKind::kTurn) {
        const TurnTyped turn = TypeATurn(*r, typed->caption);
        typed->text = turn.text;
        typed->value = turn.value;
        typed->refusal = turn.refusal;
      } else {
        // A person types a round figure near what the box shows, now and
        // then the largest the box takes or one past it.
        const int step = r->Between(1, 20);
        // A person after one value tries its limits more often.
        const int far = focused ? r->Weighted({2, 1, 1}) : r->Weighted({8, 1, 1});
        typed->value = far == 1   ? kLargestTyped
                       : far == 2 ? kLargestTyped + 1
                                  : std::round(ParseLengthText(shown)) + (box.kind == BoxKind::kSize ? step : -step);
        typed->text = std::to_string(static_cast<long long>(typed->value)) + "mil";
        const bool taken = box.kind == BoxKind::kSize ? typed->value >= 0.1 && typed->value <= kLargestTyped
                                                      : std::fabs(typed->value) <= kLargestTyped;
        typed->refusal = taken ? Refusal::kNone : Refusal::kBadNumber;
      }
      if (box.kind != BoxKind::kNet) d.Retype(box.name, typed->text);
      said_ += " " + typed->caption + " " + box.name + " " + shown + " -> " + typed->text;
      // The same again is no change; nor is a net for a track or arc of a
      // layer that carries none (only copper does; pads and vias anywhere):
      // the element stays as it was.
      const bool sameLength = ((box.kind == BoxKind::kSize || box.kind == BoxKind::kCoordinate) &&
                               std::fabs(ParseLengthText(shown) - typed->value) < 1e-4) ||
                              // An arc angle a turn from the one shown lands on
                              // it (the box shows three decimals).
                              (box.kind == BoxKind::kArcAngle &&
                               std::fabs(std::strtod(shown.c_str(), nullptr) - typed->value) <= 5e-4);
      if ((typed->text == shown || sameLength) && typed->refusal == Refusal::kNone) typed->box.clear();
      const bool spansLayers = typed->caption == "过孔设置" || typed->caption == "焊盘属性";
      if (box.kind == BoxKind::kNet && !spansLayers && SelectedItemData(d.form(), "组合框图层", 0) > kLastCopperLayer) {
        said_ += " (a layer without nets)";
        typed->box.clear();
      }
    }
    d.Click("按钮确定");
  });
  const std::vector<std::string> linesBefore = ElementLines(false);
  const PourHatches hatchesBefore = PourHatchesNow();
  const std::string elementLine = PrintElementLine(*element);
  const bool squarePad = SquarePad(elementLine);
  DoubleClickPixel(at.x, at.y);
  ForgetUnusedAnswers();
  model_.mayHavePicked = true;
  if (typed->caption.empty()) {
    said_ += " (the double click opened no dialog)";
    return;
  }
  const Refusal refused = walkQuestions_.PartAsked("修改后的图元将超出")   ? Refusal::kBeyondFile
                          : walkQuestions_.PartAsked("输入的数值不正确") ? Refusal::kBadNumber
                                                                          : Refusal::kNone;
  // 确定 on a pour hatches it again: as a pour drawn fresh there would be.
  if (typed->caption == "大铜皮设置" && answer != 0 && refused == Refusal::kNone)
    if (const std::string why = HatchUnlikeAFreshPour(linesBefore, &hatchesBefore); !why.empty()) {
      model_.stepFault = Fault{"p", "pour hatch", "大铜皮设置 确定 left a hatch other than a fresh pour's:\n" + why,
                               "PG hatch"};
      return;
    }
  if (typed->box.empty()) {
    // What a person sees and saves: the print of every element. (A
    // component's stored bytes carry copies of its texts' records, brought
    // up to date by its dialog's OK.)
    std::vector<std::string> gone = Gone(linesBefore, ElementLines(false));
    std::vector<std::string> come = Gone(ElementLines(false), linesBefore);
    DropTheSame(gone, come);
    if (refused != Refusal::kNone && answer != 0) {
      model_.stepFault = Fault{"p", "refusal", typed->caption + " refused " + kAnswers[answer] + " with \"" +
                                                   RefusalName(refused) + "\", though nothing that needs it was typed",
                               typed->caption + " refusal"};
      return;
    }
    const bool turnTakenBack = answer != 0 && (typed->caption == "焊盘属性" || typed->caption == "字符设置") &&
                               gone.size() == 1 && come.size() == 1 && OnlyTurnTakenBack(gone.front(), come.front());
    if ((!gone.empty() || !come.empty()) && !turnTakenBack)
      model_.stepFault = Fault{"p", "unchanged", typed->caption + " left with " + kAnswers[answer] +
                                                     " changed the board:\n" + Lines("was", gone) + Lines("now", come)};
    return;
  }
  // Refused (no number it takes, or one carrying the element beyond what the
  // board file keeps) exactly where what was typed asks for it; the window
  // was then closed, and nothing changed.
  const std::string what = typed->caption + ": " + typed->box + " typed '" + typed->text + "'";
  if (refused != typed->refusal) {
    model_.stepFault = Fault{"p", "refusal", what + " was answered with \"" + RefusalName(refused) + "\", not \"" +
                                                 RefusalName(typed->refusal) + "\"",
                             typed->caption + " " + typed->box + " refusal"};
    return;
  }
  if (refused != Refusal::kNone) {
    std::vector<std::string> gone = Gone(linesBefore, ElementLines(false));
    std::vector<std::string> come = Gone(ElementLines(false), linesBefore);
    DropTheSame(gone, come);
    if (!gone.empty() || !come.empty())
      model_.stepFault = Fault{"p", "refused", what + " was refused, yet the board changed:\n" + Lines("was", gone) +
                                                   Lines("now", come),
                               typed->caption + " " + typed->box + " refused"};
    return;
  }
  // OK changes what was typed and nothing else: the one element edited (a
  // component with its parts) holds its old print with that field set anew.
  std::vector<std::string> gone = Gone(linesBefore, ElementLines(false));
  std::vector<std::string> come = Gone(ElementLines(false), linesBefore);
  DropTheSame(gone, come);
  const auto fault = [&](const std::string& why) {
    model_.stepFault = Fault{"p", "change", what + " " + why + "\n" + Lines("was", gone) + Lines("now", come),
                             typed->caption + " " + typed->box};
  };
  // A turn already shown (a square pad a quarter round) changes nothing.
  if (typed->kind == BoxKind::kTurn && gone.empty() && come.empty() &&
      SameTurn(std::strtod(typed->shown.c_str(), nullptr), typed->value, squarePad ? 90.0 : 360.0))
    return;
  // An angle typed where the arc already points changes nothing.
  if (typed->kind == BoxKind::kArcAngle && gone.empty() && come.empty())
    if (const std::optional<double> held = ArcAngleOf(elementLine, typed->box == "编辑框起点角" ? 0 : 1);
        held && std::fabs(*held - typed->value) <= 1.5e-4)
      return;
  if (gone.size() != 1 || come.size() != 1) {
    fault(gone.empty() && come.empty() ? "changed nothing" : "changed more than the element edited");
    return;
  }
  const std::string& was = gone.front();
  const std::string& now = come.front();
  if (typed->caption == "元件属性" && typed->box == "编辑框角度") {
    // The component turns as a whole about its origin: the walk holds its
    // own rotation to the turn typed.
    const std::optional<double> turned = DegreesOf(SplitComponentLine(now).head, "rotation");
    if (!turned || !SameTurn(*turned, typed->value))
      fault("did not turn the component to " + typed->text + " degrees");
    return;
  }
  if (typed->caption == "元件属性" && typed->box == "编辑框X") {
    // The component moves as a whole by what the typed X differs from the one shown.
    std::optional<PrintShift> moved;
    const long long wanted = ScaledRecordValue(typed->value) - ScaledRecordValue(ParseLengthText(typed->shown));
    if (!ShiftedLine(was, now, moved, SetAnew{}) || std::llabs(moved->x - wanted) > 50 || std::llabs(moved->y) > 2)
      fault("did not move the component by " + std::to_string(wanted) + " ten-thousandths of a mil along X alone");
    return;
  }
  // A part of a component is edited within it: the component's own fields
  // and its other parts stay.
  std::string wasLine = was;
  std::string nowLine = now;
  if (was.rfind("COMP ", 0) == 0 && typed->caption != "元件属性") {
    const ComponentParts a = SplitComponentLine(was);
    const ComponentParts b = SplitComponentLine(now);
    std::vector<std::string> partsGone = Gone(a.parts, b.parts);
    std::vector<std::string> partsCome = Gone(b.parts, a.parts);
    DropTheSame(partsGone, partsCome);
    if (a.head != b.head || partsGone.size() != 1 || partsCome.size() != 1) {
      fault("changed more of the component than the part edited");
      return;
    }
    wasLine = partsGone.front();
    nowLine = partsCome.front();
  }
  if (typed->kind == BoxKind::kTurn) {
    if (!TurnedTo(wasLine, nowLine, typed->value)) fault("did not turn the element to " + typed->text + " degrees alone");
    return;
  }
  std::optional<std::string> expected =
      LineAfterTyping(typed->caption, typed->box, typed->text, typed->value, wasLine);
  if (expected && (typed->caption == "焊盘属性" || typed->caption == "字符设置"))
    expected = WithTurnTakenBack(*expected, nowLine);
  if (expected && !Same(*expected, nowLine)) fault("left the element other than typed; expected\n  " + *expected);
}

}  // namespace drelk::testing_support
