#pragma once

#include <string>

// The association of a document extension with this program, kept the
// freedesktop way under $XDG_DATA_HOME (else ~/.local/share): a shared-mime-info
// package mime/packages/drelk-<ext>.xml naming the type "application/x-<type>"
// for "*.<ext>", a desktop entry applications/drelk-<type>.desktop whose Exec
// names the program in double quotes, and that entry made the type's default in
// $XDG_CONFIG_HOME/mimeapps.list (else ~/.config). Extensions and type names are
// lower-cased in these names, as the desktop matches them without case.
namespace drelk {

// The open command registered for the extension ("*" and "." are dropped
// first): the Exec line of the default desktop entry of its type; "" when the
// extension has no type or the type no entry.
std::string IsFileTypeRegistered(const std::string& extension);

// Writes the type's package, desktop entry and default for each extension of
// extensions ("|"-separated) and runs update-mime-database and
// update-desktop-database when they are installed. An empty icon path becomes
// the program path, an empty type name the extensions text. Failures are not
// reported, as the open command is checked again at the next start.
void RegisterFileType(const std::string& programPath, const std::string& extensions, const std::string& iconPath,
                      const std::string& description, const std::string& typeName);

// The program named by an open command: the text between its first two
// unescaped double quotes, with the Exec quoting undone; "" when it has none.
std::string ProgramOfOpenCommand(const std::string& command);

// The running program's full path.
std::string RunningProgramPath();

}  // namespace drelk
