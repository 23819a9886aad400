#include "platform/open_files.h"

#include <cerrno>
#include <cstdio>
#include <map>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace drelk {

namespace {

std::map<int, std::FILE*> gOpenFiles;

int gLastFileNumber = 0;

std::FILE* FileOf(int file) {
  const auto found = gOpenFiles.find(file);
  return found == gOpenFiles.end() ? nullptr : found->second;
}

}  // namespace

bool CreateEmptyFile(const std::string& path) {
  std::FILE* handle = std::fopen(path.c_str(), "wb");
  if (!handle) return false;
  return std::fclose(handle) == 0;
}

int OpenFileNumber(const std::string& path) {
  std::FILE* handle = std::fopen(path.c_str(), "r+b");
  if (!handle) return 0;
  const int number = ++gLastFileNumber;
  gOpenFiles[number] = handle;
  return number;
}

bool CloseFileNumber(int file) {
  const auto found = gOpenFiles.find(file);
  if (found == gOpenFiles.end()) return false;
  const bool closed = std::fclose(found->second) == 0;
  gOpenFiles.erase(found);
  return closed;
}

std::int64_t WriteFileBytes(int file, std::string_view bytes) {
  std::FILE* handle = FileOf(file);
  if (!handle || bytes.empty()) return 0;
  // A read may have come last; the stream needs a positioning call between the two.
  std::fseek(handle, 0, SEEK_CUR);
  const std::size_t written = std::fwrite(bytes.data(), 1, bytes.size(), handle);
  // Bytes still in the buffer when the disk is full were not written.
  if (std::fflush(handle) != 0) return 0;
  return static_cast<std::int64_t>(written);
}

std::string ReadFileBytes(int file, std::int64_t count) {
  std::FILE* handle = FileOf(file);
  if (!handle || count <= 0) return {};
  std::fseek(handle, 0, SEEK_CUR);
  std::string bytes;
  char buffer[65536];
  while (count > 0) {
    const std::size_t want = count < static_cast<std::int64_t>(sizeof buffer)
                                 ? static_cast<std::size_t>(count)
                                 : sizeof buffer;
    const std::size_t got = std::fread(buffer, 1, want, handle);
    bytes.append(buffer, got);
    count -= static_cast<std::int64_t>(got);
    if (got < want) break;
  }
  return bytes;
}

bool SeekFile(int file, std::int64_t offset) {
  std::FILE* handle = FileOf(file);
  if (!handle || offset < 0) return false;
  return fseeko(handle, static_cast<off_t>(offset), SEEK_SET) == 0;
}

std::int64_t FileSizeOf(int file) {
  std::FILE* handle = FileOf(file);
  if (!handle) return -1;
  std::fflush(handle);
  const off_t here = ftello(handle);
  if (fseeko(handle, 0, SEEK_END) != 0) return -1;
  const off_t size = ftello(handle);
  fseeko(handle, here, SEEK_SET);
  return static_cast<std::int64_t>(size);
}

bool SyncFileToDisk(int file) {
  std::FILE* handle = FileOf(file);
  if (!handle || std::fflush(handle) != 0) return false;
  return ::fsync(::fileno(handle)) == 0;
}

std::string CreateFileBeside(const std::string& path) {
  struct stat existing {};
  const bool hasOld = ::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode);
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string candidate =
        path + ".~" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return {};
    }
    // The replaced file keeps who may read it.
    if (hasOld) ::fchmod(fd, existing.st_mode & 07777);
    if (::close(fd) != 0) {
      ::unlink(candidate.c_str());
      return {};
    }
    return candidate;
  }
  return {};
}

bool ReplaceFile(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}

bool RemoveFile(const std::string& path) { return std::remove(path.c_str()) == 0; }

}  // namespace drelk
