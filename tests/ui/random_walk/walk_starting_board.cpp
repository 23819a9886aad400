// What the board the walk starts from holds beside one element of each kind:
// what no tool of the program makes, so that a command that resets it to
// what a tool would make shows.
#include <cstdint>

#include "elements/composite/component.h"
#include "elements/composite/copper_pour.h"
#include "elements/composite/text.h"
#include "elements/primitive/via.h"
#include "tests/core/every_kind_board.h"
#include "tests/ui/random_walk/random_walk_fixture.h"

namespace drelk::testing_support {

void RandomWalkTest::GiveWhatNoToolMakes(std::int32_t first, std::int32_t second) {
  // Vias of partial spans (the via tool spans every layer), pours of two nets.
  static constexpr std::int32_t kSpans[][2] = {{1, 2}, {2, 15}};
  int vias = 0;
  int pours = 0;
  for (BoardLayer& layer : gBoard.layers)
    for (auto& e : layer.elements) {
      if (auto* via = dynamic_cast<Via*>(e.get())) {
        via->record.startLayer = kSpans[vias % 2][0];
        via->record.endLayer = kSpans[vias % 2][1];
        ++vias;
      } else if (auto* pour = dynamic_cast<CopperPour*>(e.get())) {
        pour->SetNetById(pours++ % 2 == 0 ? first : second);
        pour->ApplyNetToParts();
      }
    }
  // The first component shows no comment; a second one is turned a quarter
  // and put on the bottom side, its designator hidden.
  gBoard.components.front()->properties.commentShown = 0;
  Component& turned = test::AddComponentAt({test::kCentre.x - 450.0, test::kCentre.y + 350.0});
  turned.RotateComponent(90.0, turned.properties.origin);
  turned.FlipSide();
  turned.properties.designatorShown = 0;
  // A legend alone on the drill drawing, a layer nothing else uses and none
  // at set-up: only the text read puts it in use.
  Text legend;
  legend.SetUp({test::kCentre.x - 650.0, test::kCentre.y + 500.0}, test::StrokeText("DRILL", 100, 10, 33));
  test::AddToBoard(legend.Copy());
}

}  // namespace drelk::testing_support
