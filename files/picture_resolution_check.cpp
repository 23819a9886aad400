#include "files/picture_resolution_check.h"

#include <charconv>
#include <cmath>

#include "core/picture_resolutions.h"
#include "core/view_transform.h"
#include "platform/modal_questions.h"
#include "platform/number_text.h"
#include "platform/picture_file_header.h"

namespace drelk {
namespace {

constexpr double kTolerance = 1e-7;
constexpr double kLowestResolution = 96.0;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The input box asks for a whole number: digits after an optional "-",
// blanks around them allowed. false for anything else.
bool ReadWholeNumber(const std::string& text, double* value) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  long long number = 0;
  const char* last = text.data() + end;
  const auto [stop, error] = std::from_chars(text.data() + begin, last, number);
  if (begin == end || error != std::errc() || stop != last) return false;
  *value = static_cast<double>(number);
  return true;
}

void Refuse(const std::string& path) {
  // The path was appended last; remove that entry, not an earlier twin.
  for (auto it = gPictureResolutions.rbegin(); it != gPictureResolutions.rend(); ++it) {
    if (*it != path) continue;
    gPictureResolutions.erase(std::next(it).base());
    return;
  }
}

bool DiffersByOneOrMore(double a, double b) { return std::fabs(a - b) - 1.0 >= -kTolerance; }

// Within the question's own bounds. A value past the top (a slip of the
// keyboard, a damaged project file) would scale the board beyond what can be
// drawn; one that is no number at all is none.
bool IsUsableResolution(double resolution) {
  return std::isfinite(resolution) && resolution - kLowestResolution >= -kTolerance &&
         resolution - kHighestPictureResolution <= kTolerance;
}

// Both values named in a message are within the bounds: two decimals at most.
std::string WholeText(double value) { return FormatDouble13(std::round(value * 100.0) / 100.0); }

// The resolution the user types for the picture, asked again until it keeps
// the question's own rule and, where the project's pictures already share
// one (shared above 0), matches it; false on Cancel.
bool AskTypedResolution(const std::string& path, const std::string& note, double shared, double* resolution) {
  const std::string prompt = kPictureResolutionFileLabel + path + "\r\n" + note + kPictureResolutionPrompt;
  for (;;) {
    std::string answer;
    if (!Questions().AskText(prompt, kPictureResolutionTitle, "", answer)) return false;
    if (!ReadWholeNumber(answer, resolution) || !IsUsableResolution(*resolution)) {
      ShowMessage(kPictureResolutionRuleBroken, "提示", kMbOk | kMbIconWarning);
    } else if (shared > 0.0 && DiffersByOneOrMore(*resolution, shared)) {
      ShowMessage(PictureResolutionMismatchText(*resolution, shared), "提示", kMbOk | kMbIconWarning);
    } else {
      return true;
    }
  }
}

}  // namespace

std::string PictureResolutionMismatchText(double typed, double shared) {
  return "输入的分辨率" + WholeText(typed) + "与工程中其他底图的分辨率" + WholeText(shared) +
         "不一致。同一工程的底图分辨率必须一致，请重新输入。";
}

std::string PictureResolutionMismatchNote(double recorded, double shared) {
  return "这张图的分辨率是" + WholeText(recorded) + "，与工程中其他底图的分辨率" + WholeText(shared) + "不一致。\r\n";
}

int AskPictureResolution(const std::string& path, PictureResolutionAnswer* answer) {
  PictureResolutionAnswer ignored;
  PictureResolutionAnswer& result = answer != nullptr ? *answer : ignored;
  result.given = 0.0;
  result.undecodable = false;
  result.cancelled = false;
  if (HasPictureResolution(path)) return 0;
  gPictureResolutions.push_back(path);
  SetGivenPictureResolution(path, 0.0);
  const std::size_t n = gPictureResolutions.size();

  PictureFileInfo info;
  // The header tells the resolution; the pixels are decoded only when the
  // picture is shown. A file that is no picture has no resolution to ask
  // about: accepting it on a cancelled question would leave a picture that
  // can never be drawn.
  if (!ReadPictureFileInfo(path, &info) || !info.whole) {
    Refuse(path);
    result.undecodable = true;
    return 0;
  }
  // What the user said of this picture before stands for what its file says.
  bool given = IsUsableResolution(result.remembered);
  double resolution = given ? result.remembered : 0.0;
  // A file that records no resolution is asked about like one below 96:
  // the customary 96 would draw a 600-dpi scan 6.25 times too large.
  if (!given && info.resolutionRecorded) resolution = static_cast<double>(static_cast<float>(info.dpiX));

  const double ppi = GetViewPixelsPerInch();
  const double shared = n > 1 ? ppi : 0.0;
  if (!IsUsableResolution(resolution)) {
    // Cancel gives no resolution. Taken at the view's, or at the file's
    // below 96, the picture would be drawn at a size nobody gave, and as the
    // first it would fix the project's resolution.
    if (!AskTypedResolution(path, "", shared, &resolution)) {
      Refuse(path);
      result.cancelled = true;
      return 0;
    }
    given = true;
  } else if (n > 1 && DiffersByOneOrMore(resolution, ppi)) {
    // Scanners often tag a picture with a resolution it was not scanned at
    // (96 for a 600-dpi scan): the user is asked for the real one rather
    // than meeting a refusal with no way round it. Cancel refuses.
    if (!AskTypedResolution(path, PictureResolutionMismatchNote(resolution, ppi), ppi, &resolution)) {
      Refuse(path);
      return 0;
    }
    given = true;
  }
  SetViewState({}, false, {}, false, resolution, true, 0.0, false, {}, false);
  if (given) {
    // The picture is drawn at this resolution wherever it is shown, and the
    // project keeps it so that the question comes once.
    SetGivenPictureResolution(path, resolution);
    result.given = resolution;
  }
  return 1;
}

}  // namespace drelk
