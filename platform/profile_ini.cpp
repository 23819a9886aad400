#include "platform/profile_ini.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/internal/file_write_error.h"
#include "platform/open_files.h"
#include "platform/replace_file.h"
#include "platform/text_codec.h"

namespace drelk {
namespace {

// One line of the file as stored (GBK bytes and its own line end) and what it
// says. Parsing works on the UTF-8 form: GBK trail bytes can equal '[' or ']'
// or an ASCII letter, so neither bracket search nor case folding is safe on
// the raw bytes.
struct IniLine {
  std::string raw;  // bytes with the line end, exactly as read
  enum Kind { kOther, kSection, kKey } kind = kOther;
  std::string name;   // section or key name, UTF-8, blanks trimmed
  std::string value;  // key value, UTF-8, blanks trimmed
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// UTF-8 texts: every byte of a non-ASCII character is >= 0x80, so folding the
// ASCII letters only never touches them.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

IniLine ParseLine(std::string raw) {
  IniLine line;
  line.raw = std::move(raw);
  std::string_view bytes = line.raw;
  while (!bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r')) bytes.remove_suffix(1);
  const std::string utf8 = GbkToUtf8(bytes);
  const std::string_view text = Trim(utf8);
  if (text.empty() || text.front() == ';') return line;
  if (text.front() == '[') {
    std::string_view name = text.substr(1);
    const std::size_t close = name.find(']');
    if (close != std::string_view::npos) name = name.substr(0, close);
    line.kind = IniLine::kSection;
    line.name = Trim(name);
    return line;
  }
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) return line;
  line.kind = IniLine::kKey;
  line.name = Trim(text.substr(0, equals));
  line.value = Trim(text.substr(equals + 1));
  return line;
}

// nullopt when the file cannot be read (missing included), or is no plain
// file: a folder, device or pipe is never read.
std::optional<std::vector<IniLine>> ReadLines(const std::string& file) {
  std::string content;
  if (!ReadWholeFile(file, content)) return std::nullopt;
  std::vector<IniLine> lines;
  std::size_t start = 0;
  while (start < content.size()) {
    std::size_t end = content.find('\n', start);
    end = end == std::string::npos ? content.size() : end + 1;
    lines.push_back(ParseLine(content.substr(start, end - start)));
    start = end;
  }
  return lines;
}

// Which file stands at a path, as far as its content goes: another file put
// in its place (our own writes rename a new file over the old) changes the
// inode; a write in place changes the size or the modification and change
// times.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  timespec changed{};
  bool operator==(const FileIdentity& other) const {
    return device == other.device && inode == other.inode && size == other.size &&
           modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec &&
           changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
  }
};

std::optional<FileIdentity> IdentityOf(const std::string& file) {
  struct stat status;
  if (::stat(file.c_str(), &status) != 0) return std::nullopt;
  return FileIdentity{status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim};
}

using Lines = std::shared_ptr<const std::vector<IniLine>>;

// Settings are read key by key, tens of keys in a row at start-up: the lines
// of the files read last are kept and used again as long as the file on disk
// is the same one.
struct KeptLines {
  FileIdentity identity;
  Lines lines;
};
constexpr std::size_t kMostKeptFiles = 8;
std::mutex gKeptMutex;
std::map<std::string, KeptLines> gKeptLines;

// nullptr when the file cannot be read (missing included).
Lines LoadLines(const std::string& file) {
  const std::optional<FileIdentity> before = IdentityOf(file);
  if (before) {
    std::lock_guard<std::mutex> lock(gKeptMutex);
    const auto kept = gKeptLines.find(file);
    if (kept != gKeptLines.end() && kept->second.identity == *before) return kept->second.lines;
  }
  std::optional<std::vector<IniLine>> read = ReadLines(file);
  if (!read) return nullptr;
  auto lines = std::make_shared<const std::vector<IniLine>>(std::move(*read));
  // Kept only when the file did not change while it was read.
  if (before && IdentityOf(file) == before) {
    std::lock_guard<std::mutex> lock(gKeptMutex);
    if (gKeptLines.size() >= kMostKeptFiles && gKeptLines.count(file) == 0) gKeptLines.clear();
    gKeptLines[file] = KeptLines{*before, lines};
  }
  return lines;
}

void ForgetKeptLines(const std::string& file) {
  std::lock_guard<std::mutex> lock(gKeptMutex);
  gKeptLines.erase(file);
}

// A file that exists but cannot be read must not be replaced by one holding
// only the key written.
bool FileExists(const std::string& file) { return ::access(file.c_str(), F_OK) == 0; }

// The whole file is written beside the old one and renamed over it, so a
// failed write never leaves a half-written settings file behind; where no
// file can be made beside it, it is rewritten in place.
bool StoreLines(const std::string& file, const std::vector<IniLine>& lines) {
  std::string content;
  for (const IniLine& line : lines) content += line.raw;
  ForgetKeptLines(file);
  const bool stored = ReplaceFileContent(file, content, /*inPlaceFallback=*/true);
  // Also after a failed write: what is on disk is read afresh.
  ForgetKeptLines(file);
  return stored;
}

// Index of the first header of the section, or npos.
std::size_t FindSection(const std::vector<IniLine>& lines, std::string_view section) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].kind == IniLine::kSection && SameName(lines[i].name, section)) return i;
  }
  return std::string::npos;
}

// One past the last line of the section that starts at `header`.
std::size_t SectionEnd(const std::vector<IniLine>& lines, std::size_t header) {
  std::size_t i = header + 1;
  while (i < lines.size() && lines[i].kind != IniLine::kSection) ++i;
  return i;
}

// The key's line in the first section of that name holding it: a file edited
// by hand may repeat a section.
std::size_t FindKey(const std::vector<IniLine>& lines, std::string_view section, std::string_view key) {
  bool inside = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].kind == IniLine::kSection) {
      inside = SameName(lines[i].name, section);
    } else if (inside && lines[i].kind == IniLine::kKey && SameName(lines[i].name, key)) {
      return i;
    }
  }
  return std::string::npos;
}

// A line the writer adds: GBK with CR LF.
IniLine MakeLine(std::string_view utf8) { return ParseLine(Utf8ToGbk(utf8) + "\r\n"); }

// A line break inside a written text would start a line of its own (a forged
// key or section); only what stands before the first break is written.
std::string_view OneLine(std::string_view text) {
  return text.substr(0, std::min(text.find('\r'), text.find('\n')));
}

// The last line of a file may lack its line end; one is added before a line is
// put after it.
void EndLastLine(std::vector<IniLine>& lines, std::size_t before) {
  if (before == 0) return;
  std::string& raw = lines[before - 1].raw;
  if (!raw.empty() && raw.back() != '\n') raw += "\r\n";
}

// Values in quotes lose the quotes, as in the classic reader.
std::string_view Unquote(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

}  // namespace

std::string ReadProfileString(const std::string& file, std::string_view section, std::string_view key,
                              std::string_view fallback) {
  std::string_view trimmed_fallback = fallback;
  while (!trimmed_fallback.empty() && IsBlank(trimmed_fallback.back())) trimmed_fallback.remove_suffix(1);
  const Lines lines = LoadLines(file);
  if (!lines) return std::string(trimmed_fallback);
  const std::size_t index = FindKey(*lines, Trim(section), Trim(key));
  if (index == std::string::npos) return std::string(trimmed_fallback);
  const std::string gbk = Utf8ToGbk(Unquote((*lines)[index].value));
  // Converting back from the raw bytes would be exact too; the value was
  // decoded losslessly, so this round trip keeps undecodable bytes.
  return GbkToUtf8(std::string_view(gbk).substr(0, GbkPrefixLength(gbk, kProfileValueMaxBytes)));
}

namespace {

// Puts one key into the lines as a write of that key alone would.
void SetKey(std::vector<IniLine>& lines, std::string_view section, std::string_view key, std::string_view value) {
  section = Trim(OneLine(section));
  key = Trim(OneLine(key));
  const std::string key_line = std::string(key) + "=" + std::string(OneLine(value));
  const std::size_t index = FindKey(lines, section, key);
  if (index != std::string::npos) {
    lines[index] = MakeLine(key_line);
    return;
  }
  const std::size_t header = FindSection(lines, section);
  if (header == std::string::npos) {
    EndLastLine(lines, lines.size());
    lines.push_back(MakeLine("[" + std::string(section) + "]"));
    lines.push_back(MakeLine(key_line));
    return;
  }
  // After the section's last key line, so blank lines and comments that close
  // the section stay where they are.
  std::size_t insert_at = header + 1;
  const std::size_t end = SectionEnd(lines, header);
  for (std::size_t i = header + 1; i < end; ++i) {
    if (lines[i].kind == IniLine::kKey) insert_at = i + 1;
  }
  EndLastLine(lines, insert_at);
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insert_at), MakeLine(key_line));
}

}  // namespace

bool WriteProfileString(const std::string& file, std::string_view section, std::string_view key,
                        std::string_view value) {
  const ProfileKeyValue one{section, key, value};
  return WriteProfileStrings(file, std::span<const ProfileKeyValue>(&one, 1));
}

bool WriteProfileStrings(const std::string& file, std::span<const ProfileKeyValue> values) {
  const Lines loaded = LoadLines(file);
  if (!loaded && FileExists(file)) {
    // Refused before any write: only what stands there is a reason to give.
    KeepFileWriteError(IsOtherThanAFile(file) ? kNotAPlainFileError : 0);
    return false;
  }
  std::vector<IniLine> lines = loaded ? *loaded : std::vector<IniLine>{};
  for (const ProfileKeyValue& entry : values) SetKey(lines, entry.section, entry.key, entry.value);
  return StoreLines(file, lines);
}

bool DeleteProfileKey(const std::string& file, std::string_view section, std::string_view key) {
  const Lines loaded = LoadLines(file);
  if (!loaded) return !FileExists(file);
  const std::size_t index = FindKey(*loaded, Trim(section), Trim(key));
  if (index == std::string::npos) return true;
  std::vector<IniLine> lines = *loaded;
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(index));
  return StoreLines(file, lines);
}

bool DeleteProfileSection(const std::string& file, std::string_view section) {
  const Lines loaded = LoadLines(file);
  if (!loaded) return !FileExists(file);
  std::vector<IniLine> lines = *loaded;
  bool found = false;
  for (std::size_t header; (header = FindSection(lines, Trim(section))) != std::string::npos;) {
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(header),
                lines.begin() + static_cast<std::ptrdiff_t>(SectionEnd(lines, header)));
    found = true;
  }
  return found ? StoreLines(file, lines) : true;
}

std::vector<std::string> MendDamagedProfileSections(const std::string& file,
                                                    std::span<const ProfileSectionKeys> known) {
  std::vector<std::string> mended;
  const Lines loaded = LoadLines(file);
  if (!loaded) return mended;
  std::vector<IniLine> lines = *loaded;
  const auto knownSection = [&known](std::string_view name) {
    return std::find_if(known.begin(), known.end(),
                        [name](const ProfileSectionKeys& k) { return SameName(k.section, name); });
  };
  const auto holdsKey = [](const ProfileSectionKeys& k, std::string_view key) {
    return std::any_of(k.keys.begin(), k.keys.end(), [key](std::string_view own) { return SameName(own, key); });
  };
  for (std::size_t header = 0; header < lines.size(); ++header) {
    if (lines[header].kind != IniLine::kSection || knownSection(lines[header].name) != known.end()) continue;
    const std::size_t end = SectionEnd(lines, header);
    std::vector<std::string_view> keys;
    for (std::size_t i = header + 1; i < end; ++i) {
      if (lines[i].kind == IniLine::kKey) keys.push_back(lines[i].name);
    }
    if (keys.empty()) continue;
    // Exactly one known section, missing from the file, holds every key.
    const ProfileSectionKeys* owner = nullptr;
    int owners = 0;
    for (const ProfileSectionKeys& k : known) {
      if (FindSection(lines, k.section) != std::string::npos) continue;
      if (!std::all_of(keys.begin(), keys.end(), [&](std::string_view key) { return holdsKey(k, key); })) continue;
      owner = &k;
      ++owners;
    }
    if (owners != 1) continue;
    mended.push_back("[" + lines[header].name + "] → [" + std::string(owner->section) + "]");
    lines[header] = MakeLine("[" + std::string(owner->section) + "]");
  }
  if (mended.empty()) return mended;
  if (!StoreLines(file, lines)) mended.clear();
  return mended;
}

}  // namespace drelk
