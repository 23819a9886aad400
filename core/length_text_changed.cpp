#include "core/length_text_changed.h"

#include <string_view>

#include "core/settings_record.h"

namespace drelk {

namespace {

bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace

int LengthTextChanged(const std::string& shown, std::string& edited) {
  if (!EndsWith(edited, "mil") && !EndsWith(edited, "mm")) edited += gSettings.unit;
  return shown != edited ? 1 : 0;
}

}  // namespace drelk
