/*
 * Fills a Component from the text of one Protel 2.80 component block: three heading lines, then
 * coded records. BlockLines hands out the lines in order, ReadNumbersLine picks the placement out
 * of the third, and FromProtel28Block turns the records into children, designator and comment.
 * Each branch must take exactly its record's lines, since whatever follows is read as a code. A
 * refused block returns 0 before the component is changed, while a child primitive that fails to
 * read is merely left out.
 */
#include <string>
#include <string_view>

#include "core/element_kind.h"
#include "elements/composite/component.h"
#include "elements/primitive/arc.h"
#include "elements/primitive/fill.h"
#include "elements/primitive/pad.h"
#include "elements/primitive/track.h"
#include "elements/primitive/via.h"
#include "platform/number_text.h"
#include "platform/text_codec.h"

namespace drelk {

namespace {

bool ContainsNoCase(std::string_view text, std::string_view word) {
  auto upper = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; };
  if (word.size() > text.size()) return false;
  for (std::size_t i = 0; i + word.size() <= text.size(); ++i) {
    std::size_t k = 0;
    while (k < word.size() && upper(text[i + k]) == upper(word[k])) ++k;
    if (k == word.size()) return true;
  }
  return false;
}

// Walks a block line by line; a line runs to the next CR LF or the end.
class BlockLines {
 public:
  // Only a view is kept, so the block text must outlive this object and the lines Next returns.
  explicit BlockLines(std::string_view text) : text_(text) {}
  bool AtEnd() const { return position_ >= text_.size(); }
  std::string_view Next() {
    if (AtEnd()) return {};
    const std::size_t end = text_.find("\r\n", position_);
    const std::size_t stop = end == std::string_view::npos ? text_.size() : end;
    const std::string_view line = text_.substr(position_, stop - position_);
    position_ = end == std::string_view::npos ? text_.size() : end + 2;
    return line;
  }
  // The next two lines joined as a record reader takes them.
  std::string NextRecordLines() {
    // Past the end Next gives an empty line, so a record cut short still arrives as two lines.
    std::string lines(Next());
    lines += "\r\n";
    lines += Next();
    return lines;
  }

 private:
  std::string_view text_;
  std::size_t position_ = 0;
};

// The numbers line: origin, the two shown flags, rotation and side, read by
// position as the writer lays them out.
void ReadNumbersLine(std::string_view line, ComponentProperties& properties) {
  if (line.size() > 4) {
    const std::size_t xEnd = line.find(' ', 4);
    if (xEnd != std::string_view::npos) {
      properties.origin.x = ParseLeadingNumber(line.substr(4, xEnd - 4)) / 1000.0;
      const std::size_t yEnd = line.find(' ', xEnd + 1);
      if (yEnd != std::string_view::npos) {
        properties.origin.y = ParseLeadingNumber(line.substr(xEnd + 1, yEnd - xEnd - 1)) / 1000.0;
        // Both flags sit at fixed distances behind y; anything but '1' leaves the value passed in.
        if (yEnd + 1 < line.size() && line[yEnd + 1] == '1') properties.designatorShown = 1;
        if (yEnd + 3 < line.size() && line[yEnd + 3] == '1') properties.commentShown = 1;
      }
    }
  }
  const std::size_t lastBlank = line.rfind(' ');
  if (lastBlank == std::string_view::npos) return;
  const std::size_t sideStart = lastBlank + 1;
  properties.side = ParseLeadingInteger(line.substr(sideStart));
  // The writer puts " 1 1 " between the rotation and the side.
  if (sideStart < 6) return;
  // Steps back over those five characters to the rotation's last digit. In "0 0 1500 2000 1 1 90 1
  // 1 1" the side starts at index 25, so 19 is the 0 of 90, and the blank at 17 puts the
  // rotation's start at 18.
  const std::size_t rotationLast = sideStart - 6;
  const std::size_t blank = line.rfind(' ', rotationLast);
  const std::size_t rotationStart = blank == std::string_view::npos ? 0 : blank + 1;
  if (rotationStart > rotationLast) return;
  properties.rotation = ParseLeadingNumber(line.substr(rotationStart, rotationLast - rotationStart + 1));
}

}  // namespace

int Component::FromProtel28Block(const std::string& block) {
  if (IsLive()) return 0;
  if (!ContainsNoCase(block, "COMP") || !ContainsNoCase(block, "ENDCOMP")) return 0;
  BlockLines lines(block);
  lines.Next();  // "COMP"
  const std::string pattern = GbkToUtf8(lines.Next());
  ComponentProperties read = properties;
  // Zeroed so that a numbers line without a side fails the range check below instead of keeping
  // the earlier side.
  read.side = 0;
  ReadNumbersLine(lines.Next(), read);
  // A component lives on a board layer; any other side would be filed nowhere.
  if (read.side < 1 || read.side > kLayerCount) return 0;
  children.clear();
  patternName = pattern;
  properties = read;

  Arc arc;
  Track track;
  Pad pad;
  Fill fill;
  Via via;
  Text text;
  int textRecords = 0;
  while (!lines.AtEnd()) {
    const std::string_view line = lines.Next();
    const std::string_view code = line.substr(0, 2);
    // The branches below consume their data lines, so one of those that begins with EN does not
    // end the block.
    if (code == "EN") break;
    if (code == "CA") {
      arc.Clear();
      if (arc.FromProtel28Record(lines.NextRecordLines()) != 0) children.push_back(arc.Copy());
    } else if (code == "CT") {
      track.Clear();
      if (track.FromProtel28Record(lines.NextRecordLines()) != 0) children.push_back(track.Copy());
    } else if (code == "CP") {
      pad.Clear();
      if (pad.FromProtel28Record(lines.NextRecordLines()) != 0) children.push_back(pad.Copy());
    } else if (code == "CS") {
      // Order decides the role: the first CS record is the designator, the second the comment,
      // later ones child texts.
      ++textRecords;
      const std::string record = lines.NextRecordLines();
      if (textRecords == 1) {
        designator.FromProtel28Record(record);
        designator.SetId(kPartDesignator);
      } else if (textRecords == 2) {
        comment.FromProtel28Record(record);
        comment.SetId(kPartComment);
      } else {
        text.Clear();
        if (text.FromProtel28Record(record) != 0) children.push_back(text.Copy());
      }
    } else if (code == "CF") {
      fill.Clear();
      if (fill.FromProtel28Record(lines.NextRecordLines()) != 0) children.push_back(fill.Copy());
    } else if (code == "CV") {
      via.Clear();
      if (via.FromProtel28Record(std::string(lines.Next())) != 0) children.push_back(via.Copy());
    } else if (code == "CG") {
      // Steps over the record's one data line, which would otherwise be looked at as a code.
      lines.Next();
    }
  }
  SetIdentity(0, properties.side, ElementKind::kComponent);
  flags = 1;
  SetBounds(ComputeBounds());
  UnmarkCleared();
  return 1;
}

}  // namespace drelk
