#pragma once
// The recent-project list, System/zjdk.txt under the program folder: GBK
// text, one project file path per line, each line ended by CR LF, newest
// first. A project path is folder + "/" + project file name; "/" stands for
// no project.

#include <string>
#include <vector>

namespace drelk {

// The list the menu and the start page show (at most 11 paths): read at
// start-up and again whenever a project is put into the file.
extern std::vector<std::string> gRecentProjects;

inline constexpr const char* kRecentProjectsFile = "System/zjdk.txt";
inline constexpr int kRecentProjectsKept = 11;
// Command ids of the recent-project menu items stay below this.
inline constexpr int kRecentProjectCommandLimit = 500;
inline constexpr const char* kRecentProjectsMenuCaption = "&T.打开最近文件";

std::string RecentProjectsFilePath();

// Puts projectPath first in the file, taking out the line that held it
// before (a whole line, so another path containing it stays). A missing file
// is written with that one line; a write into a missing System folder is lost.
void AddToRecentProjects(const std::string& projectPath);

// Start-up: keeps the first 11 lines that differ from projectPath and name an
// existing file, writes them back and puts them into gRecentProjects.
void LoadRecentProjects(const std::string& projectPath);

// Reads the file again into gRecentProjects: its first 11 lines that name an
// existing file, the file itself left as it is.
void ReadRecentProjects();

struct RecentProjectMenuItem {
  std::string path;
  int commandId = 0;  // the 0-based position in gRecentProjects
};
// The items of the recent-project menu: the entries of gRecentProjects other
// than projectPath whose files exist.
std::vector<RecentProjectMenuItem> RecentProjectMenuItems(const std::string& projectPath);

// The texts of the start page's list for these paths, in order: the file
// name, and where another path has the same file name, followed by as much
// of the folder's end as tells the two apart: "demo.diziz (a/demo)".
std::vector<std::string> RecentProjectListTexts(const std::vector<std::string>& paths);

// True when a regular file is at path.
bool ProjectFileExists(const std::string& path);

}  // namespace drelk
