/*
 * Converts between UTF-8 and a list of decimal UTF-16 code units, each way in two steps. Encoding
 * splits the bytes into code points and writes each as one number or a surrogate pair; decoding
 * parses the numbers, joins pairs and writes UTF-8. Malformed input stops neither direction: it
 * becomes U+FFFD and reading goes on.
 */
#include "core/wide_string_value.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

namespace drelk {

namespace {

constexpr std::uint32_t kReplacement = 0xFFFD;

// The caller passes at most 0x10FFFF and no surrogate, so four bytes are enough. U+5F15 takes the
// three-byte branch and gives E5 BC 95.
void AppendUtf8(std::string& out, std::uint32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::vector<std::uint32_t> CodeUnits(std::string_view value) {
  std::vector<std::uint32_t> units;
  std::size_t start = 0;
  while (start <= value.size()) {
    std::size_t comma = value.find(',', start);
    if (comma == std::string_view::npos) comma = value.size();
    std::string_view piece = value.substr(start, comma - start);
    while (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
    while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
    // An empty piece counts only when a comma follows it: "71,,68" gives three units, the middle
    // one U+FFFD, while "71," gives one and an empty value none.
    if (!piece.empty() || comma < value.size()) {
      unsigned number = 0;
      const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), number);
      // from_chars stops at the first non-digit without an error, so "7x" is caught by the end
      // check; a sign, an empty piece or a number above 65535 fails too.
      const bool whole = error == std::errc() && end == piece.data() + piece.size() && number <= 0xFFFF;
      units.push_back(whole ? number : kReplacement);
    }
    start = comma + 1;
  }
  return units;
}

// The code points of a UTF-8 text; a byte that starts no character, or a
// sequence cut short, gives U+FFFD and the next byte starts afresh.
std::vector<std::uint32_t> CodePoints(std::string_view utf8) {
  std::vector<std::uint32_t> points;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    std::size_t length = 0;
    std::uint32_t c = 0;
    if (lead < 0x80) {
      length = 1;
      c = lead;
    } else if ((lead >> 5) == 0x6) {
      length = 2;
      c = lead & 0x1Fu;
    } else if ((lead >> 4) == 0xE) {
      length = 3;
      c = lead & 0x0Fu;
    } else if ((lead >> 3) == 0x1E) {
      length = 4;
      c = lead & 0x07u;
    }
    bool whole = length != 0 && i + length <= utf8.size();
    for (std::size_t k = 1; whole && k < length; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + k]);
      whole = (next & 0xC0) == 0x80;
      c = (c << 6) | (next & 0x3Fu);
    }
    points.push_back(whole && c <= 0x10FFFF ? c : kReplacement);
    // A broken sequence moves on by one byte only, so that a character starting inside it is still
    // found: E5 41 gives U+FFFD and then "A".
    i += whole ? length : 1;
  }
  return points;
}

}  // namespace

std::string EncodeWideStringValue(std::string_view utf8) {
  std::string out;
  const auto append = [&out](std::uint32_t unit) {
    if (!out.empty()) out.push_back(',');
    out += std::to_string(unit);
  };
  for (const std::uint32_t c : CodePoints(utf8)) {
    if (c < 0x10000) {
      append(c);
    } else {
      // U+1F600 leaves 0xF600, whose upper ten bits give 0xD83D and lower ten 0xDE00:
      // "55357,56832".
      append(0xD800 + ((c - 0x10000) >> 10));
      append(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
  }
  return out;
}

std::string DecodeWideStringValue(std::string_view value) {
  const std::vector<std::uint32_t> units = CodeUnits(value);
  std::string out;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const std::uint32_t unit = units[i];
    // A high surrogate pairs only with a low one right after it; otherwise the next unit is judged
    // by itself.
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
        units[i + 1] <= 0xDFFF) {
      AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00));
      ++i;
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      AppendUtf8(out, kReplacement);
    } else if (unit != 0) {  // a NUL unit ends nothing here and adds nothing
      AppendUtf8(out, unit);
    }
  }
  return out;
}

}  // namespace drelk
