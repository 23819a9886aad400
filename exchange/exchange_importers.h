#pragma once
// The exchange readers behind the File menu's imports.

#include <string>

#include "files/board_importers.h"

namespace drelk {

class ExchangeImporters : public BoardImporters {
 public:
  void ImportProtel28(BoardDocument& board, const std::string& path) override;
  void ImportBrdFile(BoardDocument& board, const std::string& text) override;
};

// Installs one process-wide ExchangeImporters; run once at start-up.
void InstallExchangeImporters();

}  // namespace drelk
