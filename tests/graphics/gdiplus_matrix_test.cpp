/*
 * Checks the matrix wrapper: its six elements, the order in which transforms combine, inversion,
 * and ownership of the native matrix. Points are row vectors, so with elements a, b, c, d, e, f
 * the new x is x*a + y*c + e. Without a matrix, methods fail with an error in gGdiplusLastStatus,
 * whereas Delete returns false and leaves that status alone.
 */
#include "graphics/gdiplus_matrix.h"

#include <gtest/gtest.h>

#include <vector>

namespace drelk {
namespace {

constexpr std::int32_t kUntouched = 777;

TEST(GdiplusMatrixTest, ResetGivesTheIdentity) {
  GdiplusMatrix m;
  ASSERT_TRUE(m.CreateFromElements(2, 3, 4, 5, 6, 7));
  EXPECT_FALSE(m.IsIdentity());
  ASSERT_TRUE(m.Reset());
  // Starts with two values to show that GetElements resizes the list to six.
  std::vector<float> elements{9, 9};
  ASSERT_TRUE(m.GetElements(elements));
  EXPECT_EQ((std::vector<float>{1, 0, 0, 1, 0, 0}), elements);
  EXPECT_TRUE(m.IsIdentity());
}

TEST(GdiplusMatrixTest, WithoutAMatrixMethodsFailWithTheFlatStatus) {
  GdiplusMatrix m;
  std::vector<float> elements{1, 2, 3};
  EXPECT_FALSE(m.GetElements(elements));
  // Even a failed call resizes the list, here from three values to six zeros, so stale numbers
  // cannot pass for matrix elements.
  EXPECT_EQ(std::vector<float>(6, 0.0f), elements);
  EXPECT_EQ(kGpInvalidParameter, gGdiplusLastStatus);
  EXPECT_FALSE(m.Translate(1, 1));
  EXPECT_FALSE(m.IsInvertible());
}

TEST(GdiplusMatrixTest, DeleteAndDestroyOfAnEmptyMatrixCallNothing) {
  {
    GdiplusMatrix never;
    gGdiplusLastStatus = kUntouched;
  }
  EXPECT_EQ(kUntouched, gGdiplusLastStatus);
  GdiplusMatrix m;
  ASSERT_TRUE(m.Create());
  EXPECT_TRUE(m.Delete());
  gGdiplusLastStatus = kUntouched;
  EXPECT_FALSE(m.Delete());
  EXPECT_EQ(kUntouched, gGdiplusLastStatus);
  EXPECT_EQ(nullptr, m.GetNativeHandle());
}

TEST(GdiplusMatrixTest, OmittedOrderPrepends) {
  GdiplusMatrix m;
  m.CreateFromElements(2, 0, 0, 2, 0, 0);
  // Prepending puts the move before the scale: (0 + 5) * 2 = 10. The appended move below comes
  // after it: 0 * 2 + 5 = 5.
  ASSERT_TRUE(m.Translate(5, 0));
  std::vector<GpPointF> points{{0, 0}};
  ASSERT_TRUE(m.TransformPoints(points));
  EXPECT_FLOAT_EQ(10, points[0].x);  // moved first, then doubled
  GdiplusMatrix append;
  append.CreateFromElements(2, 0, 0, 2, 0, 0);
  append.Translate(5, 0, kMatrixOrderAppend);
  points = {{0, 0}};
  append.TransformPoints(points);
  EXPECT_FLOAT_EQ(5, points[0].x);
}

TEST(GdiplusMatrixTest, EmptyPointListFailsAndSingularInvertFails) {
  GdiplusMatrix m;
  m.Create();
  std::vector<GpPointF> none;
  EXPECT_FALSE(m.TransformPoints(none));
  EXPECT_EQ(kGpInvalidParameter, gGdiplusLastStatus);
  // The determinant is 1 * 1 - 1 * 1 = 0, so there is no inverse.
  m.SetElements(1, 1, 1, 1, 0, 0);
  EXPECT_FALSE(m.Invert());
  EXPECT_FALSE(m.IsInvertible());
}

TEST(GdiplusMatrixTest, CopiesAndClonesOwnTheirOwnMatrix) {
  GdiplusMatrix original;
  original.CreateFromElements(1, 0, 0, 1, 3, 4);
  {
    GdiplusMatrix copy(original);
    EXPECT_NE(nullptr, copy.GetNativeHandle());
    EXPECT_NE(original.GetNativeHandle(), copy.GetNativeHandle());
    EXPECT_TRUE(copy.IsEqual(original));
  }  // the copy releases its own matrix only
  GdiplusMatrix target;
  ASSERT_TRUE(original.Clone(target));
  EXPECT_NE(original.GetNativeHandle(), target.GetNativeHandle());
  std::vector<float> elements;
  original.GetElements(elements);
  EXPECT_FLOAT_EQ(3, elements[4]);
  GdiplusMatrix empty;
  // A failed Clone does not leave the target as it was: the matrix it received above is dropped
  // and its handle becomes null.
  EXPECT_FALSE(empty.Clone(target));
  EXPECT_EQ(nullptr, target.GetNativeHandle());
}

}  // namespace
}  // namespace drelk
