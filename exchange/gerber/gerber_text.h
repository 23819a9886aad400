#pragma once
// The text of one Gerber file with the look-ups the importer makes in it.
// Each pattern's places are indexed once, so a file with many apertures or
// many select codes is not scanned again for every one of them.

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace drelk {

inline constexpr std::size_t kNotFound = std::string::npos;

class GerberText {
 public:
  GerberText() = default;
  // Takes the bytes, with every line ended by CR LF (a bare LF or CR becomes
  // CR LF) and every "G01" and "G54" taken out.
  explicit GerberText(std::string_view bytes);

  const std::string& text() const { return text_; }
  std::size_t size() const { return text_.size(); }
  // 0 outside the text.
  char At(std::size_t position) const { return position < text_.size() ? text_[position] : '\0'; }
  // The bytes from `begin` up to `end` (both clamped to the text).
  std::string Slice(std::size_t begin, std::size_t end) const;

  // First place at or after `from` of the pattern, ASCII case ignored.
  std::size_t Find(std::string_view pattern, std::size_t from);
  // The end of the line holding `position`: the place of its CR LF, or the
  // end of the text.
  std::size_t LineEnd(std::size_t position);
  // The last X, Y or D0 word standing before `before` in a line that gives
  // coordinates (one beginning with X, Y, G02 or G03).
  std::size_t LastCoordinateX(std::size_t before) const { return LastBefore(coordinateX_, before); }
  std::size_t LastCoordinateY(std::size_t before) const { return LastBefore(coordinateY_, before); }
  std::size_t LastDCode(std::size_t before) const { return LastBefore(dCodes_, before); }
  // Places of "D" + number + "*" for this number (ASCII case ignored) at or
  // after `from`; numbers up to kMaxSelectNumber bytes without "*".
  std::size_t FindSelectCode(const std::string& number, std::size_t from) const;
  // The first "%AM" + name + "*"; kNotFound when none.
  std::size_t FindMacro(const std::string& name) const;

  static constexpr std::size_t kMaxSelectNumber = 16;
  static constexpr std::size_t kMaxMacroName = 127;

 private:
  const std::vector<std::size_t>& Places(std::string_view pattern);
  static std::size_t LastBefore(const std::vector<std::size_t>& places, std::size_t before);
  void IndexWords();

  std::string text_;
  std::map<std::string, std::vector<std::size_t>, std::less<>> places_;
  std::map<std::string, std::vector<std::size_t>, std::less<>> selectCodes_;
  std::map<std::string, std::size_t, std::less<>> macros_;
  std::vector<std::size_t> coordinateX_;
  std::vector<std::size_t> coordinateY_;
  std::vector<std::size_t> dCodes_;
};

// Upper-cased ASCII letters, other bytes as they are.
std::string UpperAscii(std::string_view text);
// The longest leading part that forms a decimal number (sign, digits, one
// point); 0 when there is none.
double ReadLeadingNumber(std::string_view text);

}  // namespace drelk
