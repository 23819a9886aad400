#include "exchange/library/footprint_library.h"

#include "elements/composite/footprint_body.h"
#include "exchange/library/footprint_preview.h"
#include "files/project_libraries.h"
#include "files/unusable_file.h"
#include "platform/modal_questions.h"
#include "platform/replace_file.h"
#include "platform/text_codec.h"
#include "platform/write_failure_reason.h"

namespace drelk {

FootprintLibrary* gFootprintLibrary = nullptr;

FootprintLibrary::FootprintLibrary() : preview_(std::make_unique<FootprintPreview>()) {}
FootprintLibrary::~FootprintLibrary() { Destroy(); }

void FootprintLibrary::Destroy() {
  ClearEntries();
  path_.clear();
  file_.Clear();
  isOpen_ = false;
  preview_->Destroy();
  headerText_.clear();
}

void FootprintLibrary::Close() {
  ClearEntries();
  path_.clear();
  file_.Clear();
  isOpen_ = false;
  headerText_.clear();
  unreadable_ = false;
  currentEntry_ = kFirstFootprintPosition;
}

std::unique_ptr<FootprintLibrary> FootprintLibrary::Copy() const {
  auto copy = std::make_unique<FootprintLibrary>();
  copy->path_ = path_;
  copy->entries_ = entries_;
  copy->file_ = file_;
  copy->isOpen_ = isOpen_;
  copy->currentEntry_ = currentEntry_;
  copy->preview_ = preview_->Copy();
  copy->headerText_ = headerText_;
  copy->unreadable_ = unreadable_;
  copy->createProjectLibrary = createProjectLibrary;
  copy->refreshFootprintList = refreshFootprintList;
  return copy;
}

void FootprintLibrary::AttachPreview(WindowHandle window) { preview_->AttachToWindow(window); }
void FootprintLibrary::DetachPreview() { preview_->Release(); }

bool FootprintLibrary::Open(const std::string& path) {
  if (path == path_) return false;
  isOpen_ = true;
  path_ = path;
  file_.Clear();
  ClearEntries();
  std::string bytes;
  // Nothing of the earlier library stays: its header would let a write
  // replace the unread file with a bare directory.
  headerText_.clear();
  unreadable_ = !ReadWholeFile(path, bytes);
  if (unreadable_) return false;
  file_ = FootprintLibraryFile(std::move(bytes));
  headerText_ = file_.HeaderText();
  for (std::int32_t position = kFirstFootprintPosition; position <= kLastFootprintPosition;
       position += static_cast<std::int32_t>(kFootprintEntrySize)) {
    const std::string name = file_.Entry(position).name;
    if (!name.empty()) entries_.push_back({GbkToUtf8(name), position});
  }
  return true;
}

int FootprintLibrary::GetEntries(std::vector<FootprintEntry>& out) const {
  if (!isOpen_) return 0;
  out = entries_;
  return out.empty() ? 0 : 1;
}

int FootprintLibrary::FindEntry(const std::string& name) const {
  if (!isOpen_) return 0;
  const std::string wanted = UpperCaseAscii(name);
  for (const FootprintEntry& entry : entries_)
    if (UpperCaseAscii(entry.name) == wanted) return 1;
  return 0;
}

std::string_view FootprintLibrary::FramedBody(std::int32_t position) const {
  const std::string_view body = file_.Body(position);
  // A length or offset that is off by a byte or more still points into the
  // file: only records behind the directory that end where the length says
  // are the footprint.
  if (body.empty() || file_.Entry(position).offset < static_cast<std::int32_t>(kFootprintBodiesStart) ||
      !FootprintBodyFramesWhole(body, headerText_ == kFootprintLibraryHeader))
    return {};
  return body;
}

std::vector<FootprintLibrary::BodySpan> FootprintLibrary::FramedSpans() const {
  std::vector<BodySpan> spans;
  for (const FootprintEntry& entry : entries_) {
    const std::string_view body = FramedBody(entry.position);
    if (body.empty()) continue;
    const auto first = static_cast<std::size_t>(body.data() - file_.Bytes().data());
    spans.push_back({entry.position, first, first + body.size()});
  }
  return spans;
}

std::string_view FootprintLibrary::WholeBody(std::int32_t position) const {
  return WholeBody(position, FramedSpans());
}

std::string_view FootprintLibrary::WholeBody(std::int32_t position, const std::vector<BodySpan>& spans) const {
  const std::string_view body = FramedBody(position);
  if (body.empty()) return {};
  // The writer gives every body bytes of its own: a changed length or offset
  // that reaches into another body may still end on its record boundaries,
  // and which of the two entries is the damaged one cannot be told. Neither
  // hands out a footprint made of the other's records.
  const auto first = static_cast<std::size_t>(body.data() - file_.Bytes().data());
  const std::size_t end = first + body.size();
  for (const BodySpan& other : spans)
    if (other.position != position && other.first < end && first < other.end) return {};
  return body;
}

std::string FootprintLibrary::GetCurrentFootprintBytes() {
  if (!isOpen_ || currentEntry_ > kLastFootprintPosition) return {};
  return std::string(WholeBody(currentEntry_));
}

std::string FootprintLibrary::GetFootprintBytes(const std::string& name) {
  if (!isOpen_) return {};
  for (const FootprintEntry& entry : entries_)
    if (entry.name == name) return std::string(WholeBody(entry.position));
  return {};
}

void FootprintLibrary::SetCurrentEntry(std::int32_t position) {
  if (position >= kFirstFootprintPosition) currentEntry_ = position;
}

std::string FootprintLibrary::GetCurrentName() {
  for (const FootprintEntry& entry : entries_)
    if (entry.position == currentEntry_) return entry.name;
  return {};
}

bool FootprintLibrary::ListsFootprint(const std::string& name) {
  for (const FootprintEntry& entry : entries_)
    if (entry.name == name) return true;
  return false;
}

std::vector<std::string> FootprintLibrary::LostEntries() const {
  std::vector<std::string> lost;
  const std::vector<BodySpan> spans = FramedSpans();
  auto listed = entries_.begin();
  for (std::int32_t position = kFirstFootprintPosition; position <= kLastFootprintPosition;
       position += static_cast<std::int32_t>(kFootprintEntrySize)) {
    if (listed != entries_.end() && listed->position == position) {
      if (WholeBody(position, spans).empty()) lost.push_back(listed->name);
      ++listed;
    } else if (!file_.IsFree(position)) {
      // In use by its length or offset, but its name begins with a zero byte:
      // it is not listed, and would vanish without a word.
      lost.push_back(NamelessEntryText(position));
    }
  }
  return lost;
}

bool FootprintLibrary::CurrentEntryLost() {
  return !GetCurrentName().empty() && WholeBody(currentEntry_).empty();
}

std::string FootprintLibrary::DamageNotice() const {
  if (!isOpen_ || unreadable_) return {};
  std::vector<std::string> said;
  if (file_.Size() == 0) {
    said.emplace_back(kEmptyLibraryNotice);
  } else {
    // Zeros or another file's bytes read as a library without footprints.
    if (headerText_ != kFootprintLibraryHeader && headerText_ != kOldFootprintLibraryHeader)
      said.emplace_back(kUnknownHeaderNotice);
    if (file_.Size() < kFootprintBodiesStart) said.emplace_back(kCutDirectoryNotice);
  }
  const std::vector<std::string> lost = LostEntries();
  if (!lost.empty()) {
    std::string names = kLostEntriesNotice;
    for (const std::string& name : lost) names += "\r\n" + name;
    said.push_back(names);
  }
  if (said.empty()) return {};
  std::string notice = kDamagedLibraryNotice + path_;
  for (const std::string& part : said) notice += "\r\n" + part;
  return notice;
}

std::string LibraryFileDamageNotice(const std::string& path) {
  if (std::string unusable = UnusableFileText(kFootprintLibraryWords, path); !unusable.empty()) return unusable;
  FootprintLibrary library;
  if (!library.Open(path)) return UnusableFileText(PathKind::kUnreadable, kFootprintLibraryWords, path);
  return library.DamageNotice();
}

std::string NamelessEntryText(std::int32_t position) {
  const std::int32_t number = (position - kFirstFootprintPosition) / static_cast<std::int32_t>(kFootprintEntrySize) + 1;
  return "目录第" + std::to_string(number) + "项（名称已损坏）";
}

bool FootprintLibrary::Save() {
  // What was not read is not known, so it is never written over.
  if (unreadable_) return false;
  return ReplaceFileContent(path_, file_.Bytes());
}

bool FootprintLibrary::SaveOrRevert() {
  if (Save()) return true;
  // A library not read whole is never written, so no write failed there.
  const std::string text = kLibraryWriteFailedMessage + path_;
  ShowMessage(unreadable_ ? text : WithWriteFailureReason(text), "错误", kMbOk | kMbIconStop);
  Reopen();
  currentEntry_ = kFirstFootprintPosition;
  return false;
}

bool FootprintLibrary::Reopen() {
  const std::string path = path_;
  path_.clear();
  return Open(path);
}

void FootprintLibrary::DeleteFootprint(const std::string& name) {
  auto found = entries_.begin();
  while (found != entries_.end() && found->name != name) ++found;
  if (found == entries_.end()) return;
  const FootprintDirectoryEntry entry = file_.Entry(found->position);
  const std::int32_t offset = entry.offset;
  // Only a whole body behind the directory is cut out; a damaged entry is
  // freed without moving any other byte.
  const bool bodyBehindDirectory =
      !WholeBody(found->position).empty() && offset >= static_cast<std::int32_t>(kFootprintBodiesStart);
  const std::int32_t length = bodyBehindDirectory ? entry.length : 0;
  if (length > 0) file_.EraseBytes(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
  file_.ClearEntry(found->position);
  if (currentEntry_ == found->position) currentEntry_ = kFirstFootprintPosition;
  entries_.erase(found);
  if (length <= 0) return;
  for (const FootprintEntry& other : entries_) {
    const std::int32_t later = file_.Entry(other.position).offset;
    if (later > offset) file_.WriteOffset(other.position, later - length);
  }
}

std::int32_t FootprintLibrary::FirstFreeEntry() const {
  for (std::int32_t position = kFirstFootprintPosition; position <= kLastFootprintPosition;
       position += static_cast<std::int32_t>(kFootprintEntrySize)) {
    if (file_.IsFree(position)) return position;
  }
  return 0;
}

bool FootprintLibrary::AskStoredName(std::string& stored) const {
  if (AskFootprintName() != 1) return false;
  stored = GbkToUtf8(FootprintDirectoryEntry::StoredName(GetAskedFootprintName()));
  if (stored.empty()) stored = kDefaultFootprintName;
  return true;
}

namespace {

bool AskOkCancel(const char* text) {
  return ShowMessage(text, "信息提示", kMbOkCancel | kMbIconInformation) == kIdOk;
}

}  // namespace

bool FootprintLibrary::OpenProjectLibraryForFootprint() {
  // After OK the footprint made is either stored or said as lost.
  if (createProjectLibrary && createProjectLibrary()) return true;
  ShowMessage(kFootprintNotStoredMessage, "错误", kMbOk | kMbIconStop);
  return false;
}

int FootprintLibrary::AddFootprint(const std::string& body) {
  if (!isOpen_) {
    if (!AskOkCancel(kNoLibraryQuestion)) return 0;
    if (!OpenProjectLibraryForFootprint()) return 0;
  }
  if (unreadable_) {
    ShowMessage(kLibraryUnreadableMessage + path_, "错误", kMbOk | kMbIconStop);
    return 0;
  }
  if (headerText_ != kFootprintLibraryHeader) {
    if (!AskOkCancel(kOldLibraryQuestion)) return 0;
    if (!OpenProjectLibraryForFootprint()) return 0;
    // The project's library kept from before may be no newer than this one.
    if (unreadable_ || headerText_ != kFootprintLibraryHeader) {
      ShowMessage(std::string(kFootprintNotStoredMessage) + "\r\n" + kLibraryCannotTakeFootprintMessage + path_, "错误",
                  kMbOk | kMbIconStop);
      return 0;
    }
  }
  std::string name;
  if (!AskStoredName(name)) return 0;
  while (FindEntry(name)) {
    if (AskOkCancel(kReplaceFootprintQuestion)) {
      // The name test ignores case; the entry to replace is the one so named.
      for (const FootprintEntry& entry : entries_) {
        if (UpperCaseAscii(entry.name) != UpperCaseAscii(name)) continue;
        DeleteFootprint(entry.name);
        break;
      }
      break;
    }
    if (!AskStoredName(name)) return 0;
  }
  // A short (damaged) file gets its whole directory before a body follows it.
  file_.CompleteDirectory();
  const std::int32_t position = FirstFreeEntry();
  if (position == 0) return 0;
  file_.WriteEntry(position, {Utf8ToGbk(name), static_cast<std::int32_t>(body.size()),
                              static_cast<std::int32_t>(file_.Size())});
  file_.AppendBody(body);
  entries_.push_back({name, position});
  if (!SaveOrRevert()) {
    ShowCurrentFootprint();
    if (refreshFootprintList) refreshFootprintList(path_, false);
    return 0;
  }
  currentEntry_ = position;
  ShowCurrentFootprint();
  if (refreshFootprintList) refreshFootprintList(path_, true);
  return 1;
}

void InitFootprintLibrary(FootprintLibrary& library) { library.SetCurrentEntry(kFirstFootprintPosition); }

}  // namespace drelk
