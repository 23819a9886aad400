#pragma once
// The file-level commands on the open board: the imports, the two Protel
// exports, reading and writing the board file and putting a picture under a
// layer.

#include <string>

namespace drelk {

class BoardFileCommands {
 public:
  void Destroy() {}
  BoardFileCommands Copy() const { return {}; }

  // Asks for a BRD file and hands its text, up to the first zero byte, to the
  // BRD importer.
  void ImportBrd();
  // Asks for a Protel 2.80 or PCB ASCII file and hands it to the importer.
  void ImportProtel();
  // The board as PCB ASCII records (pcbDoc) or as Protel 2.80 in a file
  // created empty at path; false when the file could not be written.
  bool ExportProtel(const std::string& path, bool pcbDoc);
  // The layer that took the picture (layer 0: the current layer), or 0.
  int AddUnderlayPicture(const std::string& path, int layer);
  // Reads the open board file into the board and closes it.
  void ReadBoard(int file);
  // Writes the board into the open file and closes it.
  void WriteBoard(int file);
  // Asks for a folder, lets the user pair its files with layers and imports
  // each pair in order.
  void ImportGerberFolder();
};

extern BoardFileCommands gBoardFileCommands;

// The design file handed with an exported board to the Protel client; base
// is the board file name up to and including its last ".".
std::string ProtelDesignStub(const std::string& base);

}  // namespace drelk
