/*
 * Keeps the table of installed libraries in memory and writes it to one binary file. Opening
 * parses the bytes into records and sets aside what cannot be parsed; no record is current until
 * MoveTo or Append picks one for the field calls to act on. Field changes, appends and packing go
 * through Store, which rebuilds the whole file, and the table changes only once that succeeds.
 * Delete marks live in memory alone.
 */
#include "files/library_index_database.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/program_folder.h"
#include "platform/replace_file.h"
#include "platform/text_codec.h"

namespace drelk {
namespace {

constexpr std::size_t kHeaderSize = 16;

void PutInt32(std::string& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

bool GetInt32(const std::string& bytes, std::size_t& at, std::size_t end, std::uint32_t& value) {
  // Callers keep at <= end; otherwise the unsigned difference would wrap round and the read would
  // run past the end.
  if (end - at < 4) return false;
  value = 0;
  // Through unsigned char, since a byte of 0x80 or more would be sign-extended where char is
  // signed and set the higher bits.
  for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
  at += 4;
  return true;
}

// On false, record may already hold the fields before the bad one, so the caller drops it.
bool ParseRecord(const std::string& bytes, std::size_t at, std::size_t end, LibraryIndexRecord& record) {
  while (at < end) {
    LibraryIndexField field;
    const char kind = bytes[at++];
    if (kind == 'B') {
      if (at == end) return false;
      const char value = bytes[at++];
      if (value != 0 && value != 1) return false;
      field.flag = value == 1;
    } else if (kind == 'T') {
      std::uint32_t length = 0;
      // Compared with what remains, because at + length could overflow where size_t has 32 bits.
      if (!GetInt32(bytes, at, end, length) || length > end - at) return false;
      field.isText = true;
      field.text = GbkToUtf8(std::string_view(bytes).substr(at, length));
      at += length;
    } else {
      return false;
    }
    record.push_back(std::move(field));
  }
  return true;
}

// The name a record is listed by in front of the records: its first field.
std::string IndexRecordName(const LibraryIndexRecord& record) {
  // A record with no fields or a bool first gets an empty name, so the front still has one name
  // for each record.
  return !record.empty() && record[0].isText ? record[0].text : std::string();
}

// The count and names in front of the records; false when the text ends
// inside them.
bool ParseIndexNames(const std::string& bytes, std::size_t& at, std::vector<std::string>& names) {
  std::uint32_t count = 0;
  if (!GetInt32(bytes, at, bytes.size(), count)) return false;
  // A count larger than the text holds ends at the first name that does not fit; the names before
  // it stay in the list.
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint32_t length = 0;
    if (!GetInt32(bytes, at, bytes.size(), length) || length > bytes.size() - at) return false;
    names.push_back(GbkToUtf8(std::string_view(bytes).substr(at, length)));
    at += length;
  }
  return true;
}

}  // namespace

std::string LibraryIndexUnusableText(PathKind kind, const std::string& path) {
  if (kind == PathKind::kNotAPlainFile) return kLibraryIndexNotAFileMessage + path;
  if (kind == PathKind::kUnreadable) return kLibraryIndexNotReadableMessage + path;
  return {};
}

LibraryIndexRecord MakeLibraryIndexRecord(const std::string& libraryName, bool activated,
                                          const std::string& libraryPath) {
  return {{true, false, libraryName}, {false, activated, {}}, {true, false, libraryPath}};
}

std::string LibraryIndexCutText(const std::string& path, const std::vector<std::string>& lost) {
  std::string text = kLibraryIndexCutMessage;
  for (const std::string& name : lost) text += "\n" + (name.empty() ? std::string("（无名称）") : name);
  return text + "\n" + path;
}

// For one record named A, activated, with path B, the fields take 6 + 2 + 6 = 14 bytes and the
// file 16 (header) + 4 (count) + 5 (name) + 4 + 14 = 43.
std::string LibraryIndexBytes(const std::vector<LibraryIndexRecord>& records) {
  std::string out = kLibraryIndexHeader;
  PutInt32(out, static_cast<std::uint32_t>(records.size()));
  for (const LibraryIndexRecord& record : records) {
    const std::string name = Utf8ToGbk(IndexRecordName(record));
    PutInt32(out, static_cast<std::uint32_t>(name.size()));
    out += name;
  }
  for (const LibraryIndexRecord& record : records) {
    // Gathered apart, because their byte count must be written before them.
    std::string fields;
    for (const LibraryIndexField& field : record) {
      if (!field.isText) {
        fields += 'B';
        fields += static_cast<char>(field.flag ? 1 : 0);
        continue;
      }
      const std::string gbk = Utf8ToGbk(field.text);
      fields += 'T';
      PutInt32(fields, static_cast<std::uint32_t>(gbk.size()));
      fields += gbk;
    }
    PutInt32(out, static_cast<std::uint32_t>(fields.size()));
    out += fields;
  }
  return out;
}

bool WriteLibraryIndex(const std::string& path, const std::vector<LibraryIndexRecord>& records) {
  return ReplaceFileContent(path, LibraryIndexBytes(records));
}

bool LibraryIndexDatabase::Open(const std::string& path) {
  Close();
  std::string bytes;
  if (!ReadWholeFile(path, bytes)) return false;
  if (!OpenBytes(bytes)) {
    // Not an index at all: read as none, and never written over.
    damaged_ = true;
    return false;
  }
  // Set only after OpenBytes, whose Close would clear it. While it is empty Store refuses, as it
  // does for a table parsed from bytes alone.
  path_ = path;
  return true;
}

// True means the header was recognised, not that everything was read; Damaged() and Cut() tell the
// rest.
bool LibraryIndexDatabase::OpenBytes(const std::string& bytes) {
  Close();
  if (bytes.size() < kHeaderSize) return false;
  const bool named = bytes.compare(0, kHeaderSize, kLibraryIndexHeader) == 0;
  if (!named && bytes.compare(0, kHeaderSize, kLibraryIndexFirstHeader) != 0) return false;
  std::size_t at = kHeaderSize;
  if (named && !ParseIndexNames(bytes, at, names_)) {
    // Cut inside the names: no record can be told from the rest.
    unread_ = bytes.substr(kHeaderSize);
    damaged_ = true;
    at = bytes.size();
  }
  while (at < bytes.size()) {
    std::uint32_t length = 0;
    const std::size_t start = at;
    LibraryIndexRecord record;
    // The order matters: at + length is formed only from a checked length. GetInt32 moves at,
    // hence start, so that the kept bytes include the record's own byte count.
    if (!GetInt32(bytes, at, bytes.size(), length) || length > bytes.size() - at ||
        !ParseRecord(bytes, at, at + length, record)) {
      // Where the next record starts is not known past a damaged one.
      unread_ = bytes.substr(start);
      damaged_ = true;
      break;
    }
    records_.push_back(std::move(record));
    at += length;
  }
  deleted_.assign(records_.size(), false);
  return true;
}

std::vector<std::string> LibraryIndexDatabase::Lost() const {
  // Records stand in the order of their names: with 5 names and 3 records read, names 4 and 5 are
  // returned. The first layout leaves names_ empty, so nothing is reported for it.
  if (names_.size() <= records_.size()) return {};
  return std::vector<std::string>(names_.begin() + static_cast<std::ptrdiff_t>(records_.size()), names_.end());
}

void LibraryIndexDatabase::Close() {
  path_.clear();
  names_.clear();
  records_.clear();
  deleted_.clear();
  unread_.clear();
  damaged_ = false;
  current_ = 0;
}

bool LibraryIndexDatabase::MoveTo(int record) {
  if (record < 1 || record > RecordCount()) return false;
  current_ = record;
  return true;
}

// Numbers from 1 become indexes here; current_ 0 means no record. The pointer holds only until
// records_ changes.
const LibraryIndexField* LibraryIndexDatabase::Field(int field) const {
  if (current_ < 1 || field < 1) return nullptr;
  const LibraryIndexRecord& record = records_[current_ - 1];
  return field <= static_cast<int>(record.size()) ? &record[field - 1] : nullptr;
}

bool LibraryIndexDatabase::ReadBool(int field) const {
  const LibraryIndexField* found = Field(field);
  return found && !found->isText && found->flag;
}

std::string LibraryIndexDatabase::ReadText(int field) const {
  const LibraryIndexField* found = Field(field);
  return found && found->isText ? found->text : std::string();
}

bool LibraryIndexDatabase::Store(const std::vector<LibraryIndexRecord>& records, const std::vector<bool>& deleted) {
  if (path_.empty()) return false;
  std::vector<LibraryIndexRecord> kept;
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (!deleted[i]) kept.push_back(records[i]);
  }
  // Records written now go before what could not be read, so they are read
  // back; the unread bytes follow exactly as they were.
  return ReplaceFileContent(path_, LibraryIndexBytes(kept) + unread_);
}

bool LibraryIndexDatabase::WriteField(int field, LibraryIndexField value) {
  if (!Field(field)) return false;
  // Changed in a copy that replaces records_ only after the file is written, so a failed write
  // needs no undoing.
  std::vector<LibraryIndexRecord> records = records_;
  records[static_cast<std::size_t>(current_ - 1)][static_cast<std::size_t>(field - 1)] = std::move(value);
  if (!Store(records, deleted_)) return false;
  records_ = std::move(records);
  return true;
}

bool LibraryIndexDatabase::WriteBool(int field, bool value) { return WriteField(field, {false, value, {}}); }

bool LibraryIndexDatabase::WriteText(int field, const std::string& value) {
  return WriteField(field, {true, false, value});
}

bool LibraryIndexDatabase::Append(const LibraryIndexRecord& record) {
  std::vector<LibraryIndexRecord> records = records_;
  records.push_back(record);
  std::vector<bool> deleted = deleted_;
  deleted.push_back(false);
  if (!Store(records, deleted)) return false;
  records_ = std::move(records);
  deleted_ = std::move(deleted);
  current_ = RecordCount();
  return true;
}

bool LibraryIndexDatabase::DeleteCurrent() {
  if (current_ < 1) return false;
  // The file still holds the record until the next successful Store, which leaves it out.
  deleted_[static_cast<std::size_t>(current_ - 1)] = true;
  return true;
}

bool LibraryIndexDatabase::RecallCurrent() {
  if (current_ < 1) return false;
  // If a write has dropped the record from the file meanwhile, it returns there only with the next
  // write.
  deleted_[static_cast<std::size_t>(current_ - 1)] = false;
  return true;
}

bool LibraryIndexDatabase::IsDeleted(int record) const {
  return record >= 1 && record <= RecordCount() && deleted_[static_cast<std::size_t>(record - 1)];
}

bool LibraryIndexDatabase::Pack() {
  // Written before the table is touched, as the loop below moves records out and could not be
  // undone after a failure.
  if (!Store(records_, deleted_)) return false;
  std::vector<LibraryIndexRecord> kept;
  for (std::size_t i = 0; i < records_.size(); ++i) {
    if (!deleted_[i]) kept.push_back(std::move(records_[i]));
  }
  records_ = std::move(kept);
  deleted_.assign(records_.size(), false);
  // Later records move down: with record 2 of 4 deleted, old 3 becomes 2, so a kept position could
  // name another record.
  current_ = 0;
  return true;
}

void CreateLibraryIndexForNewProgramFolder() {
  const std::string folder = ProgramFilePath("Library");
  std::error_code error;
  if (std::filesystem::exists(folder, error)) return;
  std::filesystem::create_directories(folder, error);
  // The write's result is dropped; if it fails, the new folder stays without an index and later
  // calls return at the exists test.
  if (!error) WriteLibraryIndex(ProgramFilePath(kLibraryIndexRelativePath), {});
}

}  // namespace drelk
