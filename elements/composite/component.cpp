#include "elements/composite/component.h"

#include <algorithm>

#include "platform/modal_questions.h"

namespace drelk {

namespace {

// Reads a record front to back; bytes missing at the end read as zeros and a
// length that runs past the end gets only the bytes that remain.
class RecordReader {
 public:
  explicit RecordReader(std::string_view bytes) : bytes_(bytes) {}
  bool AtEnd() const { return pos_ >= bytes_.size(); }
  std::uint8_t Byte() {
    if (AtEnd()) return 0;
    return static_cast<std::uint8_t>(bytes_[pos_++]);
  }
  std::int32_t Int32() {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(Byte()) << (8 * i);
    return static_cast<std::int32_t>(value);
  }
  double Fixed() { return Int32() / 10000.0; }
  std::string_view Bytes(std::int32_t count) {
    const std::size_t available = AtEnd() ? 0 : bytes_.size() - pos_;
    const std::size_t take = count > 0 ? std::min<std::size_t>(count, available) : 0;
    std::string_view out = bytes_.substr(std::min(pos_, bytes_.size()), take);
    pos_ += take;
    return out;
  }

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
};

std::string_view CutAtZero(std::string_view text) {
  const std::size_t zero = text.find('\0');
  return zero == std::string_view::npos ? text : text.substr(0, zero);
}

// The text of a text record body (the bytes after its type and length).
std::string TextOfTextBody(std::string_view body) {
  RecordReader reader(body);
  reader.Bytes(26);  // layer, position, height, stroke width, rotation, font, mirror
  const std::int32_t length = reader.Int32();
  return std::string(reader.Bytes(length));
}

bool IsPadOrVia(const Element& element) {
  return element.ref.kind == ElementKind::kPad || element.ref.kind == ElementKind::kVia;
}

}  // namespace

Component::Component(const Component& other)
    : Element(other),
      properties(other.properties),
      patternName(other.patternName),
      designator(other.designator),
      comment(other.comment),
      partsLocked(other.partsLocked),
      padBox(other.padBox) {
  for (const auto& child : other.children) children.push_back(child->Copy());
}

Component& Component::operator=(const Component& other) {
  if (this != &other) {
    Component copy(other);
    Element::operator=(copy);
    properties = copy.properties;
    patternName = std::move(copy.patternName);
    designator = std::move(copy.designator);
    comment = std::move(copy.comment);
    children = std::move(copy.children);
    partsLocked = copy.partsLocked;
    padBox = copy.padBox;
  }
  return *this;
}

std::unique_ptr<Element> Component::Copy() const { return std::make_unique<Component>(*this); }

void Component::Clear() {
  children.clear();
  designator.clear();
  comment.clear();
  properties.origin = {};
  flags = 0;
  cleared = 1;
}

int Component::FromBytes(std::string_view record) {
  if (record.empty()) return 0;
  RecordReader reader(record);
  if (static_cast<std::uint8_t>(record[0]) == static_cast<std::uint8_t>(RecordType::kComponent)) {
    reader.Byte();
    reader.Int32();
  }
  properties.side = reader.Int32();
  properties.origin.x = reader.Fixed();
  properties.origin.y = reader.Fixed();
  properties.rotation = reader.Fixed();
  const std::uint8_t designatorShown = reader.Byte();
  const std::uint8_t commentShown = reader.Byte();
  patternName = std::string(CutAtZero(reader.Bytes(reader.Int32())));

  reader.Byte();
  designator = TextOfTextBody(reader.Bytes(reader.Int32()));
  reader.Byte();
  comment = TextOfTextBody(reader.Bytes(reader.Int32()));

  // Children: the child classes read their own records; a type no class
  // knows (or a record cut short before it) means the record is broken.
  do {
    const std::uint8_t type = reader.Byte();
    const std::int32_t length = reader.Int32();
    reader.Bytes(length);
    switch (static_cast<RecordType>(type)) {
      case RecordType::kTrack:
      case RecordType::kPad:
      case RecordType::kArc:
      case RecordType::kVia:
      case RecordType::kText:
      case RecordType::kFill:
        break;
      default:
        ShowMessage("文件格试不正确，或文件被损坏！", "错误", kMbOk | kMbIconStop);
        return 0;
    }
  } while (!reader.AtEnd());

  properties.designatorShown = designatorShown == 1 ? 1 : 0;
  properties.commentShown = commentShown == 1 ? 1 : 0;
  SetIdentity(0, properties.side, ElementKind::kComponent);
  flags = 1;
  cleared = 0;
  return 1;
}

std::string Component::GetDesignator() const { return IsLive() ? designator : std::string(); }

void Component::SetDesignator(const std::string& text) { designator = text; }

void Component::DrawParts(int layer, int pass, int target, const DrawArgs& args, int wholeComponent,
                          int) {
  if (!IsLive()) return;
  if (wholeComponent) {
    for (const auto& child : children) {
      if (child->IsLive()) child->Draw(target, args);
    }
    return;
  }
  auto drawOnLayer = [&](auto&& wanted) {
    for (const auto& child : children) {
      if (child->IsLive() && child->GetLayer() == layer && wanted(*child)) child->Draw(target, args);
    }
  };
  if (pass == 0) {
    drawOnLayer([](const Element& e) { return !IsPadOrVia(e); });
  } else {
    drawOnLayer([](const Element& e) { return e.ref.kind == ElementKind::kPad; });
    drawOnLayer([](const Element& e) { return e.ref.kind == ElementKind::kVia; });
  }
}

void Component::DrawPartsOnLayer(const std::vector<Bounds>& rects, int layer) {
  for (const auto& child : children) {
    if (child->GetLayer() == layer && child->OverlapsAnyRect(rects)) {
      child->Draw(kDrawTargetScratch, {});
    }
  }
}

void Component::DrawHighlight(int) {}

void InitComponent(Component& component) { component.partsLocked = 1; }

}  // namespace drelk
