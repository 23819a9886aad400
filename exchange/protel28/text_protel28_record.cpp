/*
 * Fills a Text from one Protel 2.80 text record, whose first CRLF line carries the numeric fields
 * and whose second carries the string itself.
 */
#include <string>
#include <string_view>
#include <vector>

#include "elements/composite/text.h"
#include "elements/primitive/exchange_record_fields.h"
#include "platform/number_text.h"
#include "platform/text_codec.h"

namespace drelk {

int Text::FromProtel28Record(const std::string& lines) {
  std::vector<std::string_view> pieces;
  const std::string_view all(lines);
  std::size_t start = 0;
  // A closing CRLF adds no piece, but an empty line between two others does: "a\r\n\r\nb" gives
  // three.
  while (start < all.size()) {
    const std::size_t end = all.find("\r\n", start);
    if (end == std::string_view::npos) {
      pieces.push_back(all.substr(start));
      break;
    }
    pieces.push_back(all.substr(start, end - start));
    start = end + 2;
  }
  if (pieces.empty()) return 0;
  const std::vector<std::string_view> fields = SplitProtel28Fields(pieces[0]);
  // Nothing is assigned before this check, so a refused record leaves the Text unchanged.
  if (fields.size() != 17) return 0;
  position = {Protel28Length(fields[2]), Protel28Length(fields[3])};
  record.height = Protel28Length(fields[4]);
  record.rotation = ParseLeadingNumber(fields[5]);
  record.fontKind = ParseLeadingInteger(fields[7]);
  record.layer = ParseLeadingInteger(fields[8]);
  record.strokeWidth = Protel28Length(fields[13]);
  // With any other number of lines the text keeps its earlier value.
  if (pieces.size() == 2) record.text = GbkToUtf8(pieces[1]);
  record.mirror = fields[6] == "1" ? 1 : 0;
  FinishRead();
  return 1;
}

}  // namespace drelk
