// The via tool's sizes as a person sets them: Tab, the land (尺寸) and the
// hole (孔径) typed in 过孔设置, then the size keys pressed before the first
// click. The vias placed are expected from what was typed and the keys as a
// person reads them: D and A widen and thin the land by the step (it thins
// to its hole at most, and never below 0.1 mil), W and S widen and thin the
// hole (it grows to the land at most, and is none below 0.1 mil); a hole
// typed wider than its land is the land's width. The hole never reaches past
// the ring. A via dragged takes the same keys while the button is held: it
// lands where the hand leaves it, sized so, and nothing else changes.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "core/binary_record.h"
#include "core/element_kind.h"
#include "core/length_text.h"
#include "core/settings_record.h"
#include "elements/primitive/via.h"
#include "elements/primitive/via_record.h"
#include "tests/ui/random_walk/random_walk_fixture.h"
#include "tests/ui/random_walk/walk_board_print.h"
#include "tests/ui/random_walk/walk_print_lines.h"
#include "tests/ui/random_walk/walk_report_text.h"

namespace drelk::testing_support {
namespace {

// One key on the via the walk expects.
void ViaKeyPressed(ViaRecord& via, int key, double step) {
  switch (key) {
    case 'D': via.diameter += step; break;
    case 'A': {
      // A land already inside its hole, or at the smallest, stays.
      if (via.diameter < via.holeSize || via.diameter <= kSmallestKeyedSize + 1e-9) break;
      via.diameter = std::max({via.diameter - step, kSmallestKeyedSize, via.holeSize});
      break;
    }
    case 'W': via.holeSize = std::min(via.holeSize + step, std::max(via.diameter, via.holeSize)); break;
    case 'S': via.holeSize = via.holeSize - step < kSmallestKeyedSize - 1e-9 ? 0.0 : via.holeSize - step; break;
    default: break;
  }
}

}  // namespace

std::optional<ViaRecord> RandomWalkTest::PlayViaSizesAndKeys(WalkRng& rng) {
  if (!rng.Chance(50)) return std::nullopt;
  struct Typed {
    double land = 0.0;
    double hole = 0.0;
    bool done = false;
    // The hole box already showed the text typed: the dialog takes it as
    // untouched, and only a hole typed is held to the land (the same hole
    // typed in the other unit is typed).
    bool holeAsShown = false;
  };
  Typed typed;
  typed.land = rng.Between(8, 90);
  // Mostly a hole within the land; now and then none, or one typed wider.
  const int kind = rng.Weighted({7, 1, 2});
  typed.hole = kind == 0 ? rng.Between(1, static_cast<int>(typed.land) - 1)
               : kind == 1 ? 0.0
                           : typed.land + rng.Between(1, 30);
  ForgetUnusedAnswers();
  forms_.Queue([&typed](FormDriver& d) {
    if (d.form().Caption() != "过孔设置") {
      d.Click("按钮取消");
      return;
    }
    d.Retype("编辑框尺寸", TypedMil(typed.land));
    typed.holeAsShown = d.Text("编辑框孔径") == TypedMil(typed.hole);
    d.Retype("编辑框孔径", TypedMil(typed.hole));
    d.Click("按钮确定");
    typed.done = !d.form().IsOpen();
    if (!typed.done) d.Click("按钮取消");
  });
  if (!TabIntoToolSettings(rng, typed.done)) return std::nullopt;
  said_ += " land " + TypedMil(typed.land) + " hole " + TypedMil(typed.hole);
  ViaRecord expected = gSettings.elementDefaults.via;
  expected.diameter = typed.land;
  expected.holeSize = typed.holeAsShown ? typed.hole : std::min(typed.hole, typed.land);
  const ViaRecord& set = gSettings.elementDefaults.via;
  if (std::fabs(set.diameter - expected.diameter) > 1e-6 || std::fabs(set.holeSize - expected.holeSize) > 1e-6) {
    char text[160];
    std::snprintf(text, sizeof text, "land %g, hole %g, where land %g and hole %g were typed", set.diameter,
                  set.holeSize, typed.land, typed.hole);
    model_.stepFault =
        Fault{"k", "via tool", "the via tool's 过孔设置 took otherwise than typed: it set " + std::string(text),
              "FV sizes typed"};
    return std::nullopt;
  }
  static const int kKeys[] = {'A', 'A', 'D', 'W', 'W', 'S'};
  const double step = gSettings.elementDefaults.adjustStep;
  for (int i = rng.Between(1, 5); i > 0; --i) {
    const int key = kKeys[rng.Below(6)];
    said_ += " key " + std::string(1, static_cast<char>(key));
    Key(key);
    ViaKeyPressed(expected, key, step);
  }
  return expected;
}

void RandomWalkTest::ViaDragKeysAction(WalkRng& rng) {
  said_ += " drag a via with its keys";
  if (!BoardShown() || gCommandController.IsIdle() == 0) return;
  std::vector<const Via*> inView;
  for (const BoardLayer& layer : gBoard.layers)
    for (const auto& e : layer.elements)
      if (e && e->IsLive() && e->GetKind() == ElementKind::kVia && InView(CentrePixel(*e)))
        inView.push_back(static_cast<const Via*>(e.get()));
  if (inView.empty()) {
    said_ += " (none in view)";
    return;
  }
  const Via& via = *inView[static_cast<std::size_t>(rng.Below(static_cast<int>(inView.size())))];
  const std::string line = PrintElementLine(via);
  ViaRecord expected = via.record;
  const PixelPoint from = CentrePixel(via);
  const PixelPoint to{from.x + rng.Between(-40, 40), from.y + rng.Between(-40, 40)};
  static const int kKeys[] = {'A', 'D', 'W', 'S'};
  std::vector<int> keys;
  for (int i = rng.Between(1, 4); i > 0; --i) keys.push_back(kKeys[rng.Below(4)]);
  said_ += " from " + Pixel(from) + " to " + Pixel(to) + " keys ";
  for (const int key : keys) said_ += std::string(1, static_cast<char>(key));
  const std::vector<std::string> before = ElementLines(false);
  const double step = gSettings.elementDefaults.adjustStep;
  pickList_.wanted = WalkedPartRef(via);
  pickList_.wantedOnly = true;
  DragsFrom(from, {{to.x - from.x, to.y - from.y, 3}}, [&] {
    for (const int key : keys) {
      Key(key);
      ViaKeyPressed(expected, key, step);
    }
  });
  pickList_.wanted.reset();
  pickList_.wantedOnly = false;
  model_.mayHavePicked = true;
  if (!BoardShown()) return;
  std::vector<std::string> gone = LinesMinus(before, ElementLines(false));
  std::vector<std::string> come = LinesMinus(ElementLines(false), before);
  DropHatchedAgain(gone, come);
  // The press took another element than the via (it lay under the via's
  // own text, say): not the drag the walk checks.
  if (gone.empty() || gone != std::vector<std::string>{line}) {
    said_ += gone.empty() && come.empty() ? " (nothing moved)" : " (another element moved)";
    return;
  }
  const std::string sized =
      WithField(WithField(line, "width", std::to_string(ScaledRecordValue(expected.diameter))), "hole",
                std::to_string(ScaledRecordValue(expected.holeSize)));
  std::optional<PrintShift> shift;
  if (come.size() == 1 && ShiftedLine(sized, come.front(), shift, SetAnew{})) return;
  model_.stepFault = Fault{"k", "via keys",
                           "a via dragged with the keys " + said_.substr(said_.rfind(" keys ") + 6) +
                               " (step " + TypedMil(step) + ") did not land sized so, and alone:\n  was:      " + line +
                               "\n  expected: " + sized + " (moved)\n" + Listed("now:      ", come),
                           "FV keys"};
}

}  // namespace drelk::testing_support
