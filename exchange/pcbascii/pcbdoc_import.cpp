#include <memory>
#include <string>
#include <string_view>

#include "core/board_document.h"
#include "core/net_table.h"
#include "core/repaint_pipeline.h"
#include "core/zoom_to_box.h"
#include "exchange/import_working_objects.h"

namespace drelk {

namespace {

// Puts a read element where its record says: on the board (free), into the
// component this import accepted as number n, or as that component's
// designator or comment.
class PcbDocPlacer {
 public:
  PcbDocPlacer(BoardDocument& board, std::size_t before) : board_(board), before_(before) {}

  void Place(Element& element, int result, int componentNumber) {
    if (result == 0) {
      board_.AddElement(element);
      return;
    }
    if (result < 1 || result > 3) return;
    const std::size_t accepted = board_.components.size() - before_;
    if (componentNumber < 1 || static_cast<std::size_t>(componentNumber) > accepted) {
      board_.AddElement(element);
      return;
    }
    board_.components[before_ + componentNumber - 1]->AddChild(element, result == 2 ? 1 : 0, result == 3 ? 1 : 0);
  }

 private:
  BoardDocument& board_;
  std::size_t before_;
};

}  // namespace

void BoardDocument::ImportProtelPcbDoc(const std::string& text) {
  auto working = std::make_unique<ImportWorkingObjects>();
  InitComponent(working->component);
  const std::size_t before = components.size();
  PcbDocPlacer placer(*this, before);
  gNetTable.BeginNetImport();

  const std::string_view all(text);
  std::size_t position = 0;
  while (position < all.size()) {
    const std::size_t end = all.find("\r\n", position);
    if (end == std::string_view::npos) break;
    const std::string line(all.substr(position, end - position));
    position = end + 2;
    int componentNumber = 0;
    int polygonNumber = 0;
    if (line.starts_with("|RECORD=Net")) {
      gNetTable.AddFromPcbDocRecord(line);
    } else if (line.starts_with("|RECORD=Component")) {
      working->component.Clear();
      if (working->component.FromPcbDocRecord(line) == 0)
        components.push_back(std::make_unique<Component>(working->component));
    } else if (line.starts_with("|RECORD=Track")) {
      working->track.Clear();
      const int result = working->track.FromPcbDocRecord(line, polygonNumber, 0, componentNumber, 0);
      if (result != 2) placer.Place(working->track, result, componentNumber);
    } else if (line.starts_with("|RECORD=Arc")) {
      working->arc.Clear();
      const int result = working->arc.FromPcbDocRecord(line, polygonNumber, 0, componentNumber, 0);
      if (result != 2) placer.Place(working->arc, result, componentNumber);
    } else if (line.starts_with("|RECORD=Fill")) {
      working->fill.Clear();
      const int result = working->fill.FromPcbDocRecord(line, componentNumber, 0);
      if (result <= 1) placer.Place(working->fill, result, componentNumber);
    } else if (line.starts_with("|RECORD=Via")) {
      working->via.Clear();
      const int result = working->via.FromPcbDocRecord(line, componentNumber, 0);
      if (result <= 1) placer.Place(working->via, result, componentNumber);
    } else if (line.starts_with("|RECORD=Pad")) {
      working->pad.Clear();
      const int result = working->pad.FromPcbDocRecord(line, componentNumber, 0);
      if (result <= 1) placer.Place(working->pad, result, componentNumber);
    } else if (line.starts_with("|RECORD=Text")) {
      working->text.Clear();
      const int result = working->text.FromPcbDocRecord(line, componentNumber);
      placer.Place(working->text, result, componentNumber);
    }
  }

  // Components left without parts or designator are dropped with what they hold.
  for (std::size_t i = components.size(); i > before; --i) {
    auto& component = components[i - 1];
    if (!component->FinishLoad()) {
      components.erase(components.begin() + static_cast<std::ptrdiff_t>(i - 1));
    } else {
      component->SetId(NextElementId());
    }
  }
  gNetTable.EndNetImport();
  ZoomToBox(GetContentBounds());
  modified = 1;
  RepaintView(0, {});
}

}  // namespace drelk
