/*
 * Checks TextBetween against a table of cases, each giving a text, two markers, a start position
 * and the text expected between them. An empty result covers both nothing found and nothing
 * between the markers.
 */
#include "core/text_between.h"

#include <gtest/gtest.h>

#include <string>


namespace drelk {
namespace {

struct TextBetweenCase {
  const char* what;
  std::string text;
  std::string start;
  std::string end;
  int position;
  bool ignoreCase;
  std::string expected;
};

TEST(TextBetweenTest, CutsTheTextBetweenTheFirstMarkersFound) {
  const std::string command = "\"/opt/drelk/drelk\" \"%1\"";
  // Positions count from 1, and 0 also searches from the beginning: in "[x] y" position 1 still
  // finds the bracket, while 2 is already past it. The marker #引号 stands for a double quote, so
  // the first case cuts the program path out of a quoted command line.
  const TextBetweenCase cases[] = {
      {"quote named in the markers", command, "#引号", "#引号", 0, false, "/opt/drelk/drelk"},
      {"end marker missing", "a[b c", "[", "]", 0, false, ""},
      {"start marker missing", "a b] c", "[", "]", 0, false, ""},
      {"start behind the only start marker", "[x] y", "[", "]", 2, false, ""},
      {"start at the marker's own position", "[x] y", "[", "]", 1, false, "x"},
      {"a later pair from a start position", "[x] [y]", "[", "]", 3, false, "y"},
      {"end marker right behind the start", "ab[]c", "[", "]", 0, false, ""},
      {"case kept unless asked", "<DIV>v</div>", "<div>", "</div>", 0, false, ""},
      {"ASCII case ignored when asked", "<DIV>v</DiV>", "<div>", "</div>", 0, true, "v"},
      {"multibyte text kept whole", "《名字》", "《", "》", 0, false, "名字"},
      {"start position past the end", "[x]", "[", "]", 99, false, ""},
  };
  for (const TextBetweenCase& c : cases)
    EXPECT_EQ(TextBetween(c.text, c.start, c.end, c.position, c.ignoreCase), c.expected) << c.what;
}

}  // namespace
}  // namespace drelk
