#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/element_ref.h"
#include "core/point.h"

namespace drelk {

// What a component needs from the board's picking, the pointer and the open
// footprint library. The board and the main window install the real ones;
// until then the defaults below hold (no pointer move, no library open).

// The pick candidates gathered by one click, in the order they were found;
// one list, shared by the board, the components and the pick list.
extern std::vector<ElementRef> gPickCandidates;
// Their number.
extern std::int32_t gPickCount;
// The answer of the pick: the first candidate until the pick list chooses
// another; an empty reference (id 0, no kind) when nothing was chosen.
extern ElementRef gPickChosen;
// Empties the list; the answer becomes the empty reference.
void ClearPickCandidates();
// Appends a candidate; the first one becomes the answer.
void AddPickCandidate(const ElementRef& ref);
ElementRef GetPickedElement();

using MovePointerFunction = void (*)(const Point& boardPoint);
extern MovePointerFunction gMovePointerToBoardPoint;
void MovePointerToBoardPoint(const Point& boardPoint);

// The open footprint library as a component sees it.
class FootprintLibrarySource {
 public:
  virtual ~FootprintLibrarySource() = default;
  // The body stored under the name; empty when there is none.
  virtual std::string GetFootprintBytes(const std::string& name) = 0;
  virtual std::string GetHeaderText() = 0;
  // Whether an entry of the library is named so, its body read or not.
  virtual bool ListsFootprint(const std::string& name) {
    (void)name;
    return false;
  }
  // The footprint chosen in the library list; empty when none is chosen.
  virtual std::string GetCurrentName() { return {}; }
  // The body of the chosen footprint, unchanged; empty when none is chosen.
  virtual std::string GetCurrentFootprintBytes() { return {}; }
  // Stores a footprint body (binary element records relative to the
  // footprint's origin) under a name the library asks for; 1 when stored.
  // Without a library nothing is stored.
  virtual int AddFootprint(const std::string& body) {
    (void)body;
    return 0;
  }
  // Opens the library file at path (loads it and rebuilds its entry list)
  // unless it is already the open one; false when it could not be opened.
  // Without a library nothing is opened.
  virtual bool Open(const std::string& path) {
    (void)path;
    return false;
  }
};

// Never null: without an installed library every look-up finds nothing.
FootprintLibrarySource& OpenFootprintLibrary();
// Installs a library (the caller keeps it) and returns the previous one;
// nullptr restores the empty default.
FootprintLibrarySource* InstallFootprintLibrary(FootprintLibrarySource* library);

// What is said of a listed footprint whose body is not in the library file
// (the file was cut, or its entry points past its end).
inline std::string FootprintDataLostMessage(const std::string& name) {
  return "封装库文件已损坏，【" + name + "】封装的数据已丢失，不能预览和放置。";
}

// The header texts of the two library formats.
inline constexpr const char* kFootprintLibraryHeader = "PROTEL PCBLIB 23";
inline constexpr const char* kOldFootprintLibraryHeader = "PROTEL PCBLIB 22";

}  // namespace drelk
