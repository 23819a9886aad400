/*
 * Scans the text with one cursor, position_, which NextLine leaves at the start of its line and
 * the line-taking methods at the end of their last one. From either place the next CR LF leads to
 * the following line, so NextLine can follow both. When lines run out, TakeLinesAfter returns
 * false with the cursor unmoved, though joined may already hold some.
 */
#include "exchange/protel28/protel28_file.h"

#include "exchange/line_ends.h"

namespace drelk {

Protel28File::Protel28File(const std::string& content) : text_(WithCrLfLineEnds(content)) {}

bool Protel28File::NextLine(std::size_t& start, std::string_view& line) {
  const std::string_view text(text_);
  const std::size_t crlf = text.find("\r\n", position_);
  if (crlf == std::string_view::npos || crlf + 2 > text.size()) return false;
  start = crlf + 2;
  line = text.substr(start, LineEnd(start) - start);
  position_ = start;
  return true;
}

bool Protel28File::TakeLines(std::size_t start, int count, std::string* joined) {
  return TakeLinesAfter(LineEnd(start), count, joined);
}

// Needs the cursor at a line end, as TakeLines leaves it; right after NextLine it stands at a
// line's start.
bool Protel28File::SkipLinesAfterPosition(int count) { return TakeLinesAfter(position_, count, nullptr); }

bool Protel28File::TakeLinesAfter(std::size_t end, int count, std::string* joined) {
  const std::string_view text(text_);
  for (int i = 0; i < count; ++i) {
    if (end >= text.size()) return false;
    const std::size_t lineStart = end + 2;
    const std::size_t lineEnd = LineEnd(lineStart);
    if (joined) {
      if (i > 0) *joined += "\r\n";
      joined->append(text.substr(lineStart, lineEnd - lineStart));
    }
    end = lineEnd;
  }
  position_ = end;
  return true;
}

std::size_t Protel28File::LineEnd(std::size_t start) const {
  if (start >= text_.size()) return text_.size();
  const std::size_t end = std::string_view(text_).find("\r\n", start);
  return end == std::string_view::npos ? text_.size() : end;
}

}  // namespace drelk
