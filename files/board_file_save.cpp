#include "files/board_file_save.h"

#include <optional>

#include "core/board_file_holds.h"
#include "core/element_kind_label.h"
#include "core/layer_table.h"
#include "core/length_text.h"
#include "files/backup_origin.h"
#include "files/board_backup.h"
#include "platform/open_files.h"
#include "platform/write_failure_reason.h"

namespace drelk {

namespace {

// The board file a backup at path stands beside.
std::string BoardFileOfBackup(const std::string& path) {
  const std::string suffix = kAutoBackupSuffix;
  if (path.size() < suffix.size() || path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0) return {};
  return path.substr(0, path.size() - suffix.size());
}

}  // namespace

bool SaveBoardFile(BoardDocument& board, const std::string& path, BoardFileWrite kind) {
  // A backup names the saved state it grew from, so that the next opening
  // knows whether it holds more than the board file.
  const std::optional<SavedBoardState> origin =
      kind == BoardFileWrite::kAutoBackup ? BoardFileState(board, BoardFileOfBackup(path)) : std::nullopt;
  const auto write = [&board, &origin](int file) {
    return board.WriteBoardFile(file) && (!origin || WriteBackupOrigin(file, *origin));
  };
  if (!WriteFileBeside(path, write)) return false;
  if (kind == BoardFileWrite::kSave) {
    board.modified = 0;
    NoteBoardFileState(board, path);
  }
  return true;
}

namespace {

// A place as the status bar shows it: relative to the drawing origin.
std::string PlaceText(const Point& point) {
  const Point at = OffsetFromDrawingOrigin(point);
  return "X:" + FormatLengthText(at.x) + " Y:" + FormatLengthText(at.y);
}

std::string ElementNamed(const Element& element, const std::string& name, const Point& at) {
  return ElementKindLabel(element.GetKind()) + name + "，" + LayerName(element.GetLayer()) + "，" + PlaceText(at);
}

// What the board file cannot keep, the first in the order the file writes
// it, named so the person finds it: "图元" or "底图", then kind or file,
// layer and place. Empty when the file keeps everything.
struct FirstBeyond {
  std::string what;
  std::string named;
};

FirstBeyond FirstBeyondBoardFile(const BoardDocument& board) {
  for (const BoardLayer& layer : board.layers) {
    for (const auto& element : layer.elements) {
      if (!element->IsLive() || BoardFileHolds(*element)) continue;
      const Bounds& b = element->bounds;
      return {"图元", ElementNamed(*element, "", Point{(b.min.x + b.max.x) / 2.0, (b.min.y + b.max.y) / 2.0})};
    }
  }
  for (const auto& component : board.components) {
    if (!component->IsLive() || BoardFileHolds(*component)) continue;
    const std::string designator = component->GetDesignator();
    return {"图元", ElementNamed(*component, designator.empty() ? designator : " " + designator,
                                 component->properties.origin)};
  }
  for (int n = 1; n <= kLayerCount; ++n) {
    const BoardLayer& layer = board.layers[static_cast<std::size_t>(n - 1)];
    if (layer.underlayFile.empty() || BoardFileHoldsScanAt(layer.underlayPosition)) continue;
    return {"底图", layer.underlayFile + "，" + LayerName(n) + "，" + PlaceText(layer.underlayPosition)};
  }
  return {};
}

}  // namespace

std::string BoardSaveFailedText(const BoardDocument& board, const std::string& path) {
  if (!BoardFileKeepsEverything(board)) {
    const FirstBeyond beyond = FirstBeyondBoardFile(board);
    const std::string what = beyond.what.empty() ? std::string("图元") : beyond.what;
    std::string text = "有" + what + kBeyondBoardFileText + "，文件没有保存，原文件没有改变：" + path;
    if (!beyond.named.empty()) text += "\r\n第一个超出的" + what + "：" + beyond.named;
    return text;
  }
  return WithWriteFailureReason("文件保存失败，原文件没有改变：" + path);
}

}  // namespace drelk
