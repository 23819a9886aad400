#pragma once
// What the pad tool and the pad-array tool share: both place pads of the
// default pad record of the settings and edit it with the same keys.

#include <cstdint>
#include <string>

#include "core/point.h"
#include "elements/primitive/pad.h"

namespace drelk {

// "<firstWords>【宽:..；高:..；孔径:..旋转角度:..】" from the default pad.
std::string DefaultPadPromptText(const std::string& firstWords);

// Clears the pad and sets it up at `at` with every field of the default pad;
// 1 when set up.
int SetUpDefaultPad(Pad& pad, const Point& at);

// The size, shape and rotation keys of the pad tools on the default pad:
// Space, '1'..'3', the arrows, 'D', 'A', 'W', 'S', 'E' and 'R'. False for
// any other key (nothing changes).
bool ApplyDefaultPadKey(int key);

// The pad dialog on the default pad at the position, showing the net given;
// the net chosen with OK comes back in it, the selected flag is dropped.
void EditDefaultPad(Point& position, std::int32_t& net);

}  // namespace drelk
