#include "platform/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <mutex>

#include "platform/internal/file_write_error.h"
#include "platform/open_files.h"
#include "platform/path_kind.h"

namespace drelk {

namespace {

bool WriteAllAt(int fd, std::string_view bytes, off_t at) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, at + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool ReadAll(int fd, std::string& bytes) {
  bytes.clear();
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::pread(fd, buffer, sizeof buffer, static_cast<off_t>(bytes.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
}

// The system's reason for a failure just reported; never 0, so a failure is
// never taken for success.
int FailureReasonNow() { return errno != 0 ? errno : EIO; }

// The new content into a file made beside the target, synced, then renamed
// over it. 0, or the system's reason for the step that failed, with no
// temporary left.
int WriteBesideAndRename(const std::string& temporary, const std::string& path, std::string_view content) {
  // The temporary carries the mode the file will have; a read-only one is
  // written all the same and gets that mode back before the rename.
  struct stat made {};
  errno = 0;
  bool ok = ::stat(temporary.c_str(), &made) == 0 && ::chmod(temporary.c_str(), S_IRUSR | S_IWUSR) == 0;
  const int fd = ok ? ::open(temporary.c_str(), O_WRONLY | O_CLOEXEC) : -1;
  ok = fd >= 0 && WriteAllAt(fd, content, 0) && ::fchmod(fd, made.st_mode & 07777) == 0 && ::fsync(fd) == 0;
  int error = ok ? 0 : FailureReasonNow();
  if (fd >= 0) {
    errno = 0;
    if (::close(fd) != 0 && error == 0) error = FailureReasonNow();
  }
  errno = 0;
  if (error == 0 && ::rename(temporary.c_str(), path.c_str()) == 0) return 0;
  if (error == 0) error = FailureReasonNow();
  ::unlink(temporary.c_str());
  return error;
}

// Only a folder that refuses new files while the file itself may be written
// leaves the rewrite in place; a full disk or a folder out of inodes does not.
bool MayRewriteInPlace(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  const std::string folderText = folder.empty() ? "." : folder.string();
  return ::faccessat(AT_FDCWD, folderText.c_str(), W_OK | X_OK, AT_EACCESS) != 0 &&
         ::faccessat(AT_FDCWD, path.c_str(), R_OK | W_OK, AT_EACCESS) == 0;
}

std::atomic<int> gStopInPlaceRewriteAfter{0};

// What follows a text to fill `bytes` bytes: a line end where the text lacks
// one, then blanks. A reader of lines takes it for a blank line, so the text
// still says what it said.
std::string Filler(std::string_view text, std::size_t bytes) {
  std::string filler;
  if (bytes == 0) return filler;
  if (!text.empty() && text.back() != '\n') filler = "\n";
  filler.resize(bytes, ' ');
  return filler;
}

// As a program killed there leaves the file: nothing more is written.
int StopAsKilled(int fd) {
  ::close(fd);
  return EIO;
}

bool WriteAndSync(int fd, std::string_view bytes, off_t at) { return WriteAllAt(fd, bytes, at) && ::fsync(fd) == 0; }

// Rewrites the file itself so that wherever the program is killed, the file
// says what the old text said or what the new one says: a longer text first
// takes its room with filler after the old text (a full disk fails there,
// with the old text untouched); then the new text goes over the old, filled
// up to the file's length so no old tail is left to read; only then is the
// filler cut off. A write that fails part-way puts the old text back.
// 0, or the system's reason for the step that failed.
int RewriteInPlace(const std::string& path, std::string_view content) {
  // A test may stop the rewrite after a step, as a kill there would.
  const int stopAfter = gStopInPlaceRewriteAfter.exchange(0);
  int steps = 0;
  const auto stopsHere = [&] { return ++steps == stopAfter; };
  errno = 0;
  const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return FailureReasonNow();
  std::string old;
  if (!ReadAll(fd, old)) {
    const int error = FailureReasonNow();
    ::close(fd);
    return error;
  }
  const std::size_t size = std::max(content.size(), old.size());
  if (content.size() > old.size()) {
    errno = 0;
    if (!WriteAndSync(fd, Filler(old, size - old.size()), static_cast<off_t>(old.size()))) {
      const int error = FailureReasonNow();
      if (::ftruncate(fd, static_cast<off_t>(old.size())) == 0) ::fsync(fd);
      ::close(fd);
      return error;
    }
    if (stopsHere()) return StopAsKilled(fd);
  }
  std::string filled(content);
  filled += Filler(content, size - content.size());
  errno = 0;
  bool ok = WriteAndSync(fd, filled, 0);
  if (ok && stopsHere()) return StopAsKilled(fd);
  ok = ok && (size == content.size() ||
              (::ftruncate(fd, static_cast<off_t>(content.size())) == 0 && ::fsync(fd) == 0));
  int error = ok ? 0 : FailureReasonNow();
  if (!ok) {
    if (WriteAndSync(fd, old + Filler(old, size - old.size()), 0) && ::ftruncate(fd, static_cast<off_t>(old.size())) == 0)
      ::fsync(fd);
  }
  errno = 0;
  if (::close(fd) != 0 && error == 0) error = FailureReasonNow();
  return error;
}

}  // namespace

void StopNextInPlaceRewriteAfter(int steps) { gStopInPlaceRewriteAfter = steps; }

bool ReplaceFileContent(const std::string& linkOrPath, std::string_view content, bool inPlaceFallback) {
  // The temporaries left over are told apart by their process; within this
  // process one write at a time makes any left over stale.
  static std::mutex writing;
  const std::lock_guard<std::mutex> lock(writing);
  // A link is written through: the new file goes beside the link's target.
  const std::string path = WriteTargetOf(linkOrPath);
  // Each failure keeps the system's reason for the step that failed.
  KeepFileWriteError(0);
  const auto done = [](int error) {
    KeepFileWriteError(error);
    return error == 0;
  };
  // A folder, device or pipe is no file to replace by one.
  if (IsOtherThanAFile(path)) return done(kNotAPlainFileError);
  RemoveStaleFilesBeside(path);
  errno = 0;
  const std::string temporary = CreateFileBeside(path);
  const int notMade = temporary.empty() ? FailureReasonNow() : 0;
  // A temporary file could be made, so whatever fails is the disk or the
  // rename: rewriting the old file in place would only cut it short.
  if (!temporary.empty()) return done(WriteBesideAndRename(temporary, path, content));
  if (!inPlaceFallback || !MayRewriteInPlace(path)) return done(notMade);
  return done(RewriteInPlace(path, content));
}

bool IsOtherThanAFile(const std::string& path) { return KindOfPath(path) == PathKind::kNotAPlainFile; }

bool IsUnreadableFile(const std::string& path) { return KindOfPath(path) == PathKind::kUnreadable; }

bool ReadWholeFile(const std::string& path, std::string& content) {
  // Only a plain file has an end: a folder fails, a device may never end and
  // a pipe waits for a writer. Opened without waiting, then asked what it is.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return false;
  }
  content.clear();
  // In large pieces, into room for the size the file has now: a character
  // at a time, or a string grown as it goes, costs more than the disk for
  // the files of many megabytes a Gerber or board import reads.
  const auto expected = static_cast<std::uintmax_t>(std::max<off_t>(info.st_size, 0));
  if (expected < content.max_size() / 2) content.reserve(static_cast<std::size_t>(expected) + 1);
  constexpr std::size_t kPiece = 1 << 20;
  bool read = true;
  for (;;) {
    const std::size_t size = content.size();
    const std::size_t room = content.capacity() - size;
    const std::size_t piece = room > 0 ? std::min(room, kPiece) : kPiece;
    content.resize(size + piece);
    const ssize_t got = ::read(fd, content.data() + size, piece);
    if (got < 0 && errno == EINTR) {
      content.resize(size);
      continue;
    }
    content.resize(size + static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
    if (got <= 0) {
      read = got == 0;
      break;
    }
  }
  ::close(fd);
  return read;
}

}  // namespace drelk
