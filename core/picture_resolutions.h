#pragma once

#include <string>
#include <vector>

// The underlay pictures whose resolution is known: only these can be put
// under a layer and drawn. Paths compare byte for byte.
namespace drelk {

extern std::vector<std::string> gPictureResolutions;

bool HasPictureResolution(const std::string& path);
// Removes the first entry with that path; nothing when none matches.
void ForgetPictureResolution(const std::string& path);
// Empties the list and drops the decoded pictures kept in memory.
void ResetUnderlayPictureList();
// The same when a project closes.
void ClearUnderlayPictureList();

}  // namespace drelk
