#include "exchange/gerber/gerber_folder_import.h"

#include "exchange/gerber/gerber_import_message.h"
#include "exchange/gerber/gerber_importer.h"
#include "exchange/gerber/gerber_layer_dialog.h"
#include "platform/modal_questions.h"

namespace drelk {

bool GerberFolderImport::ChooseGerberLayers(const std::vector<std::string>& files,
                                            std::vector<GerberFileChoice>& choices) {
  return drelk::ChooseGerberLayers(files, choices) != 0;
}

void GerberFolderImport::ImportGerberFiles(const std::vector<GerberFileChoice>& choices) {
  GerberImporter importer;
  const std::string message = GerberImportMessage(importer.ImportFiles(choices));
  importer.Destroy();
  if (!message.empty()) ShowMessage(message, "提示", kMbOk | kMbIconWarning);
}

void InstallGerberFolderImport() {
  static GerberFolderImport imports;
  InstallGerberImports(&imports);
}

}  // namespace drelk
