/*
 * Connects the File menu's import interface to the layer dialog, the importer and the closing
 * message, which is shown only if there is something to tell.
 */
#include "exchange/gerber/gerber_folder_import.h"

#include "exchange/gerber/gerber_import_message.h"
#include "exchange/gerber/gerber_importer.h"
#include "exchange/gerber/gerber_layer_dialog.h"
#include "platform/modal_questions.h"

namespace drelk {

bool GerberFolderImport::ChooseGerberLayers(const std::vector<std::string>& files,
                                            std::vector<GerberFileChoice>& choices) {
  // The qualifier is needed: the bare name would find this member and call itself without end.
  return drelk::ChooseGerberLayers(files, choices) != 0;
}

void GerberFolderImport::ImportGerberFiles(const std::vector<GerberFileChoice>& choices,
                                           const std::vector<std::string>& unlisted) {
  GerberImporter importer;
  GerberImportReport report = importer.ImportFiles(choices);
  report.unlisted = unlisted;
  const std::string message = GerberImportMessage(report);
  importer.Destroy();
  if (!message.empty()) ShowMessage(message, "提示", kMbOk | kMbIconWarning);
}

void InstallGerberFolderImport() {
  // Static, so the installed pointer stays valid after this function returns.
  static GerberFolderImport imports;
  InstallGerberImports(&imports);
}

}  // namespace drelk
