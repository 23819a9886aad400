#include "platform/replace_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/open_files.h"

namespace drelk {

bool ReplaceFileContent(const std::string& linkOrPath, std::string_view content, bool inPlaceFallback) {
  // A link is written through: the new file goes beside the link's target.
  const std::string path = WriteTargetOf(linkOrPath);
  mode_t mode = 0666;
  struct stat info {};
  const bool exists = ::stat(path.c_str(), &info) == 0;
  if (exists) mode = info.st_mode & 07777;

  std::string temp = path + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd >= 0) {
    bool ok = true;
    if (exists) {
      ok = ::fchmod(fd, mode) == 0;
    } else {
      const mode_t mask = ::umask(0);
      ::umask(mask);
      ok = ::fchmod(fd, mode & ~mask) == 0;
    }
    std::size_t done = 0;
    while (ok && done < content.size()) {
      const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) ok = false; else done += static_cast<std::size_t>(n);
    }
    ok = ::close(fd) == 0 && ok;
    if (ok && ::rename(temp.c_str(), path.c_str()) == 0) return true;
    ::unlink(temp.c_str());
    // A temporary file could be made, so the disk or the rename failed:
    // rewriting the old file in place would only cut it short.
    return false;
  }
  if (!inPlaceFallback) return false;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  out.flush();
  return static_cast<bool>(out);
}

bool ReadWholeFile(const std::string& path, std::string& content) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace drelk
