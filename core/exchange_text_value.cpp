/*
 * Turns UTF-8 texts into GBK record values for the 2.80 and PCB ASCII formats, and reads PCB ASCII
 * texts back. Both writers blank line ends through ExchangeSafeText first; the 2.80 path then
 * reports losses to the running export, while the PCB ASCII path adds a wide field that
 * PcbDocTextOf prefers on reading.
 */
#include "core/exchange_text_value.h"

#include "core/export_left_out.h"
#include "core/storable_text.h"
#include "core/wide_string_value.h"
#include "platform/text_codec.h"

namespace drelk {

std::string ExchangeSafeText(std::string_view utf8, bool bars) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const char c = utf8[i];
    if (c == '\r') {
      if (i + 1 < utf8.size() && utf8[i + 1] == '\n') ++i;
      out.push_back(' ');
    } else if (c == '\n' || (bars && c == '|')) {
      out.push_back(' ');
    } else {
      out.push_back(c);
    }
  }
  return out;
}

void NoteProtel28TextLeftOut(const std::string& field, std::string_view utf8) {
  // With bars off, a "|" passes through and is not noted as a difference.
  const std::string safe = ExchangeSafeText(utf8, false);
  if (safe != utf8) NoteLeftOutOfExport(field + "中的换行（Protel 2.80 格式的一行记不下，已写成空格）");
  // Tests safe, not utf8, so the line ends already noted above play no part in this note.
  if (!IsStorableText(safe))
    NoteLeftOutOfExport(field + "中 GBK 记不下的字符（Protel 2.80 格式只有 GBK，读回为别的字符或“?”）");
}

std::string Protel28TextValue(const std::string& field, std::string_view utf8) {
  NoteProtel28TextLeftOut(field, utf8);
  return Utf8ToGbk(ExchangeSafeText(utf8, false));
}

std::string PcbDocTextValue(std::string_view utf8) {
  std::string gbk = Utf8ToGbk(ExchangeSafeText(utf8, true));
  for (std::size_t i = 0; i + 1 < gbk.size(); ++i) {
    const auto lead = static_cast<unsigned char>(gbk[i]);
    if (lead < 0x81 || lead > 0xFE) continue;
    const auto trail = static_cast<unsigned char>(gbk[i + 1]);
    if (trail < 0x40 || trail == 0x7F || trail > 0xFE) continue;
    if (trail == '|') gbk.replace(i, 2, "?");
    ++i;
  }
  return gbk;
}

// A text "a|b" gives the plain value "a b", which reads back different from the original, so the
// wide field follows.
std::string PcbDocTextFields(std::string_view key, std::string_view wideKey, std::string_view utf8) {
  const std::string value = PcbDocTextValue(utf8);
  std::string fields = std::string(key) + "=" + value;
  // Compared as read back: a character GBK cannot hold has already been
  // changed in the plain value.
  if (GbkToUtf8(value) != utf8) fields += "|" + std::string(wideKey) + "=" + EncodeWideStringValue(utf8);
  return fields;
}

std::string PcbDocTextOf(std::string_view plain, std::string_view wide) {
  // A wide value that decodes to nothing counts as missing, so the plain value still gives the
  // text.
  std::string exact = wide.empty() ? std::string() : DecodeWideStringValue(wide);
  return exact.empty() ? GbkToUtf8(plain) : exact;
}

}  // namespace drelk
