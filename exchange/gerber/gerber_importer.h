#pragma once
// Reads Gerber RS-274X files onto board layers: the format and unit
// statements, the aperture table, and for each aperture the plot commands
// behind its select codes, as pads, tracks and arcs without nets.

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "core/point.h"
#include "exchange/gerber/gerber_text.h"

namespace drelk {

class Element;

enum class GerberFileResult {
  kRead,        // read; what it held is on the layer
  kUnreadable,  // could not be opened, or is too large to read
  kNotGerber,   // no format statement: nothing added
  kCutShort,    // it would have made more elements than one file may add
};

class GerberImporter {
 public:
  GerberImporter() = default;

  void Destroy();
  GerberImporter Copy() const { return *this; }

  // Reads one file onto one layer; layer 0 adds nothing.
  GerberFileResult ImportFile(const std::string& path, int layer);
  // The same from bytes already read.
  GerberFileResult ImportText(const std::string& bytes, int layer);

  // The digits behind X, Y, I or J to mil, with the X digit counts.
  double ParseCoordinate(const std::string& digits, int spare1 = 0, int spare2 = 0) const;

  // Macro parameter texts to values: primitive code, exposure (and the vertex
  // count of an outline) and the last text as read, the rest scaled to mil.
  void ParseVectorMacro(const std::vector<std::string>& texts, std::vector<double>& values) const;
  void ParseOutlineMacro(const std::vector<std::string>& texts, std::vector<double>& values) const;

  void ImportCircle(const std::string& number, double diameter, int layer);
  void ImportRectangle(const std::string& number, double xSize, double ySize, int layer);
  void ImportObround(const std::string& number, double xSize, double ySize, int layer);
  void ImportVectorLine(const std::string& number, const std::vector<double>& values, int layer,
                        const std::string& shapeCode);
  void ImportOutline(const std::string& number, const std::vector<double>& values, int layer);

  // Files larger than this are not read; one file adds at most this many
  // elements; an outline has at most this many vertices.
  static constexpr std::size_t kMaxFileBytes = 256u * 1024u * 1024u;
  static constexpr std::size_t kMaxElementsPerFile = 4'000'000;
  static constexpr int kMaxOutlineVertices = 5000;

  GerberText fileText;
  int xIntegerDigits = 0;
  int xDecimalDigits = 0;
  int yIntegerDigits = 0;
  int yDecimalDigits = 0;
  std::string zeroMode;
  std::size_t aperturePosition = 0;
  std::string unitText;
  std::string macroBody;

 private:
  double ApertureSize(double value) const;
  void ImportApertureTable(int layer);
  void ImportDefinition(std::size_t at, int layer);
  void ImportMacroAperture(std::size_t at, int layer);
  // Hands an element to the board unless this file has added its share.
  bool Add(Element& element);

  std::set<std::string> handledNumbers_;
  std::size_t elementsAdded_ = 0;
  bool cutShort_ = false;
};

}  // namespace drelk
