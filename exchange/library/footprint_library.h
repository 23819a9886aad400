#pragma once
// The one open footprint library, gFootprintLibrary: the whole ".DKlib" file
// in memory with its entries in use, the current entry and the preview.
// Every change is made to the bytes in memory and written back whole.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/footprint_library_format.h"
#include "elements/composite/component_seams.h"
#include "platform/native_window.h"

namespace drelk {

class FootprintPreview;
struct PadRecord;
struct Point;

struct FootprintEntry {
  std::string name;  // UTF-8
  std::int32_t position = 0;
};

class FootprintLibrary final : public FootprintLibrarySource {
 public:
  FootprintLibrary();
  ~FootprintLibrary() override;
  FootprintLibrary(const FootprintLibrary&) = delete;
  FootprintLibrary& operator=(const FootprintLibrary&) = delete;
  // Empties the entry list and releases the path, the bytes, the header text
  // and the preview (its Destroy); the library is then closed.
  void Destroy();

  // No library open any more: path, bytes, entries and header let go, the
  // current entry back at the first; the preview stays attached.
  void Close();

  // A deep copy: entries, bytes and a preview of its own over the same
  // surface.
  std::unique_ptr<FootprintLibrary> Copy() const;
  void AttachPreview(WindowHandle window);
  void DetachPreview();
  std::string GetHeaderText() override { return headerText_; }
  // true after the file was read and the entry list rebuilt; false when the
  // path is the open one (nothing is read again) or the file cannot be read
  // (the library then counts as open with no entries and no header, and is
  // never written: adding to it tells the user so).
  bool Open(const std::string& path) override;
  // Not open: 0, the list untouched; else the list is replaced and the result
  // is 1 when it holds an entry.
  int GetEntries(std::vector<FootprintEntry>& out) const;
  std::string GetPath() const { return path_; }
  // 1 when an entry's name equals the name regardless of ASCII case.
  int FindEntry(const std::string& name) const;
  std::string GetCurrentFootprintBytes() override;
  // The body of the first entry named exactly so.
  std::string GetFootprintBytes(const std::string& name) override;
  // Positions below 33 are ignored.
  void SetCurrentEntry(std::int32_t position);
  std::string GetCurrentName() override;
  bool ListsFootprint(const std::string& name) override;
  std::int32_t GetCurrentEntry() const { return currentEntry_; }
  // In directory order, the names of the listed entries whose body does not
  // lie wholly inside the file, does not read whole (its records do not end
  // where its length says) or shares bytes with another listed body (lost
  // when the file was cut, or its entry damaged), and the entries in use
  // whose name lost its first byte (NamelessEntryText).
  std::vector<std::string> LostEntries() const;
  // Whether the current entry is listed but its body is lost.
  bool CurrentEntryLost();
  // What to tell the user of a library read with damage: the file is empty,
  // its header is no library's, it ends inside its directory, or entries
  // were lost; empty when whole.
  std::string DamageNotice() const;
  // Redraws the preview with the current footprint, fitted to the panel.
  void ShowCurrentFootprint();
  // The same when the panel asks to be painted again: a damaged body is then
  // left as drawn without asking the user once more.
  void RepaintCurrentFootprint();
  // Draw one FootprintBody (OldFootprintBody), record by record; an unknown
  // record type is reported and ends the drawing. false then.
  bool RenderRecords(std::string_view body);
  bool RenderRecordsOld(std::string_view body);
  void RenderFill(std::string_view data);
  void RenderTrack(std::string_view data);
  void RenderTrackOld(std::string_view data);
  void RenderArc(std::string_view data);
  void RenderArcOld(std::string_view data);
  void RenderPad(std::string_view data);
  void RenderPadOld(std::string_view data);
  void RenderRoundPadLayer(int layer, double x, double y, const Point& position, double rotation);
  void RenderPolygonPadLayer(int layer, double x, double y, const Point& position, double rotation,
                             const std::string& shape);
  // 1 when stored; 0 when the user gave it up or the directory is full.
  int AddFootprint(const std::string& body) override;
  // false when the file could not be written; the old file is then kept.
  bool Save();
  // Save, or when it fails: says so, naming the file, and reads the library
  // back from the file, so that nothing shows a change that is not there.
  bool SaveOrRevert();
  // Reads the open file again, as Open does a new one: another command wrote
  // it, and what memory holds would go back over it at the next save.
  bool Reopen();
  // Frees the entry; its body is cut out only when it lies wholly in the
  // body area behind the directory (a damaged offset never erases others).
  void DeleteFootprint(const std::string& name);

  bool IsOpen() const { return isOpen_; }
  const std::string& Bytes() const { return file_.Bytes(); }
  FootprintPreview& preview() { return *preview_; }

  // Installed by the main window: creates and opens the project's own
  // library (false when it did not), and refills the footprint list.
  std::function<bool()> createProjectLibrary;
  std::function<void(const std::string& path, bool selectCurrent)> refreshFootprintList;

 private:
  // The bytes [first, end) of the file a listed entry's body takes.
  struct BodySpan {
    std::int32_t position = 0;
    std::size_t first = 0;
    std::size_t end = 0;
  };
  void ClearEntries() { entries_.clear(); }
  // The entry's body when it lies behind the directory and reads whole on
  // its own; else empty.
  std::string_view FramedBody(std::int32_t position) const;
  // The spans of the listed entries' framed bodies.
  std::vector<BodySpan> FramedSpans() const;
  // The entry's framed body when it shares no byte with another listed
  // entry's framed body; else empty.
  std::string_view WholeBody(std::int32_t position) const;
  std::string_view WholeBody(std::int32_t position, const std::vector<BodySpan>& spans) const;
  std::int32_t FirstFreeEntry() const;
  bool AskStoredName(std::string& stored) const;
  // Makes or opens the project's own library to take a footprint; says the
  // footprint is not stored when there is none.
  bool OpenProjectLibraryForFootprint();
  void RenderPadFaces(const PadRecord& record, const Point& position);

  std::string path_;
  std::vector<FootprintEntry> entries_;
  FootprintLibraryFile file_;
  bool isOpen_ = false;
  std::int32_t currentEntry_ = kFirstFootprintPosition;
  std::unique_ptr<FootprintPreview> preview_;
  std::string headerText_;
  bool unreadable_ = false;
  bool quietReports_ = false;
};

extern FootprintLibrary* gFootprintLibrary;

// What to tell the user of the library file at path, read on its own (the
// open library stays as it is): why it cannot be read, or its DamageNotice;
// empty when it is whole.
std::string LibraryFileDamageNotice(const std::string& path);
// How the lost list names an entry in use whose name begins with a zero byte.
std::string NamelessEntryText(std::int32_t position);
// Run once on gFootprintLibrary right after it is built: the current entry
// is the first directory entry behind the 32-byte header.
void InitFootprintLibrary(FootprintLibrary& library);

// Asks the name of a footprint about to be added (the create-footprint
// dialog in its footprint mode); 1 when it closed with OK.
int AskFootprintName();
// The name last typed there, ASCII letters upper-cased.
std::string GetAskedFootprintName();

inline constexpr const char* kNoLibraryQuestion =
    "当前没有打开的封装库，点击【确定】新建一个封装库。点击【取消】打开封装库后再进行添加";
inline constexpr const char* kOldLibraryQuestion =
    "当前封装库版本太低，不能增加封装。点击【确定】新建一个封装库。点击【取消】新建封装库后再进行添加";
inline constexpr const char* kReplaceFootprintQuestion = "封装已存在，是否替换旧的封装？";
inline constexpr const char* kDefaultFootprintName = "COMPONENT_1";
inline constexpr const char* kFootprintNotStoredMessage = "没有可存入的封装库，新建的封装没有保存。";
inline constexpr const char* kLibraryCannotTakeFootprintMessage = "封装库文件版本太低或已损坏，不能增加封装：";
inline constexpr const char* kLibraryWriteFailedMessage = "封装库文件保存失败，库没有改变：";
inline constexpr const char* kDamagedLibraryNotice = "封装库文件不完整或已损坏：";
inline constexpr const char* kCutDirectoryNotice = "文件在封装目录中截断，目录后部的封装已无法列出。";
inline constexpr const char* kEmptyLibraryNotice = "文件是空的（0 字节），其中没有封装。";
inline constexpr const char* kUnknownHeaderNotice =
    "文件头不是封装库的文件头（文件已损坏，或不是封装库文件），其中的封装不能放置，也不能增加封装。";
inline constexpr const char* kLostEntriesNotice = "以下封装的数据已丢失，不能预览和放置：";
inline constexpr const char* kLibraryUnreadableMessage =
    "封装库文件无法读取（已移动、删除或损坏），没有增加封装，文件没有改变：";

}  // namespace drelk
