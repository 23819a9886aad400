#include <memory>
#include <string>

#include "core/board_document.h"
#include "core/repaint_pipeline.h"
#include "core/zoom_to_content.h"
#include "files/board_file_format.h"
#include "files/board_file_read_state.h"
#include "platform/open_files.h"

namespace drelk {

using namespace board_file;

void BoardDocument::OpenBoardFile(int file, int markModified) {
  SeekFile(file, 0);
  for (BoardLayer& layer : layers) {
    layer = BoardLayer();
    layer.elements.push_back(std::make_unique<Element>());
  }

  SetBoardFileReadIncomplete(*this, false);
  std::string header = ReadFileBytes(file, kHeaderSize);
  // A new project's board file is empty: nothing is left out of it.
  const bool empty = header.empty();
  header = header.substr(0, header.find('\0'));
  if (header == kHeaderV1) {
    ReadBoardFileV1(file, markModified);
  } else if (header == kHeaderV2) {
    ReadBoardFileV2(file, markModified);
  } else if (header == kHeaderV3) {
    ReadBoardFileV3(file, markModified);
  } else if (!empty) {
    SetBoardFileReadIncomplete(*this, true);
  }

  // Whatever was shown before belongs to another board, even when the same
  // layer is current: the picture is taken from this board's layer.
  LoadUnderlayImageOfCurrentLayer(true);
  ZoomToContent(GetContentBounds());
}

}  // namespace drelk
