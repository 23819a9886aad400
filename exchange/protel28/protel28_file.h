#pragma once
// A Protel PCB 2.80 ASCII file as the import reads it: the header line,
// the count line, then records, each a line holding only its code followed
// by the record's lines, the net blocks and the trailer, lines ended by
// CR LF. The file is scanned forwards line by line; a record or line cut
// short by the end of the text ends the scan.

#include <cstddef>
#include <string>
#include <string_view>

namespace drelk {

class Protel28File {
 public:
  static constexpr std::string_view kHeader = "PCB FILE 6 VERSION 2.80";

  // Whether a file's content starts with the header, exactly.
  static bool HasHeader(std::string_view content) { return content.starts_with(kHeader); }

  // Holds the content with every line end as CR LF: files that went through
  // a tool or a checkout that converts line ends hold LF or CR alone, and
  // the records are read alike.
  explicit Protel28File(const std::string& content);

  std::string_view Text() const { return text_; }

  // The next line after the CR LF at or after the scan position; false at
  // the end of the text.
  bool NextLine(std::size_t& start, std::string_view& line);
  // The count lines after the line at start, joined by CR LF; the scan
  // continues after the last of them. False when the text ends before them
  // (the last line may end at the end of the text).
  bool TakeLines(std::size_t start, int count, std::string* joined);
  // The same for the lines after the line the scan position ends.
  bool SkipLinesAfterPosition(int count);
  void MoveTo(std::size_t position) { position_ = position; }

 private:
  bool TakeLinesAfter(std::size_t end, int count, std::string* joined);
  std::size_t LineEnd(std::size_t start) const;

  std::string text_;
  std::size_t position_ = 0;
};

}  // namespace drelk
