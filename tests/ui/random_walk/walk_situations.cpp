// Situations the checks need, made now and then on purpose before a command:
// scans under two or more layers (for 图片位置对齐 and 另存为).
#include <string>

#include "tests/ui/random_walk/random_walk_fixture.h"

namespace drelk::testing_support {

// The person steps through the layers (numpad +) and double-clicks a scan
// under each of a few; each double-click is checked as its own step is.
void RandomWalkTest::PutScansUnderLayers(WalkRng& rng) {
  if (!BoardShown() || ProjectItem() == 0) return;
  said_ += " (scans under layers:";
  // A project with no scan gets one first.
  if (PictureNames().empty()) ImportPictureAction(rng);
  const int layers = rng.Between(2, 3);
  for (int i = 0; i < layers && !model_.stepFault && !PictureNames().empty(); ++i) {
    const int steps = rng.Between(1, 3);
    for (int k = 0; k < steps; ++k) Key(107);
    ShowPictureAction(rng);
  }
  // Now and then on to a layer that may have none.
  if (rng.Chance(25)) Key(107);
  said_ += ")";
  // What the command then does starts from here: the checks after a step
  // run now, as between two steps.
  Flush();
  const std::string action = model_.action;
  model_.action = "double-click a picture";
  if (!model_.stepFault) model_.stepFault = CheckAfterStep();
  model_.action = action;
}

}  // namespace drelk::testing_support
