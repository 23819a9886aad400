/*
 * Turns Gerber text into board elements in two stages: the text is parsed into plain records, then
 * the records are built into polygons, pads and strokes. A single file or text is built at its own
 * coordinates, while a list of files shares one offset, so reading and boxing finish before the
 * first element is made. The format member follows the file parsed last, and ParseCoordinate
 * converts with it.
 */
#include "exchange/gerber/gerber_importer.h"

#include <cmath>
#include <filesystem>
#include <optional>
#include <system_error>

#include "exchange/gerber/gerber_parser.h"
#include "platform/parallel_ranges.h"
#include "platform/replace_file.h"

namespace drelk {
namespace {

constexpr double kBoardCentre = 50000.0;
constexpr double kInch = 1000.0;

void CopyLosses(const GerberFileRecords& records, GerberFileReport& report) {
  for (std::size_t k = 0; k < static_cast<std::size_t>(GerberLoss::kCount); ++k) report.losses[k] = records.losses[k];
}

}  // namespace

bool GerberFileReport::Complete() const {
  if (result != GerberFileResult::kRead) return false;
  for (const GerberLossCount& loss : losses)
    if (loss.count != 0) return false;
  return true;
}

void GerberImporter::Destroy() { *this = GerberImporter{}; }

GerberFileResult GerberImporter::Read(const std::string& path, GerberFileRecords& records,
                                      std::optional<GerberFormat>& read) const {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  std::string fileText;
  // The size is tested before the read, so an oversized file is never loaded into memory.
  if (error || size > kMaxFileBytes || !ReadWholeFile(path, fileText)) return GerberFileResult::kUnreadable;
  return ReadBytes(fileText, records, read);
}

GerberFileResult GerberImporter::ReadBytes(const std::string& fileText, GerberFileRecords& records,
                                           std::optional<GerberFormat>& read) const {
  if (fileText.size() > kMaxFileBytes) return GerberFileResult::kUnreadable;
  // Filled before parsing, so a text rejected below as not Gerber still hands back a format, while
  // an unreadable one leaves it empty.
  read.emplace();
  ParseGerber(fileText, records, maxElementsPerFile, &*read);
  // Without a format statement the numbers mean nothing: a drill file or a
  // note lying in the same folder.
  if (!records.sawFormat) {
    records = GerberFileRecords{};
    return GerberFileResult::kNotGerber;
  }
  return GerberFileResult::kRead;
}

// Belongs after the builders: the losses are copied as they stand at the call, and one counted in
// the records later would not reach the report. A cut-short loss replaces whatever result the read
// gave.
void GerberImporter::Finish(const GerberFileRecords& records, GerberFileResult read, int layer,
                            GerberFileReport& report) {
  report.layer = layer;
  report.result = read;
  report.unitSource = records.unitSource;
  CopyLosses(records, report);
  if (report.Loss(GerberLoss::kCutShort).count != 0) report.result = GerberFileResult::kCutShort;
}

GerberFileResult GerberImporter::ImportFile(const std::string& path, int layer) {
  GerberFileRecords records;
  lastReport = GerberFileReport{};
  lastReport.path = path;
  std::optional<GerberFormat> fileFormat;
  const GerberFileResult read = Read(path, records, fileFormat);
  if (fileFormat) format = *fileFormat;
  // Layer 0 has updated the format but builds nothing, and a file without a format statement is
  // answered as kRead here.
  if (layer == 0) return read == GerberFileResult::kUnreadable ? read : GerberFileResult::kRead;
  BuildInPlace(records, read, layer);
  return lastReport.result;
}

GerberFileResult GerberImporter::ImportText(const std::string& bytes, int layer) {
  GerberFileRecords records;
  lastReport = GerberFileReport{};
  std::optional<GerberFormat> fileFormat;
  const GerberFileResult read = ReadBytes(bytes, records, fileFormat);
  if (fileFormat) format = *fileFormat;
  if (layer == 0) return GerberFileResult::kRead;
  BuildInPlace(records, read, layer);
  return lastReport.result;
}

void GerberImporter::BuildInPlace(GerberFileRecords& records, GerberFileResult read, int layer) {
  if (read == GerberFileResult::kRead) {
    const std::vector<GerberFlashShape> shapes = GerberFlashShapes(records);
    BuildGerberPolygons(records, shapes, layer, {}, maxElementsPerFile, lastReport.built);
    BuildGerberPadsAndStrokes(records, shapes, layer, {}, maxElementsPerFile, lastReport.built);
  }
  Finish(records, read, layer, lastReport);
}

GerberImportReport GerberImporter::ImportFiles(const std::vector<GerberFileChoice>& choices) {
  GerberImportReport report;
  std::vector<GerberFileRecords> records(choices.size());
  std::vector<std::vector<GerberFlashShape>> shapes(choices.size());
  // Entries with layer 0 are not read and keep kRead, so the later loops have to test the layer as
  // well.
  std::vector<GerberFileResult> reads(choices.size(), GerberFileResult::kRead);
  // Each file is read into records of its own, so the files are read on
  // several cores at once.
  std::vector<std::optional<GerberFormat>> formats(choices.size());
  // Read is const and each k writes only its own slots, so no lock is needed; the shared format is
  // left to the loop below.
  ParallelRanges(0, static_cast<int>(choices.size()), 1, [&](int first, int last) {
    for (auto k = static_cast<std::size_t>(first); k < static_cast<std::size_t>(last); ++k)
      if (choices[k].layer != 0) reads[k] = Read(choices[k].path, records[k], formats[k]);
  });
  GerberBox box;
  for (std::size_t k = 0; k < choices.size(); ++k) {
    if (choices[k].layer == 0) continue;
    // Taken in list order, so the final format does not depend on which read finished first.
    if (formats[k]) format = *formats[k];
    if (reads[k] != GerberFileResult::kRead) continue;
    shapes[k] = GerberFlashShapes(records[k]);
    box.Take(GerberRecordsBox(records[k], shapes[k]));
  }
  // One offset for all files keeps their layers aligned with each other.
  report.shift = GerberShiftIntoBoard(box);
  report.shifted = report.shift.x != 0.0 || report.shift.y != 0.0;
  std::vector<GerberBuiltCounts> built(choices.size());
  // The polygons of all files go in before the first pad or stroke, their counts waiting in built
  // for the next loop.
  for (std::size_t k = 0; k < choices.size(); ++k)
    if (choices[k].layer != 0 && reads[k] == GerberFileResult::kRead)
      BuildGerberPolygons(records[k], shapes[k], choices[k].layer, report.shift, maxElementsPerFile, built[k]);
  for (std::size_t k = 0; k < choices.size(); ++k) {
    if (choices[k].layer == 0) continue;
    GerberFileReport file;
    file.path = choices[k].path;
    file.built = built[k];
    if (reads[k] == GerberFileResult::kRead)
      BuildGerberPadsAndStrokes(records[k], shapes[k], choices[k].layer, report.shift, maxElementsPerFile,
                                file.built);
    Finish(records[k], reads[k], choices[k].layer, file);
    // Each file's records go as soon as they are on the board.
    records[k] = GerberFileRecords{};
    shapes[k].clear();
    report.files.push_back(std::move(file));
  }
  if (!report.files.empty()) lastReport = report.files.back();
  return report;
}

double GerberImporter::ParseCoordinate(const std::string& digits, int axis, int) const {
  return format.ToMil(digits, axis == 1 ? 1 : 0);
}

// Each axis is decided by itself, and one already inside board space gets exactly 0, which
// ImportFiles compares against. Otherwise the middle of the box goes to within 500 mil of the
// board centre: -3000 to 5000 has its middle at 1000, the distance 49000 is already whole inches,
// and the box lands on 46000 to 54000.
Point GerberShiftIntoBoard(const GerberBox& box) {
  Point shift{0.0, 0.0};
  if (box.empty) return shift;
  const auto axis = [](double lo, double hi) {
    if (lo >= 0.0 && hi <= GerberImporter::kBoardSpace) return 0.0;
    return std::round((kBoardCentre - (lo + hi) / 2.0) / kInch) * kInch;
  };
  shift.x = axis(box.min.x, box.max.x);
  shift.y = axis(box.min.y, box.max.y);
  return shift;
}

}  // namespace drelk
