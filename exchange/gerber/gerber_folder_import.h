#pragma once
// The Gerber part of the File menu's imports: the layer dialog and one
// importer reading every chosen file onto its layer.

#include <string>
#include <vector>

#include "files/board_importers.h"

namespace drelk {

class GerberFolderImport : public GerberImports {
 public:
  bool ChooseGerberLayers(const std::vector<std::string>& files, std::vector<GerberFileChoice>& choices) override;
  // Files that were not read whole are named to the user once all are done,
  // each with what it gave and what it held that is not on the board, and so
  // is each entry of the folder that was not offered.
  void ImportGerberFiles(const std::vector<GerberFileChoice>& choices,
                         const std::vector<std::string>& unlisted) override;
};

// Installs one process-wide GerberFolderImport; run once at start-up.
void InstallGerberFolderImport();

}  // namespace drelk
