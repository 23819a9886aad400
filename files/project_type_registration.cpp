/*
 * Compares the program in the registered open command with programPath and registers the type only
 * when they differ, so later starts from the same path write nothing.
 */
#include "files/project_type_registration.h"

#include "platform/file_type_association.h"
#include "platform/program_folder.h"

namespace drelk {

bool EnsureProjectTypeRegistered(const std::string& programPath) {
  const std::string command = IsFileTypeRegistered(std::string(".") + kProjectExtension);
  if (ProgramOfOpenCommand(command) == programPath) return false;
  RegisterFileType(programPath, kProjectExtension, ProgramFilePath(kProjectTypeIconRelativePath),
                   kProjectTypeDescription, "");
  return true;
}

}  // namespace drelk
