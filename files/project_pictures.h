#pragma once
// The underlay pictures of a project: "图片地址" entries under the picture list
// node, each the picture's full path, in project order. A picture's number is
// its position (from 1) in the list of pictures shown in the tree.

#include <string>
#include <utility>
#include <vector>

#include "files/project_file.h"
#include "platform/path_kind.h"

namespace drelk {

inline constexpr const char* kPictureEntryName = "图片地址";
inline constexpr const char* kLoadingPictureStatusText = "正在载入图片，请等待。。。。";
inline constexpr const char* kImportPictureDialogTitle = "打开图片";
// The picture dialog lists every file the import takes: JPEG, BMP and PNG
// under the names their files commonly carry (the import reads a picture
// by its contents, so "所有文件" shows the others).
inline constexpr const char* kImportPictureFilterText = "图片文件";
inline constexpr const char* kImportPicturePatterns = "*.jpg;*.jpeg;*.jpe;*.jfif;*.bmp;*.dib;*.png";
inline constexpr const char* kAlreadyListedPicturesNotice = "以下图片已在工程中，没有再次导入：";
inline constexpr const char* kShowImportedPictureHint = "图片已导入工程：在左边工程树的“底图”下双击图片，即可把它放到当前层下显示。";

// The resolution the user gave for a picture is kept in its entry, as a
// child of this name holding the number, so that the question comes once.
// An entry without one (a project written before) is asked about as ever.
inline constexpr const char* kPictureResolutionEntryName = "分辨率";
// Put in front of a picture's name in the project tree, where a narrow tree
// cannot cut it off: its file is missing, cannot be read, or was refused for
// a resolution other than the project's.
inline constexpr const char* kMissingPictureMark = "（已丢失）";
inline constexpr const char* kUnreadablePictureMark = "（已损坏）";
inline constexpr const char* kRefusedPictureMark = "（分辨率不一致）";
inline constexpr const char* kNotAFilePictureMark = "（不是普通文件）";
inline constexpr const char* kNotReadablePictureMark = "（无法读取）";
// The resolution question was cancelled at opening: shown only at a
// resolution the user gives, which a double click asks for again.
inline constexpr const char* kNoResolutionPictureMark = "（未设分辨率）";
inline constexpr const char* kMissingPicturesNotice = "没有找到以下底图文件：";
inline constexpr const char* kUnreadablePicturesNotice = "以下底图文件是空的或已损坏，无法读取，不能作为底图显示：";
inline const std::string kNotAFilePicturesNotice =
    UnreadablePathWords(PathKind::kNotAPlainFile, "以下底图文件") + "，不能作为底图显示：";
inline const std::string kNotReadablePicturesNotice =
    UnreadablePathWords(PathKind::kUnreadable, "以下底图文件") + "，不能作为底图显示：";
// Opening writes the project file at once; a board names its pictures anew
// when it is saved.
inline constexpr const char* kMovedPicturesNotice =
    "工程已不在原来的文件夹中，以下底图文件已改用现在工程文件夹中同一位置的文件。"
    "工程文件已记下新位置，电路板文件在下次保存时记下：";
inline constexpr const char* kMovedPicturesNotRecordedNotice =
    "工程已不在原来的文件夹中，以下底图文件已改用现在工程文件夹中同一位置的文件。"
    "工程文件无法写入，新位置没有记下：";
// An entry below the folder the project was moved or copied from whose file
// is not at the same place below the project folder: the project still uses
// the file where it was.
inline constexpr const char* kPicturesLeftBehindNotice =
    "工程已不在原来的文件夹中，以下底图文件在现在的工程文件夹中没有找到，仍使用原来位置的文件：";

// What the check of a project's pictures found beside the pictures it took.
struct ProjectPictureFindings {
  std::vector<std::string> missing;
  std::vector<std::string> unreadable;  // empty, damaged or no picture
  // Entries whose file was found at the same place below the project folder
  // after the project was moved: the old path and the one now used.
  std::vector<std::pair<std::string, std::string>> moved;
  std::vector<std::string> notFiles;  // a folder, device or pipe
  std::vector<std::string> notPermitted;
  // Entries below the old folder whose file is there only.
  std::vector<std::string> leftBehind;
};

// The pictures of the project, in project order. An entry below oldFolder
// (the folder the project file named before it was moved or copied to
// folder) takes the path of the file at the same place below folder whenever
// that file exists, also while the old one is still there; its kept
// resolution stays. Where that file is missing, the entry keeps the old path.
// Each whose file exists is checked with AskPictureResolution, and a
// resolution the user gives is kept in its entry. Entries of missing files
// stay in the project (a drive not mounted must not lose them) and in the
// list, so that the user sees them and can delete them.
std::vector<std::string> CheckProjectPictures(ProjectXmlElement& pictureList, const std::string& oldFolder,
                                              const std::string& folder, ProjectPictureFindings* findings);
// The notice naming each missing picture (name and path).
std::string MissingPicturesNotice(const std::vector<std::string>& missing);
// The notice of what the check found; "" when there is nothing to say.
std::string ProjectPicturesNotice(const ProjectPictureFindings& findings, bool projectFileWritten = true);
// The text of a picture's item in the project tree.
std::string PictureItemText(const std::string& path);
// The picture a board's layer holds once read: the path it names when the
// project lists it; else the project's picture that is the same file below
// the project folder (the project was moved or copied with its scans); else
// still the path it names, shown nowhere until the project lists it again.
std::string RelocatedLayerPicture(const std::string& path, const std::vector<std::string>& pictures,
                                  const std::string& folder);
// Whether a layer naming `named` (a picture the project does not list) holds
// the project's `picture`: the same path, or the project was moved or copied
// with its scans. Then named lies outside the project folder and ends with
// the picture's place below it, and a file still at named holds the same
// bytes: another file there is another scan.
bool LayerHoldsProjectPicture(const std::string& named, const std::string& picture, const std::string& folder);
// Said when a board is opened whose layers hold pictures the project does not
// list: each with its layer, and how it comes back where it was aligned.
inline constexpr const char* kUnlistedLayerPicturesNotice =
    "电路板中以下图层的底图不在工程的底图列表中，画板上不显示；图片和对齐位置仍原样保存在电路板中。"
    "要重新显示，请用“文件 → 导入 → 导入底图”把图片加入工程，切换到它所在的层，再双击图片，它会回到原来的位置：";
std::string UnlistedLayerPicturesNotice(const std::vector<std::pair<int, std::string>>& layerPictures);

inline constexpr const char* kPictureNotReadable = "图片文件是空的或已损坏，无法读取，没有加入工程：";
inline const std::string kPictureNotAFile = UnreadablePathWords(PathKind::kNotAPlainFile, "图片文件") + "，没有加入工程：";
inline const std::string kPictureNotPermitted = UnreadablePathWords(PathKind::kUnreadable, "图片文件") + "，没有加入工程：";
inline const std::string kPictureNotFound = UnreadablePathWords(PathKind::kMissing, "图片文件") + "，没有加入工程：";

// Whether the picture waits for the resolution its question was cancelled
// without.
bool PictureAwaitsResolution(const std::string& path);
// Asks again for the resolution of a picture that waits for one. Given, the
// picture is accepted, its entry keeps the value and its mark goes. 1 when
// accepted.
int AskAwaitedResolution(ProjectXmlElement& pictureList, const std::string& path);

// Adds each chosen path that no entry holds yet: the resolution check, a new
// entry and the end of pictures; a file that is not there, is no plain file,
// cannot be read or does not decode is refused with a message naming it and
// its cause. A path the project held before is left out and, when
// alreadyListed is given, added to it. Returns how many were added.
int AddPictureEntries(ProjectXmlElement& pictureList, std::vector<std::string>& pictures,
                      const std::vector<std::string>& chosen, std::vector<std::string>* alreadyListed = nullptr);
// The notice naming each chosen picture the project held already.
std::string AlreadyListedPicturesNotice(const std::vector<std::string>& paths);

// Takes picture k out: the first entry holding its path and its place in
// pictures (later ones move down). The path, or "" (nothing changed) when k is
// out of range or no entry holds it.
std::string RemovePictureEntry(ProjectXmlElement& pictureList, std::vector<std::string>& pictures, int k);

}  // namespace drelk
