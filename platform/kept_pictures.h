#pragma once

// Decoded pictures kept in memory after they were shown, by file, so that a
// picture shown again is not decoded again, and pictures decoded ahead on a
// background thread. What is kept stays within a budget: by default half of
// the memory available when first asked, never more than leaves room for
// the largest picture seen since they were last forgotten to be decoded once
// more; the least recently shown is dropped first. A picture handed out
// shares the kept pixels: no picture is ever held twice.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdiplus_image.h"

namespace drelk {

// The picture of a file: the kept one when the file's size and modification
// time are still those it was decoded from; the one a background decode is
// making, waited for (that one only); else the file decoded here and kept.
// A picture too large to hold drops the kept ones nobody shows and is tried
// once more. Results as GpLoadImageFromFile.
GpStatus GpLoadKeptImageFromFile(const std::string& path, GpImage** image);

// Decodes these files' pictures on a background thread, in this order, as
// long as each fits the budget beside what is kept; replaces the list still
// waiting. Kept pictures are not dropped for them.
void KeepPicturesInBackground(const std::vector<std::string>& paths);

// The budget in bytes; -1 goes back to the default.
void SetKeptPicturesBudget(std::int64_t bytes);

// Ends the background decoding (a decode under way stops early) and drops
// every kept picture and the room kept for the largest; pictures handed out
// stay valid.
void ForgetKeptPictures();

struct KeptPicturesState {
  int pictures = 0;           // kept, or being decoded
  std::int64_t bytes = 0;     // their pixels
  std::int64_t budget = 0;
  std::int64_t decodes = 0;   // files decoded since the start, here or behind
  bool decodingBehind = false;
};
KeptPicturesState GetKeptPicturesState();

// Waits until the background thread has nothing left to decode.
void WaitForBackgroundPictures();

}  // namespace drelk
