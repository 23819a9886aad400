#pragma once

#include <cstdint>

#include "core/binary_record.h"

namespace drelk {

// The settings of a copper pour and of new pours.
struct PourProperties {
  double hatchSpacing = 0.0;  // mil
  double trackWidth = 0.0;    // mil
  std::int32_t fillMode = 0;
  std::int32_t removeDeadCopper = 0;
  std::int32_t avoidTracks = 0;
  std::int32_t scatter = 0;
};

// Whether a hatch can be laid at this spacing: at one of nothing (1e-7 mil or
// less) the scan never advances and no hatch track is made.
inline bool HatchSpacingLaysHatch(double spacing) { return spacing > 1e-7; }

// Whether the board file keeps the spacing: one it would store as nothing
// comes back from the file as a spacing that lays no hatch, one larger than
// it can hold as another spacing.
inline bool HatchSpacingSurvivesBoardFile(double spacing) {
  return HatchSpacingLaysHatch(spacing) && ScaledRecordValue(spacing) > 0 && RecordKeepsValue(spacing);
}

// Whether the board file keeps the hatch's width: one it would store as
// nothing comes back from the file as tracks of no width, one larger than it
// can hold as another width.
inline bool HatchWidthSurvivesBoardFile(double width) {
  return ScaledRecordValue(width) > 0 && RecordKeepsValue(width);
}

}  // namespace drelk
