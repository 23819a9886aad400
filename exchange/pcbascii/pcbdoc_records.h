#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "exchange/import_skips.h"

namespace drelk {

// One record line of a PCB ASCII file, as the element readers take it.
struct PcbDocRecord {
  int line = 0;      // 1-based line in the file, for messages
  std::string kind;  // the value of RECORD=, "" when the line has none
  std::string text;  // the line without its line end and without stray CRs
  int joinedLines = 0;  // pieces after the first that a line end had cut off
};

// A PCB ASCII record file as the import reads it: its record lines in file
// order.
struct PcbDocAsciiFile {
  std::vector<PcbDocRecord> records;
  // The bytes read to tell whether a piece goes on with the line before it.
  std::size_t joinBytesRead = 0;

  // Cuts the text into record lines. Lines end at LF, CR LF or a lone CR.
  // A piece without a RECORD field that does not begin with a field, or
  // begins with fields the line before has not, is the rest of that line,
  // cut by a line end inside it, and is joined onto it without the line end;
  // so a record is never read from its first half, and any mix of line ends
  // reads as the file with CR LF after each line. A record's kind is read
  // from the joined line, so a line end inside RECORD's value cuts nothing;
  // one inside RECORD's key makes the joined pieces a record of their own
  // from the "|" that opens the key. A leading byte-order mark
  // is passed over. Text after the last line end is a line cut short and is
  // not read, nor is the record it would finish. Blank lines
  // between records are passed over; blank lines followed by the rest of
  // the line before them (two line ends in a row inside a record) are joined
  // with it like any piece. Lines without a RECORD= field and an unfinished
  // last line are counted in skips.
  static PcbDocAsciiFile Parse(std::string_view text, ImportSkips& skips);
};

// Whether the text is a PCB ASCII record file: its first line that is not
// blank, past a byte-order mark, begins with "|RECORD".
bool IsPcbDocText(std::string_view text);

// The fields of one record by key, the later of two equal keys winning.
class PcbDocFieldMap {
 public:
  explicit PcbDocFieldMap(std::string_view line);
  // True when key ("X1", without "=") is there; value := the text after "=".
  bool Find(std::string_view key, std::string_view& value) const;
  // The value of key, or empty.
  std::string_view Value(std::string_view key) const;

 private:
  std::vector<std::pair<std::string_view, std::string_view>> fields_;  // sorted by key
};

// The number a record is linked by: its ID=, else its place (from 0) among
// the records of its kind.
long long PcbDocRecordNumber(const PcbDocFieldMap& fields, long long ordinal);

}  // namespace drelk
