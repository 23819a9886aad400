#include "files/project_libraries.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "core/footprint_library_format.h"
#include "elements/composite/component_seams.h"
#include "files/library_index_database.h"
#include "files/project_state.h"
#include "files/recent_projects.h"
#include "files/unusable_file.h"
#include "platform/modal_questions.h"
#include "platform/path_kind.h"
#include "platform/program_folder.h"
#include "platform/replace_file.h"
#include "platform/write_failure_reason.h"

namespace drelk {

namespace {

// A link in the folder to a file elsewhere has footprints written through it
// into that file: it counts as a library outside the project.
bool LinksOutOfFolder(const std::string& folder, const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  if (!fs::is_symlink(path, error)) return false;
  const fs::path target = fs::weakly_canonical(path, error);
  if (error) return true;
  return !fs::equivalent(target.parent_path(), folder, error);
}

// The index is read whenever a project opens or closes: what is wrong with
// it is said the first time it is met, and again only when the file changed.
// Nothing is said before the first time, an empty file included.
void SayIndexProblemOnce(const std::string& message, const std::string& bytes) {
  static std::optional<std::string> said;
  const std::string problem = message + '\0' + bytes;
  if (said == problem) return;
  said = problem;
  ShowMessage(message, "信息：", kMbOk | kMbIconWarning);
}

}  // namespace

bool LoadProjectLibraries(ProjectFile& project, const std::string& folder, std::vector<std::string>& paths) {
  paths.clear();
  ProjectXmlElement* root = project.Root();
  ProjectXmlElement* list = root ? root->ChildNamed(kLibraryListNodeName) : nullptr;
  if (!list) return false;
  bool changed = false;
  // Each entry present at the start is looked at once; a removed one does
  // not make its follower skipped.
  for (int position = 1; position <= static_cast<int>(list->children.size());) {
    const std::string entry = list->children[position - 1].text;
    const std::string path = folder + "/" + entry;
    // A library is a file of the project folder: a path that leads out of it
    // would have footprints written into a file outside the project. A link
    // to a device or a folder is named as what it is, below: nothing is ever
    // written through it.
    const PathKind kind = IsPlainFileName(entry) ? KindOfPath(path) : PathKind::kMissing;
    if (!IsPlainFileName(entry) || (kind != PathKind::kNotAPlainFile && LinksOutOfFolder(folder, path))) {
      ShowMessage(kLibraryOutsideProjectMessage + entry, "提示", kMbOk | kMbIconWarning);
      list->RemoveChild(position);
      changed = true;
      continue;
    }
    if (kind == PathKind::kReadableFile || kind == PathKind::kUnreadable) {
      // One that cannot be read is said when it is chosen in the list.
      paths.push_back(path);
      ++position;
      continue;
    }
    if (kind == PathKind::kNotAPlainFile) {
      // It is there, so it is not lost: the entry stays, nothing is read.
      ShowMessage(UnusableFileText(kind, kFootprintLibraryWords, path), "信息：", kMbOk);
      ++position;
      continue;
    }
    ShowMessage("文件" + entry + "已丢失。", "信息：", kMbOk);
    list->RemoveChild(position);
    changed = true;
  }
  return changed;
}

void LoadInstalledLibraries(std::vector<std::string>& paths) {
  const std::string index = ProgramFilePath(kLibraryIndexRelativePath);
  const PathKind kind = KindOfPath(index);
  if (kind == PathKind::kMissing) {
    ShowMessage(kLibraryIndexMissingMessage, "信息：", kMbOk);
    return;
  }
  if (kind != PathKind::kReadableFile) {
    SayIndexProblemOnce(LibraryIndexUnusableText(kind, index), {});
    return;
  }
  LibraryIndexDatabase database;
  const bool read = database.Open(index);
  if (database.Damaged()) {
    std::string bytes;
    ReadWholeFile(index, bytes);
    SayIndexProblemOnce(kLibraryIndexDamagedMessage + index, bytes);
  } else if (database.Cut()) {
    // Cut between two records, what is there reads whole: only the names in
    // front tell what is missing.
    std::string bytes;
    ReadWholeFile(index, bytes);
    SayIndexProblemOnce(LibraryIndexCutText(index, database.Lost()), bytes);
  }
  if (!read) return;
  for (int record = 1; record <= database.RecordCount(); ++record) {
    database.MoveTo(record);
    if (database.ReadBool(2)) paths.push_back(database.ReadText(3));
  }
  database.Close();
}

bool NewProjectLibrary(ProjectFile& project, const std::string& folder, const std::string& projectFileName,
                       std::vector<std::string>& paths) {
  ProjectXmlElement* root = project.Root();
  if (!root) return false;
  const std::string base = projectFileName.size() > 6 ? projectFileName.substr(0, projectFileName.size() - 6) : "";
  const std::string fileName = base + kProjectLibraryExtension;
  // Named after the project node, which must never lead out of the folder.
  if (!IsPlainFileName(fileName)) return false;
  const std::string library = folder + "/" + fileName;
  ProjectXmlElement* list = root->ChildNamed(kLibraryListNodeName);
  const bool existed = ProjectFileExists(library);
  if (existed) {
    // Its footprints are never given up for an empty file: the library
    // there is the one the person gets, and is told so.
    ShowMessage(kProjectLibraryExistsMessage + library, "信息：", kMbOk | kMbIconInformation);
    const bool listed = list && std::any_of(list->children.begin(), list->children.end(),
                                            [&](const ProjectXmlElement& entry) { return entry.text == fileName; });
    if (std::find(paths.begin(), paths.end(), library) == paths.end()) paths.push_back(library);
    OpenFootprintLibrary().Open(library);
    if (listed) return true;
  } else if (!ReplaceFileContent(library, FootprintLibraryFile::Empty().Bytes())) {
    // Written first: an entry must never name a library that is not there.
    ShowMessage(WithWriteFailureReason(kProjectLibraryNotMadeMessage + library), "错误", kMbOk | kMbIconStop);
    return false;
  }

  if (!list) list = &root->Append(kLibraryListNodeName, kLibraryListNodeName);
  list->Append(fileName, fileName);
  if (!existed) {
    paths.push_back(library);
    OpenFootprintLibrary().Open(library);
  }
  // The library is there and open; only the project file forgot it, and the
  // list would lose it at the next opening.
  const std::string projectPath = folder + "/" + projectFileName;
  if (!project.Save(projectPath))
    ShowMessage(WithWriteFailureReason(kProjectLibraryNotRecordedMessage + projectPath), "错误",
                kMbOk | kMbIconStop);
  return true;
}

}  // namespace drelk
