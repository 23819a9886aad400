#pragma once

#include "elements/composite/component.h"
#include "elements/composite/text.h"
#include "elements/primitive/arc.h"
#include "elements/primitive/fill.h"
#include "elements/primitive/pad.h"
#include "elements/primitive/track.h"
#include "elements/primitive/via.h"

namespace drelk {

// The working objects of one import: each record is read into the one of its
// kind, and the board and its components store copies.
struct ImportWorkingObjects {
  Component component;
  Track track;
  Arc arc;
  Fill fill;
  Via via;
  Pad pad;
  Text text;
};

}  // namespace drelk
