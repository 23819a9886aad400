#include "exchange/exchange_importers.h"

namespace drelk {

void ExchangeImporters::ImportProtel28(BoardDocument& board, const std::string& path) { board.ImportProtel28(path); }

void ExchangeImporters::ImportBrdFile(BoardDocument& board, const std::string& text) { board.ImportBrdFile(text); }

void InstallExchangeImporters() {
  static ExchangeImporters importers;
  InstallBoardImporters(&importers);
}

}  // namespace drelk
