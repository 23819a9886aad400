/*
 * Builds what the board tests need: a zeroed layer table with chosen layers switched on, the names
 * taken from the draw log, and a binary component record put together field by field. A record is
 * a type byte, a 32-bit length and a body, and the nested text records follow the same form.
 */
#include "tests/core/board_test_support.h"

#include "core/layer_table.h"

namespace drelk {

namespace test {

void UseDrawOrder(const std::vector<int>& layers) {
  gLayerTable = MakeZeroedLayerTable();
  for (int layer : layers) {
    gLayerTable[layer - 1].visible = 1;
    gLayerTable[layer - 1].inUse = 1;
  }
  gLayerCount = kBoardLayerCount;
  gCurrentLayer = layers.empty() ? 1 : layers.back();
}
std::vector<DrawCall> gDrawLog;

std::vector<std::string> DrawnNames() {
  std::vector<std::string> names;
  for (const DrawCall& call : gDrawLog) names.push_back(call.name);
  return names;
}

namespace {
// Low byte first, shifted in unsigned form so that a negative value keeps its bit pattern: 28
// gives 1C 00 00 00.
void AppendInt32(std::string& out, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
}

// The length counts 26 zero bytes, the 4 bytes of the text length and the text itself: for "10k"
// it is 33.
std::string TextRecord(const std::string& text) {
  std::string record(1, '\x06');
  AppendInt32(record, static_cast<std::int32_t>(30 + text.size()));
  record += std::string(26, '\0');
  AppendInt32(record, static_cast<std::int32_t>(text.size()));
  return record + text;
}
}  // namespace

std::string ComponentRecord(const std::string& designator, int childType) {
  std::string body;
  AppendInt32(body, 1);          // side
  AppendInt32(body, 10000000);   // x 1000 mil
  AppendInt32(body, 20000000);   // y 2000 mil
  AppendInt32(body, 0);          // rotation
  body += '\x01';
  body += '\x01';
  AppendInt32(body, 4);
  body += "DIP8";
  body += TextRecord(designator);
  body += TextRecord("10k");
  // A child body of a track's length, all its fields 0.
  body += static_cast<char>(childType);
  AppendInt32(body, 28);
  body += std::string(28, '\0');
  std::string record(1, '\x07');
  AppendInt32(record, static_cast<std::int32_t>(body.size()));
  return record + body;
}

}  // namespace test
}  // namespace drelk
