#pragma once
// The underlay pictures of a project: "图片地址" entries under the picture list
// node, each the picture's full path, in project order. A picture's number is
// its position (from 1) in the list of pictures shown in the tree.

#include <string>
#include <vector>

#include "files/project_file.h"

namespace drelk {

inline constexpr const char* kPictureEntryName = "图片地址";
inline constexpr const char* kLoadingPictureStatusText = "正在载入图片，请等待。。。。";
inline constexpr const char* kImportPictureDialogTitle = "打开图片";
inline constexpr const char* kShowImportedPictureHint = "图片已导入工程：在左边工程树的“底图”下双击图片，即可把它放到当前层下显示。";

// The resolution the user gave for a picture is kept in its entry, as a
// child of this name holding the number, so that the question comes once.
// An entry without one (a project written before) is asked about as ever.
inline constexpr const char* kPictureResolutionEntryName = "分辨率";
// Appended to a picture's name in the project tree when its file is missing.
inline constexpr const char* kMissingPictureMark = "（已丢失）";
inline constexpr const char* kMissingPicturesNotice = "没有找到以下底图文件：";

// The pictures of the project, in project order. Each whose file exists is
// checked with AskPictureResolution, and a resolution the user gives is kept
// in its entry. Entries of missing files stay in the project (a drive not
// mounted must not lose them) and in the list, so that the user sees them
// and can delete them; *missing gets their paths.
std::vector<std::string> CheckProjectPictures(ProjectXmlElement& pictureList, std::vector<std::string>* missing);
// The notice naming each missing picture (name and path).
std::string MissingPicturesNotice(const std::vector<std::string>& missing);
// The text of a picture's item in the project tree.
std::string PictureItemText(const std::string& path);

inline constexpr const char* kPictureNotReadable = "图片文件是空的或已损坏，无法读取，没有加入工程：";

// Adds each chosen path that no entry holds yet: the resolution check, a new
// entry and the end of pictures; a file that does not decode is refused with
// a message naming it. Returns how many were added.
int AddPictureEntries(ProjectXmlElement& pictureList, std::vector<std::string>& pictures,
                      const std::vector<std::string>& chosen);

// Takes picture k out: the first entry holding its path and its place in
// pictures (later ones move down). The path, or "" (nothing changed) when k is
// out of range or no entry holds it.
std::string RemovePictureEntry(ProjectXmlElement& pictureList, std::vector<std::string>& pictures, int k);

}  // namespace drelk
