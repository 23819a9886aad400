#include "core/pick_list_seam.h"

#include <cstddef>

namespace drelk {

namespace {

class DismissedPickList final : public PickList {
 public:
  std::int32_t ChooseRow(const std::vector<ElementRef>&) override { return kNoPickRow; }
};

DismissedPickList gDismissedPickList;
PickList* gInstalledPickList = &gDismissedPickList;

}  // namespace

PickList& ElementPickList() { return *gInstalledPickList; }

PickList* InstallPickList(PickList* list) {
  PickList* previous = gInstalledPickList;
  gInstalledPickList = list ? list : &gDismissedPickList;
  return previous;
}

ElementRef ChooseFromPickList(const std::vector<ElementRef>& rows) {
  // The list may empty the candidates it was handed (they are often the
  // shared pick candidates): the answer is read from a copy.
  const std::vector<ElementRef> offered = rows;
  const std::int32_t row = ElementPickList().ChooseRow(offered);
  if (row < 0 || static_cast<std::size_t>(row) >= offered.size()) return ElementRef{};
  return offered[static_cast<std::size_t>(row)];
}

}  // namespace drelk
