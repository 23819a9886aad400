#pragma once

#include <cstdint>

namespace drelk {

// Kind texts of elements; the free-element codes double as the record codes of
// the 2.80 export (children of components are exported as "CT", "CP", ...).
namespace ElementKind {
inline constexpr const char* kTrack = "FT";
inline constexpr const char* kPad = "FP";
inline constexpr const char* kVia = "FV";
inline constexpr const char* kText = "FS";
inline constexpr const char* kArc = "FA";
inline constexpr const char* kFill = "FF";
inline constexpr const char* kCopperPour = "PG";
inline constexpr const char* kComponent = "COMP";
}  // namespace ElementKind

// First byte of a binary element record. 4 is unused; 10 is the board file's
// underlay picture record.
enum class RecordType : std::uint8_t {
  kArc = 1,
  kVia = 2,
  kFill = 3,
  kTrack = 5,
  kText = 6,
  kComponent = 7,
  kCopperPour = 8,
  kPad = 9,
  kUnderlayPicture = 10,
};

// The canvas an element draws on.
enum DrawTarget : int {
  kDrawTargetOutput = 100,
  kDrawTargetElement = 101,
  kDrawTargetScratch = 104,
};

constexpr int kLayerCount = 34;
constexpr int kLastCopperLayer = 16;
// The layer of pads and vias that reach through the board: every copper
// layer holds their copper.
constexpr int kMultiLayer = 34;

// Signal layers 1..16: the copper a track, a pad or a via lies on.
constexpr bool IsCopperLayer(int layer) { return layer >= 1 && layer <= kLastCopperLayer; }

}  // namespace drelk
