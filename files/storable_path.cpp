#include "files/storable_path.h"

#include "core/storable_text.h"
#include "platform/modal_questions.h"

namespace drelk {

bool AcceptStorablePath(const std::string& path) {
  if (IsStorableText(path)) return true;
  ShowMessage(kUnstorablePathMessage + path, "错误", kMbOk | kMbIconStop);
  return false;
}

}  // namespace drelk
