#pragma once
// The Gerber layer dialog: one grid row per file of the chosen folder, with a
// layer preset from the file's layer-name statement or its extension and a
// check box choosing the file for reading.

#include <cstdint>
#include <string>
#include <vector>

#include "files/board_importers.h"
#include "platform/form.h"

namespace drelk {

// The files offered, the answer and the pairs of the checked rows in grid order.
extern std::vector<std::string> gGerberFiles;
extern std::int32_t gGerberLayersAccepted;
extern std::vector<GerberFileChoice> gGerberLayerChoice;

// The layer of an extension or layer-name text ("GTL" 1 ... "GM4" 32); 0 for
// any other text. Letter case does not count.
int GerberLayerFromExtension(const std::string& text);
// What follows the last "." of the path's file name; the whole name when it
// has none.
std::string ExtensionOfFileName(const std::string& path);
// The first entry of the layer table (1..36) named exactly so; 0 when none.
int FindLayerByName(const std::string& name);

class GerberLayerDialog {
 public:
  GerberLayerDialog();

  Form& form() { return form_; }
  void OnCreated();
  void FillGerberRows();
  void OnOkClick();
  void OnCancelClick();

 private:
  Form form_;
};

// Shows the dialog for these files; true with the pairs when it was accepted.
int ChooseGerberLayers(const std::vector<std::string>& files, std::vector<GerberFileChoice>& choices);

}  // namespace drelk
