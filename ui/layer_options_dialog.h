#pragma once

#include <array>
#include <map>
#include <string>
#include <cstdint>
#include <string>

#include "platform/form.h"

namespace drelk {

// A row cloned at run time: the control's name and the layer it stands for.
struct LayerRowUnit {
  std::string name;
  int layer = 0;
};

// The rows of the signal-layer list and of the side page's add and delete
// lists, as the last build left them.
extern std::int32_t gLayerPageRowCount;
extern std::array<LayerRowUnit, 15> gLayerPageColorBoxes;
extern std::array<LayerRowUnit, 15> gLayerPageCheckBoxes;
// 0..12 the add list (layers 3..15), 13..25 the delete list.
extern std::array<LayerRowUnit, 26> gMidLayerListUnits;
extern std::int32_t gMidLayerListsBuilt;

// "图层选项": shown layers and their colours, the board's mid layers (on a
// side page) and the drawing settings. Nothing is applied until OK, except the
// mid layers added or removed on the side page.
class LayerOptionsDialog {
 public:
  LayerOptionsDialog();

  Form& form() { return form_; }

  void OnCreated();
  void OnResized(std::int32_t width);
  void OnTabChanged();
  void OnLayerScroll();
  void OnSelectAllLayers() { TickFixedLayers(true); }
  void OnCloseAllLayers() { TickFixedLayers(false); }
  void OnAllSolid() { ChooseDisplayInAllKinds(0); }
  void OnAllOutline() { ChooseDisplayInAllKinds(1); }
  void OnAllHidden() { ChooseDisplayInAllKinds(2); }
  void OnSnapCheck();
  void OnGridHidden() { UpdateGridSizeBox(); }
  void OnGridDots() { UpdateGridSizeBox(); }
  void OnGridLines() { UpdateGridSizeBox(); }
  // A step chosen here takes effect only with OK.
  void OnCursorStepChanged() {}
  void OnComponentStepChanged() {}
  void OnFineStepChanged() {}
  void OnSnapStepChanged() {}
  void OnLayerPageClick();
  void OnLayerPageTabChanged();
  void OnCloseLayerPage();
  void OnOk();
  void OnCancel() { form_.Close(); }

  void BuildLayerPage();
  void FillLayerColourControls();
  void FillOptionControls();
  void ApplyLayerOptions();
  void BuildMidLayerLists();
  void FillAddLayerList();
  void FillDeleteLayerList();

 private:
  void BuildControls();
  void BuildLayerPageControls();
  void BuildOptionPageControls();
  void BuildSidePageControls();
  void BindEvents();
  void TickFixedLayers(bool ticked);
  void ChooseDisplayInAllKinds(int choice);  // 0 solid, 1 outline, 2 hidden
  // The grid size box is usable unless the grid is hidden.
  void UpdateGridSizeBox();
  void ApplyLayerColours();
  // Ticked boxes of the add or delete list switch their layers on or off;
  // true when at least one changed.
  bool ApplyMidLayerList(bool adding);
  void ShowLayersChanged();
  // Sets a length box and notes its text as shown.
  void ShowLength(const char* box, double value);
  // How an edited length text is taken: compared at the shown precision (with
  // or without the smallest step of 0.001 mil), or as it reads.
  enum class LengthRule { kAtLeastSmallest, kRounded, kExact };
  // The length of a box whose text is still the one shown keeps its stored
  // value exactly; an edited text gives its length by the rule.
  double TakeLength(double stored, const char* box, LengthRule rule) const;
  // false, after telling the user, when a length box the user changed holds
  // no length within board space.
  bool CheckLengths();

  Form form_;
  std::map<std::string, std::string> shownLengths_;
};

// Removes an empty mid layer from the board's layer stack: 1 when removed, 0
// for a number outside 1..34 or a layer that holds elements.
int DisableLayer(int layer);

// Shows the window modally.
void ShowLayerOptionsDialogWindow();

// The items of every length combo box of the settings windows.
inline constexpr std::array<const char*, 13> kLengthPresets = {
    "1mil", "5mil", "10mil", "20mil", "25mil", "50mil", "100mil",
    "0.025mm", "0.100mm", "0.250mm", "0.500mm", "1.000mm", "2.500mm"};

}  // namespace drelk
