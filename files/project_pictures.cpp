#include "files/project_pictures.h"

#include <algorithm>
#include <cstdint>
#include <map>

#include "core/layer_table.h"
#include "core/picture_resolutions.h"
#include "files/picture_resolution_check.h"
#include "files/project_state.h"
#include "files/recent_projects.h"
#include "files/storable_path.h"
#include "platform/modal_questions.h"
#include "platform/number_text.h"
#include "platform/open_files.h"
#include "platform/path_kind.h"
#include "platform/text_codec.h"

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

enum class PictureState { kRefused, kUnreadable, kAwaitsResolution };
// What the last check of the project's pictures found of the pictures it did
// not take; their tree items show it.
std::map<std::string, PictureState> gPictureStates;

// The same place below `to` as `path` holds below `from`; "" when path is
// not below from (or the project did not move).
std::string Below(const std::string& path, const std::string& from, const std::string& to) {
  if (from.empty() || from == to || path.size() <= from.size() + 1 || path.compare(0, from.size(), from) != 0 ||
      path[from.size()] != '/') {
    return {};
  }
  return to + path.substr(from.size());
}

bool IsBelow(const std::string& path, const std::string& folder) {
  return path.size() > folder.size() + 1 && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

// Read piece by piece: scans may be large.
bool SameFileBytes(const std::string& a, const std::string& b) {
  const int first = OpenFileNumberForReading(a);
  const int second = first != 0 ? OpenFileNumberForReading(b) : 0;
  bool same = second != 0 && FileSizeOf(first) == FileSizeOf(second);
  constexpr std::int64_t kPiece = 1 << 20;
  while (same) {
    const std::string left = ReadFileBytes(first, kPiece);
    same = left == ReadFileBytes(second, kPiece);
    if (left.empty()) break;
  }
  if (second != 0) CloseFileNumber(second);
  if (first != 0) CloseFileNumber(first);
  return same;
}

std::string NamedPaths(const std::string& heading, const std::vector<std::string>& paths) {
  std::string text = heading;
  for (const std::string& path : paths) text += "\r\n" + ExtractFileName(path) + "（" + path + "）";
  return text;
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

// What refuses a chosen picture before its contents are looked at; nullptr
// for a plain file that may be read.
const std::string* RefusalOfKind(PathKind kind) {
  switch (kind) {
    case PathKind::kMissing:
      return &kPictureNotFound;
    case PathKind::kNotAPlainFile:
      return &kPictureNotAFile;
    case PathKind::kUnreadable:
      return &kPictureNotPermitted;
    case PathKind::kReadableFile:
      break;
  }
  return nullptr;
}

}  // namespace

std::vector<std::string> CheckProjectPictures(ProjectXmlElement& pictureList, const std::string& oldFolder,
                                              const std::string& folder, ProjectPictureFindings* findings) {
  ProjectPictureFindings found;
  std::vector<std::string> pictures;
  gPictureStates.clear();
  // The folder the file names as its own is read as the entries are: it is
  // where the project lies still when that is the folder found by its bytes.
  const bool stayed = oldFolder.empty() || PathOnDisk(oldFolder) == folder;
  for (ProjectXmlElement& entry : pictureList.children) {
    // A project handed on with its scans in a folder of its own, or copied
    // while its original stays: the copy reads its own scans, not the
    // original's. The entry is compared as the file holds it, with the
    // folder the file names; the place below the project folder is then
    // looked for as the file named it.
    const std::string moved = stayed ? std::string() : PathOnDisk(Below(entry.text, oldFolder, folder));
    // A picture in a folder named in bytes of no UTF-8 is named by those
    // bytes in the file, read back as the text they are in GBK.
    if (std::string onDisk = PathOnDisk(entry.text); EntryHolding(pictureList, onDisk) == 0)
      entry.text = std::move(onDisk);
    if (!moved.empty() && ProjectFileExists(moved) && EntryHolding(pictureList, moved) == 0) {
      found.moved.emplace_back(entry.text, moved);
      entry.text = moved;
    } else if (!moved.empty() && !ProjectFileExists(moved) && ProjectFileExists(entry.text)) {
      found.leftBehind.push_back(entry.text);
    }
    pictures.push_back(entry.text);
    // Looked at before anything opens it: a pipe would wait for a writer.
    switch (KindOfPath(entry.text)) {
      case PathKind::kMissing:
        found.missing.push_back(entry.text);
        continue;
      case PathKind::kNotAPlainFile:
        found.notFiles.push_back(entry.text);
        continue;
      case PathKind::kUnreadable:
        found.notPermitted.push_back(entry.text);
        continue;
      case PathKind::kReadableFile:
        break;
    }
    PictureResolutionAnswer answer;
    answer.remembered = RememberedResolution(entry);
    AskPictureResolution(entry.text, &answer);
    RememberResolution(entry, answer.given);
    if (answer.undecodable) {
      found.unreadable.push_back(entry.text);
      gPictureStates[entry.text] = PictureState::kUnreadable;
    } else if (answer.cancelled) {
      gPictureStates[entry.text] = PictureState::kAwaitsResolution;
    } else if (!HasPictureResolution(entry.text)) {
      gPictureStates[entry.text] = PictureState::kRefused;
    }
  }
  if (findings != nullptr) *findings = std::move(found);
  return pictures;
}

std::string MissingPicturesNotice(const std::vector<std::string>& missing) {
  return NamedPaths(kMissingPicturesNotice, missing);
}

std::string ProjectPicturesNotice(const ProjectPictureFindings& findings, bool projectFileWritten) {
  std::vector<std::string> parts;
  if (!findings.moved.empty()) {
    std::string text = projectFileWritten ? kMovedPicturesNotice : kMovedPicturesNotRecordedNotice;
    for (const auto& [from, to] : findings.moved) text += "\r\n" + ExtractFileName(to) + "（" + from + " → " + to + "）";
    parts.push_back(text);
  }
  if (!findings.leftBehind.empty()) parts.push_back(NamedPaths(kPicturesLeftBehindNotice, findings.leftBehind));
  if (!findings.missing.empty()) parts.push_back(MissingPicturesNotice(findings.missing));
  if (!findings.unreadable.empty()) parts.push_back(NamedPaths(kUnreadablePicturesNotice, findings.unreadable));
  if (!findings.notFiles.empty()) parts.push_back(NamedPaths(kNotAFilePicturesNotice, findings.notFiles));
  if (!findings.notPermitted.empty()) parts.push_back(NamedPaths(kNotReadablePicturesNotice, findings.notPermitted));
  std::string notice;
  for (const std::string& part : parts) notice += (notice.empty() ? "" : "\r\n\r\n") + part;
  return notice;
}

std::string PictureItemText(const std::string& path) {
  const std::string name = ExtractFileName(path);
  switch (KindOfPath(path)) {
    case PathKind::kMissing:
      return kMissingPictureMark + name;
    case PathKind::kNotAPlainFile:
      return kNotAFilePictureMark + name;
    case PathKind::kUnreadable:
      return kNotReadablePictureMark + name;
    case PathKind::kReadableFile:
      break;
  }
  // Its pixels failed to decode when it was to be shown.
  if (IsPictureUndecodable(path)) return kUnreadablePictureMark + name;
  const auto state = gPictureStates.find(path);
  if (state == gPictureStates.end()) return name;
  switch (state->second) {
    case PictureState::kUnreadable:
      return kUnreadablePictureMark + name;
    case PictureState::kAwaitsResolution:
      return kNoResolutionPictureMark + name;
    case PictureState::kRefused:
      break;
  }
  return kRefusedPictureMark + name;
}

bool PictureAwaitsResolution(const std::string& path) {
  const auto state = gPictureStates.find(path);
  return state != gPictureStates.end() && state->second == PictureState::kAwaitsResolution;
}

int AskAwaitedResolution(ProjectXmlElement& pictureList, const std::string& path) {
  const int position = EntryHolding(pictureList, path);
  if (!PictureAwaitsResolution(path) || position == 0) return 0;
  ProjectXmlElement& entry = pictureList.children[static_cast<std::size_t>(position) - 1];
  PictureResolutionAnswer answer;
  answer.remembered = RememberedResolution(entry);
  const int accepted = AskPictureResolution(path, &answer);
  RememberResolution(entry, answer.given);
  if (accepted == 1) {
    gPictureStates.erase(path);
  } else if (answer.undecodable) {
    gPictureStates[path] = PictureState::kUnreadable;
  } else if (!answer.cancelled) {
    gPictureStates[path] = PictureState::kRefused;
  }
  return accepted;
}

std::string RelocatedLayerPicture(const std::string& path, const std::vector<std::string>& pictures,
                                  const std::string& folder) {
  // A layer naming a picture of the project keeps it. One naming a picture
  // the project does not list (its original, left where the project was
  // copied from) takes the project's same file at the same place below its
  // folder. Any other stays as the board names it: its alignment is work
  // the list cannot give back (a picture deleted while the board was not
  // saved, a board brought from another project).
  if (path.empty() || std::find(pictures.begin(), pictures.end(), path) != pictures.end()) return path;
  // A board names a picture in a folder named in bytes of no UTF-8 by those
  // bytes, read back as the text they are in GBK.
  if (std::string onDisk = PathOnDisk(path); std::find(pictures.begin(), pictures.end(), onDisk) != pictures.end())
    return onDisk;
  if (folder.empty()) return path;
  // The picture's part below the project folder ends the layer's old path;
  // the longest such part names the place most closely.
  std::string found = path;
  std::size_t longest = 0;
  for (const std::string& picture : pictures) {
    if (picture.size() <= folder.size() + 1 || picture.compare(0, folder.size() + 1, folder + "/") != 0) continue;
    // Compared as the files hold them: the layer's path as read, the
    // picture's as it is on disk.
    const std::string stored = Utf8ToGbk(path);
    const std::string below = Utf8ToGbk(PathAsStored(picture.substr(folder.size())));
    if (below.size() > longest && stored.size() > below.size() && stored.ends_with(below) &&
        ProjectFileExists(picture)) {
      found = picture;
      longest = below.size();
    }
  }
  return found;
}

bool LayerHoldsProjectPicture(const std::string& named, const std::string& picture, const std::string& folder) {
  if (named.empty()) return false;
  if (named == picture || PathOnDisk(named) == picture) return true;
  // A path below the project folder names a file of this project: another
  // path there is another file.
  if (folder.empty() || IsBelow(named, folder) || !IsBelow(picture, folder)) return false;
  if (RelocatedLayerPicture(named, {picture}, folder) != picture) return false;
  const std::string original = PathOnDisk(named);
  switch (KindOfPath(original)) {
    case PathKind::kMissing:
      return true;
    case PathKind::kReadableFile:
      return SameFileBytes(original, picture);
    case PathKind::kNotAPlainFile:
    case PathKind::kUnreadable:
      break;
  }
  return false;
}

std::string UnlistedLayerPicturesNotice(const std::vector<std::pair<int, std::string>>& layerPictures) {
  std::string text = kUnlistedLayerPicturesNotice;
  for (const auto& [layer, path] : layerPictures)
    text += "\r\n" + LayerName(layer) + "：" + ExtractFileName(path) + "（" + path + "）";
  return text;
}

std::string AlreadyListedPicturesNotice(const std::vector<std::string>& paths) {
  return NamedPaths(kAlreadyListedPicturesNotice, paths);
}

int AddPictureEntries(ProjectXmlElement& pictureList, std::vector<std::string>& pictures,
                      const std::vector<std::string>& chosen, std::vector<std::string>* alreadyListed) {
  int added = 0;
  // Entries are appended: those past this count were added by this choice.
  const int entriesBefore = static_cast<int>(pictureList.children.size());
  for (const std::string& path : chosen) {
    if (const int entry = EntryHolding(pictureList, path); entry != 0) {
      // A name given twice in one choice was taken the first time.
      if (entry <= entriesBefore && alreadyListed != nullptr &&
          std::find(alreadyListed->begin(), alreadyListed->end(), path) == alreadyListed->end()) {
        alreadyListed->push_back(path);
      }
      continue;
    }
    if (!AcceptStorablePath(path)) continue;
    // Said by its real cause, and a pipe is never opened.
    if (const std::string* refusal = RefusalOfKind(KindOfPath(path))) {
      ShowMessage(*refusal + path, "错误", kMbOk | kMbIconStop);
      continue;
    }
    // An empty or damaged file would be a picture that never shows.
    PictureResolutionAnswer answer;
    AskPictureResolution(path, &answer);
    if (answer.undecodable) {
      ShowMessage(kPictureNotReadable + path, "错误", kMbOk | kMbIconStop);
      continue;
    }
    // Refused for a resolution other than the project's, said at the
    // question: it does not join the project as if it had been imported.
    if (!HasPictureResolution(path)) continue;
    gPictureStates.erase(path);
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
