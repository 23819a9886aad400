#pragma once
// The exchange readers the file commands call, installed by the exchange code
// at start-up. Until then every import does nothing and the Gerber layer
// chooser is never accepted.

#include <string>
#include <vector>

#include "core/board_document.h"

namespace drelk {

// One Gerber file and the layer (1..34) it goes to.
struct GerberFileChoice {
  std::string path;
  int layer = 0;
};

// The Gerber part of the imports, installed on its own so that each format's
// reader can be installed without the others.
class GerberImports {
 public:
  virtual ~GerberImports() = default;
  virtual bool ChooseGerberLayers(const std::vector<std::string>& files, std::vector<GerberFileChoice>& choices) = 0;
  // `unlisted`: what is said of each entry of the chosen folder that was not
  // offered (no plain file), told with the import's own message.
  virtual void ImportGerberFiles(const std::vector<GerberFileChoice>& choices,
                                 const std::vector<std::string>& unlisted) = 0;
};

// The caller keeps the object; nullptr takes it out. Returns the previous one.
GerberImports* InstallGerberImports(GerberImports* imports);
GerberImports* InstalledGerberImports();

class BoardImporters {
 public:
  virtual ~BoardImporters() = default;
  // A Protel 2.80 file, or a PCB ASCII record file, added to the board.
  virtual void ImportProtel28(BoardDocument& board, const std::string& path) {
    (void)board;
    (void)path;
  }
  // The whole text of a BRD test-point file.
  virtual void ImportBrdFile(BoardDocument& board, const std::string& text) {
    (void)board;
    (void)text;
  }
  // The Gerber layer dialog for these files: true with the file-to-layer
  // pairs when the user accepted it. By default the installed Gerber part's.
  virtual bool ChooseGerberLayers(const std::vector<std::string>& files, std::vector<GerberFileChoice>& choices) {
    if (GerberImports* gerber = InstalledGerberImports()) return gerber->ChooseGerberLayers(files, choices);
    choices.clear();
    return false;
  }
  // Imports each pair in order with one Gerber importer made for the command;
  // the end message also names each entry of the folder that was not offered.
  virtual void ImportGerberFiles(const std::vector<GerberFileChoice>& choices,
                                 const std::vector<std::string>& unlisted) {
    if (GerberImports* gerber = InstalledGerberImports()) gerber->ImportGerberFiles(choices, unlisted);
  }
};

// Never null.
BoardImporters& Importers();
// The caller keeps the object; nullptr restores the default. Returns the
// previous one.
BoardImporters* InstallBoardImporters(BoardImporters* importers);

}  // namespace drelk
