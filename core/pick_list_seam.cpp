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
  const std::int32_t row = ElementPickList().ChooseRow(rows);
  if (row < 0 || static_cast<std::size_t>(row) >= rows.size()) return ElementRef{};
  return rows[static_cast<std::size_t>(row)];
}

}  // namespace drelk
