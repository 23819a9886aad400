#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The 34 board layers (numbers 1..34) and the two colour-only entries 35
// (drill holes) and 36 (vias).
namespace drelk {

// A board layer's number, 1..34.
using LayerId = std::int32_t;

struct LayerRecord {
  std::uint32_t colour = 0;  // COLORREF 0x00BBGGRR
  std::int32_t visible = 0;
  std::int32_t inUse = 0;
  std::string name;
  std::int32_t number = 0;
};

inline constexpr int kLayerTableSize = 36;
inline constexpr int kBoardLayerCount = 34;
inline constexpr int kDrillHoleColourEntry = 35;
inline constexpr int kViaColourEntry = 36;

// Entry n of the table is layer n (index n - 1).
extern std::vector<LayerRecord> gLayerTable;
extern std::int32_t gLayerCount;
extern LayerId gCurrentLayer;

// The table as the block of globals builds it: 36 zeroed records.
std::vector<LayerRecord> MakeZeroedLayerTable();

void InitLayerTable();
std::uint32_t DefaultLayerColor(int n);
// The name the set-up gives to entry 1..36; empty otherwise.
std::string DefaultLayerName(int n);
// The name the exchange formats use for layer 1..34; empty otherwise.
std::string LayerExchangeName(int n);
// The layer whose exchange name matches, ASCII case ignored; 0 when none.
int LayerFromExchangeName(const std::string& name);

int IsLayerVisible(int n);
int IsLayerEnabled(int n, int enable);
int EnableLayer(int n);
int IsLayerDrawable(int n);
int SetLayerVisible(int n, int value);
void BuildLayerDrawOrder(std::vector<int>& list);
// Whether a repaint draws the layer's elements (it is in the draw order).
bool IsLayerInDrawOrder(int n);

// Keeps which layers are in use and shown through a reading that is not for
// the board (a footprint looked at, not placed): element readers switch on
// the layers of what they read, and the board would then list and draw
// layers it was never given.
class LayerUseKept {
 public:
  LayerUseKept();
  ~LayerUseKept();
  LayerUseKept(const LayerUseKept&) = delete;
  LayerUseKept& operator=(const LayerUseKept&) = delete;

 private:
  struct Use {
    std::int32_t inUse;
    std::int32_t visible;
  };
  std::vector<Use> kept_;
};

// Accessors used throughout the program.
std::string LayerName(int n);
LayerId CurrentLayer();
std::uint32_t LayerColor(int n);

}  // namespace drelk
