#pragma once

#include <string>
#include <string_view>

// Texts inside the records of the two exchange formats, which split lines at
// line ends and PCB ASCII fields at every "|": neither format can escape them.
namespace drelk {

// A text value made safe for a record: CR LF, CR and LF become one blank, and
// with bars also every "|".
std::string ExchangeSafeText(std::string_view utf8, bool bars);

// Notes, for the 2.80 export's end message, a text its record cannot give
// back as the board holds it: characters GBK cannot hold, or a line end
// (each becomes a blank: the record's lines end there). `field` names where
// the text stands ("元件注释").
void NoteProtel28TextLeftOut(const std::string& field, std::string_view utf8);

// The 2.80 form of a text (GBK), noted as above where it differs.
std::string Protel28TextValue(const std::string& field, std::string_view utf8);

// A PCB ASCII text value in GBK: ExchangeSafeText with bars, and a two-byte
// character whose second byte is the "|" byte becomes "?", as the reader
// splits at that byte wherever it stands.
std::string PcbDocTextValue(std::string_view utf8);

// The PCB ASCII field "key=" of a text: its plain value, and where that
// cannot hold the text whole (a "|", a line end, a character whose GBK bytes
// hold the bar's byte, a character GBK cannot hold) a second field "wideKey=" with every character as
// UTF-16 code units, digits and commas only. Readers that know the wide key
// take it in place of the plain value; others read the plain value.
std::string PcbDocTextFields(std::string_view key, std::string_view wideKey, std::string_view utf8);

// The text a record gives by its plain value (GBK) and its wide one (empty
// when missing): the wide form wins when it names something.
std::string PcbDocTextOf(std::string_view plain, std::string_view wide);

}  // namespace drelk
