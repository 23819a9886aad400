#pragma once

#include "core/point.h"
#include "elements/primitive/pad_record.h"

namespace drelk {

// Shows the pad dialog ("焊盘属性") for the values and takes back only what the
// user edited: each length or coordinate whose text changed (typed coordinates
// are relative to the drawing origin), and every other field that differs from
// the record. The pad tools edit their default pad through it too. 1 when
// anything was taken over; 0 otherwise (also when cancelled, which changes nothing).
int EditPadProperties(Point& position, PadRecord& record, int& selected, int& net);

}  // namespace drelk
