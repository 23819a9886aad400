#include "core/picture_resolutions.h"

#include <algorithm>

#include "platform/kept_pictures.h"

namespace drelk {

std::vector<std::string> gPictureResolutions;

bool HasPictureResolution(const std::string& path) {
  return std::find(gPictureResolutions.begin(), gPictureResolutions.end(), path) != gPictureResolutions.end();
}

void ForgetPictureResolution(const std::string& path) {
  const auto it = std::find(gPictureResolutions.begin(), gPictureResolutions.end(), path);
  if (it != gPictureResolutions.end()) gPictureResolutions.erase(it);
}

void ResetUnderlayPictureList() {
  gPictureResolutions.clear();
  // The pictures decoded for the board that goes are of no use to the next.
  ForgetKeptPictures();
}

void ClearUnderlayPictureList() { ResetUnderlayPictureList(); }

}  // namespace drelk
