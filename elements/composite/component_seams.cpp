/*
 * Keeps the shared pick list and the replaceable links to the pointer and the footprint library.
 * Until something is installed, pointer moves do nothing and library look-ups go to an empty
 * stand-by object.
 */
#include "elements/composite/component_seams.h"

namespace drelk {

std::vector<ElementRef> gPickCandidates;
std::int32_t gPickCount = 0;
ElementRef gPickChosen;

void ClearPickCandidates() {
  gPickCandidates.clear();
  gPickCount = 0;
  gPickChosen = ElementRef{};
}

void AddPickCandidate(const ElementRef& ref) {
  ++gPickCount;
  // Tests the count, not the list, so the two must be reset together or the next pick would keep
  // an old answer.
  if (gPickCount == 1) gPickChosen = ref;
  gPickCandidates.push_back(ref);
}

ElementRef GetPickedElement() { return gPickChosen; }

MovePointerFunction gMovePointerToBoardPoint = nullptr;

void MovePointerToBoardPoint(const Point& boardPoint) {
  if (gMovePointerToBoardPoint) gMovePointerToBoardPoint(boardPoint);
}

namespace {

class NoFootprintLibrary : public FootprintLibrarySource {
 public:
  std::string GetFootprintBytes(const std::string&) override { return {}; }
  std::string GetHeaderText() override { return {}; }
};

NoFootprintLibrary gNoFootprintLibrary;
FootprintLibrarySource* gInstalledFootprintLibrary = nullptr;

}  // namespace

FootprintLibrarySource& OpenFootprintLibrary() {
  return gInstalledFootprintLibrary ? *gInstalledFootprintLibrary : gNoFootprintLibrary;
}

// Passing the returned pointer back in later restores the earlier state, including none installed.
FootprintLibrarySource* InstallFootprintLibrary(FootprintLibrarySource* library) {
  FootprintLibrarySource* previous = gInstalledFootprintLibrary;
  gInstalledFootprintLibrary = library;
  return previous;
}

}  // namespace drelk
