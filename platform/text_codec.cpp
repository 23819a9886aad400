#include "platform/text_codec.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <mutex>
#include <vector>

namespace drelk {
namespace {

constexpr char32_t kEscapeBase = 0xF700;  // U+F780..U+F7FF stand for raw bytes 0x80..0xFF

// One iconv descriptor per charset and direction for the whole process:
// opening one costs far more than converting a short text, and labels are
// converted on every repaint. A descriptor carries shift state, so each use
// holds its lock.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  std::mutex& Mutex() { return mutex_; }

  // Converts one complete unit; false when the input is not exactly one
  // convertible unit. The caller holds Mutex().
  bool Convert(std::string_view in, std::string& out) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) return false;
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char buffer[16];
    char* in_ptr = const_cast<char*>(in.data());
    std::size_t in_left = in.size();
    char* out_ptr = buffer;
    std::size_t out_left = sizeof buffer;
    if (iconv(cd_, &in_ptr, &in_left, &out_ptr, &out_left) == static_cast<std::size_t>(-1)) return false;
    if (iconv(cd_, nullptr, nullptr, &out_ptr, &out_left) == static_cast<std::size_t>(-1)) return false;
    if (in_left != 0) return false;
    out.assign(buffer, out_ptr);
    return true;
  }

 private:
  std::mutex mutex_;
  iconv_t cd_;
};

enum class Charset { kGbk, kGb18030 };

// Never destroyed: a thread still converting while the process exits must
// not find its descriptor closed.
Converter& Decoder(Charset charset) {
  if (charset == Charset::kGbk) {
    static Converter* const gbk = new Converter("UTF-8", "GBK");
    return *gbk;
  }
  static Converter* const gb18030 = new Converter("UTF-8", "GB18030");
  return *gb18030;
}

Converter& Encoder(Charset charset) {
  if (charset == Charset::kGbk) {
    static Converter* const gbk = new Converter("GBK", "UTF-8");
    return *gbk;
  }
  static Converter* const gb18030 = new Converter("GB18030", "UTF-8");
  return *gb18030;
}

bool IsAscii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Length of the UTF-8 sequence at text[i] and its code point; a malformed
// sequence counts as one byte with code point -1.
std::size_t DecodeUtf8(std::string_view text, std::size_t i, char32_t& c) {
  const auto b0 = static_cast<unsigned char>(text[i]);
  std::size_t length = b0 < 0x80 ? 1 : (b0 >> 5) == 6 ? 2 : (b0 >> 4) == 14 ? 3 : (b0 >> 3) == 30 ? 4 : 0;
  if (length == 0 || i + length > text.size()) {
    c = static_cast<char32_t>(-1);
    return 1;
  }
  c = length == 1 ? b0 : length == 2 ? (b0 & 0x1F) : length == 3 ? (b0 & 0x0F) : (b0 & 0x07);
  for (std::size_t k = 1; k < length; ++k) {
    const auto b = static_cast<unsigned char>(text[i + k]);
    if ((b & 0xC0) != 0x80) {
      c = static_cast<char32_t>(-1);
      return 1;
    }
    c = (c << 6) | (b & 0x3F);
  }
  // An overlong form, a surrogate or a value past Unicode is no character.
  static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < kLeast[length] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
    c = static_cast<char32_t>(-1);
    return 1;
  }
  return length;
}

// Candidate lengths of a multi-byte character starting at in[i].
std::size_t GbkUnitLength(std::string_view in, std::size_t i) {
  const auto lead = static_cast<unsigned char>(in[i]);
  if (lead >= 0x81 && lead <= 0xFE && i + 1 < in.size()) return 2;
  return 1;
}

std::size_t Gb18030UnitLength(std::string_view in, std::size_t i) {
  const auto lead = static_cast<unsigned char>(in[i]);
  if (lead < 0x81 || lead > 0xFE || i + 1 >= in.size()) return 1;
  const auto second = static_cast<unsigned char>(in[i + 1]);
  if (second >= 0x30 && second <= 0x39) return i + 3 < in.size() ? 4 : 1;
  return 2;
}

std::string Decode(std::string_view in, Charset charset, std::size_t (*unit_length)(std::string_view, std::size_t)) {
  if (IsAscii(in)) return std::string(in);
  Converter& decoder = Decoder(charset);
  Converter& encoder = Encoder(charset);
  std::scoped_lock lock(decoder.Mutex(), encoder.Mutex());
  std::string out;
  out.reserve(in.size() * 3 / 2);
  std::string unit;
  std::string back;
  for (std::size_t i = 0; i < in.size();) {
    const auto b = static_cast<unsigned char>(in[i]);
    if (b < 0x80) {
      out += static_cast<char>(b);
      ++i;
      continue;
    }
    const std::size_t length = unit_length(in, i);
    const std::string_view piece = in.substr(i, length);
    // Only a character that encodes back to the very same bytes is decoded;
    // anything else is kept byte by byte.
    if (length > 1 && decoder.Convert(piece, unit) && encoder.Convert(unit, back) && back == piece) {
      out += unit;
      i += length;
    } else {
      AppendUtf8(out, kEscapeBase + b);
      ++i;
    }
  }
  return out;
}

// No byte of a GBK character lies below 0x40: those bytes (among them "/",
// ".", blanks, digits and the marks of the project file's layout) part runs,
// and a run that is no UTF-8 as a whole was given by the system in another
// encoding (a name unpacked where names are GBK): every byte of it is its
// own, also where a few of them happen to make a UTF-8 character.
bool PartsRuns(char c) { return static_cast<unsigned char>(c) < 0x40; }

std::size_t RunEnd(std::string_view text, std::size_t start) {
  std::size_t end = start;
  while (end < text.size() && !PartsRuns(text[end])) ++end;
  return end;
}

bool IsForeignRun(std::string_view run) {
  for (std::size_t i = 0; i < run.size();) {
    char32_t c;
    i += DecodeUtf8(run, i, c);
    if (c == static_cast<char32_t>(-1)) return true;
  }
  return false;
}

// Converts a run that is UTF-8 character by character; false when the
// encoder holds not every one of them (each such is '?'). The caller holds
// the encoder's Mutex().
bool ConvertRun(Converter& encoder, std::string_view run, std::string& out) {
  bool held = true;
  std::string unit;
  for (std::size_t i = 0; i < run.size();) {
    char32_t c;
    const std::size_t length = DecodeUtf8(run, i, c);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c >= kEscapeBase + 0x80 && c <= kEscapeBase + 0xFF) {
      out += static_cast<char>(c - kEscapeBase);
    } else if (encoder.Convert(run.substr(i, length), unit)) {
      out += unit;
    } else {
      out += '?';
      held = false;
    }
    i += length;
  }
  return held;
}

// Every byte of the run belongs to a GBK character.
bool IsWholeGbk(std::string_view run) {
  const std::string decoded = Decode(run, Charset::kGbk, GbkUnitLength);
  for (std::size_t i = 0; i < decoded.size();) {
    char32_t c;
    i += DecodeUtf8(decoded, i, c);
    if (c >= kEscapeBase + 0x80 && c <= kEscapeBase + 0xFF) return false;
  }
  return true;
}

// A run that is UTF-8 of characters GBK cannot hold ("图纸" in GBK bytes reads
// as a Greek and a Hebrew letter), whose bytes are GBK characters, was named
// so by the system in GBK: nothing but its bytes could stand for it in a
// file. GBK characters read as UTF-8 make letters of two bytes, or of four
// beyond the plane above the first; one of three bytes (Hangul, Yi, Thai)
// or an emoji is typed where names are UTF-8: such a name is no GBK one, and
// is refused.
bool IsGbkNamedRun(std::string_view run) {
  bool unheld = false;
  {
    Converter& encoder = Encoder(Charset::kGbk);
    std::lock_guard lock(encoder.Mutex());
    std::string unit;
    for (std::size_t i = 0; i < run.size();) {
      char32_t c;
      const std::size_t length = DecodeUtf8(run, i, c);
      if (c >= 0x80 && !(c >= kEscapeBase + 0x80 && c <= kEscapeBase + 0xFF) &&
          !encoder.Convert(run.substr(i, length), unit)) {
        if (length == 3 || (c >= 0x10000 && c <= 0x1FFFF)) return false;
        unheld = true;
      }
      i += length;
    }
  }
  return unheld && IsWholeGbk(run);
}

std::string Encode(std::string_view in, Charset charset) {
  if (IsAscii(in)) return std::string(in);
  // Runs the encoder could not hold, by where their text went in out.
  struct Unheld {
    std::size_t at;
    std::size_t length;
    std::string_view run;
  };
  std::vector<Unheld> unheld;
  std::string out;
  out.reserve(in.size());
  {
    Converter& encoder = Encoder(charset);
    std::lock_guard lock(encoder.Mutex());
    for (std::size_t start = 0; start < in.size();) {
      if (PartsRuns(in[start])) {
        out += in[start++];
        continue;
      }
      const std::size_t end = RunEnd(in, start);
      const std::string_view run = in.substr(start, end - start);
      start = end;
      if (IsForeignRun(run)) {
        // Kept as it is, as a file's bytes are.
        out += run;
        continue;
      }
      const std::size_t at = out.size();
      // GB18030 holds every character: what GBK cannot hold is looked at
      // below for both.
      if (!ConvertRun(encoder, run, out) || (charset == Charset::kGb18030 && !IsAscii(run)))
        unheld.push_back({at, out.size() - at, run});
    }
  }
  for (auto it = unheld.rbegin(); it != unheld.rend(); ++it)
    if (IsGbkNamedRun(it->run)) out.replace(it->at, it->length, it->run);
  return out;
}

}  // namespace

std::string GbkToUtf8(std::string_view gbk) { return Decode(gbk, Charset::kGbk, GbkUnitLength); }
std::string Utf8ToGbk(std::string_view utf8) { return Encode(utf8, Charset::kGbk); }
std::string Gb18030ToUtf8(std::string_view gb18030) { return Decode(gb18030, Charset::kGb18030, Gb18030UnitLength); }
std::string Utf8ToGb18030(std::string_view utf8) { return Encode(utf8, Charset::kGb18030); }

namespace {

// A foreign run read as GBK, but for the UTF-8 characters of three and four
// bytes in it (the program's own words put before a name, as a mark in the
// tree); a byte that is no GBK shows as the Latin-1 letter it is.
std::string ForeignRunForDisplay(std::string_view run) {
  std::string out;
  for (std::size_t i = 0; i < run.size();) {
    char32_t c;
    const std::size_t length = DecodeUtf8(run, i, c);
    if (length >= 3) {
      out.append(run.substr(i, length));
      i += length;
      continue;
    }
    const std::size_t pair = GbkUnitLength(run, i);
    const std::string decoded = GbkToUtf8(run.substr(i, pair));
    DecodeUtf8(decoded, 0, c);
    if (pair == 2 && !(c >= kEscapeBase + 0x80 && c <= kEscapeBase + 0xFF)) {
      out += decoded;
      i += 2;
    } else {
      AppendUtf8(out, static_cast<unsigned char>(run[i]));
      ++i;
    }
  }
  return out;
}

}  // namespace

std::string NameForDisplay(std::string_view text) {
  if (IsAscii(text)) return std::string(text);
  std::string out;
  for (std::size_t start = 0; start < text.size();) {
    if (PartsRuns(text[start])) {
      out += text[start++];
      continue;
    }
    const std::size_t end = RunEnd(text, start);
    const std::string_view run = text.substr(start, end - start);
    out += IsForeignRun(run) ? ForeignRunForDisplay(run) : std::string(run);
    start = end;
  }
  return out;
}

bool IsForeignFileName(std::string_view name) {
  for (std::size_t start = 0; start < name.size();) {
    const std::size_t end = RunEnd(name, start);
    if (end > start && IsForeignRun(name.substr(start, end - start))) return true;
    start = end + 1;
  }
  return false;
}
std::size_t GbkPrefixLength(std::string_view gbk, std::size_t max_bytes) {
  std::size_t i = 0;
  while (i < gbk.size()) {
    const std::size_t length = GbkUnitLength(gbk, i);
    if (i + length > max_bytes) break;
    i += length;
  }
  return i;
}

}  // namespace drelk
