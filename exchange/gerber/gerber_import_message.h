#pragma once
// The message that ends a Gerber import: per file that was not read whole,
// what it gave and what it held that is not on the board; the folder's
// entries that were not offered; and the offset the whole import was moved
// by, if any. Empty when there is nothing to tell.

#include <string>

#include "exchange/gerber/gerber_importer.h"

namespace drelk {

std::string GerberImportMessage(const GerberImportReport& report);

}  // namespace drelk
