/*
 * Holds the two process-wide pointers through which the exchange readers are reached; each install
 * call swaps one and hands back the displaced pointer.
 */
#include "files/board_importers.h"

namespace drelk {
namespace {

BoardImporters gNoImporters;
BoardImporters* gImporters = &gNoImporters;
GerberImports* gGerberImports = nullptr;

}  // namespace

BoardImporters& Importers() { return *gImporters; }

BoardImporters* InstallBoardImporters(BoardImporters* importers) {
  BoardImporters* previous = gImporters;
  // A built-in do-nothing object replaces nullptr, so Importers() can dereference untested.
  gImporters = importers ? importers : &gNoImporters;
  return previous;
}

GerberImports* InstallGerberImports(GerberImports* imports) {
  GerberImports* previous = gGerberImports;
  gGerberImports = imports;
  return previous;
}

GerberImports* InstalledGerberImports() { return gGerberImports; }

}  // namespace drelk
