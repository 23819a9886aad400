#include "core/storable_text.h"

#include "platform/text_codec.h"

namespace drelk {

namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The characters that do not survive the trip alone, each named once, in the
// order typed.
std::string UnstorableCharacters(std::string_view text) {
  std::string found;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t end = i + 1;
    while (end < text.size() && IsContinuationByte(text[end])) ++end;
    const std::string_view character = text.substr(i, end - i);
    if (!IsStorableText(character) && found.find(character) == std::string::npos) found += character;
    i = end;
  }
  return found;
}

}  // namespace

bool IsStorableText(std::string_view text) { return GbkToUtf8(Utf8ToGbk(text)) == text; }

std::string UnstorableTextMessage(std::string_view what, std::string_view text) {
  std::string characters = UnstorableCharacters(text);
  // Characters that pass one by one can still fail together (kept file bytes
  // that join into another character): the whole text is named then.
  if (characters.empty()) characters = text;
  return std::string(what) + "中有文件无法保存的字符：" + characters +
         "\r\n只能使用简体中文、英文、数字和常用符号，请修改。";
}

}  // namespace drelk
