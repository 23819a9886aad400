#include "files/project_pictures.h"

#include "files/picture_resolution_check.h"
#include "files/recent_projects.h"
#include "files/storable_path.h"
#include "platform/modal_questions.h"

namespace drelk {
namespace {

int EntryHolding(const ProjectXmlElement& pictureList, const std::string& path) {
  for (std::size_t i = 0; i < pictureList.children.size(); ++i)
    if (pictureList.children[i].text == path) return static_cast<int>(i) + 1;
  return 0;
}

}  // namespace

std::vector<std::string> ListExistingPictures(const ProjectXmlElement& pictureList) {
  std::vector<std::string> pictures;
  for (const ProjectXmlElement& entry : pictureList.children) {
    if (!ProjectFileExists(entry.text)) continue;
    AskPictureResolution(entry.text);
    pictures.push_back(entry.text);
  }
  return pictures;
}

int AddPictureEntries(ProjectXmlElement& pictureList, std::vector<std::string>& pictures,
                      const std::vector<std::string>& chosen) {
  int added = 0;
  for (const std::string& path : chosen) {
    if (EntryHolding(pictureList, path) != 0 || !AcceptStorablePath(path)) continue;
    // An empty or damaged file would be a picture that never shows.
    bool undecodable = false;
    AskPictureResolution(path, &undecodable);
    if (undecodable) {
      ShowMessage(kPictureNotReadable + path, "错误", kMbOk | kMbIconStop);
      continue;
    }
    pictureList.Append(kPictureEntryName, path);
    pictures.push_back(path);
    ++added;
  }
  return added;
}

std::string RemovePictureEntry(ProjectXmlElement& pictureList, std::vector<std::string>& pictures, int k) {
  if (k < 1 || k > static_cast<int>(pictures.size())) return {};
  const std::string path = pictures[k - 1];
  const int entry = EntryHolding(pictureList, path);
  if (entry == 0) return {};
  pictureList.RemoveChild(entry);
  pictures.erase(pictures.begin() + (k - 1));
  return path;
}

}  // namespace drelk
