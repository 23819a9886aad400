// The pad tool's sizes as a person sets them: Tab, the land's width and
// height, a hole of each kind (round, slot, square) typed in its 焊盘属性,
// then the size keys pressed before the first click. The pads placed are
// expected from what was typed and the keys as a person reads them: the
// arrows and D, A widen and thin the land by the step (a side thins to the
// hole at most: its size across, a slot's or square hole's length along, and
// never below 0.1 mil), W and S widen and thin the hole (it grows to the
// land's width at most, a round one to its height too, and is none below
// 0.1 mil), E takes it away, R makes the land as high as wide (no lower than
// the hole is long), 1 to 3 choose its shape.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "core/settings_record.h"
#include "elements/primitive/pad.h"
#include "tests/ui/random_walk/random_walk_fixture.h"

namespace drelk::testing_support {
namespace {

double Thinner(double side, double step, double hole) {
  const double thinner = std::max(side - step, kSmallestKeyedSize);
  // A side already inside its hole stays as it is.
  if (side < hole) return side;
  return std::max(thinner, hole);
}

// The hole turns with the pad: its size lies across the land's width, and
// along its height a slot's or square hole's length (a round hole is as long
// as wide).
double HoleLength(const PadRecord& pad) { return pad.holeShape == kPadHoleRound ? pad.holeSize : pad.slotLength; }

// The keys' effect on the land and hole the walk expects: the hole never
// reaches past the land, across or along.
void PressedOn(PadRecord& pad, int key, double step) {
  PadLayerShape& mid = pad.mid;
  const double across = pad.holeSize;
  const double along = HoleLength(pad);
  switch (key) {
    case 39: mid.xSize += step; break;
    case 38: mid.ySize += step; break;
    case 37: mid.xSize = Thinner(mid.xSize, step, across); break;
    case 40: mid.ySize = Thinner(mid.ySize, step, along); break;
    case 'D':
      mid.xSize += step;
      mid.ySize += step;
      break;
    case 'A':
      mid.ySize = Thinner(mid.ySize, step, along);
      mid.xSize = Thinner(mid.xSize, step, across);
      break;
    case 'W': {
      // A slot or square hole longer than the land is high has no room to
      // grow into.
      if (pad.holeShape != kPadHoleRound && pad.slotLength > mid.ySize + 1e-7) break;
      const double widest = pad.holeShape == kPadHoleRound ? std::min(mid.xSize, mid.ySize) : mid.xSize;
      pad.holeSize = std::max(pad.holeSize, std::min(pad.holeSize + step, widest));
      break;
    }
    case 'S': pad.holeSize = pad.holeSize - step < kSmallestKeyedSize - 1e-9 ? 0.0 : pad.holeSize - step; break;
    case 'E': pad.holeSize = 0.0; break;
    // As high as wide, but no lower than the hole is long (unless it was).
    case 'R': mid.ySize = along > mid.xSize ? std::max(mid.xSize, std::min(mid.ySize, along)) : mid.xSize; break;
    case '1':
    case '2':
    case '3': mid.shape = std::string(1, static_cast<char>(key)); break;
    default: break;
  }
}

}  // namespace

PadRecord PadAsPlaced(PadRecord pad) {
  if (pad.multiLayer == 0) pad.top = pad.bottom = pad.mid;
  const ElementDefaults& defaults = gSettings.elementDefaults;
  if (defaults.zeroSmallHoles != 0 && pad.holeSize < defaults.zeroHoleThreshold - 1e-7) pad.holeSize = 0.0;
  return pad;
}

bool RandomWalkTest::TabIntoToolSettings(WalkRng& rng, const bool& done) {
  said_ += " Tab";
  Key(9);
  ForgetUnusedAnswers();
  AnswerWindowsAsPerson(rng);
  if (!done) said_ += " (left as it was)";
  return done;
}

std::optional<PadRecord> RandomWalkTest::PlayPadSizesAndKeys(WalkRng& rng) {
  if (!rng.Chance(50)) return std::nullopt;
  // What the person types: a land, a hole within it of one of the three kinds.
  struct Typed {
    double width = 0.0;
    double height = 0.0;
    double hole = 0.0;
    int holeShape = kPadHoleRound;
    double slot = 0.0;
    bool done = false;
  };
  Typed typed;
  typed.width = rng.Between(20, 120);
  typed.height = rng.Between(20, 120);
  typed.holeShape = rng.Weighted({4, 3, 3});
  typed.hole = rng.Chance(20) ? 0.0 : rng.Between(1, static_cast<int>(std::min(typed.width, typed.height)) - 4);
  typed.slot = typed.holeShape == kPadHoleSlot ? typed.hole + rng.Between(10, 60) : 0.0;
  ForgetUnusedAnswers();
  forms_.Queue([&typed](FormDriver& d) {
    // A pad set apart by layer is sized on its own page: the walk leaves it.
    if (d.form().Caption() != "焊盘属性" || d.form().IsChecked("选择框分层")) {
      d.Click("按钮取消");
      return;
    }
    d.Retype("编辑框宽", TypedMil(typed.width));
    d.Retype("编辑框高", TypedMil(typed.height));
    d.ChooseItem("组合框孔外形", typed.holeShape);
    d.Retype("编辑框孔径", TypedMil(typed.hole));
    if (typed.holeShape == kPadHoleSlot) d.Retype("编辑框孔长", TypedMil(typed.slot));
    d.Click("按钮确定");
    typed.done = !d.form().IsOpen();
    if (!typed.done) d.Click("按钮取消");
  });
  if (!TabIntoToolSettings(rng, typed.done)) return std::nullopt;
  static const char* const kHoles[] = {"round", "slot", "square"};
  said_ += " land " + TypedMil(typed.width) + " x " + TypedMil(typed.height) + " " + kHoles[typed.holeShape] + " hole " +
           TypedMil(typed.hole) + (typed.holeShape == kPadHoleSlot ? " long " + TypedMil(typed.slot) : "");
  PadRecord expected = gSettings.elementDefaults.pad;
  const PadRecord& set = gSettings.elementDefaults.pad;
  const auto off = [](double a, double b) { return std::fabs(a - b) > 1e-6; };
  if (off(set.mid.xSize, typed.width) || off(set.mid.ySize, typed.height) || off(set.holeSize, typed.hole) ||
      set.holeShape != typed.holeShape || (typed.holeShape == kPadHoleSlot && off(set.slotLength, typed.slot))) {
    char text[256];
    std::snprintf(text, sizeof text, "land %g x %g, hole %g of kind %d, slot %g", set.mid.xSize, set.mid.ySize,
                  set.holeSize, set.holeShape, set.slotLength);
    model_.stepFault = Fault{"k", "pad tool", "the pad tool's 焊盘属性 took otherwise than typed: it set " +
                                                  std::string(text),
                             "FP sizes typed"};
    return std::nullopt;
  }
  static const int kKeys[] = {37, 38, 39, 40, 'A', 'D', 'W', 'W', 'S', 'E', 'R', '1', '2', '3'};
  const double step = gSettings.elementDefaults.adjustStep;
  for (int i = rng.Between(1, 4); i > 0; --i) {
    const int key = kKeys[rng.Below(14)];
    said_ += " key " + (key < 48 ? std::to_string(key) : std::string(1, static_cast<char>(key)));
    Key(key);
    PressedOn(expected, key, step);
  }
  return expected;
}

}  // namespace drelk::testing_support
