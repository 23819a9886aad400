/*
 * Tests affine matrices by mapping points through them and comparing with images worked out by
 * hand. A point is a row vector, so x' = x*m11 + y*m21 + dx and y' = x*m12 + y*m22 + dy.
 * MatrixHolder owns the matrix in most tests, while its Map method gives the image of a single
 * point. Rejected calls are checked too, including that they leave the matrix as it was.
 */
#include "platform/gdiplus_matrix.h"

#include <gtest/gtest.h>

#include <vector>

namespace drelk {
namespace {

// Owns one matrix for the length of a scope. Copying is deleted because two holders of the same
// pointer would both delete it.
struct MatrixHolder {
  GpMatrix* m = nullptr;
  MatrixHolder(float m11, float m12, float m21, float m22, float dx, float dy) {
    EXPECT_EQ(kGpOk, GpCreateMatrixFromElements(m11, m12, m21, m22, dx, dy, &m));
  }
  MatrixHolder() { EXPECT_EQ(kGpOk, GpCreateMatrix(&m)); }
  ~MatrixHolder() { GpDeleteMatrix(m); }
  MatrixHolder(const MatrixHolder&) = delete;
  MatrixHolder& operator=(const MatrixHolder&) = delete;

  GpPointF Map(float x, float y) const {
    GpPointF p{x, y};
    EXPECT_EQ(kGpOk, GpTransformMatrixPoints(m, &p, 1));
    return p;
  }
};

TEST(GpMatrixTest, PrependAppliesTheNewStepFirstAppendLast) {
  enum Op { kTranslate, kScale, kRotate, kShear, kMultiply };
  // Order 0 prepends and 1 appends. Shear shows the difference: prepended, (1,1) becomes (3,1) and
  // scales to (6,3); appended, (2,3) becomes (2+2*3, 3) = (8,3). Scaling gives the same result
  // either way because two axis scales commute.
  struct {
    Op op;
    int order;
    GpPointF expected;  // image of (1, 1) after the step on scale (2, 3)
  } cases[] = {
      {kTranslate, 0, {22, 63}},  // (1,1)+(10,20), then scaled
      {kTranslate, 1, {12, 23}},  // scaled, then +(10,20)
      {kScale, 0, {4, 12}},
      {kScale, 1, {4, 12}},
      {kRotate, 0, {-2, 3}},      // (1,1) turned a quarter to (-1,1), then scaled
      {kRotate, 1, {-3, 2}},      // scaled to (2,3), then turned
      {kShear, 0, {6, 3}},        // x + 2y first
      {kShear, 1, {8, 3}},
      {kMultiply, 0, {22, 63}},
      {kMultiply, 1, {12, 23}},
  };
  for (const auto& c : cases) {
    MatrixHolder m(2, 0, 0, 3, 0, 0);
    MatrixHolder translate(1, 0, 0, 1, 10, 20);
    // Starts as an error so that an operation without a case in the switch fails the assertion
    // below.
    GpStatus status = kGpGenericError;
    switch (c.op) {
      case kTranslate: status = GpTranslateMatrix(m.m, 10, 20, c.order); break;
      case kScale: status = GpScaleMatrix(m.m, 2, 4, c.order); break;
      case kRotate: status = GpRotateMatrix(m.m, 90, c.order); break;
      case kShear: status = GpShearMatrix(m.m, 2, 0, c.order); break;
      case kMultiply: status = GpMultiplyMatrix(m.m, translate.m, c.order); break;
    }
    ASSERT_EQ(kGpOk, status) << c.op << "/" << c.order;
    const GpPointF p = m.Map(1, 1);
    // The tolerance leaves room for the float sine and cosine of the rotation.
    EXPECT_NEAR(c.expected.x, p.x, 1e-4) << c.op << "/" << c.order;
    EXPECT_NEAR(c.expected.y, p.y, 1e-4) << c.op << "/" << c.order;
  }
}

TEST(GpMatrixTest, AnOrderOtherThanPrependOrAppendIsRejected) {
  MatrixHolder m;
  EXPECT_EQ(kGpInvalidParameter, GpTranslateMatrix(m.m, 1, 1, 2));
  bool identity = false;
  // The refused call must not have moved the matrix, which is still the identity it was created
  // as.
  GpIsMatrixIdentity(m.m, &identity);
  EXPECT_TRUE(identity);
}

TEST(GpMatrixTest, InvertUndoesTheMatrixAndASingularOneStaysAsItWas) {
  MatrixHolder m(2, 0, 0, 4, 10, 20);
  ASSERT_EQ(kGpOk, GpInvertMatrix(m.m));
  // The matrix sends (1,1) to (2*1+10, 4*1+20) = (12,24), so its inverse has to bring that point
  // back.
  const GpPointF p = m.Map(12, 24);
  EXPECT_FLOAT_EQ(1, p.x);
  EXPECT_FLOAT_EQ(1, p.y);

  // The determinant is 1*4 - 2*2 = 0, so there is no inverse.
  MatrixHolder singular(1, 2, 2, 4, 5, 6);
  bool invertible = true;
  ASSERT_EQ(kGpOk, GpIsMatrixInvertible(singular.m, &invertible));
  EXPECT_FALSE(invertible);
  EXPECT_EQ(kGpInvalidParameter, GpInvertMatrix(singular.m));
  float e[6] = {};
  GpGetMatrixElements(singular.m, e);
  EXPECT_EQ((std::vector<float>{1, 2, 2, 4, 5, 6}), std::vector<float>(e, e + 6));
}

TEST(GpMatrixTest, TransformAndVectorTransformOfPoints) {
  // Here x' = 100 - y and y' = 200 + x, so (1,0) goes to (100,201) and (0,2) to (98,200).
  MatrixHolder m(0, 1, -1, 0, 100, 200);  // a quarter turn, then moved
  std::vector<GpPointF> points{{1, 0}, {0, 2}};
  ASSERT_EQ(kGpOk, GpTransformMatrixPoints(m.m, points.data(), 2));
  EXPECT_FLOAT_EQ(100, points[0].x);
  EXPECT_FLOAT_EQ(201, points[0].y);
  EXPECT_FLOAT_EQ(98, points[1].x);
  EXPECT_FLOAT_EQ(200, points[1].y);
  // A vector takes the turn but not the offset: (1,0) becomes (0,1), not (100,201).
  GpPointF vector{1, 0};
  ASSERT_EQ(kGpOk, GpVectorTransformMatrixPoints(m.m, &vector, 1));
  EXPECT_FLOAT_EQ(0, vector.x);
  EXPECT_FLOAT_EQ(1, vector.y);
  EXPECT_EQ(kGpInvalidParameter, GpTransformMatrixPoints(m.m, nullptr, 0));
  EXPECT_EQ(kGpInvalidParameter, GpTransformMatrixPoints(nullptr, points.data(), 2));
}

TEST(GpMatrixTest, RectangleOntoParallelogram) {
  const GpRectF rect{0, 0, 10, 20};
  // The three points are the images of the top left, top right and bottom left corners. The fourth
  // follows from them: (200,300), which the point (10,20) must reach.
  const GpPointF dst[3] = {{100, 100}, {200, 100}, {100, 300}};
  GpMatrix* m = nullptr;
  ASSERT_EQ(kGpOk, GpCreateMatrixFromRect(&rect, dst, &m));
  GpPointF points[2] = {{10, 20}, {5, 10}};
  GpTransformMatrixPoints(m, points, 2);
  EXPECT_FLOAT_EQ(200, points[0].x);
  EXPECT_FLOAT_EQ(300, points[0].y);
  EXPECT_FLOAT_EQ(150, points[1].x);
  EXPECT_FLOAT_EQ(200, points[1].y);
  GpDeleteMatrix(m);
  // A rectangle of no width can't be stretched onto anything. The pointer still holds the matrix
  // deleted above, so the null check shows that the failing call clears its output.
  const GpRect flat{0, 0, 0, 5};
  const GpPoint dsti[3] = {{0, 0}, {1, 0}, {0, 1}};
  EXPECT_EQ(kGpInvalidParameter, GpCreateMatrixFromRectI(&flat, dsti, &m));
  EXPECT_EQ(nullptr, m);
}

TEST(GpMatrixTest, FourQuarterTurnsComeBackToIdentityExactly) {
  MatrixHolder m;
  // The cosine of a quarter turn computed in floating point is not quite zero, and such remainders
  // could add up over four turns.
  for (int i = 0; i < 4; ++i) GpRotateMatrix(m.m, 90, 0);
  bool identity = false;
  GpIsMatrixIdentity(m.m, &identity);
  EXPECT_TRUE(identity);
  MatrixHolder other;
  bool equal = false;
  GpIsMatrixEqual(m.m, other.m, &equal);
  EXPECT_TRUE(equal);
}

}  // namespace
}  // namespace drelk
