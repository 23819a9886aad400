/*
 * Fills a component's placement, display flags and pattern name from the text of one record,
 * matching its fields by key in a single pass.
 */
#include <string>
#include <string_view>

#include "elements/composite/component.h"
#include "elements/primitive/exchange_record_fields.h"

namespace drelk {

// A key the record lacks leaves its property as it was, so the importer clears its working
// component before each call.
int Component::FromPcbDocRecord(const std::string& line) {
  bool seen = false;
  std::string_view plainPattern;
  std::string_view widePattern;
  for (const std::string_view field : SplitPcbDocFields(line)) {
    std::string_view value;
    if (field.substr(0, 16) == "RECORD=Component") {
      seen = true;
    } else if (TakePcbDocKey(field, "LAYER=", value)) {
      properties.side = ParseProtelLayerName(value);
    } else if (TakePcbDocKey(field, "PATTERN=", value)) {
      plainPattern = value;
    } else if (TakePcbDocKey(field, "WIDEPATTERN=", value)) {
      widePattern = value;
    } else if (TakePcbDocKey(field, "ROTATION=", value)) {
      properties.rotation = PcbDocNumber(value);
    } else if (TakePcbDocKey(field, "X=", value)) {
      properties.origin.x = PcbDocLength(value);
    } else if (TakePcbDocKey(field, "Y=", value)) {
      properties.origin.y = PcbDocLength(value);
    } else if (TakePcbDocKey(field, "NAMEON=", value)) {
      properties.designatorShown = ParseProtelBool(value);
    } else if (TakePcbDocKey(field, "COMMENTON=", value)) {
      properties.commentShown = ParseProtelBool(value);
    }
  }
  // Chosen after the loop, since the two names may come in either order.
  patternName = PcbDocTextOf(plainPattern, widePattern);
  // A layer name that parses below 1 refuses the record with -1, even when the other fields were
  // read.
  return seen && properties.side >= 1 ? 0 : -1;
}

}  // namespace drelk
