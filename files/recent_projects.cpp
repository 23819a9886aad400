#include "files/recent_projects.h"

#include <filesystem>
#include <system_error>

#include "files/project_state.h"
#include "files/storable_path.h"
#include "platform/program_folder.h"
#include "platform/replace_file.h"
#include "platform/text_codec.h"

namespace drelk {

std::vector<std::string> gRecentProjects;

namespace {

constexpr const char* kNoProject = "/";
constexpr const char* kLineEnd = "\r\n";

// The lines of a CR LF text (a lone LF ends a line too); a last line without
// a line end counts.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::size_t stop = end;
    if (stop > start && text[stop - 1] == '\r') --stop;
    lines.push_back(text.substr(start, stop - start));
    start = end + 1;
  }
  return lines;
}

// The folder's last `count` names joined by "/", the whole folder when it
// has no more.
std::string FolderTail(const std::string& folder, std::size_t count) {
  std::size_t start = folder.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (start == 0) return folder;
    const std::size_t slash = folder.rfind('/', start - 1);
    if (slash == std::string::npos) return folder;
    start = slash;
  }
  return folder.substr(start + 1);
}

}  // namespace

std::vector<std::string> RecentProjectListTexts(const std::vector<std::string>& paths) {
  std::vector<std::string> texts;
  texts.reserve(paths.size());
  for (const std::string& path : paths) {
    const std::string name = ExtractFileName(path);
    const std::string folder = ExtractFolder(path);
    std::vector<std::string> others;
    for (const std::string& other : paths) {
      if (&other != &path && ExtractFileName(other) == name) others.push_back(ExtractFolder(other));
    }
    if (others.empty()) {
      texts.push_back(name);
      continue;
    }
    std::string tail = folder;
    for (std::size_t count = 1;; ++count) {
      const std::string candidate = FolderTail(folder, count);
      bool apart = true;
      for (const std::string& other : others) apart = apart && FolderTail(other, count) != candidate;
      if (apart || candidate == folder) {
        tail = candidate;
        break;
      }
    }
    texts.push_back(name + " (" + tail + ")");
  }
  return texts;
}

std::string RecentProjectsFilePath() { return ProgramFilePath(kRecentProjectsFile); }

bool ProjectFileExists(const std::string& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_regular_file(path, error);
}

void AddToRecentProjects(const std::string& projectPath) {
  const std::string file = RecentProjectsFilePath();
  const std::string line = Utf8ToGbk(projectPath);
  std::string text;
  if (!ReadWholeFile(file, text)) {
    // A folder, device or pipe standing there is left as it is, and so is a
    // list this user cannot read: it is not replaced by this one path.
    if (IsOtherThanAFile(file) || IsUnreadableFile(file)) return;
    // A fresh program folder has no System folder until something is first
    // written there: a project opened before the first exit is listed too.
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), error);
    ReplaceFileContent(file, projectPath == kNoProject ? std::string(kLineEnd) : line + kLineEnd);
    return;
  }
  if (projectPath == kNoProject) return;
  std::string kept;
  bool removed = false;
  for (const std::string& old : SplitLines(text)) {
    if (!removed && old == line) {
      removed = true;
      continue;
    }
    kept += old + kLineEnd;
  }
  ReplaceFileContent(file, line + kLineEnd + kept);
}

void LoadRecentProjects(const std::string& projectPath) {
  gRecentProjects.clear();
  const std::string file = RecentProjectsFilePath();
  std::string text;
  if (!ReadWholeFile(file, text)) return;
  std::string kept;
  int count = 0;
  for (const std::string& line : SplitLines(text)) {
    const std::string path = PathOnDisk(GbkToUtf8(line));
    if (path == projectPath || !ProjectFileExists(path)) continue;
    gRecentProjects.push_back(path);
    kept += line + kLineEnd;
    if (++count == kRecentProjectsKept) break;
  }
  ReplaceFileContent(file, kept);
}

void ReadRecentProjects() {
  gRecentProjects.clear();
  std::string text;
  if (!ReadWholeFile(RecentProjectsFilePath(), text)) return;
  for (const std::string& line : SplitLines(text)) {
    const std::string path = PathOnDisk(GbkToUtf8(line));
    if (!ProjectFileExists(path)) continue;
    gRecentProjects.push_back(path);
    if (static_cast<int>(gRecentProjects.size()) == kRecentProjectsKept) break;
  }
}

std::vector<RecentProjectMenuItem> RecentProjectMenuItems(const std::string& projectPath) {
  std::vector<RecentProjectMenuItem> items;
  for (std::size_t i = 0; i < gRecentProjects.size(); ++i) {
    if (gRecentProjects[i] == projectPath || !ProjectFileExists(gRecentProjects[i])) continue;
    items.push_back({gRecentProjects[i], static_cast<int>(i)});
  }
  return items;
}

}  // namespace drelk
