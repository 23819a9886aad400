#pragma once
// Reads Gerber RS-274X files onto board layers. Each file is first read into
// plain records (gerber_parser), then the records of every file of one import
// command are turned into elements in one place (gerber_element_builder), all
// moved by one offset when they would otherwise leave the board.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/point.h"
#include "exchange/gerber/gerber_element_builder.h"
#include "exchange/gerber/gerber_flash_shape.h"
#include "exchange/gerber/gerber_format.h"
#include "exchange/gerber/gerber_records.h"
#include "files/board_importers.h"

namespace drelk {

enum class GerberFileResult {
  kRead,        // read; what it held is on the layer (its losses say what is not)
  kUnreadable,  // could not be opened, or is too large to read
  kNotGerber,   // no format statement: nothing added
  kCutShort,    // it would have made more elements than one file may add
};

struct GerberFileReport {
  std::string path;
  int layer = 0;
  GerberFileResult result = GerberFileResult::kRead;
  GerberBuiltCounts built;
  GerberUnitSource unitSource = GerberUnitSource::kStatement;
  GerberLossCount losses[static_cast<std::size_t>(GerberLoss::kCount)];

  const GerberLossCount& Loss(GerberLoss kind) const { return losses[static_cast<std::size_t>(kind)]; }
  // Read whole: every object is on the board as it was drawn.
  bool Complete() const;
};

struct GerberImportReport {
  std::vector<GerberFileReport> files;
  // What is said of each entry of the folder that was not offered.
  std::vector<std::string> unlisted;
  bool shifted = false;
  Point shift;
};

class GerberImporter {
 public:
  GerberImporter() = default;

  void Destroy();
  GerberImporter Copy() const { return *this; }

  // Reads one file onto one layer where it stands; layer 0 adds nothing.
  GerberFileResult ImportFile(const std::string& path, int layer);
  // The same from bytes already read.
  GerberFileResult ImportText(const std::string& bytes, int layer);
  // Every pair of one import command, moved together into board space when
  // any of them would leave it.
  GerberImportReport ImportFiles(const std::vector<GerberFileChoice>& choices);

  // The digits behind X, Y, I or J to mil, with the current format: axis 0
  // the X digit counts, 1 the Y counts.
  double ParseCoordinate(const std::string& digits, int axis = 0, int spare = 0) const;

  // What the builder makes of one object plotted with an aperture of each
  // standard kind (gerber_element_builder.cpp). A circle (or a polygon,
  // which draws like its circle): round pads, tracks as wide as the circle,
  // arcs. A rectangle: rectangular pads, a draw along an axis the pad that
  // covers the stroke. An obround: as a rectangle, with oblong pads.
  static void ImportCircle(GerberElementBuilder& builder, const GerberObject& object, const GerberAperture& aperture);
  static void ImportRectangle(GerberElementBuilder& builder, const GerberObject& object,
                              const GerberAperture& aperture);
  static void ImportObround(GerberElementBuilder& builder, const GerberObject& object, const GerberAperture& aperture);

  // The pad of a vector-line macro primitive (code 2 or 20): a rectangle as
  // long as the line and as wide as its width, centred on the line's middle
  // and turned along it; false when the line has no length or width. The
  // part of an outline primitive (code 4): the rectangle or octagon pad it
  // draws, else the outline as a polygon; false with fewer than three
  // corners (gerber_flash_shape.cpp).
  static bool ImportVectorLine(const GerberPrimitive& primitive, GerberPadShape& out);
  static bool ImportOutline(const GerberPrimitive& primitive, GerberPadShape& out);

  // The parameter texts of a vector-line primitive (code 2 or 20, the code
  // first) and of an outline primitive (code 4), evaluated with the
  // variables, their lengths converted to mil and the exposure taken out
  // (gerber_macro.cpp).
  static GerberPrimitive ParseVectorMacro(const std::vector<std::string_view>& texts,
                                          const std::vector<double>& variables, const GerberFormat& format);
  static GerberPrimitive ParseOutlineMacro(const std::vector<std::string_view>& texts,
                                           const std::vector<double>& variables, const GerberFormat& format);

  // Files larger than this are not read; one file adds at most this many
  // elements.
  static constexpr std::size_t kMaxFileBytes = 256u * 1024u * 1024u;
  static constexpr std::size_t kMaxElementsPerFile = 4'000'000;
  // Board space, in mil.
  static constexpr double kBoardSpace = 99999.0;

  // The share of one file; lowered where a run must stay short (fuzzing).
  std::size_t maxElementsPerFile = kMaxElementsPerFile;

  GerberFormat format;
  // What the last file read held, and what became of it.
  GerberFileReport lastReport;

 private:
  // One file into records; `read` gets the format and unit the file ended
  // with once its text was parsed. Touches nothing else, so files can be
  // read at the same time.
  GerberFileResult Read(const std::string& path, GerberFileRecords& records, std::optional<GerberFormat>& read) const;
  GerberFileResult ReadBytes(const std::string& fileText, GerberFileRecords& records,
                             std::optional<GerberFormat>& read) const;
  // A file's elements where the file puts them, into lastReport.
  void BuildInPlace(GerberFileRecords& records, GerberFileResult read, int layer);
  // The result and losses of a file whose elements are built.
  static void Finish(const GerberFileRecords& records, GerberFileResult read, int layer, GerberFileReport& report);
};

// The offset that brings the box into board space, whole inches on the axes
// that need one, else (0, 0).
Point GerberShiftIntoBoard(const GerberBox& box);

}  // namespace drelk
