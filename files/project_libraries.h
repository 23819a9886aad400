#pragma once
// The footprint libraries offered in the library list: the project's own
// (entries of the project file's "封装库" node, named relative to the project
// folder) and the activated installed ones of the library index.

#include <string>
#include <vector>

#include "files/project_file.h"

namespace drelk {

inline constexpr const char* kLibraryIndexMissingMessage = "元件库数据文件丢失，请重数安装软件";
inline constexpr const char* kProjectLibraryExtension = ".DKlib";
inline constexpr const char* kProjectLibraryNotMadeMessage = "新建封装库失败，封装库文件无法写入：";
inline constexpr const char* kProjectLibraryExistsMessage = "工程的封装库文件已经存在，没有新建，已打开它：";
inline constexpr const char* kProjectLibraryNotRecordedMessage =
    "工程文件保存失败，新建的封装库没有记入工程：";
// How the messages name a footprint library file.
inline constexpr const char* kFootprintLibraryWords = "封装库文件";
inline constexpr const char* kLibraryOutsideProjectMessage =
    "封装库文件不在工程文件夹中，没有载入，已从工程中去掉：";

// Empties paths and fills it with the project's libraries whose files exist
// in folder. A missing one is named ("文件" + entry + "已丢失。") and its entry
// is taken out of the document (the caller saves it); so is an entry that is
// no plain file name or a link to a file outside the folder, named after
// kLibraryOutsideProjectMessage. One that stands there as no plain file (a
// folder, device or pipe, also behind a link) is named as such and keeps its
// entry, unlisted.
// true when the document changed.
bool LoadProjectLibraries(ProjectFile& project, const std::string& folder, std::vector<std::string>& paths);

// Appends the activated libraries of the program folder's library index to
// paths; a missing index is reported and adds nothing, a damaged one is
// reported once (kLibraryIndexDamagedMessage) and adds what could be read.
void LoadInstalledLibraries(std::vector<std::string>& paths);

// Creates the project's own empty library, folder + "/" + the project file
// name without its last 6 characters + ".DKlib", lists it in the document's
// "封装库" node (made when missing) and in paths, opens it as the footprint
// library and saves the project file at folder + "/" + projectFileName. A
// library file there already is kept: that is said, and it is listed where
// it is not and opened instead. false (and nothing changed) when the file
// cannot be written.
bool NewProjectLibrary(ProjectFile& project, const std::string& folder, const std::string& projectFileName,
                       std::vector<std::string>& paths);

}  // namespace drelk
