#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/element.h"
#include "core/exchange_text_value.h"

// The pieces the primitives' Protel 2.80 and PCB ASCII records share: layer
// names, number forms, splitting and the net fields. Record texts are GBK.
namespace drelk {

// The exchange name a writer gives layer 1..34; empty otherwise.
std::string FormatProtelLayerName(int layer);
// The layer 1..34 of an exchange name in any letter case; 0 when unknown.
int ParseProtelLayerName(std::string_view name);

// "TRUE" for non-zero, "FALSE" for zero.
std::string FormatProtelBool(int value);
// 1 for "TRUE" in any letter case and for exactly "1"; 0 for anything else.
int ParseProtelBool(std::string_view text);

// Appends a finished record text to an open file in one write.
void AppendRecordText(int file, const std::string& text);

// An angle in degrees of either format, leading blanks skipped: false when
// the value holds no number ("nan", "inf") or one past the range of numbers
// (1e999); an empty or blank value is 0.
bool ParseExchangeAngle(std::string_view value, double& degrees);

// --- Protel 2.80 ---
// The start of a record: its keyword ("FT" for a free track, "CT" for one of
// a component, by the kind's letter) and the two leading zero fields.
std::string Protel28RecordStart(int componentFlag, const char* kind);
// Mil as whole thousandths, halves away from zero ("12346" for 12.3456).
std::string FormatProtel28Length(double mil);
// Degrees with exactly three decimals, halves away from zero ("12.346"); a
// turn the board file keeps whose thousandths would lie past it is written
// as the same turn within one turn.
std::string FormatProtel28Angle(double degrees);
// The net's 1-based position in the net table; 0 without a net.
int Protel28NetNumber(const Element& element);
// The fields of a record's data lines, split at every single blank; a blank at
// the very end gives no further field.
std::vector<std::string_view> SplitProtel28Fields(std::string_view data);
// A length field read as thousandths of a mil.
double Protel28Length(std::string_view field);
// A net number above 0 names the net the file's NETDEF blocks numbered so;
// the element takes it under the copper-layer rule of SetNetById.
void ApplyProtel28Net(Element& element, std::string_view field);

// --- PCB ASCII ---
// "%.13g" with "mil" appended.
std::string FormatPcbDocLength(double mil);
// "%.13g".
std::string FormatPcbDocNumber(double value);
// "COMPONENT=n-1|" for a component index above 0, then "NET=k|" where k is
// the net's 0-based position in the net table, as the file's Net records
// number their nets ("ID=k"); no pair for an element without a net.
std::string PcbDocPrefix(const Element& element, int componentIndex);
// The fields of a one-layer primitive's record up to its own ones:
// "|RECORD=name|", the prefix, extraText, then the fixed flags with the layer.
std::string PcbDocLayerRecordStart(std::string_view name, const Element& element, int componentIndex,
                                   const std::string& extraText, bool selected);
// The fields of a record line split at every "|"; a "|" at the very end gives
// no further field.
std::vector<std::string_view> SplitPcbDocFields(std::string_view line);
// When field begins with key: value := the rest of the field, true.
bool TakePcbDocKey(std::string_view field, std::string_view key, std::string_view& value);
// A length value: "mil", "mm", or without a unit mil; blanks around it are skipped.
double PcbDocLength(std::string_view value);
// A number of degrees; leading blanks are skipped.
double PcbDocNumber(std::string_view value);

// A "COMPONENT=" or "POLYGON=" value k as the index k + 1 (saturated).
int PcbDocIndex(std::string_view value);
// "NET=k": the element takes the net of the Net record "ID=k" of the same file.
void ApplyPcbDocNet(Element& element, std::string_view value);

// Reads the fields every primitive's record shares: NET, COMPONENT, POLYGON
// (only where a polygon index is wanted), LAYER and the record's own
// "RECORD=name" field.
class PcbDocSharedFields {
 public:
  PcbDocSharedFields(Element& element, std::string_view recordField, int& componentIndex,
                     int* polygonIndex = nullptr)
      : element_(element),
        recordField_(recordField),
        componentIndex_(componentIndex),
        polygonIndex_(polygonIndex) {}
  // True when field was one of the shared ones.
  bool Take(std::string_view field);

  bool seen = false;  // the record's own field was there
  int layer = 0;      // of the LAYER field; 0 when missing or unknown

 private:
  Element& element_;
  std::string_view recordField_;
  int& componentIndex_;
  int* polygonIndex_;
};

}  // namespace drelk
