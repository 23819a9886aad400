#include "exchange/gerber/gerber_macro.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "exchange/gerber/gerber_importer.h"
#include "platform/number_text.h"

namespace drelk {
namespace {

// Deeper nesting is no real macro; it only costs stack.
constexpr int kMaxNesting = 64;
// Variables beyond this index are taken as 0 rather than held.
constexpr std::size_t kMaxVariables = 1000;
constexpr double kMaxLength = 1e7;  // mil

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

class ExpressionReader {
 public:
  ExpressionReader(std::string_view text, const std::vector<double>& variables) : text_(text), variables_(variables) {}

  double Sum(int depth) {
    double value = Product(depth);
    while (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) {
      const char op = text_[pos_++];
      const double right = Product(depth);
      value = op == '+' ? value + right : value - right;
    }
    return value;
  }

 private:
  double Product(int depth) {
    double value = Factor(depth);
    while (pos_ < text_.size() && (text_[pos_] == 'x' || text_[pos_] == 'X' || text_[pos_] == '/')) {
      const char op = text_[pos_++];
      const double right = Factor(depth);
      value = op == '/' ? (right == 0.0 ? 0.0 : value / right) : value * right;
    }
    return value;
  }

  double Factor(int depth) {
    if (depth > kMaxNesting || pos_ >= text_.size()) return 0.0;
    const char c = text_[pos_];
    if (c == '-' || c == '+') {
      ++pos_;
      const double value = Factor(depth + 1);
      return c == '-' ? -value : value;
    }
    if (c == '(') {
      ++pos_;
      const double value = Sum(depth + 1);
      if (pos_ < text_.size() && text_[pos_] == ')') ++pos_;
      return value;
    }
    if (c == '$') {
      ++pos_;
      std::size_t index = 0;
      bool any = false;
      while (pos_ < text_.size() && IsDigit(text_[pos_])) {
        if (index < kMaxVariables) index = index * 10 + static_cast<std::size_t>(text_[pos_] - '0');
        any = true;
        ++pos_;
      }
      return any && index >= 1 && index <= variables_.size() ? variables_[index - 1] : 0.0;
    }
    const std::size_t start = pos_;
    bool point = false;
    while (pos_ < text_.size() && (IsDigit(text_[pos_]) || (text_[pos_] == '.' && !point))) {
      if (text_[pos_] == '.') point = true;
      ++pos_;
    }
    if (pos_ == start) {
      ++pos_;  // a character of no expression: skipped
      return 0.0;
    }
    return ParseLeadingNumber(text_.substr(start, pos_ - start));
  }

  std::string_view text_;
  const std::vector<double>& variables_;
  std::size_t pos_ = 0;
};

std::vector<std::string_view> SplitAtCommas(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t from = 0;
  for (;;) {
    const std::size_t comma = text.find(',', from);
    parts.push_back(text.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from));
    if (comma == std::string_view::npos) return parts;
    from = comma + 1;
  }
}

// Which modifiers of the other primitives are lengths, by code (index 0 is
// the exposure where the primitive has one); the rest (counts, angles) are
// taken as they are.
bool IsLength(int code, std::size_t index) {
  switch (code) {
    case 1: return index >= 1 && index <= 3;                  // exposure, diameter, x, y, rotation
    case 21:
    case 22: return index >= 1 && index <= 4;                 // exposure, width, height, x, y, rotation
    case 5: return index >= 2 && index <= 4;                  // exposure, n, x, y, diameter, rotation
    case 6: return index <= 4 || index == 6 || index == 7;    // x, y, outer, ring, gap, rings, hair, length, rotation
    case 7: return index <= 4;                                // x, y, outer, inner, gap, rotation
    default: return false;
  }
}

// The primitive of these parameter texts (its code first), each evaluated
// with the variables; those `isLength` names converted to mil. The exposure
// is taken out of the values.
template <typename IsLengthAt>
GerberPrimitive ParsePrimitive(int code, const std::vector<std::string_view>& texts,
                               const std::vector<double>& variables, const GerberFormat& format,
                               IsLengthAt&& isLength) {
  GerberPrimitive primitive;
  primitive.code = code;
  const bool exposure = code != 6 && code != 7;
  std::vector<double> raw;
  for (std::size_t i = 1; i < texts.size(); ++i) raw.push_back(EvaluateGerberExpression(texts[i], variables));
  for (std::size_t index = 0; index < raw.size(); ++index) {
    if (exposure && index == 0) {
      // 0 off, 1 on; 2 (the older "toggle") is taken as on.
      primitive.exposed = raw[0] != 0.0;
      continue;
    }
    // Lengths beyond any board are held at its edge, so no size or place
    // overflows further on.
    primitive.values.push_back(isLength(index, raw) ? std::clamp(format.LengthToMil(raw[index]), -kMaxLength, kMaxLength)
                                                    : raw[index]);
  }
  return primitive;
}

}  // namespace

double EvaluateGerberExpression(std::string_view text, const std::vector<double>& variables) {
  ExpressionReader reader(text, variables);
  const double value = reader.Sum(0);
  return std::isfinite(value) ? value : 0.0;
}

GerberMacro ReadGerberMacro(std::string_view text) {
  GerberMacro macro;
  // The name up to the first "*", the primitive text behind it; line ends
  // mean nothing in either.
  const std::size_t star = text.find('*');
  const std::string_view nameText = text.substr(0, star);
  const std::string_view macroBody = star == std::string_view::npos ? std::string_view() : text.substr(star + 1);
  for (const char c : nameText)
    if (c != '\r' && c != '\n') macro.name += c;
  std::string statement;
  for (const char c : macroBody) {
    if (c == '*') {
      if (!statement.empty()) macro.statements.push_back(statement);
      statement.clear();
    } else if (c != '\r' && c != '\n') {
      statement += c;
    }
  }
  if (!statement.empty()) macro.statements.push_back(statement);
  // The name as the file writes it, blanks inside included: the %AD
  // statement names the macro the same way.
  const std::size_t first = macro.name.find_first_not_of(" \t");
  const std::size_t last = macro.name.find_last_not_of(" \t");
  macro.name = first == std::string::npos ? std::string() : macro.name.substr(first, last - first + 1);
  return macro;
}

GerberPrimitive GerberImporter::ParseVectorMacro(const std::vector<std::string_view>& texts,
                                                 const std::vector<double>& variables, const GerberFormat& format) {
  const double code = EvaluateGerberExpression(texts.empty() ? std::string_view() : texts[0], variables);
  // Exposure, width, start x, start y, end x, end y, rotation: the width
  // and the points are lengths.
  return ParsePrimitive(code >= 2.0 && code < 3.0 ? 2 : 20, texts, variables, format,
                        [](std::size_t index, const std::vector<double>&) { return index >= 1 && index <= 5; });
}

GerberPrimitive GerberImporter::ParseOutlineMacro(const std::vector<std::string_view>& texts,
                                                  const std::vector<double>& variables, const GerberFormat& format) {
  // Exposure, vertex count n, then n + 1 points, then the rotation: only the
  // points are lengths.
  return ParsePrimitive(4, texts, variables, format, [](std::size_t index, const std::vector<double>& raw) {
    const double count = raw.size() > 1 ? raw[1] : 0.0;
    return index >= 2 && static_cast<double>(index) < 2.0 + 2.0 * (count + 1.0);
  });
}

std::vector<GerberPrimitive> EvaluateGerberMacro(const GerberMacro& macro, const std::vector<double>& modifiers,
                                                 const GerberFormat& format) {
  std::vector<double> variables = modifiers;
  std::vector<GerberPrimitive> primitives;
  for (const std::string& text : macro.statements) {
    std::string statement;
    for (const char c : text)
      if (c != ' ' && c != '\t') statement += c;
    if (statement.empty()) continue;
    // "0" and a blank or the end: a comment.
    if (text[0] == '0' && (text.size() == 1 || !IsDigit(text[1]))) continue;
    if (statement[0] == '$') {
      const std::size_t equals = statement.find('=');
      if (equals == std::string::npos) continue;
      std::size_t index = 0;
      for (std::size_t i = 1; i < equals && IsDigit(statement[i]) && index < kMaxVariables; ++i)
        index = index * 10 + static_cast<std::size_t>(statement[i] - '0');
      if (index < 1 || index > kMaxVariables) continue;
      if (variables.size() < index) variables.resize(index, 0.0);
      variables[index - 1] = EvaluateGerberExpression(std::string_view(statement).substr(equals + 1), variables);
      continue;
    }
    const std::vector<std::string_view> parts = SplitAtCommas(statement);
    const double code = EvaluateGerberExpression(parts[0], variables);
    const int number = code >= 0.0 && code < 1e6 ? static_cast<int>(code) : -1;
    GerberPrimitive primitive;
    if (number == 2 || number == 20) {
      primitive = GerberImporter::ParseVectorMacro(parts, variables, format);
    } else if (number == 4) {
      primitive = GerberImporter::ParseOutlineMacro(parts, variables, format);
    } else {
      primitive = ParsePrimitive(number, parts, variables, format,
                                 [number](std::size_t index, const std::vector<double>&) { return IsLength(number, index); });
    }
    primitives.push_back(std::move(primitive));
  }
  return primitives;
}

}  // namespace drelk
