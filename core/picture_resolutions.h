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
// The resolution the user gave for an accepted picture, which stands for the
// one its file records (none, or one a scanner wrote wrongly); 0 when the
// file's own stands or the picture is not accepted.
double GivenPictureResolution(const std::string& path);
// 0 takes a given resolution back.
void SetGivenPictureResolution(const std::string& path, double dpi);
// Pictures whose header read whole but whose pixels did not decode when
// they were to be shown; they are marked as damaged ones are.
void NotePictureUndecodable(const std::string& path);
bool IsPictureUndecodable(const std::string& path);
// Empties the list and drops the decoded pictures kept in memory.
void ResetUnderlayPictureList();
// The same when a project closes.
void ClearUnderlayPictureList();

}  // namespace drelk
