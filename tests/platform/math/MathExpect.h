/*
 * Overloads that compare component by component with EXPECT_NEAR, so a mismatch fails the test but
 * the remaining components are still compared. The tolerance is absolute, not scaled to the size
 * of the values.
 */
#pragma once
// Near-equality checks for vectors, quaternions and matrices.

#include "platform/math/D3DXMath.h"

#include <gtest/gtest.h>

inline void ExpectNear(const D3DXVECTOR3& a, const D3DXVECTOR3& b, float tolerance = 1e-5f)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

inline void ExpectNear(const D3DXVECTOR4& a, const D3DXVECTOR4& b, float tolerance = 1e-5f)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
    EXPECT_NEAR(a.w, b.w, tolerance);
}

// q and -q are the same rotation but fail here, because signs are compared too.
inline void ExpectNear(const D3DXQUATERNION& a, const D3DXQUATERNION& b, float tolerance = 1e-5f)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
    EXPECT_NEAR(a.w, b.w, tolerance);
}

inline void ExpectNear(const D3DXMATRIX& a, const D3DXMATRIX& b, float tolerance = 1e-5f)
{
    // The failure text gives row, then column: "element 12" means m[1][2].
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(a.m[i][j], b.m[i][j], tolerance) << "element " << i << j;
}
