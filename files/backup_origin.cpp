#include "files/backup_origin.h"

#include <cstring>
#include <map>

#include "files/board_file_format.h"
#include "platform/open_files.h"
#include "platform/replace_file.h"

namespace drelk {

namespace {

using namespace board_file;

// The spare directory bytes: offset 44 up to the first section's length.
constexpr std::size_t kOriginOffset = 44;
constexpr std::string_view kOriginTag = "FROM";
constexpr std::size_t kOriginSize = 4 + 8 + 8;
static_assert(kOriginOffset + kOriginSize == kHeaderSize + kDirectorySize);

// The file each board was last read from or saved to, and its state then.
struct NotedFile {
  std::string path;
  SavedBoardState state;
};

std::map<const BoardDocument*, NotedFile>& States() {
  static std::map<const BoardDocument*, NotedFile> states;
  return states;
}

void PutUint64(std::string& out, std::uint64_t value) {
  for (int k = 0; k < 8; ++k) out.push_back(static_cast<char>((value >> (8 * k)) & 0xFF));
}

std::uint64_t Uint64At(std::string_view bytes, std::size_t at) {
  std::uint64_t value = 0;
  for (int k = 7; k >= 0; --k) value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(k)]);
  return value;
}

std::int64_t Int32At(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int k = 3; k >= 0; --k) value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(k)]);
  return static_cast<std::int32_t>(value);
}

bool HeaderIs(std::string_view bytes, const char* header) {
  const std::size_t length = std::strlen(header);
  return bytes.size() > length && bytes.substr(0, length) == header && bytes[length] == '\0';
}

}  // namespace

SavedBoardState SavedStateOf(std::string_view bytes) {
  // FNV-1a: enough to tell one saved state of a board from another.
  std::uint64_t digest = 14695981039346656037ull;
  for (const char c : bytes) {
    digest ^= static_cast<unsigned char>(c);
    digest *= 1099511628211ull;
  }
  return {bytes.size(), digest};
}

std::optional<SavedBoardState> BoardFileState(const BoardDocument& board, const std::string& path) {
  // A board that has since come from another file, or a board made anew where
  // another once was, names no state of this one.
  const auto found = States().find(&board);
  if (found == States().end() || found->second.path != path) return std::nullopt;
  return found->second.state;
}

void NoteBoardFileState(const BoardDocument& board, const std::string& path) {
  std::string bytes;
  if (ReadWholeFile(path, bytes))
    States()[&board] = NotedFile{path, SavedStateOf(bytes)};
  else
    States().erase(&board);
}

bool WriteBackupOrigin(int file, const SavedBoardState& state) {
  std::string record(kOriginTag);
  PutUint64(record, state.size);
  PutUint64(record, state.digest);
  return SeekFile(file, kOriginOffset) && WriteFileBytes(file, record) == static_cast<std::int64_t>(record.size());
}

std::optional<SavedBoardState> BackupOrigin(std::string_view bytes) {
  if (!HeaderIs(bytes, kHeaderV3) || bytes.size() < kOriginOffset + kOriginSize) return std::nullopt;
  if (bytes.substr(kOriginOffset, kOriginTag.size()) != kOriginTag) return std::nullopt;
  const std::size_t at = kOriginOffset + kOriginTag.size();
  return SavedBoardState{Uint64At(bytes, at), Uint64At(bytes, at + 8)};
}

std::string WithoutBackupOrigin(std::string bytes) {
  if (BackupOrigin(bytes)) bytes.replace(kOriginOffset, kOriginSize, kOriginSize, '\0');
  return bytes;
}

std::string WithBackupOrigin(std::string bytes, const SavedBoardState& state) {
  if (!HeaderIs(bytes, kHeaderV3) || bytes.size() < kOriginOffset + kOriginSize) return bytes;
  std::string record(kOriginTag);
  PutUint64(record, state.size);
  PutUint64(record, state.digest);
  bytes.replace(kOriginOffset, kOriginSize, record);
  return bytes;
}

bool IsWholeBoardFile(std::string_view bytes) {
  if (HeaderIs(bytes, kHeaderV1)) return true;
  if (!HeaderIs(bytes, kHeaderV2) && !HeaderIs(bytes, kHeaderV3)) return false;
  // Each entry leads to a length field; the sections follow one another
  // from the end of the directory to the end of the file.
  std::int64_t expected = kHeaderSize + kDirectorySize;
  for (const std::int64_t entry : {kElementEntry, kUnderlayEntry, kNetEntry}) {
    if (static_cast<std::int64_t>(bytes.size()) < entry + 4) return false;
    const std::int64_t lengthField = Int32At(bytes, static_cast<std::size_t>(entry)) + kHeaderSize;
    if (lengthField != expected || expected + 4 > static_cast<std::int64_t>(bytes.size())) return false;
    const std::int64_t length = Int32At(bytes, static_cast<std::size_t>(lengthField));
    if (length < 0) return false;
    expected = lengthField + 4 + length;
  }
  return expected == static_cast<std::int64_t>(bytes.size());
}

}  // namespace drelk
