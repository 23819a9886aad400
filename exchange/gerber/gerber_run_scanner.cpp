#include "exchange/gerber/gerber_run_scanner.h"

#include <cstring>

#include "exchange/gerber/gerber_importer.h"

namespace drelk {
namespace {

// Longer lines are no plot commands; they end a run rather than being copied
// for every select code in front of them.
constexpr std::size_t kMaxLineBytes = 4096;

bool BeginsWith(const std::string& line, const char* prefix) { return line.compare(0, std::strlen(prefix), prefix) == 0; }

std::size_t FindIgnoringCase(const std::string& text, char letter, std::size_t from = 0) {
  const char lower = static_cast<char>(letter - 'A' + 'a');
  for (std::size_t i = from; i < text.size(); ++i)
    if (text[i] == letter || text[i] == lower) return i;
  return std::string::npos;
}

std::size_t FindLastIgnoringCase(const std::string& text, char letter) {
  const char lower = static_cast<char>(letter - 'A' + 'a');
  for (std::size_t i = text.size(); i > 0; --i)
    if (text[i - 1] == letter || text[i - 1] == lower) return i - 1;
  return std::string::npos;
}

bool HasDCode(const std::string& line) {
  for (std::size_t i = 0; i + 1 < line.size(); ++i)
    if ((line[i] == 'D' || line[i] == 'd') && line[i + 1] == '0') return true;
  return false;
}

// The letter and the sign and digits behind it.
std::string Word(const std::string& text, std::size_t letter) {
  std::size_t end = letter + 1;
  if (end < text.size() && (text[end] == '-' || text[end] == '+')) ++end;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  return text.substr(letter, end - letter);
}

// A line that gives only one coordinate right behind a select code takes the
// other from the last coordinate line before it, as the plotter still stands
// there.
void CompleteFirstLine(GerberText& text, std::size_t lineStart, std::string& line) {
  if (BeginsWith(line, "X") && FindIgnoringCase(line, 'Y') == std::string::npos) {
    const std::size_t y = text.LastCoordinateY(lineStart);
    if (y == kNotFound) return;
    const std::string yWord = Word(text.Slice(y, text.LineEnd(y)), 0);
    const std::string xWord = Word(line, 0);
    line = xWord + yWord + line.substr(xWord.size());
  } else if (BeginsWith(line, "Y")) {
    const std::size_t x = text.LastCoordinateX(lineStart);
    if (x == kNotFound) return;
    line = Word(text.Slice(x, text.LineEnd(x)), 0) + line;
  }
}

}  // namespace

void ScanSelectRuns(GerberImporter& importer, const std::string& number, GerberRunState& state,
                    const GerberRunOptions& options, const std::function<bool(const GerberRunLine&)>& act) {
  GerberText& text = importer.fileText;
  const std::size_t codeLength = number.size() + 2;
  std::size_t searchFrom = importer.aperturePosition + 2;
  for (;;) {
    const std::size_t code = text.FindSelectCode(number, searchFrom);
    if (code == kNotFound) return;
    std::size_t lineStart = code + codeLength;
    // The select code ends its line as a rule; commands behind it on the same
    // line are the run's first line.
    if (text.Slice(lineStart, lineStart + 2) == "\r\n") lineStart += 2;
    bool first = true;
    while (lineStart < text.size()) {
      const std::size_t lineEnd = text.LineEnd(lineStart);
      if (lineEnd - lineStart > kMaxLineBytes) break;
      std::string line = text.Slice(lineStart, lineEnd);
      if (options.circle && BeginsWith(line, "G03")) {
        state.arcFlag = 1;
        line.erase(0, 3);
      }
      if (first) CompleteFirstLine(text, lineStart, line);
      if (HasDCode(line) && line.size() >= 4) {
        state.dCode = line.substr(line.size() - 4);
        line.resize(line.size() - 4);
      } else {
        if (first) {
          const std::size_t d = text.LastDCode(lineStart);
          if (d != kNotFound) state.dCode = text.Slice(d, d + 4);
        }
        if (!line.empty()) line.pop_back();
      }
      if (options.circle && state.arcFlag == 1) {
        const std::size_t iAt = FindIgnoringCase(line, 'I');
        const std::size_t jLast = FindLastIgnoringCase(line, 'J');
        if (iAt != std::string::npos || jLast != std::string::npos) {
          state.i = iAt == std::string::npos ? 0.0 : importer.ParseCoordinate(line.substr(iAt + 1));
          state.j = jLast == std::string::npos ? 0.0 : importer.ParseCoordinate(line.substr(jLast + 1));
          const std::size_t jFirst = FindIgnoringCase(line, 'J');
          line.resize(iAt != std::string::npos ? iAt : jFirst);
        }
      }
      GerberRunLine given;
      if (BeginsWith(line, "X")) {
        const std::size_t y = FindLastIgnoringCase(line, 'Y');
        given.givesX = true;
        state.current.x = importer.ParseCoordinate(line.substr(1, y == std::string::npos ? std::string::npos : y - 1));
        if (y != std::string::npos) {
          given.givesY = true;
          state.current.y = importer.ParseCoordinate(line.substr(y + 1));
        }
      } else if (BeginsWith(line, "Y")) {
        given.givesY = true;
        state.current.y = importer.ParseCoordinate(line.substr(1));
      } else if (!BeginsWith(line, "G75") || options.g75EndsRun) {
        break;
      }
      // A G75 line only switches the arc mode; it plots nothing.
      if ((given.givesX || given.givesY) && !act(given)) return;
      lineStart = lineEnd + 2;
      first = false;
    }
    // Every line is read once per aperture: the next run starts where this one
    // ended, so overlapping select codes neither repeat elements nor time.
    searchFrom = std::max(code + 1, lineStart);
  }
}

}  // namespace drelk
