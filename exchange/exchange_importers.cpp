/*
 * Passes each import to its reader and the result on to ReportImportSkips.
 */
#include "exchange/exchange_importers.h"

#include "exchange/brd/brd_import.h"
#include "exchange/import_skips.h"
#include "exchange/protel28/protel28_import.h"

namespace drelk {

void ExchangeImporters::ImportProtel28(BoardDocument& board, const std::string& path) {
  ReportImportSkips(ImportProtelFile(board, path));
}

void ExchangeImporters::ImportBrdFile(BoardDocument& board, const std::string& text) {
  ReportImportSkips(ImportBrdText(board, text));
}

void InstallExchangeImporters() {
  // Static storage keeps the pointer handed to InstallBoardImporters valid after this function
  // returns.
  static ExchangeImporters importers;
  InstallBoardImporters(&importers);
}

}  // namespace drelk
