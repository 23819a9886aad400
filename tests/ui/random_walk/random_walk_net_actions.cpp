// The nets of the board shown: the net window adds, renames, deletes and
// clears them, and a track run that meets two nets asks which to keep.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/layer_table.h"
#include "core/net_table.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "elements/composite/component.h"
#include "interaction/command_controller.h"
#include "platform/input_driver.h"
#include "tests/ui/random_walk/random_walk_fixture.h"
#include "tests/ui/random_walk/walk_report_text.h"

namespace drelk::testing_support {
namespace {

std::vector<std::string> NetNames() {
  std::vector<std::string> names;
  for (const NetEntry& net : gNetTable.entries) names.push_back(net.name);
  return names;
}

bool Has(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The rows of the net table (from 0) of the nets live elements carry.
std::vector<int> CarriedNetRows() {
  std::vector<std::int32_t> ids;
  const auto note = [&ids](const Element& e) {
    if (e.IsLive() && e.GetNetId() != 0) ids.push_back(e.GetNetId());
  };
  for (BoardLayer& layer : gBoard.layers)
    for (auto& e : layer.elements) note(*e);
  for (auto& component : gBoard.components)
    if (component->IsLive())
      for (auto& child : component->children) note(*child);
  std::vector<int> rows;
  for (std::size_t i = 0; i < gNetTable.entries.size(); ++i)
    if (std::find(ids.begin(), ids.end(), gNetTable.entries[i].id) != ids.end()) rows.push_back(static_cast<int>(i));
  return rows;
}

// The rows of the nets whose name starts another net's name (N1 beside N12).
std::vector<int> RowsStartingAnother(const std::vector<std::string>& names) {
  std::vector<int> rows;
  for (std::size_t i = 0; i < names.size(); ++i)
    for (const std::string& other : names)
      if (other.size() > names[i].size() && other.compare(0, names[i].size(), names[i]) == 0) {
        rows.push_back(static_cast<int>(i));
        break;
      }
  return rows;
}

}  // namespace

std::optional<RandomWalkTest::Fault> RandomWalkTest::CheckElementNets(const std::string& after) {
  const auto wrong = [](const Element& e) -> std::string {
    const std::string name = e.netId == 0 ? std::string() : gNetTable.GetNameById(e.netId);
    if (e.netName == name) return {};
    return e.GetIdentity().kind + " " + std::to_string(e.GetId()) + " of net " + std::to_string(e.netId) + " shows '" +
           e.netName + "', the table says '" + name + "'";
  };
  std::string faults;
  for (BoardLayer& layer : gBoard.layers)
    for (auto& e : layer.elements)
      if (e->IsLive()) faults += wrong(*e).empty() ? "" : "  " + wrong(*e) + "\n";
  for (auto& component : gBoard.components)
    for (auto& child : component->children)
      if (component->IsLive() && child->IsLive()) faults += wrong(*child).empty() ? "" : "  " + wrong(*child) + "\n";
  if (faults.empty()) return std::nullopt;
  return Fault{"n", "element net", "after " + after + " elements name another net than the table:\n" + faults};
}

void RandomWalkTest::NetDialogAction(WalkRng& rng) {
  if (!BoardShown()) return;
  driver().ClickTab("选择夹1", 2);
  const std::vector<std::string> rows = driver().ItemTexts("列表网络表");
  const std::vector<std::string> before = NetNames();
  const int what = rows.empty() ? 0 : rng.Below(5);  // add, rename, delete, clear, rename with a row picked inside
  // Names a person types: new ones, one already there, one with blanks, none.
  // Often a name that goes on from one there (GND2 beside GND, N12 beside
  // N1), as people number their nets: a net whose name starts another's is
  // where a change meant for one reaches the other.
  const int number = rng.Between(1, 40);
  std::string name = "N" + std::to_string(number);
  if (number > 16 && !before.empty())
    name = before[static_cast<std::size_t>(number) % before.size()] + std::to_string(number - 16);
  const int form = rng.Below(10);
  if (form == 0 && !before.empty()) name = before[static_cast<std::size_t>(rng.Below(static_cast<int>(before.size())))];
  if (form == 1) name = " " + name + " ";
  if (form == 2) name = "";
  std::int32_t chosenId = 0;
  std::string step;
  const std::string printBefore = BoardPrint();
  std::string chosenName;
  int presses = 1;
  if (what == 0) {
    presses = rng.Between(1, 2);
    step = "add '" + name + "' x" + std::to_string(presses);
    forms_.Queue([name, presses = presses](FormDriver& d) {
      d.Retype("编辑框1", name);
      for (int i = 0; i < presses; ++i) d.Click("按钮添加");
    });
    driver().Click("按钮添加网络");
  } else {
    // Mostly a net that elements carry: what becomes of them is what the
    // person looks at.
    const std::vector<int> carried = CarriedNetRows();
    int row = rng.Below(static_cast<int>(rows.size()));
    if (!carried.empty() && rng.Chance(70)) row = carried[static_cast<std::size_t>(rng.Below(static_cast<int>(carried.size())))];
    // A rename, mostly of a net whose name starts another's, when there is one.
    const std::vector<int> starting = RowsStartingAnother(before);
    if ((what == 1 || what == 4) && !starting.empty() && rng.Chance(75))
      row = starting[static_cast<std::size_t>(rng.Below(static_cast<int>(starting.size())))];
    row = std::min(row, static_cast<int>(rows.size()) - 1);
    driver().ChooseItem("列表网络表", row);
    // Inside, the list starts with "No Net": row k of the side list is row k + 1.
    int inside = row + 1;
    if (what != 1 && rng.Chance(40)) inside = rng.Between(0, static_cast<int>(before.size()));
    chosenId = inside == 0 || inside > static_cast<int>(gNetTable.entries.size())
                   ? 0
                   : gNetTable.entries[static_cast<std::size_t>(inside - 1)].id;
    chosenName = gNetTable.GetNameById(chosenId);
    if (what == 1 || what == 4) {
      step = "rename " + gNetTable.GetNameById(chosenId) + " to '" + name + "'";
      forms_.Queue([name, inside, what](FormDriver& d) {
        if (what == 4) d.ChooseItem("超级列表框1", inside);
        d.Retype("编辑框1", name);
        d.Click("按钮添加");
      });
    } else if (what == 2) {
      step = "delete " + (chosenId ? gNetTable.GetNameById(chosenId) : std::string("No Net"));
      forms_.Queue([inside](FormDriver& d) {
        d.ChooseItem("超级列表框1", inside);
        d.Click("按钮删除");
      });
    } else {
      step = "clear";
      forms_.Queue([](FormDriver& d) { d.Click("按钮清空"); });
    }
    driver().Click("按钮修改网络");
  }
  Flush();
  ForgetUnusedAnswers();
  said_ += " " + step;
  driver().ClickTab("选择夹1", 0);

  // What the person asked for is what the table holds, and its elements follow.
  const std::vector<std::string> after = NetNames();
  const bool yes = walkQuestions_.PartAsked("网络 → 是");
  std::string wrong;
  const std::string trimmed = Trimmed(name);
  if (what == 0 && !trimmed.empty() && !Has(before, trimmed) && !Has(before, name) && !Has(after, trimmed))
    wrong = "the net added is not in the table";
  if ((what == 1 || what == 4) && chosenId != 0 && !trimmed.empty() && !Has(before, trimmed) &&
      gNetTable.GetNameById(chosenId) != trimmed)
    wrong = "the net is named '" + gNetTable.GetNameById(chosenId) + "', not as typed";
  if (what == 2 && chosenId != 0 && yes && !gNetTable.GetNameById(chosenId).empty()) wrong = "the net deleted is still there";
  if (what == 2 && (!yes || chosenId == 0) && after != before) wrong = "a net went without being deleted";
  if (what == 3 && yes && !after.empty()) wrong = "the nets cleared are still there";
  if (what == 3 && !yes && after != before) wrong = "the nets went though the question was answered no";
  if (!wrong.empty()) {
    model_.stepFault = Fault{"n", "net table", step + ": " + wrong};
    return;
  }
  if (auto fault = CheckElementNets(step)) {
    model_.stepFault = fault;
    return;
  }
  static const NetChange::What kWhats[] = {NetChange::kAdd, NetChange::kRename, NetChange::kDelete, NetChange::kClear,
                                           NetChange::kRename};
  const NetChange change{kWhats[what], step, before, chosenName, trimmed, presses, yes};
  if (auto fault = CheckNetChangedAlone(change, printBefore)) model_.stepFault = fault;
}

void RandomWalkTest::NetRouteAction(WalkRng& rng) {
  if (!BoardShown()) return;
  // Ends of elements that carry a net, on the layer being drawn on.
  struct End {
    PixelPoint at;
    std::int32_t net;
    const Element* track;
  };
  std::vector<End> ends;
  std::vector<Element*> netless;
  std::vector<std::int32_t> nets;
  const auto collect = [&] {
    ends.clear();
    netless.clear();
    nets.clear();
    for (BoardLayer& layer : gBoard.layers)
      for (auto& e : layer.elements) {
        const PixelPoint at = ViewPointToScreen(e->GetPoint(1));
        if (!e->IsLive() || e->GetIdentity().layer != CurrentLayer() || e->GetKind() != std::string("FT") || !InView(at))
          continue;
        if (e->netId == 0) {
          netless.push_back(e.get());
          continue;
        }
        ends.push_back({at, e->netId, e.get()});
        if (std::find(nets.begin(), nets.end(), e->netId) == nets.end()) nets.push_back(e->netId);
      }
  };
  collect();
  if (ends.size() + netless.size() < 2) {
    BringTracksIntoView(rng);
    collect();
  }
  if (ends.size() + netless.size() < 2) {
    // The tracks may lie on another layer: the person steps to the layer of one.
    std::vector<LayerId> layers;
    for (BoardLayer& layer : gBoard.layers)
      for (auto& e : layer.elements)
        if (e->IsLive() && e->GetKind() == std::string("FT") && InView(ViewPointToScreen(e->GetPoint(1))))
          layers.push_back(e->GetIdentity().layer);
    if (!layers.empty()) {
      const LayerId wanted = layers[static_cast<std::size_t>(rng.Below(static_cast<int>(layers.size())))];
      for (int i = 0; i < 40 && CurrentLayer() != wanted; ++i) Key(107);
      said_ += " on layer " + std::to_string(CurrentLayer());
      collect();
    }
  }
  // With fewer than two nets to join, the person adds nets in the net window
  // and gives tracks of their own one each in the track's dialog.
  if (nets.size() < 2 && netless.size() >= 2 - nets.size() && gNetTable.entries.size() < 2) {
    said_ += " after adding nets";
    forms_.Queue([](FormDriver& d) {
      d.Click("按钮添加");
      d.Click("按钮添加");
    });
    driver().ClickTab("选择夹1", 2);
    driver().Click("按钮添加网络");
    driver().ClickTab("选择夹1", 0);
    ForgetUnusedAnswers();
  }
  for (int given = 0; nets.size() < 2 && !netless.empty() && gNetTable.entries.size() >= 2 && given < 2; ++given) {
    Element* track = netless[static_cast<std::size_t>(rng.Below(static_cast<int>(netless.size())))];
    std::string net;
    for (const NetEntry& entry : gNetTable.entries)
      if (std::find(nets.begin(), nets.end(), entry.id) == nets.end()) net = entry.name;
    said_ += " after giving a track net " + net;
    const PixelPoint at = CentrePixel(*track);
    forms_.Queue([net](FormDriver& d) {
      const std::vector<std::string> items = d.ItemTexts("组合框网络");
      const auto it = std::find(items.begin(), items.end(), net);
      if (it != items.end()) d.ChooseItem("组合框网络", static_cast<int>(it - items.begin()));
      d.Click(it != items.end() ? "按钮确定" : "按钮取消");
    });
    DoubleClickPixel(at.x, at.y);
    ForgetUnusedAnswers();
    collect();
  }
  // Runs take the nets they meet only with 自动添加网络 on: the person turns it on.
  if (gSettings.autoAddNet == 0 && nets.size() >= 2 && rng.Chance(70)) {
    said_ += " after turning 自动添加网络 on";
    forms_.Queue([](FormDriver& d) {
      if (!d.form().IsChecked("选择框自添网络")) d.Click("选择框自添网络");
      d.Click("按钮确定");
    });
    Menu({"&D.设置", "&O.设计设置"});
    ForgetUnusedAnswers();
  }
  const bool tab = ends.empty() || rng.Chance(30);
  PixelPoint from = RandomPixel(rng);
  std::int32_t fromNet = 0;
  const Element* fromTrack = nullptr;
  if (!ends.empty() && rng.Chance(80)) {
    const End& end = ends[static_cast<std::size_t>(rng.Below(static_cast<int>(ends.size())))];
    from = end.at;
    fromNet = end.net;
    fromTrack = end.track;
  }
  PixelPoint to = RandomPixel(rng);
  std::int32_t toNet = 0;
  const Element* toTrack = nullptr;
  for (int tries = 0; tries < 4 && !ends.empty(); ++tries) {
    const End& end = ends[static_cast<std::size_t>(rng.Below(static_cast<int>(ends.size())))];
    if (end.net != fromNet) {
      to = end.at;
      toNet = end.net;
      toTrack = end.track;
      break;
    }
  }
  // To land on two ends of other nets the person zooms in over them until
  // a pixel is finer than the snap distance, both ends staying in view.
  if (fromTrack != nullptr && toTrack != nullptr) {
    const auto coarse = [] { return 1000.0 / gViewPixelsPerInch / gViewZoom > gSettings.snap.distance / 2; };
    const auto bothSeen = [&] {
      return InView(ViewPointToScreen(fromTrack->GetPoint(1))) && InView(ViewPointToScreen(toTrack->GetPoint(1)));
    };
    for (int notch = 0; notch < 12 && coarse(); ++notch) {
      const PixelPoint a = ViewPointToScreen(fromTrack->GetPoint(1));
      const PixelPoint b = ViewPointToScreen(toTrack->GetPoint(1));
      const PixelPoint mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
      said_ += notch == 0 ? " in over the ends at " + Pixel(mid) : "";
      MoveToPixel(mid.x, mid.y);
      SendMouseWheel(BoardHandle(), 120, 0);
      Flush();
      if (!bothSeen()) {
        SendMouseWheel(BoardHandle(), -120, 0);
        Flush();
        break;
      }
    }
    if (bothSeen()) {
      from = ViewPointToScreen(fromTrack->GetPoint(1));
      to = ViewPointToScreen(toTrack->GetPoint(1));
    }
  }
  said_ += " from " + (fromNet ? gNetTable.GetNameById(fromNet) : std::string("nothing")) + " to " +
           (toNet ? gNetTable.GetNameById(toNet) : std::string("nothing")) + (tab ? " choosing a net with Tab" : "");
  // Now and then a via lies on one of the nets the run is to join, or one
  // on each, so that the net the merge takes, whichever is kept, has one.
  if (fromNet != 0 && toNet != 0 && rng.Chance(85)) {
    const int which = rng.Weighted({1, 1, 3});
    if (which != 1) PutAViaOnNet(rng, fromNet);
    if (which != 0) PutAViaOnNet(rng, toNet, which == 2 ? fromNet : 0);
  }
  // Every element of a net before the run, with the net's name: only a merge
  // chosen moves one to another net.
  std::vector<std::pair<const Element*, std::string>> hadNets;
  for (BoardLayer& layer : gBoard.layers)
    for (auto& e : layer.elements)
      if (e->IsLive() && e->netId != 0) hadNets.emplace_back(e.get(), e->netName);
  for (auto& component : gBoard.components)
    for (auto& child : component->children)
      if (component->IsLive() && child->IsLive() && child->netId != 0) hadNets.emplace_back(child.get(), child->netName);
  mergeListed_.clear();
  AnswerWindowsAsPerson(rng);
  Menu({"&P.放置", "&T线"});
  MoveToPixel(from.x, from.y);
  ClickPixel(from.x, from.y);
  if (tab) Key(9);
  // The leg ends where it is clicked twice.
  MoveToPixel(to.x, to.y);
  ClickPixel(to.x, to.y);
  ClickPixel(to.x, to.y);
  CloseCommand();
  ForgetUnusedAnswers();
  model_.mayHavePicked = true;
  if (auto fault = CheckElementNets("a track run")) {
    model_.stepFault = fault;
    return;
  }
  // Merged: the elements of every other net the window listed now belong to
  // the net kept, and no others moved. The nets listed are those the run met
  // where it was clicked, which need not be the nets of the tracks aimed at:
  // a component pad near a track's end answers before it.
  const std::string merged = "合并到：";
  const std::string log = walkQuestions_.PartLog();
  const std::size_t at = log.find(merged);
  const bool chosen = at != std::string::npos && log.find(" → 是", at) != std::string::npos;
  std::string kept;
  if (chosen) {
    const std::size_t nameAt = at + merged.size();
    kept = log.substr(nameAt, log.find(" → ", nameAt) - nameAt);
  }
  const auto mergedAway = [&](const std::string& net) {
    return chosen && net != kept && std::find(mergeListed_.begin(), mergeListed_.end(), net) != mergeListed_.end();
  };
  for (const auto& [e, net] : hadNets) {
    const std::string& expected = mergedAway(net) ? kept : net;
    if (e->netName == expected) continue;
    const std::string what = e->GetIdentity().kind + " " + std::to_string(e->GetId());
    model_.stepFault = Fault{"n", "merge",
                             mergedAway(net) ? "after merging into " + kept + ", " + what + " keeps net " + e->netName
                             : chosen        ? "after merging into " + kept + ", " + what + " of the unlisted net " +
                                                   net + " moved to " + e->netName
                                             : "without a merge chosen, " + what + " left net " + net + " for " +
                                                   e->netName};
    return;
  }
  // The run's own segments too: none stays on a net merged away.
  for (BoardLayer& layer : gBoard.layers)
    for (auto& e : layer.elements)
      if (e->IsLive() && e->netId != 0 && mergedAway(e->netName)) {
        model_.stepFault = Fault{"n", "merge", "after merging into " + kept + ", " + e->GetIdentity().kind + " " +
                                                   std::to_string(e->GetId()) + " keeps net " + e->netName};
        return;
      }
}

}  // namespace drelk::testing_support
