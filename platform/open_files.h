#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Files handed around by number, as the board file and exchange code pass
// them: a caller creates the file empty, opens it, hands the number to the
// writers or readers and closes it. Numbers start at 1; 0 is never a file.
namespace drelk {

// Creates the file or truncates it to nothing. false when it cannot be made.
bool CreateEmptyFile(const std::string& path);
// Opens an existing file for reading and writing at position 0; 0 when it
// cannot be opened.
int OpenFileNumber(const std::string& path);
// Closes the file; false when buffered bytes could not be written or the
// number is unknown.
bool CloseFileNumber(int file);

// Writes the bytes at the current position; the number of bytes written
// (0 for an unknown number or when they could not be handed to the system).
std::int64_t WriteFileBytes(int file, std::string_view bytes);
// Up to count bytes from the current position: fewer at the end of the file,
// none for a count of 0 or less or an unknown number.
std::string ReadFileBytes(int file, std::int64_t count);
// Absolute position from the start of the file; false when refused.
bool SeekFile(int file, std::int64_t offset);
// Size of the open file in bytes; -1 for an unknown number.
std::int64_t FileSizeOf(int file);
// Waits until the file's bytes are on the disk; false when that failed.
bool SyncFileToDisk(int file);

// For writing a file safely: a new, empty file with a name of its own in the
// folder of path (with the permissions of the file at path when there is
// one), later renamed over path. "" when it cannot be made.
std::string CreateFileBeside(const std::string& path);
// Renames from over to in one step: to is either the old or the new file.
bool ReplaceFile(const std::string& from, const std::string& to);
bool RemoveFile(const std::string& path);

}  // namespace drelk
