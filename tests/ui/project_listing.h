#pragma once

#include <string>
#include <vector>

#include "platform/text_codec.h"

namespace drelk::testing_support {

// A project file as the program writes it: the project's name and folder and
// its board list as they are written on disk (a project file the user
// renamed keeps the name written inside it).
inline std::string ProjectListing(const std::string& projectName, const std::string& folder,
                                  const std::vector<std::string>& boards) {
  std::string list;
  for (const std::string& board : boards) list += "\t\t<" + board + ">" + board + "</" + board + ">\r\n";
  return Utf8ToGb18030("<?xml version=\"1.0\" encoding=\"gb18030\"?>\r\n<DRELK 2.0V>\r\n\t<" + projectName + ">" +
                       folder + "</" + projectName + ">\r\n\t<PCB文件名>PCB抄板文件\r\n" + list +
                       "\t</PCB文件名>\r\n\t<底图文件名>PCB抄板底图</底图文件名>\r\n</DRELK 2.0V>");
}

}  // namespace drelk::testing_support
