#include "elements/primitive/exchange_record_fields.h"

#include <cmath>

#include "core/binary_record.h"
#include "core/board_file_decimals.h"
#include "core/layer_table.h"
#include "core/length_text.h"
#include "core/net_table.h"
#include "platform/number_text.h"
#include "platform/numeric.h"
#include "platform/open_files.h"

namespace drelk {

std::string FormatProtelLayerName(int layer) {
  // The writers spell three names in capitals; reading compares in any case.
  switch (layer) {
    case 21:
      return "TOPSOLDER";
    case 29:
      return "MECHANICAL1";
    case 33:
      return "DRILLDRAWING";
    default:
      return LayerExchangeName(layer);
  }
}

int ParseProtelLayerName(std::string_view name) { return LayerFromExchangeName(std::string(name)); }

std::string FormatProtelBool(int value) { return value != 0 ? "TRUE" : "FALSE"; }

int ParseProtelBool(std::string_view text) {
  if (text == "1") return 1;
  if (text.size() != 4) return 0;
  static constexpr std::string_view kTrue = "TRUE";
  for (std::size_t i = 0; i < 4; ++i) {
    char c = text[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != kTrue[i]) return 0;
  }
  return 1;
}

void AppendRecordText(int file, const std::string& text) { WriteFileBytes(file, text); }

std::string FormatProtel28Length(double mil) {
  const double scaled = std::fabs(mil * 1000.0);
  double whole = std::floor(scaled);
  // Values stored just below a half (0.0005 as 0.00049999...) count as one.
  // A value the board file keeps reads back kept: not rounded past its most.
  if (scaled - whole >= 0.5 - 1e-12 && !RoundedPastTheBoardFile(mil, 3)) whole += 1.0;
  const std::int64_t magnitude = TruncateToInt64(whole);
  if (magnitude == 0) return "0";
  return (mil < 0 ? "-" : "") + std::to_string(magnitude);
}

std::string Protel28RecordStart(int componentFlag, const char* kind) {
  std::string keyword(kind);
  if (componentFlag != 0) keyword[0] = 'C';
  return keyword + "\r\n0 0 ";
}

std::string FormatProtel28Angle(double degrees) {
  const std::string written = FormatFixed(degrees, 3);
  // At the edge of what the board file keeps the thousandths can round past
  // it, and the reader would refuse the element: the same turn within one
  // turn is what the format then holds.
  if (RecordKeepsValue(degrees) && !RecordKeepsValue(ParseLeadingNumber(written)))
    return FormatFixed(std::fmod(degrees, 360.0), 3);
  return written;
}

int Protel28NetNumber(const Element& element) {
  if (element.netId == 0) return 0;
  return gNetTable.PositionOfId(element.netId);
}

std::vector<std::string_view> SplitProtel28Fields(std::string_view data) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (start < data.size()) {
    const std::size_t blank = data.find(' ', start);
    if (blank == std::string_view::npos) {
      fields.push_back(data.substr(start));
      break;
    }
    fields.push_back(data.substr(start, blank - start));
    start = blank + 1;
  }
  return fields;
}

double Protel28Length(std::string_view field) { return ParseLeadingNumber(field) / 1000.0; }

void ApplyProtel28Net(Element& element, std::string_view field) {
  const std::int32_t number = ParseLeadingInteger(field);
  if (number <= 0) return;
  std::string name;
  element.SetNetById(gNetTable.FindByImportNumber(number, name));
}

std::string FormatPcbDocLength(double mil) { return FormatDouble13(mil) + "mil"; }

std::string FormatPcbDocNumber(double value) { return FormatDouble13(value); }

std::string PcbDocPrefix(const Element& element, int componentIndex) {
  std::string prefix;
  if (componentIndex > 0) prefix += "COMPONENT=" + std::to_string(componentIndex - 1) + "|";
  const int position = element.netId != 0 ? gNetTable.PositionOfId(element.netId) : 0;
  // A net the table no longer holds has no Net record to point at.
  if (position > 0) prefix += "NET=" + std::to_string(position - 1) + "|";
  return prefix;
}

std::string PcbDocLayerRecordStart(std::string_view name, const Element& element, int componentIndex,
                                   const std::string& extraText, bool selected) {
  return "|RECORD=" + std::string(name) + "|" + PcbDocPrefix(element, componentIndex) + extraText +
         "INDEXFORSAVE=0|SELECTION=" + (selected ? "TRUE" : "FALSE") +
         "|LAYER=" + FormatProtelLayerName(element.GetLayer()) +
         "|LOCKED=FALSE|POLYGONOUTLINE=FALSE|USERROUTED=TRUE|UNIONINDEX=0|";
}

std::vector<std::string_view> SplitPcbDocFields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (start <= line.size()) {
    const std::size_t bar = line.find('|', start);
    if (bar == std::string_view::npos) {
      if (start < line.size()) fields.push_back(line.substr(start));
      break;
    }
    fields.push_back(line.substr(start, bar - start));
    start = bar + 1;
  }
  return fields;
}

bool TakePcbDocKey(std::string_view field, std::string_view key, std::string_view& value) {
  if (field.substr(0, key.size()) != key) return false;
  value = field.substr(key.size());
  return true;
}

double PcbDocLength(std::string_view value) {
  while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
  const auto endsWith = [value](std::string_view unit) {
    if (value.size() < unit.size()) return false;
    for (std::size_t i = 0; i < unit.size(); ++i) {
      char c = value[value.size() - unit.size() + i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != unit[i]) return false;
    }
    return true;
  };
  // The files count in mil: a bare number is mil whatever unit the user works in.
  if (endsWith("mil") || endsWith("mm")) return ParseLengthText(std::string(value));
  return ParseLeadingNumber(value);
}

double PcbDocNumber(std::string_view value) { return ParseLeadingNumber(value); }

bool ParseExchangeAngle(std::string_view value, double& degrees) {
  degrees = ParseLeadingNumber(value);
  std::size_t at = value.find_first_not_of(" \t");
  // A field left empty names no other direction than 0, as files have read.
  if (at == std::string_view::npos) return true;
  if (at != std::string_view::npos && (value[at] == '+' || value[at] == '-')) ++at;
  if (at != std::string_view::npos && at < value.size() && value[at] == '.') ++at;
  const bool digit = at != std::string_view::npos && at < value.size() && value[at] >= '0' && value[at] <= '9';
  return digit && std::isfinite(degrees);
}

int PcbDocIndex(std::string_view value) {
  const std::int32_t number = ParseLeadingInteger(value);
  return number == 0x7FFFFFFF ? number : number + 1;
}

void ApplyPcbDocNet(Element& element, std::string_view value) {
  const std::int64_t number = static_cast<std::int64_t>(ParseLeadingInteger(value)) + 1;
  // Import number 0 means "not imported", so a value below 0 must not pick a
  // net the file never named; past the int32 range no net carries the number.
  if (number < 1 || number > 0x7FFFFFFF) {
    element.netId = 0;
    element.netName.clear();
    return;
  }
  element.SetNetByImportNumber(static_cast<std::int32_t>(number));
}

bool PcbDocSharedFields::Take(std::string_view field) {
  std::string_view value;
  if (TakePcbDocKey(field, "NET=", value)) {
    ApplyPcbDocNet(element_, value);
  } else if (TakePcbDocKey(field, "COMPONENT=", value)) {
    componentIndex_ = PcbDocIndex(value);
  } else if (polygonIndex_ != nullptr && TakePcbDocKey(field, "POLYGON=", value)) {
    *polygonIndex_ = PcbDocIndex(value);
  } else if (TakePcbDocKey(field, "LAYER=", value)) {
    layer = ParseProtelLayerName(value);
  } else if (field == recordField_) {
    seen = true;
  } else {
    return false;
  }
  return true;
}

}  // namespace drelk
