#include "core/board_file_decimals.h"

#include <cmath>

#include "platform/number_text.h"

namespace drelk {

namespace {

double MostKept(double value) { return value < 0 ? 214748.3648 : 214748.3647; }

}  // namespace

bool RoundedPastTheBoardFile(double value, int decimals) {
  const double most = MostKept(value) + 1e-9;
  const double scale = std::pow(10.0, decimals);
  return std::fabs(value) <= most && std::round(std::fabs(value) * scale) / scale > most;
}

std::string FormatKeptDecimals(double value, int decimals) {
  if (!RoundedPastTheBoardFile(value, decimals)) return FormatFixed(value, decimals);
  const double scale = std::pow(10.0, decimals);
  return FormatFixed(std::trunc(value * scale) / scale, decimals);
}

}  // namespace drelk
