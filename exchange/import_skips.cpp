#include "exchange/import_skips.h"

#include "platform/modal_questions.h"

namespace drelk {

void ImportSkips::Add(const std::string& what, int line) {
  for (Group& group : groups_) {
    if (group.what != what) continue;
    ++group.count;
    return;
  }
  groups_.push_back({what, 1, line});
}

int ImportSkips::Count(const std::string& what) const {
  for (const Group& group : groups_)
    if (group.what == what) return group.count;
  return 0;
}

int ImportSkips::Total() const {
  int total = 0;
  for (const Group& group : groups_) total += group.count;
  return total;
}

std::string ImportSkips::Message() const {
  if (!refusal_.empty()) return refusal_;
  if (groups_.empty()) return {};
  std::string text = "以下内容没有导入：";
  for (const Group& group : groups_) {
    text += "\n" + group.what + "：" + std::to_string(group.count) + " 个（第" + std::to_string(group.firstLine) +
            "行起）";
  }
  return text;
}

void ReportImportSkips(const ImportSkips& skips) {
  if (skips.Refused())
    ShowMessage(skips.Message(), "提示", kMbOk | kMbIconWarning);
  else if (!skips.Empty())
    ShowMessage(skips.Message(), "提示", kMbOk | kMbIconInformation);
}

}  // namespace drelk
