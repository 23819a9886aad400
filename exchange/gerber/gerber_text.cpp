/*
 * Turns the raw bytes into one cleaned text and answers questions about positions in it from lists
 * of places. The constructor cleans first and then indexes the words in one pass, so a position is
 * an offset into the cleaned text, not into the file. Other patterns are indexed at their first
 * search and kept. The look-ups by position are binary searches, so the lists must stay in
 * ascending order and the text must not change after construction.
 */
#include "exchange/gerber/gerber_text.h"

#include <algorithm>

#include "platform/number_text.h"

namespace drelk {
namespace {

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool StartsWithAt(const std::string& text, std::size_t at, std::string_view pattern) {
  // The position is tested first because the subtraction would wrap round for one past the end.
  if (at > text.size() || text.size() - at < pattern.size()) return false;
  for (std::size_t i = 0; i < pattern.size(); ++i)
    if (Upper(text[at + i]) != Upper(pattern[i])) return false;
  return true;
}

// Text that closes up over a removed mode is not tested again for that mode, but the G54 pass sees
// what the G01 pass joined: "G5G014" becomes "G54" and then nothing.
std::string NormaliseLinesAndDropModes(std::string_view bytes) {
  std::string lines;
  lines.reserve(bytes.size() + bytes.size() / 16);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\r') {
      lines += "\r\n";
      // A CR LF pair is one line end; without this skip its LF would add a second.
      if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      lines += "\r\n";
    } else {
      lines += c;
    }
  }
  // "G01" first, then "G54" in what is left, each in one pass.
  for (const std::string_view mode : {std::string_view("G01"), std::string_view("G54")}) {
    std::string kept;
    kept.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size();) {
      if (StartsWithAt(lines, i, mode)) {
        i += mode.size();
      } else {
        kept += lines[i++];
      }
    }
    lines.swap(kept);
  }
  return lines;
}

}  // namespace

std::string UpperAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = Upper(c);
  return upper;
}

// The parser gets only the part scanned here, so an exponent or a second point ends the number:
// "-1.5.2" is cut to "-1.5" and "2E3" to "2".
double ReadLeadingNumber(std::string_view text) {
  std::size_t end = 0;
  if (end < text.size() && (text[end] == '-' || text[end] == '+')) ++end;
  bool point = false;
  while (end < text.size()) {
    const char c = text[end];
    if (c >= '0' && c <= '9') {
      ++end;
    } else if (c == '.' && !point) {
      point = true;
      ++end;
    } else {
      break;
    }
  }
  return ParseLeadingNumber(text.substr(0, end));
}

GerberText::GerberText(std::string_view bytes) : text_(NormaliseLinesAndDropModes(bytes)) { IndexWords(); }

std::string GerberText::Slice(std::size_t begin, std::size_t end) const {
  begin = std::min(begin, text_.size());
  // Raising the end to the beginning makes a reversed range an empty string instead of a wrapped
  // length.
  end = std::min(std::max(end, begin), text_.size());
  return text_.substr(begin, end - begin);
}

const std::vector<std::size_t>& GerberText::Places(std::string_view pattern) {
  const auto found = places_.find(pattern);
  // An empty list is kept as well, so a pattern that is absent costs one scan. References handed
  // out stay valid while patterns are added, since std::map does not move its elements.
  if (found != places_.end()) return found->second;
  std::vector<std::size_t> places;
  if (!pattern.empty() && text_.size() >= pattern.size()) {
    const char first = Upper(pattern.front());
    for (std::size_t i = 0; i + pattern.size() <= text_.size(); ++i)
      if (Upper(text_[i]) == first && StartsWithAt(text_, i, pattern)) places.push_back(i);
  }
  return places_.emplace(std::string(pattern), std::move(places)).first->second;
}

std::size_t GerberText::Find(std::string_view pattern, std::size_t from) {
  if (from == kNotFound) return kNotFound;
  const std::vector<std::size_t>& places = Places(pattern);
  const auto at = std::lower_bound(places.begin(), places.end(), from);
  return at == places.end() ? kNotFound : *at;
}

std::size_t GerberText::LineEnd(std::size_t position) {
  const std::size_t end = Find("\r\n", position);
  return end == kNotFound ? text_.size() : end;
}

// Strictly before: with places 4 and 9, 9 gives 4, and 4 gives kNotFound.
std::size_t GerberText::LastBefore(const std::vector<std::size_t>& places, std::size_t before) {
  const auto at = std::lower_bound(places.begin(), places.end(), before);
  return at == places.begin() ? kNotFound : *(at - 1);
}

std::size_t GerberText::FindSelectCode(const std::string& number, std::size_t from) const {
  const auto found = selectCodes_.find(UpperAscii(number));
  if (found == selectCodes_.end()) return kNotFound;
  const auto at = std::lower_bound(found->second.begin(), found->second.end(), from);
  return at == found->second.end() ? kNotFound : *at;
}

std::size_t GerberText::FindMacro(const std::string& name) const {
  const auto found = macros_.find(UpperAscii(name));
  return found == macros_.end() ? kNotFound : found->second;
}

// One pass over the lines: the select codes, the macro names, and the X, Y and
// D0 words the scanner looks back for.
void GerberText::IndexWords() {
  const std::size_t size = text_.size();
  std::size_t lineStart = 0;
  bool coordinateLine = false;
  for (std::size_t i = 0; i < size; ++i) {
    if (i == lineStart) {
      const char c = text_[i];
      // G01 needs no test here, as the constructor has already taken it out and such a line now
      // begins with what followed it.
      coordinateLine = c == 'X' || c == 'Y' || text_.compare(i, 3, "G02") == 0 || text_.compare(i, 3, "G03") == 0;
    }
    const char c = Upper(text_[i]);
    if (text_[i] == '\n') lineStart = i + 1;
    if (coordinateLine && c == 'X') coordinateX_.push_back(i);
    if (coordinateLine && c == 'Y') coordinateY_.push_back(i);
    if (c == 'D') {
      if (i + 1 < size && text_[i + 1] == '0') dCodes_.push_back(i);
      // Leaves room for the longest number and its star. With "D10*" at 5 the star is found at 8,
      // and key "10" gets place 5.
      const std::size_t limit = std::min(size, i + 2 + kMaxSelectNumber);
      for (std::size_t j = i + 1; j < limit; ++j) {
        if (text_[j] == '*') {
          selectCodes_[UpperAscii(std::string_view(text_).substr(i + 1, j - i - 1))].push_back(i);
          break;
        }
      }
    }
    if (c == '%' && i + 2 < size && Upper(text_[i + 1]) == 'A' && Upper(text_[i + 2]) == 'M') {
      // Macro names are short; a star farther away names no macro.
      const std::size_t star = std::string_view(text_).substr(0, std::min(size, i + 4 + kMaxMacroName)).find('*', i + 3);
      // try_emplace keeps the first definition of a repeated name. "%AMOC8*" at 20 has its star at
      // 26, which gives name "OC8" and place 20.
      if (star != std::string::npos)
        macros_.try_emplace(UpperAscii(std::string_view(text_).substr(i + 3, star - i - 3)), i);
    }
  }
}

}  // namespace drelk
