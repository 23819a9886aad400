/*
 * Collects what an export omits as one counted group per description, listed in order of first
 * appearance. A shared pointer names the collector that receives notes; each scope sets it and
 * puts back the one before, so nested scopes must end in reverse order and a collector must
 * outlive its scope.
 */
#include "core/export_left_out.h"

namespace drelk {

namespace {

ExportLeftOut* gRunningExport = nullptr;

}  // namespace

void ExportLeftOut::Add(const std::string& what) {
  for (Group& group : groups_) {
    if (group.what != what) continue;
    ++group.count;
    return;
  }
  groups_.push_back({what, 1});
}

int ExportLeftOut::Count(const std::string& what) const {
  for (const Group& group : groups_)
    if (group.what == what) return group.count;
  return 0;
}

std::string ExportLeftOut::Message() const {
  if (groups_.empty()) return {};
  std::string text = "以下内容没有导出：";
  for (const Group& group : groups_) text += "\n" + group.what + "：" + std::to_string(group.count) + " 个";
  return text;
}

ExportLeftOutScope::ExportLeftOutScope(ExportLeftOut& notes) : previous_(gRunningExport) { gRunningExport = &notes; }

ExportLeftOutScope::~ExportLeftOutScope() { gRunningExport = previous_; }

void NoteLeftOutOfExport(const std::string& what) {
  if (gRunningExport != nullptr) gRunningExport->Add(what);
}

}  // namespace drelk
