#include "platform/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>

#include "platform/open_files.h"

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

// The new content into a file made beside the target, synced, then renamed
// over it. false, with no temporary left, when any step failed.
bool WriteBesideAndRename(const std::string& temporary, const std::string& path, std::string_view content) {
  // The temporary carries the mode the file will have; a read-only one is
  // written all the same and gets that mode back before the rename.
  struct stat made {};
  bool ok = ::stat(temporary.c_str(), &made) == 0 && ::chmod(temporary.c_str(), S_IRUSR | S_IWUSR) == 0;
  const int fd = ok ? ::open(temporary.c_str(), O_WRONLY | O_CLOEXEC) : -1;
  ok = fd >= 0 && WriteAllAt(fd, content, 0) && ::fchmod(fd, made.st_mode & 07777) == 0 && ::fsync(fd) == 0;
  if (fd >= 0) ok = ::close(fd) == 0 && ok;
  if (ok && ::rename(temporary.c_str(), path.c_str()) == 0) return true;
  ::unlink(temporary.c_str());
  return false;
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

// Rewrites the file itself without ever cutting it: the room for the new
// text is taken before a byte of it is written, and a write that fails
// part-way puts the old text back.
bool RewriteInPlace(const std::string& path, std::string_view content) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;
  std::string old;
  if (!ReadAll(fd, old)) {
    ::close(fd);
    return false;
  }
  bool ok = true;
  if (content.size() > old.size()) {
    ok = ::posix_fallocate(fd, 0, static_cast<off_t>(content.size())) == 0;
    // A reservation that failed half-way may have grown the file.
    if (!ok && ::ftruncate(fd, static_cast<off_t>(old.size())) != 0) {
    }
  }
  if (ok) {
    ok = WriteAllAt(fd, content, 0) && ::ftruncate(fd, static_cast<off_t>(content.size())) == 0 && ::fsync(fd) == 0;
    if (!ok) {
      if (WriteAllAt(fd, old, 0) && ::ftruncate(fd, static_cast<off_t>(old.size())) == 0) ::fsync(fd);
    }
  }
  return ::close(fd) == 0 && ok;
}

}  // namespace

bool ReplaceFileContent(const std::string& linkOrPath, std::string_view content, bool inPlaceFallback) {
  // The temporaries left over are told apart by their process; within this
  // process one write at a time makes any left over stale.
  static std::mutex writing;
  const std::lock_guard<std::mutex> lock(writing);
  // A link is written through: the new file goes beside the link's target.
  const std::string path = WriteTargetOf(linkOrPath);
  RemoveStaleFilesBeside(path);
  const std::string temporary = CreateFileBeside(path);
  // A temporary file could be made, so whatever fails is the disk or the
  // rename: rewriting the old file in place would only cut it short.
  if (!temporary.empty()) return WriteBesideAndRename(temporary, path, content);
  if (!inPlaceFallback || !MayRewriteInPlace(path)) return false;
  return RewriteInPlace(path, content);
}

bool ReadWholeFile(const std::string& path, std::string& content) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  content.clear();
  // In large pieces, into room for the size the file has now: a character
  // at a time, or a string grown as it goes, costs more than the disk for
  // the files of many megabytes a Gerber or board import reads.
  std::error_code error;
  const std::uintmax_t expected = std::filesystem::file_size(path, error);
  if (!error && expected < content.max_size() / 2) content.reserve(static_cast<std::size_t>(expected) + 1);
  constexpr std::streamsize kPiece = 1 << 20;
  std::streamsize got = 0;
  std::streamsize piece = 0;
  do {
    const std::size_t size = content.size();
    const std::size_t room = content.capacity() - size;
    piece = room > 0 ? std::min(static_cast<std::streamsize>(room), kPiece) : kPiece;
    content.resize(size + static_cast<std::size_t>(piece));
    got = std::max<std::streamsize>(in.rdbuf()->sgetn(content.data() + size, piece), 0);
    content.resize(size + static_cast<std::size_t>(got));
  } while (got == piece);
  return !in.bad();
}

}  // namespace drelk
