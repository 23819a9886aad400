/*
 * Words a failed file write for the user: a switch turns the error number into a reason, and the
 * two message builders append it to their text. The one without a number takes the thread's last
 * recorded write error and hands it to the other.
 */
#include "platform/write_failure_reason.h"

#include <cerrno>
#include <cstring>

#include "platform/open_files.h"
#include "platform/path_kind.h"

namespace drelk {

std::string WriteFailureReason(int error) {
  switch (error) {
    case 0: return {};
    case kNotAPlainFileError: return kNotAPlainFile;
    case ENOSPC: return "磁盘已满（没有剩余空间）";
    case EDQUOT: return "超出了磁盘配额";
    case EACCES:
    case EPERM: return "没有写入权限";
    case EROFS: return "文件系统是只读的";
    case EFBIG: return "文件超过了系统允许的大小";
    case EIO: return "磁盘读写出错";
    case ENAMETOOLONG: return "文件名太长";
    case ENOENT: return "文件夹不存在";
    case ENOTDIR: return "路径中有一项不是文件夹";
    case EISDIR: return "这个路径是一个文件夹";
    case EMFILE:
    case ENFILE: return "同时打开的文件太多";
    case ENOMEM: return "内存不足";
    case EBUSY:
    case ETXTBSY: return "文件正被其他程序使用";
    default: break;
  }
  // Any other reason as the system gives it, with its number to look up.
  return "系统错误 " + std::to_string(error) + "（" + std::strerror(error) + "）";
}

std::string WithWriteFailureReason(const std::string& text) {
  return WithWriteFailureReason(text, LastFileWriteError());
}

std::string WithWriteFailureReason(const std::string& text, int error) {
  const std::string reason = WriteFailureReason(error);
  // The text "保存失败" with EIO becomes "保存失败", a line break and "原因：磁盘读写出错"; error 0 leaves the text
  // unchanged.
  return reason.empty() ? text : text + "\r\n原因：" + reason;
}

}  // namespace drelk
