#include "files/storable_path.h"

#include "platform/modal_questions.h"
#include "platform/text_codec.h"

namespace drelk {

bool AcceptStorablePath(const std::string& path) {
  // Valid UTF-8 that GBK holds whole survives the trip through a file.
  if (GbkToUtf8(Utf8ToGbk(path)) == path) return true;
  ShowMessage(kUnstorablePathMessage + path, "错误", kMbOk | kMbIconStop);
  return false;
}

}  // namespace drelk
