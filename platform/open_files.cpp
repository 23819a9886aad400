#include "platform/open_files.h"

#include <cerrno>
#include <cstdio>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <vector>


#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/internal/file_write_error.h"
#include "platform/running_process.h"

namespace drelk {

namespace {

struct OpenFile {
  std::FILE* handle = nullptr;
  // A write that did not reach the file: closing and syncing report it.
  bool writeFailed = false;
  // The system's reason for the first write or sync that failed.
  int error = 0;
};

std::map<int, OpenFile> gOpenFiles;

int gLastFileNumber = 0;

// Why the last WriteFileBeside or ReplaceFileContent of this thread failed.
thread_local int gLastFileWriteError = 0;

// The system's reason for a failure just reported; never 0, so a failure
// is never taken for success.
int ErrorNow() { return errno != 0 ? errno : EIO; }

void NoteError(OpenFile& entry) {
  entry.writeFailed = true;
  if (entry.error == 0) entry.error = ErrorNow();
}

// Closes the file; 0 when it was closed and every write reached it, else
// the system's reason (a write's, or the close's).
int CloseWithError(int file) {
  const auto found = gOpenFiles.find(file);
  if (found == gOpenFiles.end()) return EBADF;
  errno = 0;
  const bool closed = std::fclose(found->second.handle) == 0;
  int error = found->second.writeFailed ? found->second.error : 0;
  if (error == 0 && !closed) error = ErrorNow();
  gOpenFiles.erase(found);
  return error;
}

OpenFile* EntryOf(int file) {
  const auto found = gOpenFiles.find(file);
  return found == gOpenFiles.end() ? nullptr : &found->second;
}

std::FILE* FileOf(int file) {
  const OpenFile* entry = EntryOf(file);
  return entry == nullptr ? nullptr : entry->handle;
}

int NumberFor(std::FILE* handle) {
  if (!handle) return 0;
  const int number = ++gLastFileNumber;
  gOpenFiles[number] = OpenFile{handle, false, 0};
  return number;
}

constexpr const char* kBesideMarker = ".~";

// Opened for reading too, a pipe counts this program as its reader: with no
// one else reading, the bytes go nowhere, and past what the pipe holds the
// write waits for good. Opened for writing alone without waiting, a pipe no
// one reads is refused at once; one that is read is then written as a file.
int OpenPipeNumberForWriting(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return 0;
  const int flags = ::fcntl(fd, F_GETFL);
  std::FILE* handle = flags == -1 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == -1 ? nullptr : ::fdopen(fd, "wb");
  if (handle == nullptr) ::close(fd);
  return NumberFor(handle);
}

}  // namespace

bool CreateEmptyFile(const std::string& path) {
  std::FILE* handle = std::fopen(path.c_str(), "wb");
  if (!handle) return false;
  return std::fclose(handle) == 0;
}

int OpenFileNumber(const std::string& path) { return NumberFor(std::fopen(path.c_str(), "r+b")); }

int OpenFileNumberForReading(const std::string& path) { return NumberFor(std::fopen(path.c_str(), "rb")); }

bool CloseFileNumber(int file) { return CloseWithError(file) == 0; }

std::int64_t WriteFileBytes(int file, std::string_view bytes) {
  OpenFile* entry = EntryOf(file);
  if (!entry || bytes.empty()) return 0;
  std::FILE* handle = entry->handle;
  // A read may have come last; the stream needs a positioning call between the two.
  std::fseek(handle, 0, SEEK_CUR);
  errno = 0;
  const std::size_t written = std::fwrite(bytes.data(), 1, bytes.size(), handle);
  // Bytes still in the buffer when the disk is full were not written.
  if (std::fflush(handle) != 0 || written != bytes.size()) {
    NoteError(*entry);
    return 0;
  }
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
  OpenFile* entry = EntryOf(file);
  if (!entry || entry->writeFailed) return false;
  std::FILE* handle = entry->handle;
  errno = 0;
  if (std::fflush(handle) == 0 && ::fsync(::fileno(handle)) == 0) return true;
  NoteError(*entry);
  return false;
}

std::string CreateFileBeside(const std::string& path) {
  struct stat existing {};
  const bool hasOld = ::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode);
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string candidate =
        path + kBesideMarker + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return {};
    }
    // The replaced file keeps who may read it.
    if (hasOld) ::fchmod(fd, existing.st_mode & 07777);
    if (::close(fd) != 0) {
      const int error = ErrorNow();
      ::unlink(candidate.c_str());
      errno = error;
      return {};
    }
    return candidate;
  }
  errno = EEXIST;
  return {};
}

std::vector<std::string> StaleFilesBeside(const std::string& path, bool ownAreStale) {
  std::vector<std::string> stale;
  const std::filesystem::path target(path);
  const std::string prefix = target.filename().string() + kBesideMarker;
  std::error_code error;
  std::filesystem::directory_iterator entries(target.has_parent_path() ? target.parent_path() : ".", error);
  if (error) return stale;
  for (const auto& entry : entries) {
    const std::string name = entry.path().filename().string();
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    // <name>.~<pid>-<counter>, nothing else: a user's own file is never touched.
    const std::string rest = name.substr(prefix.size());
    const std::size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string::npos || dash + 1 == rest.size() ||
        rest.find_first_not_of("0123456789-") != std::string::npos || rest.find('-', dash + 1) != std::string::npos) {
      continue;
    }
    // Only a plain file is one of ours; a link or folder of that name is left.
    struct stat info {};
    if (::lstat(entry.path().c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    const long pid = std::strtol(rest.substr(0, dash).c_str(), nullptr, 10);
    // Saves of this process run one at a time, so at a save one of its own
    // names left over is stale; another process's is stale once that
    // process is gone.
    if ((pid == ::getpid() && ownAreStale) || !RunningProcessMayHaveWritten(pid, info.st_mtim.tv_sec))
      stale.push_back(entry.path().string());
  }
  return stale;
}

void RemoveStaleFilesBeside(const std::string& path, bool ownAreStale) {
  for (const std::string& stale : StaleFilesBeside(path, ownAreStale)) ::unlink(stale.c_str());
}

void RemoveStaleFilesBesideFileThere(const std::string& path) {
  const std::string target = WriteTargetOf(path);
  struct stat info {};
  if (::stat(target.c_str(), &info) == 0 && S_ISREG(info.st_mode)) RemoveStaleFilesBeside(target, false);
}

std::string WriteTargetOf(const std::string& path) {
  std::string current = path;
  for (int depth = 0; depth < 40; ++depth) {
    struct stat info {};
    if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
    std::vector<char> buffer(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1);
    const ssize_t length = ::readlink(current.c_str(), buffer.data(), buffer.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= buffer.size()) return path;
    const std::filesystem::path next(std::string(buffer.data(), static_cast<std::size_t>(length)));
    current = next.is_absolute() ? next.string() : (std::filesystem::path(current).parent_path() / next).string();
  }
  return path;
}

bool MayReplaceFile(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return true;
  // The effective ids and capabilities decide, as they do for a write.
  return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

bool ReplaceFile(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}

int LastFileWriteError() { return gLastFileWriteError; }

void KeepFileWriteError(int error) { gLastFileWriteError = error; }

bool WriteFileBeside(const std::string& path, const std::function<bool(int file)>& write) {
  // Each failure keeps the system's reason for the step that failed; a
  // writer that gave up on its own leaves none (0).
  gLastFileWriteError = 0;
  const auto fail = [](int error) {
    gLastFileWriteError = error;
    return false;
  };
  const std::string target = WriteTargetOf(path);
  errno = 0;
  if (!MayReplaceFile(target)) return fail(ErrorNow());
  struct stat info {};
  if (::stat(target.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    // A device or pipe is written as it is, never replaced by a plain file.
    if (S_ISDIR(info.st_mode)) return fail(EISDIR);
    errno = 0;
    const int file = S_ISFIFO(info.st_mode) ? OpenPipeNumberForWriting(target) : OpenFileNumber(target);
    if (file == 0) return fail(ErrorNow());
    const bool written = write(file);
    const int error = CloseWithError(file);
    return error != 0 ? fail(error) : written;
  }
  RemoveStaleFilesBeside(target);
  errno = 0;
  const std::string temporary = CreateFileBeside(target);
  if (temporary.empty()) return fail(ErrorNow());
  errno = 0;
  const int file = OpenFileNumber(temporary);
  int error = file == 0 ? ErrorNow() : 0;
  if (file != 0) {
    const bool written = write(file) && SyncFileToDisk(file);
    error = CloseWithError(file);
    errno = 0;
    if (error == 0 && written) {
      if (ReplaceFile(temporary, target)) return true;
      error = ErrorNow();
    }
  }
  RemoveFile(temporary);
  return fail(error);
}

bool RemoveFile(const std::string& path) { return std::remove(path.c_str()) == 0; }

std::string FileIdentityOf(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return {};
  return std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino);
}

}  // namespace drelk
