#include "exchange/pcbascii/pcbdoc_records.h"

#include <algorithm>

#include "elements/primitive/exchange_record_fields.h"
#include "platform/number_text.h"

namespace drelk {

namespace {

bool IsBlankLine(std::string_view line) {
  return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r'; });
}

}  // namespace

PcbDocAsciiFile PcbDocAsciiFile::Parse(std::string_view text, ImportSkips& skips) {
  PcbDocAsciiFile file;
  std::vector<PcbDocRecord>& records = file.records;
  std::size_t position = 0;
  int lineNumber = 0;
  while (position < text.size()) {
    ++lineNumber;
    const std::size_t end = text.find('\n', position);
    if (end == std::string_view::npos) {
      if (!IsBlankLine(text.substr(position))) skips.Add("没有结束的最后一行", lineNumber);
      break;
    }
    std::string_view line = text.substr(position, end - position);
    position = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (IsBlankLine(line)) continue;
    PcbDocRecord record;
    record.line = lineNumber;
    if (line.find('\r') != std::string_view::npos) {
      // A CR alone inside a line ends nothing; it is dropped from the values.
      record.strayCr = true;
      for (char c : line)
        if (c != '\r') record.text.push_back(c);
    } else {
      record.text.assign(line);
    }
    std::string_view kind;
    for (std::string_view field : SplitPcbDocFields(record.text)) {
      if (TakePcbDocKey(field, "RECORD=", kind)) break;
    }
    if (kind.empty()) {
      skips.Add("没有 RECORD 的行", lineNumber);
      continue;
    }
    record.kind.assign(kind);
    records.push_back(std::move(record));
  }
  return file;
}

PcbDocFieldMap::PcbDocFieldMap(std::string_view line) {
  for (std::string_view field : SplitPcbDocFields(line)) {
    const std::size_t equals = field.find('=');
    if (equals == std::string_view::npos) continue;
    fields_.emplace_back(field.substr(0, equals), field.substr(equals + 1));
  }
  // Stable, so that of two equal keys the later stays last.
  std::stable_sort(fields_.begin(), fields_.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
}

bool PcbDocFieldMap::Find(std::string_view key, std::string_view& value) const {
  auto it = std::upper_bound(fields_.begin(), fields_.end(), key,
                             [](std::string_view k, const auto& field) { return k < field.first; });
  if (it == fields_.begin() || std::prev(it)->first != key) return false;
  value = std::prev(it)->second;
  return true;
}

std::string_view PcbDocFieldMap::Value(std::string_view key) const {
  std::string_view value;
  return Find(key, value) ? value : std::string_view();
}

long long PcbDocRecordNumber(const PcbDocFieldMap& fields, long long ordinal) {
  std::string_view id;
  if (!fields.Find("ID", id)) return ordinal;
  return ParseLeadingInteger(id);
}

}  // namespace drelk
