#include "files/picture_resolution_check.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "core/picture_resolutions.h"
#include "core/view_transform.h"
#include "graphics/gdiplus_bitmap.h"
#include "platform/modal_questions.h"

namespace drelk {
namespace {

constexpr double kTolerance = 1e-7;
constexpr double kLowestResolution = 96.0;

// The input box takes a whole number only: a leading "-" and digits; what
// does not read as one counts as 0.
double WholeNumber(const std::string& text) {
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  (void)end;
  if (error == std::errc::result_out_of_range)
    return text.starts_with('-') ? std::numeric_limits<double>::lowest() : std::numeric_limits<double>::max();
  return error == std::errc() ? static_cast<double>(value) : 0.0;
}

void Refuse(const std::string& path) {
  // The path was appended last; remove that entry, not an earlier twin.
  for (auto it = gPictureResolutions.rbegin(); it != gPictureResolutions.rend(); ++it) {
    if (*it != path) continue;
    gPictureResolutions.erase(std::next(it).base());
    return;
  }
}

}  // namespace

int AskPictureResolution(const std::string& path, bool* undecodable) {
  if (undecodable != nullptr) *undecodable = false;
  if (HasPictureResolution(path)) return 0;
  gPictureResolutions.push_back(path);
  const std::size_t n = gPictureResolutions.size();

  GdiplusBitmap bitmap;
  // A file that does not decode has no resolution to ask about: accepting it
  // on a cancelled question would leave a picture that can never be drawn.
  if (!bitmap.CreateFromFile(path, false)) {
    Refuse(path);
    if (undecodable != nullptr) *undecodable = true;
    return 0;
  }
  double resolution = static_cast<double>(bitmap.GetHorizontalResolution());
  (void)bitmap.GetWidth();
  (void)bitmap.GetHeight();

  if (resolution - kLowestResolution < -kTolerance) {
    std::string answer;
    // Cancel keeps the path listed: the picture counts as accepted at the
    // current resolution and is not asked about again.
    if (!Questions().AskText(kPictureResolutionPrompt, kPictureResolutionTitle, "", answer)) return 0;
    resolution = WholeNumber(answer);
  }

  const double ppi = GetViewPixelsPerInch();
  if (std::fabs(resolution - ppi) - 1.0 >= -kTolerance && n > 1) {
    Refuse(path);
    return 0;
  }
  if (resolution - kLowestResolution >= -kTolerance)
    SetViewState({}, false, {}, false, resolution, true, 0.0, false, {}, false);
  return 1;
}

}  // namespace drelk
