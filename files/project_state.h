#pragma once
// The open project: its XML document and what the main window keeps of it.
// No project is open while gProjectXml is empty.

#include <string>
#include <vector>

#include "files/project_file.h"

namespace drelk {

extern ProjectFile gProjectXml;
// The project folder (the text of the project node); the import dialogs
// start there.
extern std::string gProjectFolder;
// The shown board file, relative to the project folder; "" when none is shown.
// It is also the caption of the board's document tab.
extern std::string gBoardFileName;
extern std::vector<std::string> gUnderlayPictures;
extern std::vector<std::string> gLibraryPaths;

// The nodes under the root by their positions; nullptr when missing.
ProjectXmlElement* ProjectNode();
ProjectXmlElement* BoardListNode();
ProjectXmlElement* PictureListNode();

// The text of the project node (the project folder); "" without a project.
std::string GetProjectFolderText();
// The name of the project node (the project file's own name).
std::string ProjectFileName();
// Project folder + "/" + project file name.
std::string ProjectFilePath();
// The project node takes the folder and the name of the project file at
// path: the project is saved into the file it was opened from, also when the
// user renamed or moved that file.
void TakeProjectFilePath(const std::string& path);
// The folder the project node named before TakeProjectFilePath replaced it:
// where a project handed on was saved. Building the tree uses it once.
extern std::string gProjectFolderBefore;
// Saves the document to ProjectFilePath(); false when nothing was written.
bool SaveProjectFile();
// The text after the last "/" (the whole text when there is none).
std::string ExtractFileName(const std::string& path);
// The text before the last "/" ("" when there is none).
std::string ExtractFolder(const std::string& path);
// The text of the first board entry whose file exists in the project folder
// (the first entry when none exists); "" when there is none.
std::string FirstBoardEntryText();
// The entry of the board shown (gBoardFileName) when the project lists it;
// else FirstBoardEntryText(). Saves, backups and exports go to this file.
std::string ShownBoardEntryText();
// Appended to a board entry in the project tree when its file is missing.
inline constexpr const char* kMissingBoardMark = "（已丢失）";

// A name inside the project folder: a file name alone, no path. The project
// is written to and its boards are saved to such names, so any other name
// would let a project file write outside its folder.
bool IsPlainFileName(const std::string& name);
// A project file names its project, board list and picture list nodes by
// position; a document without them, or whose project is named by a path,
// is no project file. Every way a project is opened checks this.
bool IsProjectDocument(const ProjectFile& document);

}  // namespace drelk
