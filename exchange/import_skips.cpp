/*
 * Collects what an import lost or altered and turns it into one message for the user. Both ways of
 * adding go through one tally that groups by text, and the message is built from the groups only
 * when asked for. A refusal and an early end are kept as texts beside the groups and are not
 * counted.
 */
#include "exchange/import_skips.h"

#include "platform/modal_questions.h"

namespace drelk {

void ImportSkips::Add(const std::string& what, int line) { Tally(what, line, false); }

void ImportSkips::AddChanged(const std::string& what, int line) { Tally(what, line, true); }

// The first call for a text fixes its line and its heading; later ones only raise the count.
void ImportSkips::Tally(const std::string& what, int line, bool changed) {
  for (Group& group : groups_) {
    if (group.what != what) continue;
    ++group.count;
    return;
  }
  groups_.push_back({what, 1, line, changed});
}

void ImportSkips::EndsEarly(const std::string& path, int line) {
  endsEarly_ = "文件在第" + std::to_string(line) + "行提前结束（没有写完），只导入了此前的内容：" + path;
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

// Each entry starts with its own line break, so the caller can put the list straight behind a
// heading.
std::string ImportSkips::List(bool changed) const {
  std::string text;
  for (const Group& group : groups_) {
    if (group.changed != changed) continue;
    text += "\n" + group.what + "：" + std::to_string(group.count) + " 个（第" + std::to_string(group.firstLine) +
            "行起）";
  }
  return text;
}

std::string ImportSkips::Message() const {
  // A refused file has nothing imported to describe, so the refusal replaces all other parts.
  if (!refusal_.empty()) return refusal_;
  const std::string lost = List(false);
  const std::string changed = List(true);
  std::string text = endsEarly_;
  if (!lost.empty()) text += (text.empty() ? "" : "\n\n") + std::string("以下内容没有导入：") + lost;
  if (!changed.empty()) text += (text.empty() ? "" : "\n\n") + std::string("以下内容已导入，但有改动：") + changed;
  return text;
}

void ReportImportSkips(const ImportSkips& skips) {
  if (skips.Refused())
    ShowMessage(skips.Message(), "提示", kMbOk | kMbIconWarning);
  else if (!skips.Empty())
    ShowMessage(skips.Message(), "提示", kMbOk | kMbIconInformation);
}

}  // namespace drelk
