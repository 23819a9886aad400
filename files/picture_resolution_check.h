#pragma once

#include <string>

namespace drelk {

// What a check of a picture knows beyond its path, and what came of it.
struct PictureResolutionAnswer {
  // The resolution the user gave for the picture before (kept with the
  // project); 0 none: the file's own stands, or the user is asked.
  double remembered = 0.0;
  // The resolution the picture was accepted at when the user gave it, now or
  // before: to be kept with the project. 0 when the file's own stands, the
  // question was cancelled or the picture was refused.
  double given = 0.0;
  // The file's header is no picture's.
  bool undecodable = false;
  // The question for a picture whose file gives no usable resolution was
  // cancelled: the picture is not accepted at a resolution nobody gave, and
  // waits for one.
  bool cancelled = false;
};

// Decides whether a picture may go under a layer of the open board: its
// resolution, read from the file's header, must be at least 96 dots per inch,
// at most kHighestPictureResolution, and within 1 of the resolution the first
// accepted picture set; where the file records none, or one that breaks a
// rule, the user is asked for the real one, unless they gave it before (a
// remembered value that breaks a rule counts as none). 1 when the picture is
// accepted (its path joins gPictureResolutions, with the resolution the user
// gave; the first one sets the view's pixels per inch), 0 otherwise: a
// cancelled question accepts nothing. A file that is no picture, or whose
// picture is cut short, is refused before anything is asked.
int AskPictureResolution(const std::string& path, PictureResolutionAnswer* answer = nullptr);

inline constexpr const char* kPictureResolutionPrompt =
    "请输入图片的分辨率。\r\n注意：分辨率必须大于等于96；而且要确保每一张图的分辨率都保持一致";
inline constexpr const char* kPictureResolutionTitle = "分辨率设置";
// The question names the picture it asks about: it comes for each picture
// of a project in turn.
inline constexpr const char* kPictureResolutionFileLabel = "图片文件：";
// The finest scanners give a few thousand dots per inch (6400 optical, twice
// that interpolated). Past this the board's 100-inch space no longer fits the
// screen's whole-pixel coordinates at the closest zoom, and a scan's few
// pixels shrink to a speck.
inline constexpr double kHighestPictureResolution = 12800.0;
inline constexpr const char* kPictureResolutionRuleBroken = "分辨率必须是96到12800之间的整数，请重新输入。";
// Said when the typed value is not the one the project's pictures share.
std::string PictureResolutionMismatchText(double typed, double shared);
// Put before the question when the file's own resolution differs from the
// one the project's pictures share.
std::string PictureResolutionMismatchNote(double recorded, double shared);

}  // namespace drelk
