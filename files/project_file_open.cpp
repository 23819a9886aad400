#include "files/project_file_open.h"

#include "files/last_opened_project.h"
#include "files/project_state.h"
#include "files/unusable_file.h"
#include "platform/modal_questions.h"

namespace drelk {

bool ReadProjectForOpening(const std::string& path, ProjectFile& loaded) {
  // Looked at before it is opened: a pipe would wait for a writer.
  if (const std::string unusable = UnusableFileText(kProjectFileWords, path); !unusable.empty()) {
    ShowMessage(unusable, "错误", kMbOk | kMbIconStop);
    return false;
  }
  if (!loaded.Load(path) || !IsProjectDocument(loaded)) {
    ShowMessage(kProjectFormatWrongMessage + path, "错误", kMbOk | kMbIconStop);
    return false;
  }
  return true;
}

}  // namespace drelk
