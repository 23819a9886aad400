/*
 * Offers Gerber files in a grid with a guessed layer each and turns the checked rows into pairs of
 * path and layer. ChooseGerberLayers drives it: it stores the files in a global, has OnCreated
 * fill the grid from them, and runs the form. The handlers leave their answer in the other two
 * globals, which are read once the form has closed.
 */
#include "exchange/gerber/gerber_layer_dialog.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "core/layer_table.h"
#include "exchange/gerber/gerber_importer.h"
#include "platform/modal_questions.h"
#include "platform/replace_file.h"

namespace drelk {

std::vector<std::string> gGerberFiles;
std::int32_t gGerberLayersAccepted = 0;
std::vector<GerberFileChoice> gGerberLayerChoice;

namespace {

constexpr const char* kGrid = "高级表格1";
constexpr const char* kOk = "按钮2";
constexpr const char* kCancel = "按钮1";
// Positions in the column list that OnCreated passes, counted from 1; the two must change
// together.
constexpr int kFileColumn = 1;
constexpr int kLayerColumn = 2;
constexpr int kUseColumn = 3;

// Only a to z change and the length stays the same, so a position found in the result also holds
// in the original text.
std::string UpperAscii(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// The layer named by a file's "%LN" statement: the three characters before the
// first "*%" behind it; 0 when there is none or it names no layer.
int LayerFromLayerNameStatement(const std::string& path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  std::string bytes;
  if (error || size > GerberImporter::kMaxFileBytes || !ReadWholeFile(path, bytes)) return 0;
  const std::size_t statement = UpperAscii(bytes).find("%LN");
  if (statement == std::string::npos) return 0;
  // The name needs at least three characters, or the slice would reach back into "%LN" itself.
  // "%LNTOPGTL*%" gives "GTL" and layer 1; "%LNG1*%" is too short and gives 0, leaving the choice
  // to the extension.
  const std::size_t end = bytes.find("*%", statement + 3);
  if (end == std::string::npos || end < statement + 3 + 3) return 0;
  return GerberLayerFromExtension(bytes.substr(end - 3, 3));
}

}  // namespace

// The whole text has to match, so "G10" is layer 11 and is not mistaken for "G1", layer 2.
int GerberLayerFromExtension(const std::string& text) {
  static const std::pair<const char*, int> kTable[] = {
      {"GTL", 1},  {"G1", 2},   {"G2", 3},   {"G3", 4},   {"G4", 5},   {"G5", 6},   {"G6", 7},
      {"G7", 8},   {"G8", 9},   {"G9", 10},  {"G10", 11}, {"G11", 12}, {"G12", 13}, {"G13", 14},
      {"G14", 15}, {"GBL", 16}, {"GTO", 17}, {"GBO", 18}, {"GTS", 21}, {"GBS", 22}, {"GKO", 28},
      {"GM1", 29}, {"GM2", 30}, {"GM3", 31}, {"GM4", 32},
  };
  // Writers spell extensions in either case: .gtl is .GTL.
  const std::string upper = UpperAscii(text);
  for (const auto& [extension, layer] : kTable)
    if (upper == extension) return layer;
  return 0;
}

std::string ExtensionOfFileName(const std::string& path) {
  // The file name only: a point in a folder name says nothing of the file.
  const std::size_t slash = path.find_last_of('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // Names carry points of their own ("board-v3.6a.GTL"): the last one counts.
  const std::size_t point = name.rfind('.');
  return point == std::string::npos ? name : name.substr(point + 1);
}

// When two layers share a name, the lower number is returned.
int FindLayerByName(const std::string& name) {
  for (std::size_t n = 1; n <= gLayerTable.size() && n <= static_cast<std::size_t>(kLayerTableSize); ++n)
    if (gLayerTable[n - 1].name == name) return static_cast<int>(n);
  return 0;
}

// The click handlers capture this, so the dialog has to stay at its address for as long as the
// form can call them.
GerberLayerDialog::GerberLayerDialog() : form_("GerberLayerDialog", FormKind::kModal, 363, 463) {
  form_.SetCaption("");
  form_.AddControl(ControlKind::kGrid, kGrid, {8, 16, 344, 336});
  form_.AddControl(ControlKind::kButton, kOk, {56, 368, 88, 40}, "确定");
  form_.AddControl(ControlKind::kButton, kCancel, {216, 368, 88, 40}, "取消");
  form_.OnClick(kOk, [this] { OnOkClick(); });
  form_.OnClick(kCancel, [this] { OnCancelClick(); });
}

void GerberLayerDialog::OnCreated() {
  std::vector<std::string> layerNames;
  for (int n = 1; n <= kBoardLayerCount; ++n) layerNames.push_back(LayerName(n));
  form_.SetGridColumns(kGrid, 30,
                       {{150, "Gerber文件", GridCellKind::kText, {}},
                        {110, "图层", GridCellKind::kDropDown, layerNames},
                        {35, "使用", GridCellKind::kCheckBox, {}}});
  FillGerberRows();
  // OnOkClick takes the path back from this cell, so an edit here would change which file is read.
  for (int row = 1; row <= form_.GridRowCount(kGrid); ++row) form_.SetCellReadOnly(kGrid, row, kFileColumn, true);
}

void GerberLayerDialog::FillGerberRows() {
  form_.ClearGridRows(kGrid);
  for (std::size_t i = 1; i <= gGerberFiles.size(); ++i) {
    const std::string& path = gGerberFiles[i - 1];
    const int row = form_.AddGridRow(kGrid, std::to_string(i));
    form_.SetCellText(kGrid, row, kFileColumn, path);
    int layer = LayerFromLayerNameStatement(path);
    if (layer == 0) layer = GerberLayerFromExtension(ExtensionOfFileName(path));
    // Noted before the fallbacks below, so a row whose layer is only a filler starts unchecked. An
    // unrecognised third file is preset to layer 3, and one whose row number exceeds the board
    // layers to layer 1.
    const bool use = layer != 0;
    if (layer == 0) layer = static_cast<int>(i);
    if (layer > kBoardLayerCount) layer = 1;
    form_.SetCellText(kGrid, row, kLayerColumn, LayerName(layer));
    form_.SetCellChecked(kGrid, row, kUseColumn, use);
  }
  for (int row = 1; row <= form_.GridRowCount(kGrid); ++row) form_.SetCellRightAligned(kGrid, row, kFileColumn, true);
}

// The pairs are rebuilt on each press. A checked row with an unknown layer name stops the loop and
// keeps the dialog open with the answer still 0; the pairs gathered so far are cleared by the next
// press.
void GerberLayerDialog::OnOkClick() {
  gGerberLayerChoice.clear();
  const int rows = form_.GridRowCount(kGrid);
  if (rows == 0) {
    gGerberLayersAccepted = 0;
    form_.Close();
    return;
  }
  for (int row = 1; row <= rows; ++row) {
    if (!form_.IsCellChecked(kGrid, row, kUseColumn)) continue;
    const int layer = FindLayerByName(form_.CellText(kGrid, row, kLayerColumn));
    if (layer == 0) {
      ShowMessage("第" + std::to_string(row) + "行图层设置错误，请选择正确的图层。", "错误！", kMbOk);
      return;
    }
    gGerberLayerChoice.push_back({form_.CellText(kGrid, row, kFileColumn), layer});
  }
  // Accepting with no row checked counts the same as cancelling.
  gGerberLayersAccepted = gGerberLayerChoice.empty() ? 0 : 1;
  form_.Close();
}

void GerberLayerDialog::OnCancelClick() {
  gGerberLayersAccepted = 0;
  form_.Close();
}

// The answer is reset before the form is shown, so closing it without either button counts as a
// cancel. The caller's choices are overwritten only on acceptance, since the global pairs may be
// left from an earlier run.
int ChooseGerberLayers(const std::vector<std::string>& files, std::vector<GerberFileChoice>& choices) {
  gGerberFiles = files;
  gGerberLayersAccepted = 0;
  GerberLayerDialog dialog;
  dialog.OnCreated();
  dialog.form().ShowModal();
  if (gGerberLayersAccepted != 0) choices = gGerberLayerChoice;
  return gGerberLayersAccepted;
}

}  // namespace drelk
