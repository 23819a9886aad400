#include "files/board_importers.h"

namespace drelk {
namespace {

BoardImporters gNoImporters;
BoardImporters* gImporters = &gNoImporters;

}  // namespace

BoardImporters& Importers() { return *gImporters; }

BoardImporters* InstallBoardImporters(BoardImporters* importers) {
  BoardImporters* previous = gImporters;
  gImporters = importers ? importers : &gNoImporters;
  return previous;
}

}  // namespace drelk
