#include "core/net_table.h"

#include <cstdint>
#include <cstring>
#include <unordered_set>

#include "core/exchange_text_value.h"
#include "platform/text_codec.h"

namespace drelk {

NetTable gNetTable;

namespace {

constexpr const char* kNoNet = "No Net";

std::int32_t ReadInt32(std::string_view bytes, std::size_t pos) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) {
    value = (value << 8) | static_cast<unsigned char>(bytes[pos + i]);
  }
  return static_cast<std::int32_t>(value);
}

void AppendInt32(std::string& out, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
}

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string UpperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = UpperAscii(c);
  return out;
}

// The leading decimal integer of a text; 0 when there is none.
std::int32_t LeadingInteger(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) negative = text[pos++] == '-';
  std::int64_t value = 0;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
    value = value * 10 + (text[pos++] - '0');
    if (value > 0x7FFFFFFFLL) value = 0x80000000LL;  // saturate instead of overflowing
  }
  if (negative) value = -value;
  if (value > 0x7FFFFFFFLL) value = 0x7FFFFFFFLL;
  return static_cast<std::int32_t>(value);
}

}  // namespace

std::int32_t NetTable::FindIdByName(const std::string& name) {
  currentId = 0;
  if (name == kNoNet) return 0;
  for (const NetEntry& entry : entries) {
    if (entry.name == name) {
      currentId = entry.id;
      return entry.id;
    }
  }
  return 0;
}

bool NetTable::HasId(std::int32_t id) const { return PositionOfId(id) != 0; }

bool NetTable::FindByName(const std::string& name, std::int32_t* outId, int* outPosition) const {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].name == name) {
      if (outId) *outId = entries[i].id;
      if (outPosition) *outPosition = static_cast<int>(i) + 1;
      return true;
    }
  }
  return false;
}

std::int32_t NetTable::NextId() {
  while (lastId < INT32_MAX) {
    // An id a file gave a net above the counter is skipped, never shared.
    if (!HasId(++lastId)) return lastId;
  }
  return 0;
}

bool NetTable::AddNet(const std::string& name, std::int32_t importNumber) {
  if (FindByName(name)) return false;
  const std::int32_t id = NextId();
  if (id == 0) return false;
  entries.push_back({name, id, importNumber});
  currentId = id;
  return true;
}

int NetTable::PositionOfId(std::int32_t id) const {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].id == id) return static_cast<int>(i) + 1;
  }
  return 0;
}

std::string NetTable::GetNameById(std::int32_t id) const {
  const int position = PositionOfId(id);
  return position ? entries[position - 1].name : std::string();
}

bool NetTable::RenameNet(std::int32_t id, const std::string& newName) {
  if (FindByName(newName)) return false;
  const int position = PositionOfId(id);
  if (!position) return false;
  entries[position - 1].name = newName;
  return true;
}

bool NetTable::RemoveNet(std::int32_t id) {
  const int position = PositionOfId(id);
  if (!position) return false;
  entries.erase(entries.begin() + (position - 1));
  return true;
}

std::int32_t NetTable::FindByImportNumber(std::int32_t importNumber, std::string& outName) const {
  // Nets added by the running import win at once; among older nets the last
  // match is taken.
  const NetEntry* remembered = nullptr;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].importNumber != importNumber) continue;
    if (static_cast<std::int32_t>(i) + 1 > importBase) {
      outName = entries[i].name;
      return entries[i].id;
    }
    remembered = &entries[i];
  }
  if (!remembered) {
    // A number a later block of the same name took over still names that net.
    const auto taken = numbersOfThisImport.find(importNumber);
    const int position = taken == numbersOfThisImport.end() ? 0 : PositionOfId(taken->second);
    outName = position ? entries[position - 1].name : std::string();
    return position ? taken->second : 0;
  }
  outName = remembered->name;
  return remembered->id;
}

std::int32_t NetTable::FindIdByNameNoCase(const std::string& name) const {
  // Only ASCII letters fold; the UTF-8 bytes of other characters are all
  // above 0x7F and stay as they are, as their GBK bytes would.
  const std::string wanted = UpperAscii(name);
  for (const NetEntry& entry : entries) {
    if (UpperAscii(entry.name) == wanted) return entry.id;
  }
  return 0;
}

std::int32_t NetTable::AddFromPcbDocRecord(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t bar = line.find('|', start);
    if (bar == std::string_view::npos) {
      fields.push_back(line.substr(start));
      break;
    }
    fields.push_back(line.substr(start, bar - start));
    start = bar + 1;
  }
  if (fields.size() < 11) return 0;
  if (UpperAscii(fields[1]) != "RECORD=NET") return 0;
  std::string name;
  std::string idText;
  for (std::string_view field : fields) {
    // The value is the rest of the field: a name may hold "NAME=" itself.
    if (field.substr(0, 5) == "NAME=") {
      name = field.substr(5);
    } else if (field.substr(0, 3) == "ID=") {
      idText = field.substr(3);
    }
    if (name.empty() || idText.empty()) continue;
    const std::string wideKey = std::string(kPcbDocWideNameKey) + "=";
    std::string_view wide;
    for (std::string_view each : fields)
      if (each.starts_with(wideKey)) wide = each.substr(wideKey.size());
    name = PcbDocNetName(name, wide);
    // The file counts its nets from 0; 0 is "no import number" here, and so
    // is an ID past the largest number.
    const std::int32_t fileNumber = LeadingInteger(idText);
    const std::int32_t importNumber = fileNumber < INT32_MAX ? fileNumber + 1 : 0;
    return TakeImportNumber(name, importNumber);
  }
  return 0;
}

std::int32_t NetTable::TakeImportNumber(const std::string& name, std::int32_t importNumber) {
  std::int32_t id = 0;
  int position = 0;
  if (!FindByName(name, &id, &position)) {
    if (!AddNet(name, importNumber)) return 0;
    if (importNumber != 0) numbersOfThisImport[importNumber] = currentId;
    return currentId;
  }
  entries[position - 1].importNumber = importNumber;
  if (importNumber != 0) numbersOfThisImport[importNumber] = id;
  // An older net keeping the number would be the last match among the older
  // nets and take the elements of this one.
  if (importNumber != 0) {
    for (int i = 0; i < importBase && i < Count(); ++i)
      if (i != position - 1 && entries[i].importNumber == importNumber) entries[i].importNumber = 0;
  }
  return id;
}

void NetTable::ImportProtel28Nets(std::string_view text) {
  std::size_t pos = 0;
  auto readLine = [&](std::string_view& line) {
    if (pos >= text.size()) return false;
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    line = text.substr(pos, end - pos);
    if (end < text.size() && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    pos = end + 1;
    return true;
  };
  std::int32_t counter = 0;
  std::string_view line;
  while (readLine(line)) {
    if (line != "NETDEF") continue;
    ++counter;
    std::string_view name;
    if (!readLine(name)) break;  // a NETDEF on the last line names nothing
    // A net of the same name already on the board carries the file's nets
    // from now on: its old number would hand them to another net.
    TakeImportNumber(GbkToUtf8(name), counter);
  }
}

std::string NetTable::ToBytes() const {
  std::string block;
  for (const NetEntry& entry : entries) {
    const std::string name = Utf8ToGbk(entry.name);
    AppendInt32(block, static_cast<std::int32_t>(8 + name.size()));
    AppendInt32(block, entry.id);
    block += name;
  }
  return block;
}

bool NetTable::FromBytes(std::string_view block) {
  // A record is [int32 length][int32 id][name]. Lengths come from the file, so
  // a record that claims less than its own head or more than the block holds
  // ends the block rather than being trusted. The writer gives every net one
  // record with an id above 0 and a name without zero bytes, and the records
  // fill the block: anything else is a damaged block, read as far as it goes.
  bool whole = true;
  std::unordered_set<std::int32_t> idsRead;
  std::size_t pos = 0;
  while (pos < block.size()) {
    if (block.size() - pos < 8) return false;
    const std::int32_t length = ReadInt32(block, pos);
    if (length < 8 || static_cast<std::size_t>(length) > block.size() - pos) return false;
    const std::int32_t id = ReadInt32(block, pos + 4);
    std::string_view name = block.substr(pos + 8, static_cast<std::size_t>(length) - 8);
    const std::size_t zero = name.find('\0');
    if (zero != std::string_view::npos) {
      name = name.substr(0, zero);
      whole = false;
    }
    // Id 0 means "no net" and negative ids are never handed out: such a
    // record would shadow the no-net state, so it is skipped.
    // The largest id is kept for its net but not taken into the counter: it
    // would leave no id for the next net.
    if (id > 0) {
      if (id > lastId && id < INT32_MAX) lastId = id;
      // A net already in the table keeps its name; one named twice in the
      // block is a damaged record.
      if (!idsRead.insert(id).second) whole = false;
      if (!HasId(id)) entries.push_back({GbkToUtf8(name), id, 0});
    } else {
      whole = false;
    }
    pos += static_cast<std::size_t>(length);
  }
  return whole;
}

void NetTable::Clear() {
  entries.clear();
  lastId = 0;
}

std::string NetTable::ToProtel28Records() const {
  std::string out;
  for (const NetEntry& entry : entries) {
    out += "NETDEF\r\n" + Protel28TextValue("网络名称", entry.name) +
           "\r\n10000 50000 2 4\r\n(\r\n)\r\n{\r\n}\r\n0 0 0\r\n0 8421376 0\r\n";
  }
  return out;
}

std::string NetTable::ToPcbDocRecords() const {
  std::string out;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Nets are told apart by name: one the plain value changes ("A|B" would
    // come back as "A B") goes along whole in the wide form too.
    out += "|RECORD=Net|ID=" + std::to_string(i) +
           "|INDEXFORSAVE=0|SELECTION=FALSE|LAYER=TOP|LOCKED=FALSE|POLYGONOUTLINE=FALSE"
           "|USERROUTED=TRUE|UNIONINDEX=0|PRIMITIVELOCK=FALSE|" +
           PcbDocTextFields("NAME", kPcbDocWideNameKey, entries[i].name) +
           "|VISIBLE=TRUE|COLOR=7709086|LOOPREMOVAL=TRUE|OVERRIDECOLORFORDRAW=FALSE\r\n";
  }
  return out;
}

std::string PcbDocNetName(std::string_view name, std::string_view wide) { return PcbDocTextOf(name, wide); }

}  // namespace drelk
