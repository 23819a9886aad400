#include "exchange/gerber/gerber_parser.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "exchange/gerber/gerber_arc.h"
#include "exchange/gerber/gerber_format.h"
#include "exchange/gerber/gerber_macro.h"
#include "platform/number_text.h"

namespace drelk {
namespace {

// Beyond this a coordinate or size (about 250 m) is no board.
constexpr double kMaxCoordinate = 1e7;
// A step and repeat of more copies than this is no panel.
constexpr double kMaxRepeats = 1e6;

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == '\r' || c == '\n' || c == ' ' || c == '\t'; }

int CountLineBreaks(std::string_view text) {
  int count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) ++count;
  }
  return count;
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (Upper(text[i]) != prefix[i]) return false;
  return true;
}

// Calls act(extended, text, line, terminated) for every command: the
// content of each "%...%" block, and each word command up to its "*"; a last
// command the text ends in before its "%" or "*" is not terminated. CR, LF
// and blanks between commands mean nothing; act returns false to stop.
template <typename Act>
void ForEachCommand(std::string_view bytes, Act&& act) {
  std::size_t i = 0;
  int line = 1;
  while (i < bytes.size()) {
    const char c = bytes[i];
    if (c == '\n' || (c == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n'))) {
      ++line;
      ++i;
      continue;
    }
    if (IsBlank(c) || c == '\0') {
      ++i;
      continue;
    }
    const bool extended = c == '%';
    const std::size_t begin = extended ? i + 1 : i;
    std::size_t end = bytes.find(extended ? '%' : '*', begin);
    const bool terminated = end != std::string_view::npos;
    if (!terminated) end = bytes.size();
    const std::string_view text = bytes.substr(begin, end - begin);
    const int at = line;
    line += CountLineBreaks(text);
    if (!act(extended, text, at, terminated)) return;
    i = end + 1;
  }
}

// Calls act(statement) for every statement of an extended block's content,
// blanks trimmed: "FSLAX24Y24" and "MOIN" of "%FSLAX24Y24*MOIN*%". A macro
// definition takes the rest of its block, its primitives with it. act
// returns false to stop; the result is false when it did.
template <typename Act>
bool ForEachStatement(std::string_view block, Act&& act) {
  std::size_t from = 0;
  while (from < block.size()) {
    const std::string_view rest = block.substr(from);
    const std::string_view trimmed = TrimBlanks(rest);
    if (StartsWith(trimmed, "AM")) return act(trimmed);
    std::size_t star = rest.find('*');
    if (star == std::string_view::npos) star = rest.size();
    if (!act(TrimBlanks(rest.substr(0, star)))) return false;
    from += star + 1;
  }
  return true;
}

// The sign, digits and point of a number starting at `at`.
std::size_t NumberEnd(std::string_view text, std::size_t at) {
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
  while (at < text.size() && (IsDigit(text[at]) || text[at] == '.')) ++at;
  return at;
}

double Number(std::string_view text) {
  // Codes and most sizes are a few plain digits: exact as a whole number,
  // read as the C library would read them.
  if (!text.empty() && text.size() <= 15 &&
      std::all_of(text.begin(), text.end(), [](char c) { return IsDigit(c); })) {
    std::uint64_t whole = 0;
    for (const char c : text) whole = whole * 10 + static_cast<std::uint64_t>(c - '0');
    return static_cast<double>(whole);
  }
  const double value = ParseLeadingNumber(text);
  return std::isfinite(value) ? value : 0.0;
}

// A G or M code's number; -1 for none a file can mean.
int CodeNumber(std::string_view text) {
  const double value = Number(text);
  return value >= 0.0 && value < 1e6 ? static_cast<int>(value) : -1;
}

bool Beyond(const Point& p) { return !(std::fabs(p.x) <= kMaxCoordinate && std::fabs(p.y) <= kMaxCoordinate); }

double PolygonArea(const std::vector<Point>& points) {
  double twice = 0.0;
  for (std::size_t k = 0; k < points.size(); ++k) {
    const Point& a = points[k];
    const Point& b = points[(k + 1) % points.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return twice / 2.0;
}

class Parser {
 public:
  // `inchWithoutStatement`: the unit of a file that names none.
  Parser(GerberFileRecords& out, std::size_t maxObjects, bool inchWithoutStatement)
      : out_(out), maxObjects_(maxObjects) {
    format_.inch = inchWithoutStatement;
  }

  void Run(std::string_view bytes) {
    // One unit for the whole file as a rule; apertures defined before the
    // unit statement take it too.
    // A block may hold more statements than one: %FSLAX24Y24*MOIN*%.
    const auto unit = [this](std::string_view text, std::string_view inch, std::string_view millimetre) {
      if (StartsWith(text, inch) || StartsWith(text, millimetre)) {
        format_.inch = StartsWith(text, inch);
        sawUnit_ = true;
      }
      return !sawUnit_;
    };
    ForEachCommand(bytes, [&](bool extended, std::string_view text, int, bool) {
      if (!extended) return unit(TrimBlanks(text), "G70", "G71");
      return ForEachStatement(text, [&](std::string_view statement) { return unit(statement, "MOIN", "MOMM"); });
    });
    ForEachCommand(bytes, [this](bool extended, std::string_view text, int line, bool terminated) {
      line_ = line;
      if (!terminated) {
        // Cut inside its last command: what that held is not known (X12 of
        // X1250 is another place). Only an end statement is taken whole.
        const std::string_view word = TrimBlanks(text);
        if (!extended && word.size() > 1 && Upper(word[0]) == 'M' && NumberEnd(word, 1) == word.size()) {
          const int m = CodeNumber(word.substr(1));
          ended_ = m == 2 || m == 0;
        }
        return false;
      }
      if (extended)
        Extended(text);
      else
        Word(text);
      return !ended_;
    });
    // Every writer ends a file with M02: one without it was cut short, and
    // what it held after the cut is missing.
    if (!ended_) out_.Lose(GerberLoss::kEndsEarly, line_);
    FinishContour();
    CloseRepeat();
    out_.inch = format_.inch;
  }

  const GerberFormat& format() const { return format_; }
  bool sawUnit() const { return sawUnit_; }

 private:
  // ---- extended statements ----
  void Extended(std::string_view block) {
    ForEachStatement(block, [this](std::string_view statement) {
      if (StartsWith(statement, "AM"))
        DefineMacro(statement.substr(2));
      else
        Statement(statement);
      return true;
    });
  }

  void Statement(std::string_view s) {
    if (s.size() < 2) return;
    const std::string code{Upper(s[0]), Upper(s[1])};
    const std::string_view body = s.substr(2);
    if (code == "FS") {
      if (format_.ReadStatement(body)) out_.sawFormat = true;
    } else if (code == "MO") {
      if (StartsWith(body, "IN")) format_.inch = true;
      if (StartsWith(body, "MM")) format_.inch = false;
    } else if (code == "AD") {
      DefineAperture(body);
    } else if (code == "LP") {
      clear_ = !body.empty() && Upper(body[0]) == 'C';
    } else if (code == "SR") {
      StepAndRepeat(body);
    } else if (code == "AB") {
      // Objects between "%ABD10*%" and "%AB*%" make up a block aperture.
      if (TrimBlanks(body).empty())
        blockDepth_ = std::max(0, blockDepth_ - 1);
      else
        ++blockDepth_;
    } else if (code == "IP") {
      if (StartsWith(body, "NEG")) Unsupported();
    } else if (code == "MI" || code == "OF" || code == "IR" || code == "SF" || code == "AS" || code == "LM" ||
               code == "LR" || code == "LS" || code == "IO" || code == "IJ" || code == "RO" || code == "KO" ||
               code == "IF") {
      if (!IsIdentity(code, body)) Unsupported();
    }
    // Attributes, names and comments change nothing on the board.
  }

  // Image and load statements written with their neutral values, as many
  // writers do, change nothing.
  static bool IsIdentity(const std::string& code, std::string_view body) {
    if (code == "AS") return StartsWith(body, "AXBY");
    if (code == "LM") return StartsWith(body, "N");
    if (code == "IR" || code == "LR" || code == "RO") return Number(body) == 0.0;
    if (code == "LS") return Number(body) == 1.0;
    // A knockout, or a file to include, is named by what follows the code;
    // the bare statement ends one or names none.
    if (code == "KO" || code == "IF") return TrimBlanks(body).empty();
    // A justification moves the plot whatever it is written with: L puts the
    // plot's lower left on the origin, a number puts it that far from the
    // origin (so 0 is L again), C puts the plot's middle there, and an axis
    // left out is justified lower left. None of them leaves the plot alone.
    if (code == "IJ") return false;
    // MI, OF, IO, SF: letters A and B with their values.
    const double neutral = code == "SF" ? 1.0 : 0.0;
    for (std::size_t i = 0; i < body.size(); ++i) {
      const char c = Upper(body[i]);
      if (c != 'A' && c != 'B') continue;
      if (Number(body.substr(i + 1)) != neutral) return false;
    }
    return true;
  }

  void Unsupported() { out_.Lose(GerberLoss::kUnsupportedStatement, line_); }

  void DefineMacro(std::string_view text) {
    GerberMacro macro = ReadGerberMacro(text);
    if (macro.name.empty()) return;
    const std::string name = macro.name;
    macros_.emplace(name, std::move(macro));
  }

  void DefineAperture(std::string_view body) {
    body = TrimBlanks(body);
    if (body.empty() || Upper(body[0]) != 'D') return;
    std::size_t at = 1;
    long number = 0;
    while (at < body.size() && IsDigit(body[at])) {
      if (number < 100000000) number = number * 10 + (body[at] - '0');
      ++at;
    }
    if (at == 1) return;
    const std::size_t comma = body.find(',', at);
    const std::string name(TrimBlanks(body.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at)));
    std::vector<double> modifiers;
    if (comma != std::string_view::npos) {
      std::size_t from = comma + 1;
      for (;;) {
        const std::size_t x = body.find_first_of("Xx", from);
        modifiers.push_back(Number(TrimBlanks(body.substr(from, x == std::string_view::npos ? std::string_view::npos : x - from))));
        if (x == std::string_view::npos) break;
        from = x + 1;
      }
    }
    // A number defined again keeps its first definition.
    if (apertures_.count(static_cast<int>(number))) return;
    GerberAperture aperture;
    aperture.line = line_;
    const auto size = [&](std::size_t index) {
      const double value = index < modifiers.size() ? std::fabs(format_.LengthToMil(modifiers[index])) : 0.0;
      return std::min(value, kMaxCoordinate);
    };
    if (name == "C") {
      aperture.kind = GerberApertureKind::kCircle;
      aperture.xSize = aperture.ySize = size(0);
      aperture.hole = size(1);
    } else if (name == "R" || name == "O") {
      aperture.kind = name == "R" ? GerberApertureKind::kRectangle : GerberApertureKind::kObround;
      aperture.xSize = size(0);
      aperture.ySize = size(1);
      aperture.hole = size(2);
    } else if (name == "P") {
      aperture.kind = GerberApertureKind::kPolygon;
      aperture.xSize = aperture.ySize = size(0);
      aperture.vertices = modifiers.size() > 1 ? static_cast<int>(std::clamp(modifiers[1], 0.0, 1000.0)) : 0;
      aperture.rotation = modifiers.size() > 2 ? modifiers[2] : 0.0;
      aperture.hole = size(3);
    } else {
      const auto macro = macros_.find(name);
      if (macro == macros_.end()) return;  // selecting it plots nothing, and says so
      aperture.kind = GerberApertureKind::kMacro;
      aperture.macroName = name;
      aperture.primitives = EvaluateGerberMacro(macro->second, modifiers, format_);
    }
    apertures_[static_cast<int>(number)] = static_cast<std::int32_t>(out_.apertures.size());
    out_.apertures.push_back(std::move(aperture));
  }

  void StepAndRepeat(std::string_view body) {
    CloseRepeat();
    double counts[2] = {1.0, 1.0};
    double steps[2] = {0.0, 0.0};
    for (std::size_t i = 0; i < body.size(); ++i) {
      const char c = Upper(body[i]);
      if (c == 'X' || c == 'Y') counts[c == 'Y'] = std::floor(Number(body.substr(i + 1)));
      if (c == 'I' || c == 'J') steps[c == 'J'] = format_.LengthToMil(Number(body.substr(i + 1)));
    }
    if (!(counts[0] >= 1.0 && counts[1] >= 1.0) || counts[0] * counts[1] <= 1.0) return;
    if (counts[0] * counts[1] > kMaxRepeats) counts[0] = counts[1] = 1.0;
    repeat_ = Repeat{true, static_cast<int>(counts[0]), static_cast<int>(counts[1]), steps[0], steps[1],
                     out_.objects.size(), out_.regions.size()};
  }

  // The block's objects and contours again at every step.
  void CloseRepeat() {
    if (!repeat_.open) return;
    repeat_.open = false;
    const std::size_t objects = out_.objects.size();
    const std::size_t regions = out_.regions.size();
    for (int row = 0; row < repeat_.rows; ++row) {
      for (int column = 0; column < repeat_.columns; ++column) {
        if (row == 0 && column == 0) continue;
        const Point shift{column * repeat_.dx, row * repeat_.dy};
        for (std::size_t k = repeat_.firstObject; k < objects; ++k) {
          GerberObject copy = out_.objects[k];
          for (Point* p : {&copy.from, &copy.to, &copy.centre}) *p = {p->x + shift.x, p->y + shift.y};
          if (Beyond(copy.from) || Beyond(copy.to) || Beyond(copy.centre)) {
            out_.Lose(GerberLoss::kOutOfRange, copy.line);
            continue;
          }
          if (!Spend(1)) return;
          out_.objects.push_back(copy);
        }
        for (std::size_t k = repeat_.firstRegion; k < regions; ++k) {
          GerberRegion copy = out_.regions[k];
          for (Point& p : copy.contour) p = {p.x + shift.x, p.y + shift.y};
          if (std::any_of(copy.contour.begin(), copy.contour.end(), Beyond)) {
            out_.Lose(GerberLoss::kOutOfRange, copy.line);
            continue;
          }
          if (!Spend(copy.contour.size())) return;
          out_.regions.push_back(std::move(copy));
        }
      }
    }
  }

  // ---- word commands ----
  void Word(std::string_view text) {
    std::string_view xs, ys, is, js;
    bool hasX = false, hasY = false, hasI = false, hasJ = false;
    int operation = -1;
    std::size_t k = 0;
    while (k < text.size()) {
      const char c = Upper(text[k]);
      if (IsBlank(c)) {
        ++k;
        continue;
      }
      const std::size_t end = NumberEnd(text, k + 1);
      const std::string_view value = text.substr(k + 1, end - k - 1);
      if (c == 'G') {
        const int g = CodeNumber(value);
        if (g == 4) return;  // a comment runs to the "*"
        Mode(g);
      } else if (c == 'D') {
        const double d = Number(value);
        if (d >= 1.0 && d <= 3.0)
          operation = static_cast<int>(d);
        else if (d >= 10.0)
          Select(d);
      } else if (c == 'M') {
        const int m = CodeNumber(value);
        if (m == 2 || m == 0) ended_ = true;
      } else if (c == 'X') {
        xs = value, hasX = true;
      } else if (c == 'Y') {
        ys = value, hasY = true;
      } else if (c == 'I') {
        is = value, hasI = true;
      } else if (c == 'J') {
        js = value, hasJ = true;
      }
      k = std::max(end, k + 1);
    }
    // Older files leave the operation out where it repeats the last one.
    if (operation < 0 && (hasX || hasY)) operation = lastOperation_ == 0 ? 2 : lastOperation_;
    if (operation < 0) return;
    lastOperation_ = operation;
    Point target = current_;
    if (hasX) target.x = format_.ToMil(xs, 0) + (format_.incremental ? current_.x : 0.0);
    if (hasY) target.y = format_.ToMil(ys, 1) + (format_.incremental ? current_.y : 0.0);
    const Point offset{hasI ? format_.ToMil(is, 0) : 0.0, hasJ ? format_.ToMil(js, 1) : 0.0};
    // A circular draw without a centre offset has no circle to run on: some
    // writers leave out the G01 after an arc, so it is drawn straight.
    Operate(operation, target, offset, interpolation_ == 1 || (!hasI && !hasJ));
  }

  void Mode(int g) {
    switch (g) {
      case 1: case 2: case 3: interpolation_ = g; break;
      case 74: quadrant_ = GerberQuadrant::kSingle; break;
      case 75: quadrant_ = GerberQuadrant::kMulti; break;
      case 36:
        FinishContour();
        region_ = true;
        break;
      case 37:
        FinishContour();
        region_ = false;
        break;
      case 70: format_.inch = true; break;
      case 71: format_.inch = false; break;
      case 90: format_.incremental = false; break;
      case 91: format_.incremental = true; break;
      default: break;  // G54, G55 and the like only announce what follows
    }
  }

  void Select(double number) {
    const auto found = apertures_.find(number > 1e8 ? -1 : static_cast<int>(number));
    aperture_ = found == apertures_.end() ? -1 : found->second;
  }

  void Operate(int operation, const Point& target, const Point& offset, bool straight) {
    // A flash has no place in a region's contour; it is flashed as anywhere.
    if (region_ && operation != 3) {
      if (operation == 2) {
        FinishContour();
      } else if (operation == 1) {
        if (contour_.empty()) {
          contour_.push_back(current_);
          contourLine_ = line_;
        }
        if (straight) {
          contour_.push_back(target);
        } else {
          const GerberArcPath arc = ResolveGerberArc(current_, target, offset, interpolation_ == 2, quadrant_);
          FlattenGerberArc(arc, contour_);
        }
      }
      current_ = target;
      return;
    }
    const Point from = current_;
    current_ = target;
    if (operation == 2) return;
    if (blockDepth_ > 0) {
      out_.Lose(GerberLoss::kBlockAperture, line_);
      return;
    }
    if (aperture_ < 0) {
      out_.Lose(GerberLoss::kUndefinedAperture, line_);
      return;
    }
    GerberObject object;
    object.clear = clear_;
    object.aperture = aperture_;
    object.line = line_;
    object.from = from;
    object.to = target;
    if (operation == 3) {
      object.kind = GerberObjectKind::kFlash;
      object.from = target;
    } else if (straight) {
      object.kind = GerberObjectKind::kLine;
    } else {
      const GerberArcPath arc = ResolveGerberArc(from, target, offset, interpolation_ == 2, quadrant_);
      // A single-quadrant arc back to its start has no length.
      object.kind = arc.sweep == 0.0 ? GerberObjectKind::kLine : GerberObjectKind::kArc;
      object.centre = arc.centre;
      object.clockwise = interpolation_ == 2;
    }
    if (Beyond(object.from) || Beyond(object.to) || Beyond(object.centre)) {
      out_.Lose(GerberLoss::kOutOfRange, line_);
      return;
    }
    if (!Spend(1)) return;
    out_.objects.push_back(object);
  }

  void FinishContour() {
    std::vector<Point> contour;
    contour.swap(contour_);
    if (contour.empty()) return;
    if (contour.size() > 1 && std::fabs(contour.front().x - contour.back().x) < 1e-9 &&
        std::fabs(contour.front().y - contour.back().y) < 1e-9)
      contour.pop_back();
    if (blockDepth_ > 0) {
      out_.Lose(GerberLoss::kBlockAperture, contourLine_);
      return;
    }
    if (std::any_of(contour.begin(), contour.end(), Beyond)) {
      out_.Lose(GerberLoss::kOutOfRange, contourLine_);
      return;
    }
    if (contour.size() < 3 || std::fabs(PolygonArea(contour)) < 1e-6) {
      out_.Lose(GerberLoss::kFailedRegion, contourLine_);
      return;
    }
    if (!Spend(contour.size())) return;
    out_.regions.push_back(GerberRegion{clear_, contourLine_, std::move(contour)});
  }

  // Takes room for n more objects or corners; false (and the rest of the
  // file dropped) when the file has used up its share.
  bool Spend(std::size_t n) {
    if (spent_ + n > maxObjects_) {
      if (!ended_) out_.Lose(GerberLoss::kCutShort, line_);
      ended_ = true;
      repeat_.open = false;
      return false;
    }
    spent_ += n;
    return true;
  }

  struct Repeat {
    bool open = false;
    int columns = 1;
    int rows = 1;
    double dx = 0.0;
    double dy = 0.0;
    std::size_t firstObject = 0;
    std::size_t firstRegion = 0;
  };

  GerberFileRecords& out_;
  std::size_t maxObjects_;
  std::size_t spent_ = 0;
  GerberFormat format_;
  std::map<std::string, GerberMacro> macros_;
  std::unordered_map<int, std::int32_t> apertures_;
  Point current_;
  std::int32_t aperture_ = -1;
  int interpolation_ = 1;
  GerberQuadrant quadrant_ = GerberQuadrant::kUnknown;
  int lastOperation_ = 0;
  bool region_ = false;
  bool clear_ = false;
  int blockDepth_ = 0;
  bool ended_ = false;
  bool sawUnit_ = false;
  int line_ = 1;
  std::vector<Point> contour_;
  int contourLine_ = 0;
  Repeat repeat_;
};

// Older files may name no unit. Read as millimetres, an inch file shows
// itself by sizes no board has: apertures all under 0.1 mm, or a whole plot
// under 10 mm across. Anything else stays millimetres.
GerberUnitSource UnitOfFileWithoutStatement(const GerberFileRecords& millimetres) {
  constexpr double kMilPerMillimetre = 1.0 / 0.0254;
  double largestAperture = 0.0;
  bool sized = false;
  for (const GerberAperture& aperture : millimetres.apertures) {
    if (aperture.kind == GerberApertureKind::kMacro) continue;
    for (const double size : {aperture.xSize, aperture.ySize}) {
      if (size <= 0.0) continue;
      sized = true;
      largestAperture = std::max(largestAperture, size);
    }
  }
  if (sized && largestAperture < 0.1 * kMilPerMillimetre) return GerberUnitSource::kNoneInchApertures;
  bool any = false;
  Point lo;
  Point hi;
  const auto take = [&](const Point& p) {
    if (!any) {
      lo = hi = p;
      any = true;
      return;
    }
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  };
  for (const GerberObject& object : millimetres.objects) {
    take(object.from);
    take(object.to);
  }
  for (const GerberRegion& region : millimetres.regions)
    for (const Point& p : region.contour) take(p);
  const double across = any ? std::max(hi.x - lo.x, hi.y - lo.y) : 0.0;
  if (across > 0.0 && across < 10.0 * kMilPerMillimetre) return GerberUnitSource::kNoneInchExtent;
  return GerberUnitSource::kNoneMillimetre;
}

}  // namespace

void ParseGerber(std::string_view bytes, GerberFileRecords& out, std::size_t maxObjects, GerberFormat* format) {
  // Some editors put a byte-order mark in front of the first statement.
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  Parser parser(out, maxObjects, false);
  parser.Run(bytes);
  if (parser.sawUnit()) {
    if (format) *format = parser.format();
    return;
  }
  const GerberUnitSource unit = UnitOfFileWithoutStatement(out);
  if (unit == GerberUnitSource::kNoneMillimetre) {
    out.unitSource = unit;
    if (format) *format = parser.format();
    return;
  }
  out = GerberFileRecords{};
  Parser inch(out, maxObjects, true);
  inch.Run(bytes);
  out.unitSource = unit;
  if (format) *format = inch.format();
}

}  // namespace drelk
