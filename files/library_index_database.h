#pragma once
// The index of installed footprint libraries, Library/pcblid.edb under the
// program folder: a table of records numbered from 1, each of three typed
// fields: 1 the library's file name (text), 2 activated (bool), 3 the
// library's full path (text).
//
// On disk (little-endian): the 16 bytes "DRELK LIBINDEX 2", an int32 count of
// the records and, for each, the name it is listed by (an int32 byte count and
// the GBK bytes of its first field), then the records one after the other to
// the end of the file. A record is an int32 byte count of its fields, then the
// fields in order, each a kind byte and its value: 'B' and one byte 0 or 1, or
// 'T', an int32 byte count and the text's GBK bytes. An empty index is the 16
// header bytes and a count of 0. The names in front tell an index cut between
// two records from a whole one, and which libraries the cut lost. An index of
// the first layout ("DRELK LIBINDEX 1", the records right after the header)
// reads as before and is written anew in this one.
//
// A record that does not fit in the file, or whose fields do not fill its
// byte count exactly, ends the table: what came before it is read, and the
// bytes from that record on are kept as they are behind the records at every
// write, so a damaged index never loses what it held.
//
// Writes go to the file at once, each through a temporary file renamed over
// the old one. A deleted record stays in the table, read as before and
// counted, until Pack takes the deleted records out.

#include <string>
#include <vector>

#include "platform/path_kind.h"

namespace drelk {

struct LibraryIndexField {
  bool isText = false;
  bool flag = false;
  std::string text;  // UTF-8
};

using LibraryIndexRecord = std::vector<LibraryIndexField>;

inline constexpr const char* kLibraryIndexHeader = "DRELK LIBINDEX 2";
// The header of the first layout, without the names in front.
inline constexpr const char* kLibraryIndexFirstHeader = "DRELK LIBINDEX 1";
inline constexpr const char* kLibraryIndexRelativePath = "Library/pcblid.edb";
// Said, followed by the index's path, when it is read with damage.
inline constexpr const char* kLibraryIndexDamagedMessage =
    "程序文件夹中的元件库数据文件已损坏，只列出了损坏处之前的库；损坏处及其后的内容原样保留在文件中：";
// Said, followed by the index's path and the libraries lost, when the index
// ends before the records its front names.
inline constexpr const char* kLibraryIndexCutMessage =
    "程序文件夹中的元件库数据文件不完整（文件在两条记录之间被截断），只列出了截断处之前的库，以下库的记录已丢失：";
// The message for an index cut short: the path, then each library lost.
std::string LibraryIndexCutText(const std::string& path, const std::vector<std::string>& lost);

inline const std::string kLibraryIndexNotAFileMessage =
    UnreadablePathWords(PathKind::kNotAPlainFile, "程序文件夹中的元件库数据文件") + "，没有列出任何库：";
inline const std::string kLibraryIndexNotReadableMessage =
    UnreadablePathWords(PathKind::kUnreadable, "程序文件夹中的元件库数据文件") + "，没有列出任何库：";
// What is said, the index's path included, when the index is there but is
// no plain file (a folder, device or pipe) or cannot be read; "" otherwise.
std::string LibraryIndexUnusableText(PathKind kind, const std::string& path);

// The three fields of a library's record.
LibraryIndexRecord MakeLibraryIndexRecord(const std::string& libraryName, bool activated,
                                          const std::string& libraryPath);

// The file's bytes for these records.
std::string LibraryIndexBytes(const std::vector<LibraryIndexRecord>& records);
// Writes the whole index (through a temporary file); false when it failed.
bool WriteLibraryIndex(const std::string& path, const std::vector<LibraryIndexRecord>& records);

class LibraryIndexDatabase {
 public:
  // Reads the index; false (and no records) when the file cannot be read or
  // does not start with the header. The writes below go to this path.
  bool Open(const std::string& path);
  // Parses the bytes of an index; false when the header is missing.
  bool OpenBytes(const std::string& bytes);
  // Whether the index read was damaged: no header, or a record that could
  // not be read (it and what follows it are kept unread).
  bool Damaged() const { return damaged_; }
  // Whether the index ends before all the records its front names; Lost
  // gives the names of those not read (also those past a damaged record).
  bool Cut() const { return !damaged_ && !Lost().empty(); }
  std::vector<std::string> Lost() const;
  void Close();
  int RecordCount() const { return static_cast<int>(records_.size()); }
  // Makes record n (from 1) the current one; false when there is none.
  bool MoveTo(int record);
  // Field k (from 1) of the current record: false / "" when it is missing or
  // of the other kind.
  bool ReadBool(int field) const;
  std::string ReadText(int field) const;

  // Field k of the current record takes the value and its kind; false when
  // there is no current record or field, or the file could not be written
  // (the table is then as it was).
  bool WriteBool(int field, bool value);
  bool WriteText(int field, const std::string& value);
  // Appends a record, which becomes the current one; false (nothing appended)
  // when the file could not be written.
  bool Append(const LibraryIndexRecord& record);
  // Marks the current record deleted; false when there is none.
  bool DeleteCurrent();
  // Takes the deleted mark off the current record; false when there is none.
  bool RecallCurrent();
  bool IsDeleted(int record) const;
  // Takes the deleted records out and writes the file; no record is current
  // afterwards. false (the table as it was) when the file could not be written.
  bool Pack();

 private:
  const LibraryIndexField* Field(int field) const;
  bool WriteField(int field, LibraryIndexField value);
  // The file's bytes for these records, deleted ones left out.
  bool Store(const std::vector<LibraryIndexRecord>& records, const std::vector<bool>& deleted);
  std::string path_;
  std::vector<LibraryIndexRecord> records_;
  std::vector<bool> deleted_;
  std::string unread_;  // from the first record that could not be read on
  std::vector<std::string> names_;  // of the records the front names
  bool damaged_ = false;
  int current_ = 0;
};

// Creates an empty index (and the Library folder) when the program folder has
// no Library folder yet, as an installation would; an existing folder is left
// alone, so a lost index is still reported.
void CreateLibraryIndexForNewProgramFolder();

}  // namespace drelk
