#pragma once

#include <string>

namespace drelk {

// Decides whether a picture may go under a layer of the open board: its
// resolution, read from the file's header, must be at least 96 dots per inch
// and within 1 of the resolution the first accepted picture set; where it is
// not, the user is asked for the real one. 1 when the picture is accepted
// (its path joins gPictureResolutions; the first one sets the view's pixels
// per inch), 0 otherwise. A file whose header is no picture's is refused
// before anything is asked (and sets *undecodable).
int AskPictureResolution(const std::string& path, bool* undecodable = nullptr);

inline constexpr const char* kPictureResolutionPrompt =
    "请输入图片的分辨率。\r\n注意：分辨率必须大于等于96；而且要确保每一张图的分辨率都保持一致";
inline constexpr const char* kPictureResolutionTitle = "分辨率设置";

}  // namespace drelk
