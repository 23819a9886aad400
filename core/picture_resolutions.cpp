#include "core/picture_resolutions.h"

#include <algorithm>

namespace drelk {

std::vector<std::string> gPictureResolutions;

bool HasPictureResolution(const std::string& path) {
  return std::find(gPictureResolutions.begin(), gPictureResolutions.end(), path) != gPictureResolutions.end();
}

void ForgetPictureResolution(const std::string& path) {
  const auto it = std::find(gPictureResolutions.begin(), gPictureResolutions.end(), path);
  if (it != gPictureResolutions.end()) gPictureResolutions.erase(it);
}

void ResetUnderlayPictureList() { gPictureResolutions.clear(); }

}  // namespace drelk
