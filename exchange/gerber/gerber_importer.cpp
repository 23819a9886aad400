#include "exchange/gerber/gerber_importer.h"

#include <filesystem>
#include <system_error>

#include "core/board_document.h"
#include "core/element.h"
#include "platform/replace_file.h"

namespace drelk {
namespace {

int DigitAt(const GerberText& text, std::size_t position) {
  const char c = text.At(position);
  return (c >= '0' && c <= '9') ? c - '0' : 0;
}

// The sign and digits a coordinate word begins with; what follows them (a
// star, another word) is no part of it.
std::string CoordinateWord(const std::string& text) {
  std::size_t end = 0;
  if (end < text.size() && (text[end] == '-' || text[end] == '+')) ++end;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  return text.substr(0, end);
}

}  // namespace

void GerberImporter::Destroy() { *this = GerberImporter{}; }

GerberFileResult GerberImporter::ImportFile(const std::string& path, int layer) {
  fileText = GerberText{};
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  std::string bytes;
  if (error || size > kMaxFileBytes || !ReadWholeFile(path, bytes)) return GerberFileResult::kUnreadable;
  return ImportText(bytes, layer);
}

GerberFileResult GerberImporter::ImportText(const std::string& bytes, int layer) {
  if (bytes.size() > kMaxFileBytes) return GerberFileResult::kUnreadable;
  fileText = GerberText(bytes);
  if (layer == 0) return GerberFileResult::kRead;
  // A file without a format statement is no Gerber file (a drill file or a
  // note in the same folder): its numbers would mean nothing.
  const std::size_t format = fileText.Find("%FS", 0);
  if (format == kNotFound) return GerberFileResult::kNotGerber;
  zeroMode = std::string(1, fileText.At(format + 3));
  const std::size_t x = fileText.Find("X", format);
  xIntegerDigits = x == kNotFound ? 0 : DigitAt(fileText, x + 1);
  xDecimalDigits = x == kNotFound ? 0 : DigitAt(fileText, x + 2);
  const std::size_t y = x == kNotFound ? kNotFound : fileText.Find("Y", x + 1);
  yIntegerDigits = y == kNotFound ? 0 : DigitAt(fileText, y + 1);
  yDecimalDigits = y == kNotFound ? 0 : DigitAt(fileText, y + 2);
  const std::size_t unit = fileText.Find("%MOIN*%", 0);
  unitText = (unit != kNotFound && fileText.Slice(unit + 3, unit + 5) == "IN") ? "mil" : "mm";
  elementsAdded_ = 0;
  cutShort_ = false;
  handledNumbers_.clear();
  ImportApertureTable(layer);
  return cutShort_ ? GerberFileResult::kCutShort : GerberFileResult::kRead;
}

double GerberImporter::ApertureSize(double value) const {
  return unitText == "mil" ? value * 1000.0 : value * 1000.0 / 25.4;
}

void GerberImporter::ImportApertureTable(int layer) {
  aperturePosition = kNotFound;
  for (;;) {
    aperturePosition = fileText.Find("%ADD", aperturePosition == kNotFound ? 0 : aperturePosition + 1);
    if (aperturePosition == kNotFound || cutShort_) return;
    ImportDefinition(aperturePosition, layer);
  }
}

void GerberImporter::ImportDefinition(std::size_t at, int layer) {
  const std::size_t comma = fileText.Find(",", at);
  if (comma == kNotFound || comma - at >= 12) {
    ImportMacroAperture(at, layer);
    return;
  }
  const std::string number = fileText.Slice(at + 4, comma - 1);
  const char shape = fileText.At(comma - 1);
  // The statement ends at its "*%"; sizes are read inside it only.
  const std::size_t end = fileText.Find("*%", comma);
  const std::size_t statementEnd = end == kNotFound ? fileText.size() : end;
  if (shape != 'C' && shape != 'R' && shape != 'O') return;
  // A number defined again selects what it was first defined as.
  if (!handledNumbers_.insert(UpperAscii(number)).second) return;
  if (shape == 'C') {
    ImportCircle(number, ApertureSize(ReadLeadingNumber(fileText.Slice(comma + 1, statementEnd))), layer);
    return;
  }
  const std::size_t times = fileText.Find("X", comma);
  if (times == kNotFound || times > statementEnd) return;
  const double xSize = ApertureSize(ReadLeadingNumber(fileText.Slice(comma + 1, times)));
  const double ySize = ApertureSize(ReadLeadingNumber(fileText.Slice(times + 1, statementEnd)));
  if (shape == 'R')
    ImportRectangle(number, xSize, ySize, layer);
  else
    ImportObround(number, xSize, ySize, layer);
}

void GerberImporter::ImportMacroAperture(std::size_t at, int layer) {
  const std::size_t ma = fileText.Find("MA", at);
  const std::size_t end = fileText.Find("*%", at);
  if (ma == kNotFound || end == kNotFound || ma > end) return;
  const std::string number = fileText.Slice(at + 4, ma);
  const std::string name = fileText.Slice(ma, end);
  if (name.find('*') != std::string::npos) return;
  const std::size_t definition = fileText.FindMacro(name);
  if (definition == kNotFound) return;
  if (!handledNumbers_.insert(UpperAscii(number)).second) return;
  const std::size_t bodyStart = definition + 3 + name.size() + 1 + 2;
  const std::size_t close = fileText.Find("%", bodyStart);
  const std::size_t bodyEnd = close == kNotFound || close < bodyStart + 2 ? bodyStart : close - 2;
  macroBody = fileText.Slice(bodyStart, bodyEnd);
  const std::string code = macroBody.substr(0, 2);
  std::vector<std::string> texts;
  if (code == "2," || code == "20" || code == "4,") {
    std::size_t from = 0;
    for (;;) {
      const std::size_t next = macroBody.find(',', from);
      texts.push_back(macroBody.substr(from, next == std::string::npos ? std::string::npos : next - from));
      if (next == std::string::npos) break;
      from = next + 1;
    }
  }
  std::vector<double> values;
  if (code == "2," || code == "20") {
    if (texts.size() < 8) return;
    ParseVectorMacro(texts, values);
    ImportVectorLine(number, values, layer, texts.size() == 8 ? "2" : "1");
  } else if (code == "4,") {
    if (texts.size() < 12) return;
    ParseOutlineMacro(texts, values);
    ImportOutline(number, values, layer);
  }
}

void GerberImporter::ParseVectorMacro(const std::vector<std::string>& texts, std::vector<double>& values) const {
  values.clear();
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const double value = ReadLeadingNumber(texts[i]);
    const bool asRead = i < 2 || i + 1 == texts.size();
    values.push_back(asRead ? value : ApertureSize(value));
  }
}

void GerberImporter::ParseOutlineMacro(const std::vector<std::string>& texts, std::vector<double>& values) const {
  values.clear();
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const double value = ReadLeadingNumber(texts[i]);
    const bool asRead = i < 3 || i + 1 == texts.size();
    values.push_back(asRead ? value : ApertureSize(value));
  }
}

double GerberImporter::ParseCoordinate(const std::string& digits, int, int) const {
  const std::string word = CoordinateWord(digits);
  std::string sign;
  std::string body = word;
  if (!body.empty() && (body.front() == '-' || body.front() == '+')) {
    sign = body.substr(0, 1);
    body.erase(0, 1);
  }
  std::string number;
  if (zeroMode == "L") {
    const std::size_t decimals = static_cast<std::size_t>(xDecimalDigits);
    if (body.size() > decimals)
      number = body.substr(0, body.size() - decimals) + "." + body.substr(body.size() - decimals);
    else
      number = "0." + std::string(decimals - body.size(), '0') + body;
  } else {
    // Trailing zeros left out: the integer digits are the first ones, and a
    // shorter word lacks its zeros at the end.
    const std::size_t integers = static_cast<std::size_t>(xIntegerDigits);
    if (body.size() < integers) body.append(integers - body.size(), '0');
    number = body.substr(0, integers) + "." + body.substr(integers);
  }
  const double value = ReadLeadingNumber(sign + number);
  return unitText == "mil" ? value * 1000.0 : value / 0.0254;
}

bool GerberImporter::Add(Element& element) {
  if (elementsAdded_ >= kMaxElementsPerFile) {
    cutShort_ = true;
    return false;
  }
  if (gBoard.AddElement(element) != 0) ++elementsAdded_;
  return true;
}

}  // namespace drelk
