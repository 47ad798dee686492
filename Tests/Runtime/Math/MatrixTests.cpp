/*
 * Checks 4x4 and 3x3 matrices by sending points with hand-computed images through them, and by
 * comparing results that have to agree, such as a matrix times its inverse and the identity. Most
 * comparisons use a tolerance, but the product test demands identical bits, and values that are
 * merely stored, moved or zeroed are compared exactly. The inversion tests put the same inputs
 * through a full and a general routine. Failure cases check the output as well as the returned
 * flag, because callers receive a defined zero result.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Tests/Runtime/Math/MathTestUtils.h"

TEST(Matrix4x4, LayoutIsColumnMajorWithTranslationInLastColumn)
{
    Matrix4x4f m;
    m.SetTranslate(Vector3f(1, 2, 3));
    EXPECT_EQ(m.m_Data[12], 1.0F);
    EXPECT_EQ(m.m_Data[13], 2.0F);
    EXPECT_EQ(m.m_Data[14], 3.0F);
    EXPECT_EQ(m.Get(0, 3), 1.0F);
    m.Get(2, 1) = 7.0F;
    // Get returns a reference into the array at column * 4 + row, here 6.
    EXPECT_EQ(m.m_Data[1 * 4 + 2], 7.0F);

    // SetPosition writes only the translation.
    Matrix4x4f s;
    s.SetScale(Vector3f(2, 3, 4));
    s.SetPosition(Vector3f(5, 6, 7));
    // (1,1,1) is scaled to (2,3,4) and then moved by (5,6,7).
    EXPECT_TRUE(Near(s.MultiplyPoint3(Vector3f(1, 1, 1)), Vector3f(7, 9, 11)));
}

TEST(Matrix4x4, TRSScalesThenRotatesThenTranslates)
{
    Matrix4x4f m;
    m.SetTRS(Vector3f(1, 2, 3), AxisAngleDegrees(Vector3f::zAxis, 90), Vector3f(2, 3, 4));
    // (1,0,0) -> scaled (2,0,0) -> rotated (0,2,0) -> moved (1,4,3).
    EXPECT_TRUE(Near(m.MultiplyPoint3(Vector3f(1, 0, 0)), Vector3f(1, 4, 3)));
    // Directions ignore the translation: (0,1,0) -> (0,3,0) -> (-3,0,0).
    EXPECT_TRUE(Near(m.MultiplyVector3(Vector3f(0, 1, 0)), Vector3f(-3, 0, 0)));
    // The bottom row has to stay (0,0,0,1), or transformed points would no longer keep w = 1.
    EXPECT_EQ(m.Get(3, 0), 0.0F);
    EXPECT_EQ(m.Get(3, 3), 1.0F);

    Matrix4x4f tr;
    tr.SetTR(Vector3f(1, 2, 3), AxisAngleDegrees(Vector3f::zAxis, 90));
    EXPECT_TRUE(Near(tr.MultiplyPoint3(Vector3f(1, 0, 0)), Vector3f(1, 3, 3)));

    Matrix4x4f inverse;
    inverse.SetTRInverse(Vector3f(1, 2, 3), AxisAngleDegrees(Vector3f::zAxis, 90));
    // SetTRInverse takes the position and rotation of the forward transform, not negated ones.
    EXPECT_TRUE(Near(inverse * tr, Matrix4x4f::identity));
}

TEST(Matrix4x4, ProductAppliesRightOperandFirst)
{
    Matrix4x4f t, s;
    t.SetTranslate(Vector3f(1, 0, 0));
    s.SetScale(Vector3f(2, 2, 2));
    // With t * s, x = 1 doubles to 2 and moves to 3; with s * t it moves to 2 and doubles to 4.
    EXPECT_TRUE(Near((t * s).MultiplyPoint3(Vector3f(1, 0, 0)), Vector3f(3, 0, 0)));
    EXPECT_TRUE(Near((s * t).MultiplyPoint3(Vector3f(1, 0, 0)), Vector3f(4, 0, 0)));

    Matrix4x4f acc = t;
    acc *= s; // this = this * other
    EXPECT_TRUE(Near(acc, t * s));

    // The batched product: out[i] = base * a[i] * b[i].
    Matrix4x4f base, a[2], b[2], out[2];
    base.SetTRS(Vector3f(0, 1, 0), AxisAngleDegrees(Vector3f(1, 1, 0), 30), Vector3f(1, 2, 1));
    a[0].SetTranslate(Vector3f(3, 0, 0));
    a[1].SetScale(Vector3f(1, 1, 5));
    b[0].SetTR(Vector3f::zero, AxisAngleDegrees(Vector3f::yAxis, 45));
    b[1].SetTranslate(Vector3f(0, 0, -1));
    MultiplyMatrixArrayWithBase4x4(&base, a, b, out, 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(Near(out[i], base * a[i] * b[i]));
}

// Every element of a product is its four terms summed from the first: the same bits on every
// build, whatever instructions compute it. Terms of mixed magnitudes make another order (pairwise,
// or last first) round differently in some elements.
TEST(Matrix4x4, ProductSumsEachElementsTermsInOrderToTheBit)
{
    // The fixed seed and wrapping unsigned arithmetic give the same inputs on every run.
    uint32_t state = 12345;
    auto next = [&state]() {
        state = state * 1664525U + 1013904223U;
        // The upper 24 bits fit a float exactly, so the division does not round and the result
        // stays below 1.
        const float unit = static_cast<float>(state >> 8) / 16777216.0F; // [0, 1)
        // The low two bits of this generator cycle through all four values, so four draws in a row
        // hold one large, one small and two medium magnitudes.
        const float magnitude = (state & 3U) == 0 ? 1.0e6F : ((state & 3U) == 1 ? 1.0e-3F : 1.0F);
        return (unit - 0.5F) * magnitude;
    };
    int differing = 0;
    for (int round = 0; round < 200; ++round)
    {
        float a[16], b[16], out[16];
        for (int i = 0; i < 16; ++i)
        {
            a[i] = next();
            b[i] = next();
        }
        MultiplyMatrices4x4(a, b, out);
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r)
            {
                // Row r of a times column c of b. Volatile forces each partial sum to be stored
                // and read back as a float, so the additions keep their written order and carry no
                // extra precision along.
                volatile float sum = a[r] * b[c * 4];
                sum = sum + a[4 + r] * b[c * 4 + 1];
                sum = sum + a[8 + r] * b[c * 4 + 2];
                sum = sum + a[12 + r] * b[c * 4 + 3];
                const float expected = sum;
                // Compares bits, since == would accept 0.0 for -0.0.
                if (std::memcmp(&expected, &out[c * 4 + r], sizeof(float)) != 0)
                    ++differing;
            }
    }
    // Counting gives one failure message instead of up to 200 * 16 = 3200.
    EXPECT_EQ(differing, 0);
}

// The axis may have any nonzero length, but no scale component may be 0, or the matrix would have
// no inverse.
struct TRSCase
{
    Vector3f position;
    Vector3f axis;
    float degrees;
    Vector3f scale;
};

TEST(Matrix4x4, TRSTimesInverseIsIdentity)
{
    // The fourth row mirrors y and turns almost half way round; the fifth mixes scales from 0.1 to
    // 10.
    const TRSCase cases[] = {
        {{0, 0, 0}, {0, 1, 0}, 0, {1, 1, 1}},
        {{1, 2, 3}, {0, 0, 1}, 90, {2, 3, 4}},
        {{-10, 5, 0.5F}, {1, 1, 1}, 33, {0.5F, 0.5F, 0.5F}},
        {{10, -20, 30}, {1, 0, 0}, 179, {1, -1, 2}},
        {{0.1F, 0.2F, 0.3F}, {0.3F, -0.5F, 0.8F}, 250, {10, 0.1F, 3}},
    };
    for (const TRSCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "position " << c.position << " degrees " << c.degrees);
        Matrix4x4f m;
        m.SetTRS(c.position, AxisAngleDegrees(c.axis, c.degrees), c.scale);

        Matrix4x4f full;
        ASSERT_TRUE(InvertMatrix4x4Full(m.GetPtr(), full.GetPtr()));
        EXPECT_TRUE(Near(m * full, Matrix4x4f::identity));
        EXPECT_TRUE(Near(full * m, Matrix4x4f::identity));

        Matrix4x4f general;
        ASSERT_TRUE(InvertMatrix4x4General(m.GetPtr(), general.GetPtr()));
        EXPECT_TRUE(Near(m * general, Matrix4x4f::identity));

        // In and out may be the same matrix.
        Matrix4x4f inPlace = m;
        // Working in place, the routine must not overwrite elements it still has to read; the
        // separately stored result shows whether it did.
        ASSERT_TRUE(InvertMatrix4x4General(inPlace.GetPtr(), inPlace.GetPtr()));
        EXPECT_TRUE(Near(inPlace, general));
        inPlace = m;
        ASSERT_TRUE(inPlace.Invert_Full());
        EXPECT_TRUE(Near(inPlace, full));
    }
}

TEST(Matrix4x4, InvertingASingularMatrixFailsWithZeroResult)
{
    Matrix4x4f zero;
    zero.SetZero();
    Matrix4x4f flat;
    // Scale 0 in y flattens space onto a plane, so the determinant is 0 despite the translation.
    flat.SetScale(Vector3f(1, 0, 1));
    flat.SetPosition(Vector3f(5, 5, 5));
    // Filled with 1 to 16, each column is the previous one plus 4. The columns therefore depend on
    // each other although no element is zero.
    Matrix4x4f rankTwo;
    for (int i = 0; i < 16; ++i)
        rankTwo.m_Data[i] = (float)(i + 1);

    const Matrix4x4f* singular[] = {&zero, &flat, &rankTwo};
    for (const Matrix4x4f* m : singular)
    {
        Matrix4x4f out;
        EXPECT_FALSE(InvertMatrix4x4General(m->GetPtr(), out.GetPtr()));
        for (float f : out.m_Data)
            EXPECT_EQ(f, 0.0F);
        // Refilled so that the zeros checked next come from the second routine and not from the
        // first.
        out.SetIdentity();
        EXPECT_FALSE(InvertMatrix4x4Full(m->GetPtr(), out.GetPtr()));
        for (float f : out.m_Data)
            EXPECT_EQ(f, 0.0F);
    }

    // Tiny but regular scales and a large translation are not mistaken for singular.
    Matrix4x4f small;
    // The determinant is only about 1e-9, so a fixed threshold on it could wrongly reject this
    // matrix.
    small.SetScale(Vector3f(1e-3F, 1e-3F, 1e-3F));
    small.SetPosition(Vector3f(1e5F, 0, 0));
    Matrix4x4f out;
    ASSERT_TRUE(InvertMatrix4x4General(small.GetPtr(), out.GetPtr()));
    EXPECT_NEAR(out.Get(0, 0), 1000.0F, 1e-3F);
    // The inverse translation is -1e5 * 1000 = -1e8, where neighbouring floats are 8 apart, hence
    // the wide tolerance.
    EXPECT_NEAR(out.Get(0, 3), -1e8F, 1e2F);
    ASSERT_TRUE(InvertMatrix4x4Full(small.GetPtr(), out.GetPtr()));
    EXPECT_NEAR(out.Get(2, 2), 1000.0F, 1e-3F);
}

TEST(Matrix4x4, PerspectiveUsesTheCotangentOfHalfTheViewAngle)
{
    Matrix4x4f m;
    // The aspect of 2 halves the x scale to 0.5. With near 1 and far 3 the depth terms are 4 / -2
    // = -2 and 6 / -2 = -3.
    m.SetPerspective(90.0F, 2.0F, 1.0F, 3.0F); // cotangent(45 degrees) = 1
    EXPECT_NEAR(m.Get(0, 0), 0.5F, 1e-6F);
    EXPECT_NEAR(m.Get(1, 1), 1.0F, 1e-6F);
    EXPECT_FLOAT_EQ(m.Get(2, 2), -2.0F); // (near + far) / (near - far)
    EXPECT_FLOAT_EQ(m.Get(2, 3), -3.0F); // 2 near far / (near - far)
    // Puts -z into w, so points in front of the viewer, at negative z, divide by a positive
    // number.
    EXPECT_EQ(m.Get(3, 2), -1.0F);
    EXPECT_EQ(m.Get(3, 3), 0.0F);
    EXPECT_EQ(m.Get(0, 3), 0.0F);

    Vector3f p;
    ASSERT_TRUE(ProjectPointThroughMatrix(m, Vector3f(0, 0, -1), &p));
    EXPECT_TRUE(Near(p, Vector3f(0, 0, -1)));
    // A corner of the far plane: x = 3, y = 3, z = 6 - 3 = 3 and w = 3, so each coordinate divides
    // to 1.
    ASSERT_TRUE(ProjectPointThroughMatrix(m, Vector3f(6, 3, -3), &p));
    EXPECT_TRUE(Near(p, Vector3f(1, 1, 1)));

    m.SetPerspective(60.0F, 1.0F, 0.3F, 1000.0F);
    EXPECT_NEAR(m.Get(1, 1), 1.7320508F, 1e-5F);
}

TEST(Matrix4x4, OrthoMapsTheBoxOntoClipSpace)
{
    Matrix4x4f m;
    m.SetOrtho(-1, 3, -2, 2, 1, 5);
    // Near and far are distances along -z, so far 5 is z = -5 and maps to 1.
    EXPECT_TRUE(Near(m.MultiplyPoint3(Vector3f(3, 2, -5)), Vector3f(1, 1, 1)));
    EXPECT_TRUE(Near(m.MultiplyPoint3(Vector3f(-1, -2, -1)), Vector3f(-1, -1, -1)));
    EXPECT_EQ(m.Get(3, 3), 1.0F);
}

TEST(Matrix4x4, ProjectPointRefusesWNearZero)
{
    struct Case
    {
        float w;
        bool ok;
    };
    // The limit applies to the size of w and lies between 1e-7 and 2e-7; a clearly negative w is
    // accepted.
    const Case cases[] = {{0.0F, false}, {1e-7F, false}, {-1e-7F, false}, {2e-7F, true}, {-0.5F, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.w);
        Matrix4x4f m;
        m.Get(3, 3) = c.w;
        // Filled with 9s so that the zero expected on refusal has to be written by the call.
        Vector3f out(9, 9, 9);
        EXPECT_EQ(ProjectPointThroughMatrix(m, Vector3f(1, 2, 3), &out), c.ok);
        // The tolerance grows with the largest coordinate: for w = 2e-7 that is 1.5e7, which
        // allows an error of 150.
        if (c.ok)
            EXPECT_TRUE(Near(out, Vector3f(1, 2, 3) / c.w, 1e-5F * Abs(3 / c.w)));
        else
            EXPECT_EQ(out, Vector3f::zero);
    }
}

TEST(Matrix4x4, TransposeAndIdentityTolerance)
{
    Matrix4x4f m;
    for (int i = 0; i < 16; ++i)
        m.m_Data[i] = (float)i;
    Matrix4x4f t = m;
    t.Transpose();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(t.Get(r, c), m.Get(c, r));
    Matrix4x4f t2;
    TransposeMatrix4x4(&m, &t2);
    // Transposing only moves values, so no tolerance is needed.
    EXPECT_TRUE(Near(t2, t, 0.0F));
    TransposeMatrix4x4(&t2, &t2); // aliasing is fine
    EXPECT_TRUE(Near(t2, m, 0.0F));

    Matrix4x4f id;
    // Both deviations are half the default tolerance of 1e-5, one off the diagonal and one on it.
    id.Get(1, 2) = 0.5e-5F;
    id.Get(3, 3) = 1.0F - 0.5e-5F;
    EXPECT_TRUE(id.IsIdentity());
    id.Get(0, 3) = 2e-5F;
    EXPECT_FALSE(id.IsIdentity());
    EXPECT_TRUE(id.IsIdentity(1e-4F));

    EXPECT_TRUE(m.IsFinite());
    m.Get(2, 2) = std::numeric_limits<float>::infinity();
    EXPECT_FALSE(m.IsFinite());
}

TEST(Matrix3x3, InverseTransposeAndConversions)
{
    Matrix3x3f m;
    m.SetScale(Vector3f(2, 4, 8));
    ASSERT_TRUE(m.Invert());
    EXPECT_TRUE(Near(m.MultiplyVector3(Vector3f(1, 1, 1)), Vector3f(0.5F, 0.25F, 0.125F)));

    // The second row is twice the first, which makes the determinant exactly 0.
    Matrix3x3f singular(1, 2, 3, 2, 4, 6, 0, 0, 1);
    EXPECT_FALSE(singular.Invert());
    EXPECT_EQ(singular.GetDeterminant(), 0.0F);

    Matrix3x3f r;
    QuaternionToMatrix(AxisAngleDegrees(Vector3f(1, 2, 3), 40), r);
    Matrix3x3f inv = r;
    ASSERT_TRUE(inv.Invert());
    Matrix3x3f transposed = r;
    transposed.Transpose();
    // The inverse of a pure rotation is its transpose, which gives an independent expected value.
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(inv[i], transposed[i], 1e-5F);
    EXPECT_TRUE((r * inv).IsIdentity(1e-5F));

    // From the upper-left of a 4x4, and back.
    Matrix4x4f m4;
    m4.SetTRS(Vector3f(7, 8, 9), AxisAngleDegrees(Vector3f(1, 2, 3), 40), Vector3f(2, 2, 2));
    Matrix3x3f upper(m4);
    // The 3x3 part has no room for the translation (7,8,9), so the comparison uses directions,
    // which ignore it.
    EXPECT_TRUE(Near(upper.MultiplyVector3(Vector3f(1, 0, 0)), m4.MultiplyVector3(Vector3f(1, 0, 0))));
    Matrix4x4f back(upper);
    EXPECT_EQ(back.GetPosition(), Vector3f::zero);
    EXPECT_EQ(back.Get(3, 3), 1.0F);
}
