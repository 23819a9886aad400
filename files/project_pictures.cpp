#include "files/project_pictures.h"

#include "files/picture_resolution_check.h"
#include "files/project_state.h"
#include "files/recent_projects.h"
#include "files/storable_path.h"
#include "platform/modal_questions.h"
#include "platform/number_text.h"

namespace drelk {
namespace {

int EntryHolding(const ProjectXmlElement& pictureList, const std::string& path) {
  for (std::size_t i = 0; i < pictureList.children.size(); ++i)
    if (pictureList.children[i].text == path) return static_cast<int>(i) + 1;
  return 0;
}

double RememberedResolution(ProjectXmlElement& entry) {
  const ProjectXmlElement* kept = entry.ChildNamed(kPictureResolutionEntryName);
  return kept != nullptr ? ParseLeadingNumber(kept->text) : 0.0;
}

void RememberResolution(ProjectXmlElement& entry, double given) {
  if (given <= 0.0) return;
  const std::string text = FormatDouble13(given);
  if (ProjectXmlElement* kept = entry.ChildNamed(kPictureResolutionEntryName)) {
    kept->text = text;
  } else {
    entry.Append(kPictureResolutionEntryName, text);
  }
}

}  // namespace

std::vector<std::string> CheckProjectPictures(ProjectXmlElement& pictureList, std::vector<std::string>* missing) {
  std::vector<std::string> pictures;
  for (ProjectXmlElement& entry : pictureList.children) {
    pictures.push_back(entry.text);
    if (!ProjectFileExists(entry.text)) {
      if (missing != nullptr) missing->push_back(entry.text);
      continue;
    }
    PictureResolutionAnswer answer;
    answer.remembered = RememberedResolution(entry);
    AskPictureResolution(entry.text, &answer);
    RememberResolution(entry, answer.given);
  }
  return pictures;
}

std::string MissingPicturesNotice(const std::vector<std::string>& missing) {
  std::string text = kMissingPicturesNotice;
  for (const std::string& path : missing) text += "\r\n" + ExtractFileName(path) + "（" + path + "）";
  return text;
}

std::string PictureItemText(const std::string& path) {
  return ProjectFileExists(path) ? ExtractFileName(path) : ExtractFileName(path) + kMissingPictureMark;
}

int AddPictureEntries(ProjectXmlElement& pictureList, std::vector<std::string>& pictures,
                      const std::vector<std::string>& chosen) {
  int added = 0;
  for (const std::string& path : chosen) {
    if (EntryHolding(pictureList, path) != 0 || !AcceptStorablePath(path)) continue;
    // An empty or damaged file would be a picture that never shows.
    PictureResolutionAnswer answer;
    AskPictureResolution(path, &answer);
    if (answer.undecodable) {
      ShowMessage(kPictureNotReadable + path, "错误", kMbOk | kMbIconStop);
      continue;
    }
    RememberResolution(pictureList.Append(kPictureEntryName, path), answer.given);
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
