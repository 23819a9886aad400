#include "elements/composite/component_seams.h"

namespace drelk {

std::vector<ElementRef> gPickCandidates;

void AddPickCandidate(const ElementRef& ref) { gPickCandidates.push_back(ref); }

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

FootprintLibrarySource* InstallFootprintLibrary(FootprintLibrarySource* library) {
  FootprintLibrarySource* previous = gInstalledFootprintLibrary;
  gInstalledFootprintLibrary = library;
  return previous;
}

}  // namespace drelk
