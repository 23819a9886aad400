#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Files handed around by number, as the board file and exchange code pass
// them: a caller creates the file empty, opens it, hands the number to the
// writers or readers and closes it. Numbers start at 1; 0 is never a file.
namespace drelk {

// Creates the file or truncates it to nothing. false when it cannot be made.
bool CreateEmptyFile(const std::string& path);
// Opens an existing file for reading and writing at position 0; 0 when it
// cannot be opened.
int OpenFileNumber(const std::string& path);
// Opens an existing file for reading only at position 0 (a read-only file or
// mount opens too); 0 when it cannot be opened.
int OpenFileNumberForReading(const std::string& path);
// Closes the file; false when any write to it failed, buffered bytes could
// not be written or the number is unknown.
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
// Waits until the file's bytes are on the disk; false when that failed or
// any earlier write to the file failed.
bool SyncFileToDisk(int file);

// For writing a file safely: a new, empty file with a name of its own in the
// folder of path (with the permissions of the file at path when there is
// one), later renamed over path. "" when it cannot be made.
std::string CreateFileBeside(const std::string& path);
// Removes the files CreateFileBeside made for path that no running process
// owns any more (a save killed half-way leaves one behind). This process's
// own count as stale where no write of it can be under way (before a save);
// else they are kept unless older than the process.
void RemoveStaleFilesBeside(const std::string& path, bool ownAreStale = true);
// At an opening: the temporaries a killed write of path left go once path
// is there (a write renames its temporary over the file in one step, so the
// file there is whole; with none there, a temporary may hold all of it).
void RemoveStaleFilesBesideFileThere(const std::string& path);
// The files RemoveStaleFilesBeside would remove, left where they are.
std::vector<std::string> StaleFilesBeside(const std::string& path, bool ownAreStale = true);
// The file a write to path lands in: path itself, or the end of the chain of
// symbolic links path starts (a link that loops or goes too deep: path).
std::string WriteTargetOf(const std::string& path);
// Whether path may be replaced: it does not exist, or this process may write
// it (a read-only file is not replaced behind the user's back).
bool MayReplaceFile(const std::string& path);
// Renames from over to in one step: to is either the old or the new file.
bool ReplaceFile(const std::string& from, const std::string& to);
// Writes path safely: write gets the number of a new file beside path's
// write target (links are written through) and returns whether it wrote it
// all; the file is synced and renamed over the target only then. false, with
// the old file as it was and no temporary file left, when path may not be
// replaced or anything failed. Temporaries a killed write left are removed.
bool WriteFileBeside(const std::string& path, const std::function<bool(int file)>& write);
// Why the last WriteFileBeside or ReplaceFileContent of this thread failed:
// the system's error number (errno) of the step that failed (ENOSPC for a
// full disk), or kNotAPlainFileError; 0 after one that worked, and after one
// whose writer gave up on its own.
int LastFileWriteError();
// Not the system's: a folder, device or pipe stands at the path, which a
// file is never written over.
inline constexpr int kNotAPlainFileError = -1;
bool RemoveFile(const std::string& path);
// Which file is at path, unchanged by renames of it or its folders and new
// for a file written beside and renamed over it; "" when there is none.
std::string FileIdentityOf(const std::string& path);

}  // namespace drelk
