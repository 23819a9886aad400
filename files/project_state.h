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
// Saves the document to ProjectFilePath(); false when nothing was written.
bool SaveProjectFile();
// The text after the last "/" (the whole text when there is none).
std::string ExtractFileName(const std::string& path);
// The text before the last "/" ("" when there is none).
std::string ExtractFolder(const std::string& path);
// The text of the first board entry; "" when there is none.
std::string FirstBoardEntryText();

}  // namespace drelk
