/*
 * Cuts out the text between two markers with two searches, the second starting just past the first
 * match. Quote names in both markers are replaced beforehand, so the searches and lengths work on
 * the replaced form. A missing marker gives an empty string, the same result as two markers that
 * touch.
 */
#include "core/text_between.h"

#include <algorithm>
#include <string_view>

namespace drelk {
namespace {

std::string ReplaceQuoteNames(const std::string& marker) {
  static constexpr std::string_view kQuoteName = "#引号";
  std::string replaced;
  replaced.reserve(marker.size());
  for (std::size_t at = 0; at < marker.size();) {
    if (std::string_view(marker).substr(at, kQuoteName.size()) == kQuoteName) {
      replaced.push_back('"');
      at += kQuoteName.size();
    } else {
      replaced.push_back(marker[at++]);
    }
  }
  return replaced;
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::size_t Find(const std::string& text, const std::string& marker, std::size_t from, bool ignoreCase) {
  // Checked first: an iterator moved past the end would be invalid for std::search.
  if (from > text.size()) return std::string::npos;
  if (!ignoreCase) return text.find(marker, from);
  const auto found = std::search(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), marker.begin(),
                                 marker.end(), [](char a, char b) { return LowerAscii(a) == LowerAscii(b); });
  // For an empty marker std::search returns its start, which equals end() when `from` is
  // text.size(); that is a match, not a failure.
  return found == text.end() && !marker.empty() ? std::string::npos
                                                 : static_cast<std::size_t>(found - text.begin());
}

}  // namespace

std::string TextBetween(const std::string& text, const std::string& startMarkerText,
                        const std::string& endMarkerText, int startPosition, bool ignoreCase) {
  const std::string startMarker = ReplaceQuoteNames(startMarkerText);
  const std::string endMarker = ReplaceQuoteNames(endMarkerText);
  const std::size_t from = startPosition <= 1 ? 0 : static_cast<std::size_t>(startPosition - 1);
  const std::size_t start = Find(text, startMarker, from, ignoreCase);
  if (start == std::string::npos) return {};
  // For "a[b]c" with "[" and "]", start is 1, content 2 and end 3, which gives "b".
  const std::size_t content = start + startMarker.size();
  const std::size_t end = Find(text, endMarker, content, ignoreCase);
  if (end == std::string::npos) return {};
  return text.substr(content, end - content);
}

}  // namespace drelk
