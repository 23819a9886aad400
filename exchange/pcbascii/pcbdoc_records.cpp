#include "exchange/pcbascii/pcbdoc_records.h"

#include <algorithm>
#include <functional>
#include <string>
#include <unordered_set>

#include "elements/primitive/exchange_record_fields.h"
#include "platform/number_text.h"

namespace drelk {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlankLine(std::string_view line) {
  return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r'; });
}

// The value of the line's RECORD= field; empty when it has none.
std::string_view RecordKind(std::string_view line) {
  std::string_view kind;
  for (std::string_view field : SplitPcbDocFields(line))
    if (TakePcbDocKey(field, "RECORD=", kind)) break;
  return kind;
}

// One piece of the text up to a line end: LF, CR LF or a lone CR.
struct TextLine {
  std::string_view text;
  bool finished = false;  // ended at all; false for text after the last line end
};

TextLine NextTextLine(std::string_view text, std::size_t& position) {
  TextLine line;
  const std::size_t end = text.find_first_of("\r\n", position);
  if (end == std::string_view::npos) {
    line.text = text.substr(position);
    position = text.size();
    return line;
  }
  line.text = text.substr(position, end - position);
  line.finished = true;
  position = end + 1;
  if (text[end] == '\r' && position < text.size() && text[position] == '\n') ++position;
  return line;
}

// The field keys of a line, "X1" for "X1=1000mil".
std::vector<std::string_view> FieldKeys(std::string_view line) {
  std::vector<std::string_view> keys;
  for (std::string_view field : SplitPcbDocFields(line)) {
    const std::size_t equals = field.find('=');
    if (equals != std::string_view::npos) keys.push_back(field.substr(0, equals));
  }
  return keys;
}

// Whether the line holds a RECORD field, whatever its value.
bool HasRecordField(std::string_view line) {
  for (std::string_view field : SplitPcbDocFields(line))
    if (field.starts_with("RECORD=")) return true;
  return false;
}

// The keys of a growing line's fields, read on from where the last look
// stopped, so that a line joined from many pieces is read once.
class GrowingFieldKeys {
 public:
  // Reads the keys of what was added to the line since; read counts the bytes.
  void ReadOn(std::string_view line, std::size_t& read) {
    read += line.size() - done_;
    for (; done_ < line.size(); ++done_) {
      if (line[done_] == '|') {
        fieldStart_ = done_ + 1;
        keyed_ = false;
      } else if (line[done_] == '=' && !keyed_) {
        keys_.emplace(line.substr(fieldStart_, done_ - fieldStart_));
        keyed_ = true;
      }
    }
  }
  bool Has(std::string_view key) const { return keys_.find(key) != keys_.end(); }
  // Nothing to do for the lines no piece asked about, nearly all of them.
  void Clear() {
    if (done_ == 0) return;
    keys_.clear();
    done_ = fieldStart_ = 0;
    keyed_ = false;
  }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  std::unordered_set<std::string, Hash, std::equal_to<>> keys_;
  std::size_t done_ = 0;
  std::size_t fieldStart_ = 0;  // where the field being read begins
  bool keyed_ = false;          // its key is read
};

// A line of the file being read, joined from its pieces so far.
struct PendingLine {
  std::string text;
  std::vector<std::size_t> pieceStarts;  // where each piece begins in text
  int line = 0;
  GrowingFieldKeys keys;  // read only once a piece that may go on with the line asks
  bool Empty() const { return pieceStarts.empty(); }
  void Start(std::string_view piece, int number) {
    text.assign(piece);
    pieceStarts.assign(1, 0);
    line = number;
    keys.Clear();
  }
  void Clear() {
    text.clear();
    pieceStarts.clear();
    keys.Clear();
  }
};

// Whether a piece without a RECORD field is the rest of the line before it,
// cut by a line end (a text of several lines, a line wrapped on its way)
// rather than a line of its own. Every line written begins with a field, so
// a piece that does not, or one behind a "|" that opened no field yet, goes
// on with the line. A piece beginning with a field goes on with it when it
// names no key the line already has: one that repeats keys is a line of its
// own. Blank pieces are lines. Whatever ended the line before, so that a file
// reads as its CR LF twin.
bool ContinuesLine(PendingLine& before, std::string_view piece, std::size_t& read) {
  const std::size_t first = piece.find_first_not_of(" \t");
  if (first == std::string_view::npos) return false;
  if (piece[first] != '|' || before.text.ends_with('|')) return true;
  before.keys.ReadOn(before.text, read);
  read += piece.size();
  for (std::string_view key : FieldKeys(piece))
    if (before.keys.Has(key)) return false;
  return true;
}

// Whether a piece holding a RECORD field is the rest of the "|" that ends
// the line before: a line end right behind a record's opening "|". Joined,
// the record is split off again whole from that "|" (JoinedRecordStart).
bool FinishesRecordKey(std::string_view before, std::string_view piece) {
  return before.ends_with('|') && piece.starts_with("RECORD=");
}

// Where the "|RECORD=" that the piece joined at `at` completes begins, when
// it opens another record than the line's own: a line end cut that record's
// key ("|RE", then "CORD=Track|...") and its start went onto this line. The
// key is the line's own when it begins in the line's first piece with no
// RECORD field before it, as when the line itself was cut behind its "|".
// npos when the join completes no such key.
std::size_t JoinedRecordStart(const PendingLine& line, std::size_t at) {
  constexpr std::string_view kKey = "|RECORD=";
  const std::size_t from = at >= kKey.size() - 1 ? at - (kKey.size() - 1) : 0;
  const std::string_view text(line.text);
  const std::size_t found = text.substr(0, at + kKey.size() - 1).find(kKey, from);
  if (found == std::string_view::npos || found >= at) return std::string_view::npos;
  const std::size_t firstPieceEnd = line.pieceStarts.size() > 1 ? line.pieceStarts[1] : text.size();
  if (found < firstPieceEnd && !HasRecordField(text.substr(0, found))) return std::string_view::npos;
  return found;
}

}  // namespace

PcbDocAsciiFile PcbDocAsciiFile::Parse(std::string_view text, ImportSkips& skips) {
  PcbDocAsciiFile file;
  std::vector<PcbDocRecord>& records = file.records;
  // Some editors put a byte-order mark in front of the first record.
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  std::size_t position = 0;
  int lineNumber = 0;
  // The line read last, joined from its pieces so far; empty after a blank
  // line, which nothing continues. It becomes a record, or is counted, once
  // the next line begins, so that its kind is read from the whole of it.
  PendingLine pending;
  auto finish = [&] {
    if (pending.Empty()) return;
    const std::string_view kind = RecordKind(pending.text);
    if (kind.empty()) {
      skips.Add("没有 RECORD 的行", pending.line);
    } else {
      PcbDocRecord record;
      record.line = pending.line;
      record.kind.assign(kind);
      record.text = pending.text;
      record.joinedLines = static_cast<int>(pending.pieceStarts.size()) - 1;
      records.push_back(std::move(record));
    }
    pending.Clear();
  };
  // A record whose RECORD key a line end cut is a line of its own from the
  // "|" that opens its key: the line before gets back what it was.
  auto splitOffJoinedRecord = [&](std::size_t cut) {
    PendingLine rest;
    rest.text = pending.text.substr(cut);
    rest.line = ++lineNumber;
    rest.pieceStarts.push_back(0);
    for (const std::size_t start : pending.pieceStarts)
      if (start > cut) rest.pieceStarts.push_back(start - cut);
    pending.text.resize(cut);
    while (pending.pieceStarts.size() > 1 && pending.pieceStarts.back() >= cut) pending.pieceStarts.pop_back();
    finish();
    pending = std::move(rest);
  };
  // Blank lines met behind the line read last: whether they end it or lie
  // inside it (two line ends in a row cut it) is told by the line after them.
  std::vector<std::string_view> blanks;
  while (position < text.size()) {
    const TextLine line = NextTextLine(text, position);
    if (!pending.Empty() && line.finished && IsBlankLine(line.text)) {
      blanks.push_back(line.text);
      continue;
    }
    if (!pending.Empty() && (HasRecordField(line.text) ? FinishesRecordKey(pending.text, line.text)
                                                       : ContinuesLine(pending, line.text, file.joinBytesRead))) {
      // The line ends are dropped from the values; a blank line between the
      // pieces is one more piece joined.
      const std::size_t at = pending.text.size();
      for (const std::string_view blank : blanks) {
        pending.pieceStarts.push_back(pending.text.size());
        pending.text.append(blank);
      }
      blanks.clear();
      pending.pieceStarts.push_back(pending.text.size());
      pending.text.append(line.text);
      const std::size_t joinedRecord = JoinedRecordStart(pending, at);
      if (joinedRecord != std::string_view::npos) splitOffJoinedRecord(joinedRecord);
      if (!line.finished) {
        // The rest of the line runs on to the end of the text: it was cut
        // short, and its first half alone is not the record.
        skips.Add(HasRecordField(pending.text) ? "没有结束的最后一行" : "没有 RECORD 的行", pending.line);
        pending.Clear();
        break;
      }
      continue;
    }
    finish();
    lineNumber += static_cast<int>(blanks.size());
    blanks.clear();
    ++lineNumber;
    if (!line.finished) {
      if (!IsBlankLine(line.text)) skips.Add("没有结束的最后一行", lineNumber);
      break;
    }
    if (IsBlankLine(line.text)) continue;
    pending.Start(line.text, lineNumber);
  }
  finish();
  return file;
}

bool IsPcbDocText(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return false;
  // Blank lines go; blanks in front of the record would not.
  const std::size_t lineEnd = text.find_last_of("\r\n", first);
  const std::size_t lineStart = lineEnd == std::string_view::npos ? 0 : lineEnd + 1;
  return text.substr(lineStart).starts_with("|RECORD");
}

PcbDocFieldMap::PcbDocFieldMap(std::string_view line) {
  for (std::string_view field : SplitPcbDocFields(line)) {
    const std::size_t equals = field.find('=');
    if (equals == std::string_view::npos) continue;
    fields_.emplace_back(field.substr(0, equals), field.substr(equals + 1));
  }
  // Stable, so that of two equal keys the later stays last.
  std::stable_sort(fields_.begin(), fields_.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
}

bool PcbDocFieldMap::Find(std::string_view key, std::string_view& value) const {
  auto it = std::upper_bound(fields_.begin(), fields_.end(), key,
                             [](std::string_view k, const auto& field) { return k < field.first; });
  if (it == fields_.begin() || std::prev(it)->first != key) return false;
  value = std::prev(it)->second;
  return true;
}

std::string_view PcbDocFieldMap::Value(std::string_view key) const {
  std::string_view value;
  return Find(key, value) ? value : std::string_view();
}

long long PcbDocRecordNumber(const PcbDocFieldMap& fields, long long ordinal) {
  std::string_view id;
  if (!fields.Find("ID", id)) return ordinal;
  return ParseLeadingInteger(id);
}

}  // namespace drelk
