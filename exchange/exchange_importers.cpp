#include "exchange/exchange_importers.h"

#include "exchange/import_skips.h"
#include "exchange/protel28/protel28_import.h"

namespace drelk {

void ExchangeImporters::ImportProtel28(BoardDocument& board, const std::string& path) {
  ReportImportSkips(ImportProtelFile(board, path));
}

void ExchangeImporters::ImportBrdFile(BoardDocument& board, const std::string& text) { board.ImportBrdFile(text); }

void InstallExchangeImporters() {
  static ExchangeImporters importers;
  InstallBoardImporters(&importers);
}

}  // namespace drelk
