#pragma once

#include <string>
#include <string_view>

// Texts inside the records of the two exchange formats, which split lines at
// line ends and PCB ASCII fields at every "|": neither format can escape them.
namespace drelk {

// A text value made safe for a record: CR LF, CR and LF become one blank, and
// with bars also every "|".
std::string ExchangeSafeText(std::string_view utf8, bool bars);

// A PCB ASCII text value in GBK: ExchangeSafeText with bars, and a two-byte
// character whose second byte is the "|" byte becomes "?", as the reader
// splits at that byte wherever it stands.
std::string PcbDocTextValue(std::string_view utf8);

}  // namespace drelk
