#include "files/library_index_database.h"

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
  if (end - at < 4) return false;
  value = 0;
  for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
  at += 4;
  return true;
}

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

}  // namespace

LibraryIndexRecord MakeLibraryIndexRecord(const std::string& libraryName, bool activated,
                                          const std::string& libraryPath) {
  return {{true, false, libraryName}, {false, activated, {}}, {true, false, libraryPath}};
}

std::string LibraryIndexBytes(const std::vector<LibraryIndexRecord>& records) {
  std::string out = kLibraryIndexHeader;
  for (const LibraryIndexRecord& record : records) {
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
  return ReadWholeFile(path, bytes) && OpenBytes(bytes);
}

bool LibraryIndexDatabase::OpenBytes(const std::string& bytes) {
  Close();
  if (bytes.size() < kHeaderSize || bytes.compare(0, kHeaderSize, kLibraryIndexHeader) != 0) return false;
  std::size_t at = kHeaderSize;
  while (at < bytes.size()) {
    std::uint32_t length = 0;
    if (!GetInt32(bytes, at, bytes.size(), length) || length > bytes.size() - at) break;
    LibraryIndexRecord record;
    if (!ParseRecord(bytes, at, at + length, record)) break;
    records_.push_back(std::move(record));
    at += length;
  }
  return true;
}

void LibraryIndexDatabase::Close() {
  records_.clear();
  current_ = 0;
}

bool LibraryIndexDatabase::MoveTo(int record) {
  if (record < 1 || record > RecordCount()) return false;
  current_ = record;
  return true;
}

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

void CreateLibraryIndexForNewProgramFolder() {
  const std::string folder = ProgramFilePath("Library");
  std::error_code error;
  if (std::filesystem::exists(folder, error)) return;
  std::filesystem::create_directories(folder, error);
  if (!error) WriteLibraryIndex(ProgramFilePath(kLibraryIndexRelativePath), {});
}

}  // namespace drelk
