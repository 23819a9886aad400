/*
 * Holds the open project's state and reaches its XML nodes by their position under the root.
 * Lookups start from gProjectXml again at each call, so they follow the document when it changes.
 * TakeProjectFilePath rewrites the project node, and from then on ProjectFilePath, SaveProjectFile
 * and the board lookups work with the new folder.
 */
#include "files/project_state.h"

#include <filesystem>

#include "files/storable_path.h"

namespace drelk {

ProjectFile gProjectXml;
std::string gProjectFolder;
std::string gBoardFileName;
std::vector<std::string> gUnderlayPictures;
std::vector<std::string> gLibraryPaths;
std::string gProjectFolderBefore;

namespace {

ProjectXmlElement* RootChild(int position) {
  ProjectXmlElement* root = gProjectXml.Root();
  return root ? root->Child(position) : nullptr;
}

}  // namespace

ProjectXmlElement* ProjectNode() { return RootChild(kProjectNodePosition); }
ProjectXmlElement* BoardListNode() { return RootChild(kBoardListNodePosition); }
ProjectXmlElement* PictureListNode() { return RootChild(kPictureListNodePosition); }

std::string GetProjectFolderText() {
  const ProjectXmlElement* node = ProjectNode();
  return node ? node->text : std::string();
}

std::string ProjectFileName() {
  const ProjectXmlElement* node = ProjectNode();
  return node ? node->name : std::string();
}

// Without a project node both parts are "", so the result is "/", the value the recent project
// list compares with kNoProject.
std::string ProjectFilePath() { return GetProjectFolderText() + "/" + ProjectFileName(); }

void TakeProjectFilePath(const std::string& path) {
  ProjectXmlElement* node = ProjectNode();
  if (node == nullptr) return;
  // The old folder and name have to be read before the node is overwritten below.
  gProjectFolderBefore = node->text;
  NoteNamesCalledInGbk(node->text + "/" + node->name, path);
  node->text = ExtractFolder(path);
  node->name = ExtractFileName(path);
}

bool SaveProjectFile() { return gProjectXml.Save(ProjectFilePath()); }

std::string ExtractFileName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Only "/" separates: "/a/b.x" gives "/a", while "/b.x" and "b.x" both give "".
std::string ExtractFolder(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string FirstBoardEntryText() {
  const ProjectXmlElement* list = BoardListNode();
  if (list == nullptr || list->children.empty()) return {};
  // Missing boards stay listed; the shown one is the first that is there.
  const std::string folder = GetProjectFolderText();
  for (const ProjectXmlElement& entry : list->children) {
    std::error_code error;
    // The name test comes first, so an entry holding a path is never looked up on disk. With the
    // error code, a failing lookup counts as not there instead of throwing.
    if (IsPlainFileName(entry.text) && std::filesystem::exists(folder + "/" + entry.text, error)) return entry.text;
  }
  return list->children.front().text;
}

std::string ShownBoardEntryText() {
  if (const ProjectXmlElement* list = BoardListNode(); list != nullptr && !gBoardFileName.empty()) {
    for (const ProjectXmlElement& entry : list->children) {
      if (entry.text == gBoardFileName) return entry.text;
    }
  }
  return FirstBoardEntryText();
}

bool IsPlainFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

bool IsProjectDocument(const ProjectFile& document) {
  const ProjectXmlElement* root = document.Root();
  // The count is tested before the project node's name is read through its pointer.
  return root != nullptr && root->children.size() >= 3 && IsPlainFileName(root->Child(kProjectNodePosition)->name);
}

}  // namespace drelk
