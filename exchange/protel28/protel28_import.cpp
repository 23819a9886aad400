#include <memory>
#include <string>
#include <string_view>

#include "core/board_document.h"
#include "core/net_table.h"
#include "core/repaint_pipeline.h"
#include "core/zoom_to_box.h"
#include "exchange/import_working_objects.h"
#include "exchange/pcbascii/pcbdoc_import.h"
#include "exchange/protel28/protel28_import.h"
#include "platform/number_text.h"
#include "platform/replace_file.h"

namespace drelk {

namespace {

constexpr std::string_view kProtel28Header = "PCB FILE 6 VERSION 2.80";

// The scan over the file's lines. Every step only moves forwards; a record
// or line cut short by the end of the text ends the scan.
class Protel28Scan {
 public:
  explicit Protel28Scan(std::string_view text) : text_(text) {}

  // The next line after the CR LF at or after the scan position; false at
  // the end of the text.
  bool NextLine(std::size_t& start, std::string_view& line) {
    const std::size_t crlf = text_.find("\r\n", position_);
    if (crlf == std::string_view::npos || crlf + 2 > text_.size()) return false;
    start = crlf + 2;
    line = text_.substr(start, LineEnd(start) - start);
    position_ = start;
    return true;
  }

  // The count lines after the line at start, joined by CR LF; the scan
  // continues after the last of them. False when the text ends before them
  // (the last line may end at the end of the text).
  bool TakeLines(std::size_t start, int count, std::string* joined) {
    return TakeLinesAfter(LineEnd(start), count, joined);
  }

  // The same for the lines after the line the scan position ends.
  bool SkipLinesAfterPosition(int count) { return TakeLinesAfter(position_, count, nullptr); }

  void MoveTo(std::size_t position) { position_ = position; }
  std::string_view Text() const { return text_; }

 private:
  bool TakeLinesAfter(std::size_t end, int count, std::string* joined) {
    for (int i = 0; i < count; ++i) {
      if (end >= text_.size()) return false;
      const std::size_t lineStart = end + 2;
      const std::size_t lineEnd = LineEnd(lineStart);
      if (joined) {
        if (i > 0) *joined += "\r\n";
        joined->append(text_.substr(lineStart, lineEnd - lineStart));
      }
      end = lineEnd;
    }
    position_ = end;
    return true;
  }

  std::size_t LineEnd(std::size_t start) const {
    if (start >= text_.size()) return text_.size();
    const std::size_t end = text_.find("\r\n", start);
    return end == std::string_view::npos ? text_.size() : end;
  }

  std::string_view text_;
  std::size_t position_ = 0;
};

// Line numbers of scan positions, counted on as the scan moves forwards.
class LineCounter {
 public:
  explicit LineCounter(std::string_view text) : text_(text) {}
  int At(std::size_t position) {
    for (; counted_ < position && counted_ < text_.size(); ++counted_)
      if (text_[counted_] == '\n') ++line_;
    return line_;
  }

 private:
  std::string_view text_;
  std::size_t counted_ = 0;
  int line_ = 1;
};

template <typename Primitive>
bool ReadFreeRecord(BoardDocument& board, Protel28Scan& scan, std::size_t start, int lineCount,
                    Primitive& working, std::string_view code, int line, ImportSkips& skips) {
  std::string lines;
  if (!scan.TakeLines(start, lineCount, &lines)) {
    skips.Add("没有写完的 " + std::string(code) + " 记录", line);
    return false;
  }
  working.Clear();
  if (working.FromProtel28Record(lines) == 0) {
    skips.Add("无法读取的 " + std::string(code) + " 记录", line);
    return true;
  }
  const int layer = working.GetLayer();
  if (layer < 1 || layer > kLayerCount) {
    skips.Add(std::string(code) + " 记录（层 " + std::to_string(layer) + " 不在本程序的层中）", line);
    return true;
  }
  board.AddElement(working);
  return true;
}

// Steps over a copper pour record: six lines, the sixth ending in the edge
// count n, then n + 2 lines.
bool SkipPourRecord(Protel28Scan& scan, std::size_t start) {
  std::string sixLines;
  if (!scan.TakeLines(start, 6, &sixLines)) return false;
  const std::size_t lastLine = sixLines.rfind("\r\n");
  std::string_view sixth = std::string_view(sixLines).substr(lastLine == std::string::npos ? 0 : lastLine + 2);
  if (sixth.size() > 2) sixth = sixth.substr(sixth.size() - 2);
  // Only the last two digits count, so a pour of 100 edges or more leaves
  // vertex lines behind; they begin with digits and are skipped as lines.
  const int more = ParseLeadingInteger(sixth) + 2;
  return more <= 0 || scan.SkipLinesAfterPosition(more);
}

// Every line end as CR LF: files that went through a tool or a checkout that
// converts line ends hold LF or CR alone, and the records are read alike.
std::string WithCrLfLineEnds(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r') {
      out += "\r\n";
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      out += "\r\n";
    } else {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace

ImportSkips ImportProtelFile(BoardDocument& board, const std::string& path) {
  ImportSkips skips;
  std::string content;
  if (!ReadWholeFile(path, content)) {
    skips.Refuse(kImportUnreadableFile + path);
    return skips;
  }
  if (!std::string_view(content).starts_with(kProtel28Header)) {
    if (content.starts_with("|RECORD")) return ImportPcbDocText(board, content);
    // Another format: nothing of it is guessed at.
    skips.Refuse(kImportUnknownFile + path);
    return skips;
  }
  content = WithCrLfLineEnds(content);
  const std::string_view text(content);
  auto working = std::make_unique<ImportWorkingObjects>();
  InitComponent(working->component);
  gNetTable.BeginNetImport();
  gNetTable.ImportProtel28Nets(text);

  Protel28Scan scan(text);
  LineCounter lines(text);
  std::size_t start = 0;
  std::string_view line;
  while (scan.NextLine(start, line)) {
    const std::string_view code = line.substr(0, 2);
    const int lineNumber = lines.At(start);
    bool more = true;
    if (code == "EN" || code == "NE") {
      if (line.starts_with("ENDPCB") || line.starts_with("NETDEF")) break;
    } else if (code == "CO") {
      if (!line.starts_with("COMP")) continue;
      const std::size_t end = text.find("ENDCOMP", start);
      if (end == std::string_view::npos) {
        skips.Add("没有 ENDCOMP 的元件", lineNumber);
        break;
      }
      board.components.push_back(std::make_unique<Component>(working->component));
      if (board.components.back()->FromProtel28Block(std::string(text.substr(start, end + 7 - start))) == 0) {
        skips.Add("无法读取的元件", lineNumber);
        board.components.pop_back();
      } else {
        board.components.back()->SetId(board.NextElementId());
      }
      scan.MoveTo(end);
    } else if (code == "FT") {
      more = ReadFreeRecord(board, scan, start, 2, working->track, code, lineNumber, skips);
    } else if (code == "FA") {
      more = ReadFreeRecord(board, scan, start, 2, working->arc, code, lineNumber, skips);
    } else if (code == "FF") {
      more = ReadFreeRecord(board, scan, start, 2, working->fill, code, lineNumber, skips);
    } else if (code == "FP") {
      more = ReadFreeRecord(board, scan, start, 2, working->pad, code, lineNumber, skips);
    } else if (code == "FS") {
      more = ReadFreeRecord(board, scan, start, 2, working->text, code, lineNumber, skips);
    } else if (code == "FV") {
      more = ReadFreeRecord(board, scan, start, 1, working->via, code, lineNumber, skips);
    } else if (code == "PG") {
      more = SkipPourRecord(scan, start);
    }
    if (!more) break;
  }

  gNetTable.EndNetImport();
  ZoomToBox(board.GetContentBounds());
  board.modified = 1;
  RepaintView(0, {});
  return skips;
}

void BoardDocument::ImportProtel28(const std::string& path) { ImportProtelFile(*this, path); }

}  // namespace drelk
