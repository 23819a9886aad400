#include "files/picture_resolution_check.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "core/picture_resolutions.h"
#include "core/view_transform.h"
#include "platform/modal_questions.h"
#include "platform/picture_file_header.h"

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

// The resolution the user types into the question; false on Cancel.
bool AskTypedResolution(double* resolution) {
  std::string answer;
  if (!Questions().AskText(kPictureResolutionPrompt, kPictureResolutionTitle, "", answer)) return false;
  *resolution = WholeNumber(answer);
  return true;
}

bool DiffersByOneOrMore(double a, double b) { return std::fabs(a - b) - 1.0 >= -kTolerance; }

}  // namespace

int AskPictureResolution(const std::string& path, bool* undecodable) {
  if (undecodable != nullptr) *undecodable = false;
  if (HasPictureResolution(path)) return 0;
  gPictureResolutions.push_back(path);
  const std::size_t n = gPictureResolutions.size();

  PictureFileInfo info;
  // The header tells the resolution; the pixels are decoded only when the
  // picture is shown. A file that is no picture has no resolution to ask
  // about: accepting it on a cancelled question would leave a picture that
  // can never be drawn.
  if (!ReadPictureFileInfo(path, &info)) {
    Refuse(path);
    if (undecodable != nullptr) *undecodable = true;
    return 0;
  }
  double resolution = static_cast<double>(static_cast<float>(info.dpiX));

  bool asked = false;
  if (resolution - kLowestResolution < -kTolerance) {
    // Cancel keeps the path listed: the picture counts as accepted at the
    // current resolution and is not asked about again.
    if (!AskTypedResolution(&resolution)) return 0;
    asked = true;
  }

  const double ppi = GetViewPixelsPerInch();
  if (n > 1 && DiffersByOneOrMore(resolution, ppi)) {
    // Scanners often tag a picture with a resolution it was not scanned at
    // (96 for a 600-dpi scan): the user is asked for the real one rather
    // than meeting a refusal with no way round it. Cancel refuses.
    if (asked || !AskTypedResolution(&resolution) || DiffersByOneOrMore(resolution, ppi)) {
      Refuse(path);
      return 0;
    }
  }
  if (resolution - kLowestResolution >= -kTolerance)
    SetViewState({}, false, {}, false, resolution, true, 0.0, false, {}, false);
  return 1;
}

}  // namespace drelk
