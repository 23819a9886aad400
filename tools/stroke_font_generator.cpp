// Build-time converter: turns the public-domain Hershey roman tables (.jhf)
// into the SANSSERIF and SERIF stroke font tables of the text element.
//
//   stroke_font_generator <futural.jhf> <timesr.jhf> <output.cpp>
//
// A .jhf record is a 5-character glyph number, a 3-character count of
// coordinate pairs, then the pairs, each character standing for its code minus
// 'R'. The first pair is the left and right side bearing, " R" lifts the pen,
// and a record may run on over further lines until its count of pairs is read.
// The roman sets hold ASCII 32..126 in order, followed by records we do not use.
//
// Hershey coordinates have y downwards with the baseline at 9 and the capitals
// at -12: 21 units of cap height. A stored glyph is in units of that height,
// y up from the baseline, x from the leftmost point of the glyph.

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kBaseline = 9;
constexpr int kFirstCharacter = 32;
constexpr int kCharacterCount = 95;

struct GridPoint {
  int x;
  int y;
};

struct Record {
  std::vector<std::vector<GridPoint>> polylines;
};

// One stroke in grid units, x from the glyph's leftmost point, y up.
struct GridStroke {
  int x1, y1, x2, y2;
};

bool ReadJhf(const std::string& path, std::vector<Record>& records, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot open";
    return false;
  }
  std::string line;
  int lineNumber = 0;
  auto next = [&](std::string& text) {
    if (!std::getline(in, text)) return false;
    ++lineNumber;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    return true;
  };
  while (next(line)) {
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    const int startLine = lineNumber;
    int pairs = 0;
    if (line.size() < 8 || std::sscanf(line.substr(5, 3).c_str(), "%d", &pairs) != 1 || pairs < 1) {
      error = path + ":" + std::to_string(startLine) + ": bad record header";
      return false;
    }
    std::string data = line.substr(8);
    std::string more;
    while (data.size() < static_cast<std::size_t>(2 * pairs) && next(more)) data += more;
    if (data.size() < static_cast<std::size_t>(2 * pairs)) {
      error = path + ":" + std::to_string(startLine) + ": record ends early";
      return false;
    }
    if (data.find_first_not_of(' ', 2 * pairs) != std::string::npos) {
      error = path + ":" + std::to_string(startLine) + ": record longer than its count";
      return false;
    }
    Record record;
    record.polylines.emplace_back();
    for (int i = 1; i < pairs; ++i) {
      const char cx = data[2 * i];
      const char cy = data[2 * i + 1];
      if (cx == ' ' && cy == 'R') {
        record.polylines.emplace_back();
        continue;
      }
      if (cx < ' ' || cx > '~' || cy < ' ' || cy > '~') {
        error = path + ":" + std::to_string(startLine) + ": bad coordinate";
        return false;
      }
      record.polylines.back().push_back({cx - 'R', cy - 'R'});
    }
    records.push_back(std::move(record));
  }
  if (records.size() < static_cast<std::size_t>(kCharacterCount)) {
    error = path + ": " + std::to_string(records.size()) + " records, need " +
            std::to_string(kCharacterCount);
    return false;
  }
  return true;
}

// Strokes of a record, each from the end with the smaller x (then smaller y),
// plus the extent of the glyph in x. A glyph without strokes gets one stroke
// of zero length at its origin so that it still has a place in the layout.
std::vector<GridStroke> StrokesOf(const Record& record, int& extent) {
  int minX = 0, maxX = 0;
  bool any = false;
  for (const auto& line : record.polylines) {
    for (const GridPoint& p : line) {
      minX = any ? std::min(minX, p.x) : p.x;
      maxX = any ? std::max(maxX, p.x) : p.x;
      any = true;
    }
  }
  extent = maxX - minX;
  std::vector<GridStroke> strokes;
  for (const auto& line : record.polylines) {
    for (std::size_t i = 1; i < line.size(); ++i) {
      GridPoint a{line[i - 1].x - minX, kBaseline - line[i - 1].y};
      GridPoint b{line[i].x - minX, kBaseline - line[i].y};
      if (b.x < a.x || (b.x == a.x && b.y < a.y)) std::swap(a, b);
      strokes.push_back({a.x, a.y, b.x, b.y});
    }
  }
  if (strokes.empty()) strokes.push_back({0, 0, 0, 0});
  return strokes;
}

// A fixed-point value as a C++ literal: scaled / 10^decimals.
std::string Decimal(long scaled, int decimals) {
  long unit = 1;
  for (int i = 0; i < decimals; ++i) unit *= 10;
  const bool negative = scaled < 0;
  const long magnitude = negative ? -scaled : scaled;
  std::string fraction = std::to_string(magnitude % unit);
  fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
  while (fraction.size() > 1 && fraction.back() == '0') fraction.pop_back();
  return (negative ? "-" : "") + std::to_string(magnitude / unit) + "." + fraction;
}

long FloorDiv(long a, long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

// How one font stores its values.
struct FontStyle {
  std::string (*x)(int units);
  std::string (*y)(int units);
  std::string (*advance)(int extent);
};

// SANSSERIF: four decimals, cut towards zero from units of 0.04761; advances
// are four units wider than the glyph, in steps of 0.05237 (about 1.1/21) of
// the height, rounded.
std::string SansCoordinate(int units) { return Decimal(units * 4761L / 10, 4); }
std::string SansAdvance(int extent) { return Decimal(((extent + 4) * 5237025L + 5000) / 10000, 4); }
const FontStyle kSansStyle{SansCoordinate, SansCoordinate, SansAdvance};

// SERIF: two decimals, x rounded and y cut downwards; advances grow by 0.9/21
// per unit of width from 0.22 for a bare stem.
std::string SerifX(int units) { return Decimal((200L * units + 21) / 42, 2); }
std::string SerifY(int units) { return Decimal(FloorDiv(100L * units, 21), 2); }
std::string SerifAdvance(int extent) { return Decimal((2 * (90L * extent + 462) + 21) / 42, 2); }
const FontStyle kSerifStyle{SerifX, SerifY, SerifAdvance};

// A glyph as output text: the advance, then one line of four values per stroke.
struct GlyphText {
  std::string advance;
  std::vector<std::string> strokes;
};

GlyphText Convert(const Record& record, const FontStyle& style) {
  int extent = 0;
  GlyphText glyph;
  for (const GridStroke& s : StrokesOf(record, extent)) {
    glyph.strokes.push_back(style.x(s.x1) + ", " + style.y(s.y1) + ", " + style.x(s.x2) + ", " +
                            style.y(s.y2));
  }
  glyph.advance = style.advance(extent);
  return glyph;
}

// Glyphs whose stored values are fixed and differ from the converted tables in
// stroke order, position or advance: the advance, then x1, y1, x2, y2 per stroke.
// SANSSERIF: the full stop sits on the baseline, the tilde is a three-stroke
// wave; "A" and "W" advance less than the rule gives, "e", "h" and "i" off its
// steps, and space, which has no extent, by 15 steps.
struct FixedGlyph {
  char character;
  std::vector<const char*> values;
};

const std::vector<FixedGlyph> kSansFixed = {
    {'.', {"0.3142", "0.0", "0.0476", "0.0476", "0.0", "0.0", "0.0476", "0.0476", "0.0952",
           "0.0476", "0.0952", "0.0952", "0.0476", "0.0476", "0.0", "0.0952", "0.0476"}},
    {'~', {"0.7331", "0.0", "0.7617", "0.238", "0.9045", "0.238", "0.9045", "0.4285", "0.7617",
           "0.4285", "0.7617", "0.6189", "0.8569"}},
};
const std::map<char, const char*> kSansAdvance = {
    {' ', "0.7856"}, {'A', "0.995"}, {'W', "1.1521"},
    {'e', "0.9284"}, {'h', "0.8807"}, {'i', "0.2714"},
};

// SERIF: "A" in its own stroke order, "I" a little wider than the grid, the
// full stop on the baseline.
const std::vector<FixedGlyph> kSerifFixed = {
    {'A', {"0.99", "0.0", "0.0", "0.29", "0.0", "0.57", "0.0", "0.86", "0.0", "0.19", "0.28",
           "0.62", "0.28", "0.43", "0.85", "0.71", "0.0", "0.43", "1.0", "0.76", "0.0", "0.1",
           "0.0", "0.43", "1.0"}},
    {'I', {"0.52", "0.0", "0.0", "0.34", "0.0", "0.0", "1.0", "0.34", "1.0", "0.19", "0.0",
           "0.19", "1.0", "0.15", "0.0", "0.15", "1.0"}},
    {'.', {"0.3", "0.0", "0.05", "0.05", "0.1", "0.0", "0.05", "0.05", "0.0", "0.05", "0.0",
           "0.1", "0.05", "0.05", "0.1", "0.1", "0.05"}},
};
// These SERIF characters are drawn with the SANSSERIF glyphs.
const std::set<char> kSerifFromSans = {'~', '{', '}', ' '};
// "I", "l" and "|" are one glyph in SANSSERIF.
const std::map<char, char> kSansSharedWith = {{'l', 'I'}, {'|', 'I'}};

GlyphText FromFixed(const FixedGlyph& fixed) {
  GlyphText glyph;
  glyph.advance = fixed.values[0];
  for (std::size_t i = 1; i + 3 < fixed.values.size(); i += 4) {
    glyph.strokes.push_back(std::string(fixed.values[i]) + ", " + fixed.values[i + 1] + ", " +
                            fixed.values[i + 2] + ", " + fixed.values[i + 3]);
  }
  return glyph;
}

// Table order of both fonts: capitals, small letters, digits, space, marks.
std::string TableOrder() {
  std::string order;
  for (char c = 'A'; c <= 'Z'; ++c) order += c;
  for (char c = 'a'; c <= 'z'; ++c) order += c;
  for (char c = '0'; c <= '9'; ++c) order += c;
  order += " ~!@#$%^&*()_+|\\=-`[];',./{}:\"<>?";
  return order;
}

std::string CharLiteral(char c) {
  if (c == '\'' || c == '\\') return std::string("'\\") + c + "'";
  return std::string("'") + c + "'";
}

std::string Name(const std::string& font, char c) {
  return "k" + font + std::to_string(static_cast<int>(c));
}

struct Font {
  std::string name;                     // prefix of the array names
  std::map<char, std::string> arrayOf;  // character -> array holding its glyph
};

void WriteGlyph(std::ostream& out, const std::string& array, char c, const GlyphText& glyph) {
  out << "// " << (c == ' ' ? std::string("space") : CharLiteral(c)) << "\n";
  out << "constexpr double " << array << "[] = {\n    " << glyph.advance << ",\n";
  for (const std::string& s : glyph.strokes) out << "    " << s << ",\n";
  out << "};\n";
}

void WriteEntries(std::ostream& out, const Font& font, const std::string& order) {
  out << "\nconstexpr StrokeFontEntry k" << font.name << "Entries[] = {\n";
  for (char c : order) out << "    {" << CharLiteral(c) << ", " << font.arrayOf.at(c) << "},\n";
  out << "};\n\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: stroke_font_generator <futural.jhf> <timesr.jhf> <output.cpp>\n";
    return 2;
  }
  std::vector<Record> sansRecords, serifRecords;
  std::string error;
  if (!ReadJhf(argv[1], sansRecords, error) || !ReadJhf(argv[2], serifRecords, error)) {
    std::cerr << "stroke_font_generator: " << error << "\n";
    return 1;
  }
  auto record = [](const std::vector<Record>& records, char c) -> const Record& {
    return records[static_cast<std::size_t>(c - kFirstCharacter)];
  };

  const std::string order = TableOrder();
  std::ostringstream out;
  out << "// Generated by tools/stroke_font_generator.cpp from " << argv[1] << " and " << argv[2]
      << ".\n"
      << "#include \"elements/composite/stroke_fonts.h\"\n\nnamespace drelk {\nnamespace {\n\n";

  Font sans{"Sans", {}};
  std::map<char, int> sansStrokesOf;
  int sansGlyphs = 0, sansStrokes = 0;
  out << "// SANSSERIF\n";
  for (char c : order) {
    if (kSansSharedWith.count(c)) continue;
    GlyphText glyph = Convert(record(sansRecords, c), kSansStyle);
    for (const FixedGlyph& fixed : kSansFixed) {
      if (fixed.character == c) glyph = FromFixed(fixed);
    }
    if (auto it = kSansAdvance.find(c); it != kSansAdvance.end()) glyph.advance = it->second;
    sans.arrayOf[c] = Name(sans.name, c);
    WriteGlyph(out, sans.arrayOf[c], c, glyph);
    sansStrokesOf[c] = static_cast<int>(glyph.strokes.size());
    sansStrokes += sansStrokesOf[c];
    ++sansGlyphs;
  }
  for (const auto& [c, target] : kSansSharedWith) sans.arrayOf[c] = sans.arrayOf.at(target);

  Font serif{"Serif", {}};
  int serifGlyphs = 0, serifStrokes = 0;
  out << "\n// SERIF\n";
  for (char c : order) {
    ++serifGlyphs;
    if (kSerifFromSans.count(c)) {
      serif.arrayOf[c] = sans.arrayOf.at(c);
      serifStrokes += sansStrokesOf.at(c);
      continue;
    }
    GlyphText glyph = Convert(record(serifRecords, c), kSerifStyle);
    for (const FixedGlyph& fixed : kSerifFixed) {
      if (fixed.character == c) glyph = FromFixed(fixed);
    }
    serif.arrayOf[c] = Name(serif.name, c);
    serifStrokes += static_cast<int>(glyph.strokes.size());
    WriteGlyph(out, serif.arrayOf[c], c, glyph);
  }

  WriteEntries(out, sans, order);
  WriteEntries(out, serif, order);
  out << "}  // namespace\n\n"
      << "constinit const StrokeFont StrokeFontSansSerif{kSansEntries};\n"
      << "constinit const StrokeFont StrokeFontSerif{kSerifEntries};\n\n"
      << "}  // namespace drelk\n";

  std::ofstream file(argv[3], std::ios::trunc);
  file << out.str();
  if (!file.flush()) {
    std::cerr << "stroke_font_generator: cannot write " << argv[3] << "\n";
    file.close();
    std::remove(argv[3]);
    return 1;
  }
  std::cout << "SANSSERIF: " << sansGlyphs << " glyphs, " << sansStrokes << " strokes; SERIF: "
            << serifGlyphs << " glyphs, " << serifStrokes << " strokes\n";
  return 0;
}
