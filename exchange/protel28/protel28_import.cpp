#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/board_document.h"
#include "core/board_file_holds.h"
#include "core/net_table.h"
#include "core/repaint_pipeline.h"
#include "core/zoom_to_content.h"
#include "elements/primitive/pad.h"
#include "elements/primitive/pad_lands.h"
#include "exchange/import_working_objects.h"
#include "exchange/pcbascii/pcbdoc_import.h"
#include "exchange/pcbascii/pcbdoc_records.h"
#include "exchange/protel28/protel28_file.h"
#include "exchange/protel28/protel28_import.h"
#include "platform/number_text.h"
#include "platform/replace_file.h"

namespace drelk {

namespace {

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
bool ReadFreeRecord(BoardDocument& board, Protel28File& file, std::size_t start, int lineCount,
                    Primitive& working, std::string_view code, int line, ImportSkips& skips) {
  std::string lines;
  if (!file.TakeLines(start, lineCount, &lines)) {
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
  if (!BoardFileHolds(working)) {
    skips.Add(std::string(code) + " 记录（" + kBeyondBoardFileText + "）", line);
    return true;
  }
  if constexpr (std::is_same_v<Primitive, Pad>) {
    if (FitPadHoleToLands(working.record)) skips.AddChanged(kPadHoleCutToLand, line);
  }
  board.AddElement(working);
  return true;
}

// Steps over a copper pour record: six lines, the sixth ending in the edge
// count n, then n + 2 lines.
bool SkipPourRecord(Protel28File& file, std::size_t start) {
  std::string sixLines;
  if (!file.TakeLines(start, 6, &sixLines)) return false;
  const std::size_t lastLine = sixLines.rfind("\r\n");
  std::string_view sixth = std::string_view(sixLines).substr(lastLine == std::string::npos ? 0 : lastLine + 2);
  if (sixth.size() > 2) sixth = sixth.substr(sixth.size() - 2);
  // Only the last two digits count, so a pour of 100 edges or more leaves
  // vertex lines behind; they begin with digits and are skipped as lines.
  const int more = ParseLeadingInteger(sixth) + 2;
  return more <= 0 || file.SkipLinesAfterPosition(more);
}

// Whether a line begins with the trailer's "ENDPCB", in any letter case:
// tools that write the trailer in lower case write the whole file.
bool IsTrailerLine(std::string_view line) {
  constexpr std::string_view kTrailer = "ENDPCB";
  if (line.size() < kTrailer.size()) return false;
  for (std::size_t i = 0; i < kTrailer.size(); ++i) {
    const char c = line[i];
    if ((c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c) != kTrailer[i]) return false;
  }
  return true;
}

// Whether the text's last line that holds anything is the trailer: a file
// cut anywhere before it lacks it. Blanks (also before the trailer), blank
// lines, the DOS end-of-file byte (^Z) that DOS tools put after the last line
// and the NUL bytes that pad a file to its block are no content.
bool EndsWithTrailer(std::string_view text) {
  constexpr std::string_view kNoContent(" \t\r\n\x1a\0", 6);
  const std::size_t last = text.find_last_not_of(kNoContent);
  if (last == std::string_view::npos) return false;
  const std::size_t lineEnd = text.find_last_of("\r\n", last);
  std::string_view line = text.substr(lineEnd == std::string_view::npos ? 0 : lineEnd + 1);
  line.remove_prefix(std::min(line.size(), line.find_first_not_of(" \t")));
  return IsTrailerLine(line);
}

}  // namespace

ImportSkips ImportProtelFile(BoardDocument& board, const std::string& path) {
  ImportSkips skips;
  std::string content;
  if (!ReadWholeFile(path, content)) {
    skips.Refuse(kImportUnreadableFile + path);
    return skips;
  }
  if (!Protel28File::HasHeader(content)) {
    if (IsPcbDocText(content)) return ImportPcbDocText(board, content);
    // Another format: nothing of it is guessed at.
    skips.Refuse(kImportUnknownFile + path);
    return skips;
  }
  Protel28File file(content);
  content.clear();
  const std::string_view text = file.Text();
  auto working = std::make_unique<ImportWorkingObjects>();
  InitComponent(working->component);
  gNetTable.BeginNetImport();
  gNetTable.ImportProtel28Nets(text);

  LineCounter lines(text);
  std::size_t start = 0;
  std::string_view line;
  // Whether the scan met the end the file was written with: the trailer,
  // or the net blocks before it (they are read from the whole text).
  bool whole = false;
  // Whether a record cut short or a component without its end stopped it.
  bool stopped = false;
  while (file.NextLine(start, line)) {
    const std::string_view code = line.substr(0, 2);
    const int lineNumber = lines.At(start);
    bool more = true;
    if (code == "EN" || code == "NE") {
      if (line.starts_with("ENDPCB")) {
        whole = true;
        break;
      }
      if (line.starts_with("NETDEF")) {
        whole = EndsWithTrailer(text);
        break;
      }
    } else if (code == "CO") {
      if (!line.starts_with("COMP")) continue;
      const std::size_t end = text.find("ENDCOMP", start);
      if (end == std::string_view::npos) {
        skips.Add("没有 ENDCOMP 的元件", lineNumber);
        stopped = true;
        break;
      }
      board.components.push_back(std::make_unique<Component>(working->component));
      if (board.components.back()->FromProtel28Block(std::string(text.substr(start, end + 7 - start))) == 0) {
        skips.Add("无法读取的元件", lineNumber);
        board.components.pop_back();
      } else if (!BoardFileHolds(*board.components.back())) {
        skips.Add(std::string("元件（") + kBeyondBoardFileText + "）", lineNumber);
        board.components.pop_back();
      } else {
        board.components.back()->SetId(board.NextElementId());
      }
      file.MoveTo(end);
    } else if (code == "FT") {
      more = ReadFreeRecord(board, file, start, 2, working->track, code, lineNumber, skips);
    } else if (code == "FA") {
      more = ReadFreeRecord(board, file, start, 2, working->arc, code, lineNumber, skips);
    } else if (code == "FF") {
      more = ReadFreeRecord(board, file, start, 2, working->fill, code, lineNumber, skips);
    } else if (code == "FP") {
      more = ReadFreeRecord(board, file, start, 2, working->pad, code, lineNumber, skips);
    } else if (code == "FS") {
      more = ReadFreeRecord(board, file, start, 2, working->text, code, lineNumber, skips);
    } else if (code == "FV") {
      more = ReadFreeRecord(board, file, start, 1, working->via, code, lineNumber, skips);
    } else if (code == "PG") {
      more = SkipPourRecord(file, start);
      if (!more)
        skips.Add("没有写完的 PG 记录", lineNumber);
      else
        skips.AddChanged(kPourReadAsTracks, lineNumber);
    }
    if (!more) {
      stopped = true;
      break;
    }
  }
  // A file cut between two records leaves nothing half-read to count: only
  // its missing end tells that the rest of the board is not there. A scan
  // that ran to the end of the text passed over a trailer it does not stop
  // at (one in lower case); the file is whole all the same.
  if (!whole && !stopped) whole = EndsWithTrailer(text);
  if (!whole) {
    // The last line: the one its last byte belongs to.
    const auto lastLine = text.empty() ? 0 : std::count(text.begin(), text.end() - 1, '\n');
    skips.EndsEarly(path, static_cast<int>(lastLine) + 1);
  }

  gNetTable.EndNetImport();
  ZoomToContent(board.GetContentBounds());
  board.modified = 1;
  RepaintView(0, {});
  return skips;
}

void BoardDocument::ImportProtel28(const std::string& path) { ImportProtelFile(*this, path); }

}  // namespace drelk
