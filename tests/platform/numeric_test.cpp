/*
 * Pins how doubles become 32-bit integers by truncation and by rounding, including inputs for
 * which a plain C++ cast is undefined: NaN gives 0 and values out of range stop at the nearer
 * limit.
 */
#include "platform/numeric.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace drelk {
namespace {

TEST(Numeric, TruncationHasADefinedResultForEveryDouble) {
  const double inf = std::numeric_limits<double>::infinity();
  struct {
    double value;
    std::int32_t truncated;
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
    std::int32_t rounded;
  } cases[] = {
      {2.7, 2, 3},
      {-2.7, -2, -3},
      {2.5, 2, 3},
      {-2.5, -2, -3},
      {std::numeric_limits<double>::quiet_NaN(), 0, 0},
      {inf, INT32_MAX, INT32_MAX},
      {-inf, INT32_MIN, INT32_MIN},
      {3e9, INT32_MAX, INT32_MAX},
      {-3e9, INT32_MIN, INT32_MIN},
      {2147483647.9, INT32_MAX, INT32_MAX},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TruncateToInt32(c.value), c.truncated) << c.value;
    EXPECT_EQ(RoundToInt32(c.value), c.rounded) << c.value;
  }
}

}  // namespace
}  // namespace drelk
