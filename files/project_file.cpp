/*
 * Turns a tree of named elements into GB18030 bytes and back. ToBytes lets WriteElement build the
 * whole text recursively and converts it at the end; FromBytes converts first, then Parser walks
 * the text with one forward-moving position and fills a fresh tree. What the Escape functions
 * write as references, Unescape resolves on reading. root_ takes the new tree only once the
 * document has parsed to its last byte, so a failed load leaves no root.
 */
#include "files/project_file.h"

#include <cstdint>

#include "files/storable_path.h"
#include "platform/replace_file.h"
#include "platform/text_codec.h"

namespace drelk {

// The pointer leads into the children vector: appending to or removing from the same element can
// leave it dangling.
ProjectXmlElement* ProjectXmlElement::Child(int position) {
  if (position < 1 || position > static_cast<int>(children.size())) return nullptr;
  return &children[static_cast<std::size_t>(position - 1)];
}

const ProjectXmlElement* ProjectXmlElement::Child(int position) const {
  return const_cast<ProjectXmlElement*>(this)->Child(position);
}

ProjectXmlElement* ProjectXmlElement::ChildNamed(std::string_view childName) {
  for (ProjectXmlElement& child : children) {
    if (child.name == childName) return &child;
  }
  return nullptr;
}

// The reference lasts only until the next change to this element's children, which may move them
// in memory.
ProjectXmlElement& ProjectXmlElement::Append(std::string childName, std::string childText) {
  children.push_back(ProjectXmlElement{std::move(childName), std::move(childText), {}});
  return children.back();
}

// Later children move down by one: with A, B, C, removing 2 makes C the second, so a loop must not
// advance after a removal.
bool ProjectXmlElement::RemoveChild(int position) {
  if (!Child(position)) return false;
  children.erase(children.begin() + (position - 1));
  return true;
}

// Destroys the tree held before, and with it what earlier Root() pointers led to.
ProjectXmlElement& ProjectFile::CreateRoot(std::string rootName) {
  root_ = std::make_unique<ProjectXmlElement>();
  root_->name = std::move(rootName);
  return *root_;
}

namespace {

constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"gb18030\"?>";

// Markup characters, and the line-end and TAB characters the layout itself
// uses, are written as references so that every text reads back as stored.
std::string Escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // Going byte by byte is enough: in UTF-8 the bytes of a longer character are all 0x80 or above
  // and match no case.
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\r': out += "&#13;"; break;
      case '\n': out += "&#10;"; break;
      case '\t': out += "&#9;"; break;
      default: out += c;
    }
  }
  return out;
}

// Writes one code point as one to four UTF-8 bytes; 0x5C01 takes the three-byte branch and gives
// E5 B0 81.
void AppendCodePoint(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// false on a reference that is not one of XML's or a valid character number.
bool Unescape(std::string_view text, std::string& out) {
  out.clear();
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] != '&') {
      out += text[i++];
      continue;
    }
    const std::size_t semi = text.find(';', i);
    // Leaves at most 11 characters between ampersand and semicolon; the highest code point in hex,
    // #x10FFFF, needs 8.
    if (semi == std::string_view::npos || semi - i > 12) return false;
    const std::string_view ref = text.substr(i + 1, semi - i - 1);
    if (ref == "amp") out += '&';
    else if (ref == "lt") out += '<';
    else if (ref == "gt") out += '>';
    else if (ref == "quot") out += '"';
    else if (ref == "apos") out += '\'';
    else if (ref.size() >= 2 && ref[0] == '#') {
      const bool hex = ref[1] == 'x' || ref[1] == 'X';
      const std::string_view digits = ref.substr(hex ? 2 : 1);
      if (digits.empty()) return false;
      std::uint32_t cp = 0;
      for (char d : digits) {
        int v;
        if (d >= '0' && d <= '9') v = d - '0';
        else if (hex && d >= 'a' && d <= 'f') v = d - 'a' + 10;
        else if (hex && d >= 'A' && d <= 'F') v = d - 'A' + 10;
        else return false;
        cp = cp * (hex ? 16 : 10) + static_cast<std::uint32_t>(v);
        // Tested after each digit, so cp cannot overflow: the largest value reached is 0x10FFFF *
        // 16 + 15, well within 32 bits.
        if (cp > 0x10FFFF) return false;
      }
      if (cp == 0 || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
      AppendCodePoint(out, cp);
    } else {
      return false;
    }
    // Resolved text is not scanned again: &amp;lt; yields the four characters &lt; and not a
    // bracket.
    i = semi + 1;
  }
  return true;
}

// A name ending in '/' would read as an empty-element tag.
std::string EscapeName(std::string_view name) {
  std::string out = Escape(name);
  if (!out.empty() && out.back() == '/') out.replace(out.size() - 1, 1, "&#47;");
  return out;
}

// The text of an element with children is followed by the layout's line end,
// so its own trailing blanks are written as references to survive the reading.
std::string EscapeTextBeforeChildren(std::string_view text) {
  std::string out = Escape(text);
  // Only spaces need counting, since Escape has already turned trailing tabs and line ends into
  // references. "ab" with two spaces ends as ab&#32;&#32;.
  std::size_t blanks = 0;
  while (blanks < out.size() && out[out.size() - 1 - blanks] == ' ') ++blanks;
  out.resize(out.size() - blanks);
  for (std::size_t i = 0; i < blanks; ++i) out += "&#32;";
  return out;
}

void WriteElement(const ProjectXmlElement& element, int depth, std::string& out) {
  // The line end goes before the element, which parts the root from the declaration and leaves
  // nothing after the root's end tag.
  out += "\r\n";
  out.append(static_cast<std::size_t>(depth), '\t');
  // A name the file called in GBK is written back as it called it.
  const std::string name = EscapeName(PathAsStored(element.name));
  if (element.text.empty() && element.children.empty()) {
    out += "<" + name + "/>";
    return;
  }
  out += "<" + name + ">";
  if (element.children.empty()) {
    // A leaf keeps plain trailing spaces, because the reader trims text only when a child follows
    // it.
    out += Escape(PathAsStored(element.text));
  } else {
    out += EscapeTextBeforeChildren(PathAsStored(element.text));
    for (const ProjectXmlElement& child : element.children) WriteElement(child, depth + 1, out);
    out += "\r\n";
    out.append(static_cast<std::size_t>(depth), '\t');
  }
  out += "</" + name + ">";
}

// A reader for what WriteElement produces, and for files edited by hand in the
// same spirit: comments, processing instructions and whitespace between
// elements are skipped; a start tag's whole inside is the element's name.
class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  // Exactly one root is accepted: text or a second element after it stops SkipMisc before the end
  // of the input.
  bool ParseDocument(ProjectXmlElement& root) {
    if (!SkipMisc() || !ParseElement(root, 0) || !SkipMisc()) return false;
    return pos_ == text_.size();
  }

 private:
  // The root has depth 0, so 65 nested levels are read and one more refuses the document; this
  // bounds the recursion.
  static constexpr int kMaxDepth = 64;

  static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

  void SkipSpace() {
    while (pos_ < text_.size() && IsSpace(text_[pos_])) ++pos_;
  }

  // Whitespace, the declaration, comments and other processing instructions;
  // false at one that is never closed, which no document holds.
  bool SkipMisc() {
    for (;;) {
      SkipSpace();
      if (Starts("<?")) {
        // The declaration is skipped unread, so the encoding it names has no effect on the
        // conversion.
        const std::size_t end = text_.find("?>", pos_ + 2);
        if (end == std::string_view::npos) return false;
        pos_ = end + 2;
      } else if (Starts("<!--")) {
        // The search begins past the four opening characters, so their own dashes cannot count as
        // the closing ones.
        const std::size_t end = text_.find("-->", pos_ + 4);
        if (end == std::string_view::npos) return false;
        pos_ = end + 3;
      } else {
        return true;
      }
    }
  }

  bool Starts(std::string_view s) const { return text_.substr(pos_, s.size()) == s; }

  // Expects pos_ at the element's opening bracket and leaves it just past its end. On failure the
  // element may be partly filled.
  bool ParseElement(ProjectXmlElement& element, int depth) {
    if (depth > kMaxDepth || !Starts("<") || Starts("</")) return false;
    const std::size_t close = text_.find('>', pos_ + 1);
    if (close == std::string_view::npos) return false;
    std::string_view inside = text_.substr(pos_ + 1, close - pos_ - 1);
    pos_ = close + 1;
    const bool empty = !inside.empty() && inside.back() == '/';
    if (empty) inside.remove_suffix(1);
    // An opening bracket inside means the tag was never closed and the search ran into the next
    // one.
    if (inside.empty() || inside.find('<') != std::string_view::npos) return false;
    if (!Unescape(inside, element.name)) return false;
    if (empty) return true;

    // Kept unresolved until the end, because trimming must tell layout blanks from a &#32; that
    // belongs to the text.
    std::string raw_text;
    bool seen_child = false;
    for (;;) {
      const std::size_t lt = text_.find('<', pos_);
      if (lt == std::string_view::npos) return false;
      // Pieces parted by comments are joined; text after the first child is dropped.
      if (!seen_child) raw_text.append(text_.substr(pos_, lt - pos_));
      pos_ = lt;
      if (Starts("</")) {
        const std::size_t end = text_.find('>', pos_ + 2);
        if (end == std::string_view::npos) return false;
        std::string end_name;
        // Names are compared after resolving references, so the two tags may spell the same
        // character differently.
        if (!Unescape(text_.substr(pos_ + 2, end - pos_ - 2), end_name) || end_name != element.name) {
          return false;
        }
        pos_ = end + 1;
        break;
      }
      if (Starts("<!--") || Starts("<?")) {
        // Also skips blanks after the comment: "a", a comment, then " b" reads as "ab".
        if (!SkipMisc()) return false;
        continue;
      }
      if (!seen_child) {
        // The text of an element with children is followed by the layout's
        // line end and indentation, which are not part of it.
        while (!raw_text.empty() && IsSpace(raw_text.back())) raw_text.pop_back();
        seen_child = true;
      }
      element.children.emplace_back();
      // The recursion adds only to the new child's own children, so the reference to that child
      // stays valid.
      if (!ParseElement(element.children.back(), depth + 1)) return false;
    }
    return Unescape(raw_text, element.text);
  }

  // A view, not a copy: the string parsed must outlive the parser, as the local text in FromBytes
  // does.
  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

std::string ProjectFile::ToBytes() const {
  if (!root_) return {};
  std::string out(kDeclaration);
  WriteElement(*root_, 0, out);
  return Utf8ToGb18030(out);
}

bool ProjectFile::FromBytes(std::string_view bytes) {
  root_.reset();
  const std::string text = Gb18030ToUtf8(bytes);
  // Parsed apart from root_, since a refused document may have filled part of the tree.
  auto root = std::make_unique<ProjectXmlElement>();
  Parser parser(text);
  if (!parser.ParseDocument(*root)) return false;
  root_ = std::move(root);
  return true;
}

bool ProjectFile::Save(const std::string& path) const {
  // Without a root ToBytes gives nothing, and the file on disk would be replaced by an empty one.
  if (!root_) return false;
  return ReplaceFileContent(path, ToBytes());
}

bool ProjectFile::Load(const std::string& path) {
  // Needed here too: an unreadable file returns before FromBytes could drop the old document.
  root_.reset();
  std::string bytes;
  if (!ReadWholeFile(path, bytes)) return false;
  return FromBytes(bytes);
}

}  // namespace drelk
