#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace drelk {

// One net. Names are UTF-8 here; the board file's net block and the exchange
// texts carry them as GBK.
struct NetEntry {
  std::string name;
  std::int32_t id = 0;            // never 0
  std::int32_t importNumber = 0;  // the number an exchange file used for it; 0 when none
};

// The board's nets. Id 0 and the name "No Net" mean no net; ids are never
// reused until the table is cleared. Positions count from 1.
class NetTable {
 public:
  std::int32_t FindIdByName(const std::string& name);
  std::int32_t GetCurrentId() const { return currentId; }
  std::string GetCurrentName() const { return GetNameById(currentId); }
  bool HasId(std::int32_t id) const;
  bool FindByName(const std::string& name, std::int32_t* outId = nullptr,
                  int* outPosition = nullptr) const;
  // 0 when every id up to the largest int32 is used: the counter never
  // wraps into the negative ids, which no reader takes back.
  std::int32_t NextId();
  // false, with nothing changed, for a name already present and when no id
  // is left.
  bool AddNet(const std::string& name, std::int32_t importNumber = 0);
  int PositionOfId(std::int32_t id) const;
  std::string GetNameById(std::int32_t id) const;
  bool RenameNet(std::int32_t id, const std::string& newName);
  bool RemoveNet(std::int32_t id);
  std::int32_t FindByImportNumber(std::int32_t importNumber, std::string& outName) const;
  std::int32_t FindIdByNameNoCase(const std::string& name) const;
  int Count() const { return static_cast<int>(entries.size()); }
  void CopyEntries(std::vector<NetEntry>& out) const { out = entries; }
  // The net an exchange file names with its number: the net of that name
  // takes the number (added when missing), and older nets holding the number
  // from an earlier import let it go. The net's id; 0 when none is left.
  std::int32_t TakeImportNumber(const std::string& name, std::int32_t importNumber);
  // One line of a PCB ASCII record file (GBK).
  std::int32_t AddFromPcbDocRecord(std::string_view line);
  // The whole text of a 2.80 file (GBK): every net of the file lands on the
  // net of its name, whatever the table held.
  void ImportProtel28Nets(std::string_view text);
  // The board file's net block.
  std::string ToBytes() const;
  void BeginNetImport() {
    importBase = Count();
    numbersOfThisImport.clear();
  }
  void EndNetImport() {
    importBase = 0;
    numbersOfThisImport.clear();
  }
  // Merges a net block into the table; false when the block was damaged
  // (a record cut short or of a bad length, an id of 0 or below or named
  // twice, a name holding a zero byte): what could be read is merged.
  bool FromBytes(std::string_view block);
  void Clear();
  // Every net leaves the table, but the ids given out stay used: elements of
  // the board may still hold them and must not join a later net.
  void RemoveAllNets() { entries.clear(); }
  // The net records of the two exchange formats (GBK, CR LF).
  std::string ToProtel28Records() const;
  std::string ToPcbDocRecords() const;

  std::vector<NetEntry> entries;
  std::int32_t currentId = 0;
  std::int32_t lastId = 0;
  std::int32_t importBase = 0;
  // Every number the running import gave a net, to the net's id: a file that
  // names one net in two blocks points at it by either block's number, though
  // the net keeps only the last.
  std::unordered_map<std::int32_t, std::int32_t> numbersOfThisImport;
};

extern NetTable gNetTable;

// The key of a PCB ASCII Net record that carries the name whole, beside NAME,
// where NAME cannot hold it (a "|", a line end).
inline constexpr std::string_view kPcbDocWideNameKey = "WIDENAME";
// The name a Net record gives by its NAME value (GBK) and its wide one (empty
// when missing): the wide form wins when it names something.
std::string PcbDocNetName(std::string_view name, std::string_view wide);

}  // namespace drelk
