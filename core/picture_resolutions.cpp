/*
 * Tracks underlay pictures by path: which are accepted, which have a resolution given by the user
 * and which failed to decode. The accepted list decides: a given resolution can be stored for any
 * path but is reported only while that path is listed. All three collections are program-wide and
 * are emptied together.
 */
#include "core/picture_resolutions.h"

#include <algorithm>
#include <map>

#include "platform/kept_pictures.h"

namespace drelk {

std::vector<std::string> gPictureResolutions;

namespace {

std::map<std::string, double> gGivenResolutions;
std::vector<std::string> gUndecodablePictures;

}  // namespace

bool HasPictureResolution(const std::string& path) {
  return std::find(gPictureResolutions.begin(), gPictureResolutions.end(), path) != gPictureResolutions.end();
}

void ForgetPictureResolution(const std::string& path) {
  const auto it = std::find(gPictureResolutions.begin(), gPictureResolutions.end(), path);
  if (it != gPictureResolutions.end()) gPictureResolutions.erase(it);
  // The list may hold a path twice; the given resolution stays until the last entry goes.
  if (!HasPictureResolution(path)) gGivenResolutions.erase(path);
}

double GivenPictureResolution(const std::string& path) {
  const auto it = gGivenResolutions.find(path);
  return it != gGivenResolutions.end() && HasPictureResolution(path) ? it->second : 0.0;
}

void SetGivenPictureResolution(const std::string& path, double dpi) {
  // A negative value or NaN takes the resolution back just as 0 does.
  if (dpi > 0.0) {
    gGivenResolutions[path] = dpi;
  } else {
    gGivenResolutions.erase(path);
  }
}

void NotePictureUndecodable(const std::string& path) {
  if (!IsPictureUndecodable(path)) gUndecodablePictures.push_back(path);
}

bool IsPictureUndecodable(const std::string& path) {
  return std::find(gUndecodablePictures.begin(), gUndecodablePictures.end(), path) != gUndecodablePictures.end();
}

void ResetUnderlayPictureList() {
  gPictureResolutions.clear();
  gGivenResolutions.clear();
  gUndecodablePictures.clear();
  // The pictures decoded for the board that goes are of no use to the next.
  ForgetKeptPictures();
}

void ClearUnderlayPictureList() { ResetUnderlayPictureList(); }

}  // namespace drelk
