#pragma once

#include <string>
#include <string_view>

// Every text the board file keeps (net names, pad names, designators,
// comments, texts, footprint names) is stored as GBK: a character GBK cannot
// hold would come back as '?', and two names that differ only there would
// come back as one. A text is refused where it is typed instead.
namespace drelk {

// True when the text comes back from the file as it is.
bool IsStorableText(std::string_view text);

// What a dialog says when it refuses `text` typed as `what` ("网络名称"):
// the characters that cannot be stored and which ones can.
std::string UnstorableTextMessage(std::string_view what, std::string_view text);

}  // namespace drelk
