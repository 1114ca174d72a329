/*
 * Implements vector, matrix, quaternion and half-float arithmetic for the row-vector convention,
 * where a point multiplies a matrix from the left and the leftmost factor of a product acts first.
 * Larger operations are built from smaller ones: projection and unprojection combine matrices
 * through D3DXMatrixMultiply, view matrices come from cross products and normalised axes, and the
 * inverse works from 2x2 minors. Functions that could read an input again after starting to write
 * build the result in a local first, which lets callers update a value in place. No state is kept
 * between calls, so there is no set-up and no required call order. Zero lengths and singular
 * matrices are tested by exact comparison with 0, without a tolerance.
 */
#include "platform/math/D3DXMath.h"
#include "platform/math/D3DXMathInline.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Vectors -------------------------------------------------------------------

float D3DXVec3LengthSq(const D3DXVECTOR3* v) { return v->x * v->x + v->y * v->y + v->z * v->z; }

float D3DXVec3Length(const D3DXVECTOR3* v) { return std::sqrt(D3DXVec3LengthSq(v)); }

float D3DXVec3Dot(const D3DXVECTOR3* a, const D3DXVECTOR3* b) { return a->x * b->x + a->y * b->y + a->z * b->z; }

D3DXVECTOR3* D3DXVec3Cross(D3DXVECTOR3* out, const D3DXVECTOR3* a, const D3DXVECTOR3* b)
{
    // The whole product is formed before out is written; storing x directly would corrupt the y
    // and z sums when out is a or b. Example: (1,0,0) x (0,1,0) gives (0,0,1).
    const D3DXVECTOR3 r(a->y * b->z - a->z * b->y, a->z * b->x - a->x * b->z, a->x * b->y - a->y * b->x);
    *out = r;
    return out;
}

D3DXVECTOR3* D3DXVec3Normalize(D3DXVECTOR3* out, const D3DXVECTOR3* v)
{
    const float length = D3DXVec3Length(v);
    // Guards the divisions below, which would give NaN for a zero vector. Very short vectors land
    // here too: components around 1e-30 square to less than a float can hold, so their length
    // comes out 0.
    if (length == 0.0f) {
        *out = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
        return out;
    }
    *out = D3DXVECTOR3(v->x / length, v->y / length, v->z / length);
    return out;
}

// t is not clamped, so values outside 0 to 1 extrapolate along the line through a and b. Example:
// from x = 2 to x = 6, t = 0.25 gives 2 + 0.25 * 4 = 3.
D3DXVECTOR3* D3DXVec3Lerp(D3DXVECTOR3* out, const D3DXVECTOR3* a, const D3DXVECTOR3* b, float t)
{
    *out = D3DXVECTOR3(a->x + t * (b->x - a->x), a->y + t * (b->y - a->y), a->z + t * (b->z - a->z));
    return out;
}

D3DXVECTOR4* D3DXVec4Transform(D3DXVECTOR4* out, const D3DXVECTOR4* v, const D3DXMATRIX* m)
{
    // Each sum reads all four components of v, so they are collected here and stored at the end in
    // case out is v.
    D3DXVECTOR4 r;
    r.x = v->x * m->m[0][0] + v->y * m->m[1][0] + v->z * m->m[2][0] + v->w * m->m[3][0];
    r.y = v->x * m->m[0][1] + v->y * m->m[1][1] + v->z * m->m[2][1] + v->w * m->m[3][1];
    r.z = v->x * m->m[0][2] + v->y * m->m[1][2] + v->z * m->m[2][2] + v->w * m->m[3][2];
    r.w = v->x * m->m[0][3] + v->y * m->m[1][3] + v->z * m->m[2][3] + v->w * m->m[3][3];
    *out = r;
    return out;
}

D3DXVECTOR4* D3DXVec3Transform(D3DXVECTOR4* out, const D3DXVECTOR3* v, const D3DXMATRIX* m)
{
    // w = 1 makes row 3 of the matrix, the translation, count in full. The resulting w is handed
    // back undivided, unlike in D3DXVec3TransformCoord.
    const D3DXVECTOR4 p(*v, 1.0f);
    return D3DXVec4Transform(out, &p, m);
}

D3DXVECTOR3* D3DXVec3TransformCoord(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DXMATRIX* m)
{
    *out = Vec3TransformCoordInline(*v, *m);
    return out;
}

D3DXVECTOR3* D3DXVec3TransformNormal(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DXMATRIX* m)
{
    // w = 0 cancels row 3, so translation has no effect. The result is not renormalised, and a
    // matrix with scale changes its length.
    const D3DXVECTOR4 d(*v, 0.0f);
    D3DXVECTOR4 r;
    D3DXVec4Transform(&r, &d, m);
    *out = D3DXVECTOR3(r.x, r.y, r.z);
    return out;
}

namespace {

// world x view x projection, nulls counting as the identity.
D3DXMATRIX CombineWorldViewProjection(const D3DXMATRIX* projection, const D3DXMATRIX* view,
                                      const D3DXMATRIX* world)
{
    // Starting from the identity lets each factor be skipped on its own. The order world, view,
    // projection matters because the leftmost matrix reaches a row vector first.
    D3DXMATRIX m;
    D3DXMatrixIdentity(&m);
    if (world)
        m = *world;
    if (view)
        D3DXMatrixMultiply(&m, &m, view);
    if (projection)
        D3DXMatrixMultiply(&m, &m, projection);
    return m;
}

} // namespace

D3DXVECTOR3* D3DXVec3Project(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DVIEWPORT9* viewport,
                             const D3DXMATRIX* projection, const D3DXMATRIX* view, const D3DXMATRIX* world)
{
    const D3DXMATRIX m = CombineWorldViewProjection(projection, view, world);
    D3DXVECTOR3 p;
    D3DXVec3TransformCoord(&p, v, &m);
    // Without a viewport the result stays in the projected range, after the divide by w. With one,
    // x from -1 to 1 spans the width, and y is flipped because viewport rows grow downwards.
    // Example: X = 0 and Width = 640 turn x = 0 into (1 + 0) * 640 * 0.5 = 320, while y = 1 lands
    // on Y, the top edge.
    if (viewport) {
        p.x = static_cast<float>(viewport->X) + (1.0f + p.x) * static_cast<float>(viewport->Width) * 0.5f;
        p.y = static_cast<float>(viewport->Y) + (1.0f - p.y) * static_cast<float>(viewport->Height) * 0.5f;
        p.z = viewport->MinZ + p.z * (viewport->MaxZ - viewport->MinZ);
    }
    *out = p;
    return out;
}

D3DXVECTOR3* D3DXVec3Unproject(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DVIEWPORT9* viewport,
                               const D3DXMATRIX* projection, const D3DXMATRIX* view, const D3DXMATRIX* world)
{
    D3DXMATRIX m = CombineWorldViewProjection(projection, view, world);
    // Inverting in place works because D3DXMatrixInverse stores its result last. On a singular
    // matrix the early return leaves out unwritten, so callers must test the returned pointer
    // before using it.
    if (!D3DXMatrixInverse(&m, nullptr, &m))
        return nullptr;
    D3DXVECTOR3 p = *v;
    if (viewport) {
        // Undoes the viewport mapping of D3DXVec3Project term by term. Width, Height and this
        // depth range are divisors and must not be 0. Example: x = 320 with X = 0 and Width = 640
        // gives 2 * 320 / 640 - 1 = 0.
        const float depth = viewport->MaxZ - viewport->MinZ;
        p.x = 2.0f * (p.x - static_cast<float>(viewport->X)) / static_cast<float>(viewport->Width) - 1.0f;
        p.y = 1.0f - 2.0f * (p.y - static_cast<float>(viewport->Y)) / static_cast<float>(viewport->Height);
        p.z = (p.z - viewport->MinZ) / depth;
    }
    // The divide by w inside this call is what undoes the perspective divide; a plain matrix
    // product would leave the point scaled.
    D3DXVec3TransformCoord(out, &p, &m);
    return out;
}

// Matrices ------------------------------------------------------------------

D3DXMATRIX D3DXMATRIX::operator*(const D3DXMATRIX& b) const
{
    D3DXMATRIX r;
    D3DXMatrixMultiply(&r, this, &b);
    return r;
}

// Compares values exactly, not bits: 0 and -0 count as equal, and a matrix holding a NaN is
// unequal even to itself.
bool D3DXMATRIX::operator==(const D3DXMATRIX& b) const
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (m[i][j] != b.m[i][j])
                return false;
    return true;
}

D3DXMATRIX* D3DXMatrixIdentity(D3DXMATRIX* out)
{
    *out = D3DXMATRIX(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    return out;
}

// There is no tolerance, so a product that should cancel to the identity but carries a rounding
// error returns false.
bool D3DXMatrixIsIdentity(const D3DXMATRIX* m)
{
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    return *m == identity;
}

D3DXMATRIX* D3DXMatrixMultiply(D3DXMATRIX* out, const D3DXMATRIX* a, const D3DXMATRIX* b)
{
    // By value: out may be a or b.
    *out = MatrixMultiplyInline(*a, *b);
    return out;
}

D3DXMATRIX* D3DXMatrixTranspose(D3DXMATRIX* out, const D3DXMATRIX* m)
{
    // Writing straight into out would overwrite entries still to be read when out is m.
    D3DXMATRIX r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = m->m[j][i];
    *out = r;
    return out;
}

namespace {

// Cofactor matrix pieces: the 2x2 minors of rows 0-1 and rows 2-3.
struct cMinors {
    // Both arrays list the column pairs in the order 01, 02, 03, 12, 13, 23. With that order, s[i]
    // and c[5 - i] use complementary columns, which the determinant relies on. s comes from rows 0
    // and 1.
    float s[6];
    // The same column pairs taken from rows 2 and 3.
    float c[6];
};

cMinors ComputeMinors(const D3DXMATRIX& a)
{
    const auto& m = a.m;
    cMinors r;
    r.s[0] = m[0][0] * m[1][1] - m[1][0] * m[0][1];
    r.s[1] = m[0][0] * m[1][2] - m[1][0] * m[0][2];
    r.s[2] = m[0][0] * m[1][3] - m[1][0] * m[0][3];
    r.s[3] = m[0][1] * m[1][2] - m[1][1] * m[0][2];
    r.s[4] = m[0][1] * m[1][3] - m[1][1] * m[0][3];
    r.s[5] = m[0][2] * m[1][3] - m[1][2] * m[0][3];
    r.c[5] = m[2][2] * m[3][3] - m[3][2] * m[2][3];
    r.c[4] = m[2][1] * m[3][3] - m[3][1] * m[2][3];
    r.c[3] = m[2][1] * m[3][2] - m[3][1] * m[2][2];
    r.c[2] = m[2][0] * m[3][3] - m[3][0] * m[2][3];
    r.c[1] = m[2][0] * m[3][2] - m[3][0] * m[2][2];
    r.c[0] = m[2][0] * m[3][1] - m[3][0] * m[2][1];
    return r;
}

float DeterminantFromMinors(const cMinors& k)
{
    // Laplace expansion along the first two rows: each minor of rows 0-1 times the one of rows 2-3
    // on the other two columns, with signs + - + + - +. Example: the diagonal matrix (2, 3, 4, 5)
    // has s[0] = 6 and c[5] = 20 and the rest 0, giving 120.
    return k.s[0] * k.c[5] - k.s[1] * k.c[4] + k.s[2] * k.c[3] + k.s[3] * k.c[2] - k.s[4] * k.c[1] +
           k.s[5] * k.c[0];
}

} // namespace

float D3DXMatrixDeterminant(const D3DXMATRIX* m) { return DeterminantFromMinors(ComputeMinors(*m)); }

// Builds the adjugate, the transposed cofactor matrix, and multiplies it by 1 / determinant. The
// SSE2 branch and the scalar branch evaluate the same formulas in the same order, so a change to
// one has to be mirrored in the other for results to agree across builds.
D3DXMATRIX* D3DXMatrixInverse(D3DXMATRIX* out, float* determinant, const D3DXMATRIX* in)
{
#if defined(__SSE2__)
    // Every lane below is one product difference of the scalar formulas, in their order: the same bits.
    const __m128 r0 = _mm_loadu_ps(in->m[0]), r1 = _mm_loadu_ps(in->m[1]);
    const __m128 r2 = _mm_loadu_ps(in->m[2]), r3 = _mm_loadu_ps(in->m[3]);
    // The minors of a row pair: (a0 b1 - b0 a1, a0 b2 - b0 a2, a0 b3 - b0 a3, a1 b2 - b1 a2).
    auto head = [](__m128 a, __m128 b) {
        // _MM_SHUFFLE names lanes from the highest down, so this picks (a0, a0, a0, a1) and the
        // next operand (b1, b2, b3, b2).
        const __m128 x = _mm_mul_ps(_mm_shuffle_ps(a, a, _MM_SHUFFLE(1, 0, 0, 0)),
                                    _mm_shuffle_ps(b, b, _MM_SHUFFLE(2, 3, 2, 1)));
        const __m128 y = _mm_mul_ps(_mm_shuffle_ps(b, b, _MM_SHUFFLE(1, 0, 0, 0)),
                                    _mm_shuffle_ps(a, a, _MM_SHUFFLE(2, 3, 2, 1)));
        return _mm_sub_ps(x, y);
    };
    const __m128 s03 = head(r0, r1), c03 = head(r2, r3);
    // (s4, s5, c4, c5): a1 b3 - b1 a3 and a2 b3 - b2 a3 of both pairs.
    const __m128 t = _mm_sub_ps(
        _mm_mul_ps(_mm_shuffle_ps(r0, r2, _MM_SHUFFLE(2, 1, 2, 1)), _mm_shuffle_ps(r1, r3, _MM_SHUFFLE(3, 3, 3, 3))),
        _mm_mul_ps(_mm_shuffle_ps(r1, r3, _MM_SHUFFLE(2, 1, 2, 1)), _mm_shuffle_ps(r0, r2, _MM_SHUFFLE(3, 3, 3, 3))));
    // The aligned stores below require 16-byte alignment, which alignas gives to all three arrays.
    // s has room for the four lanes stored at once plus s[4] and s[5] filled in from tail; its
    // last two entries are not read.
    alignas(16) float s[8], c[4], tail[4];
    _mm_store_ps(s, s03);
    _mm_store_ps(c, c03);
    _mm_store_ps(tail, t);
    s[4] = tail[0];
    s[5] = tail[1];
    const float c4 = tail[2], c5 = tail[3];
    const float det = s[0] * c5 - s[1] * c4 + s[2] * c[3] + s[3] * c[2] - s[4] * c[1] + s[5] * c[0];
    // Reported before the singular test, so the caller receives the 0 even when the function
    // returns null.
    if (determinant)
        *determinant = det;
    // Only an exact 0 counts as singular. A nearly singular matrix goes on with a very large
    // reciprocal and yields correspondingly large entries.
    if (det == 0.0f)
        return nullptr;
    const float inv = 1.0f / det;
    // Four cofactors a row, each lane (a x - b y + c z) * inv. The alternate lanes take negated inputs:
    // (-a) x - (-b) y + (-c) z is -a x + b y - c z to the bit, zeros' signs included.
    const __m128 odd = _mm_castsi128_ps(_mm_set_epi32(INT32_MIN, 0, INT32_MIN, 0));
    // odd flips the sign bit of lanes 1 and 3, even that of lanes 0 and 2. Together they lay the
    // cofactor checkerboard over the result: rows 0 and 2 run + - + -, rows 1 and 3 run - + - +.
    const __m128 even = _mm_castsi128_ps(_mm_set_epi32(0, INT32_MIN, 0, INT32_MIN));
    // Column j of rows 1, 0, 3, 2.
    const __m128 lo10 = _mm_unpacklo_ps(r1, r0), lo32 = _mm_unpacklo_ps(r3, r2);
    const __m128 hi10 = _mm_unpackhi_ps(r1, r0), hi32 = _mm_unpackhi_ps(r3, r2);
    // The rows are swapped within each pair because result columns 0 and 1 need source rows 1 and
    // 0, and columns 2 and 3 need rows 3 and 2. _mm_movehl_ps puts the high half of its second
    // operand in the low lanes, hence the reversed arguments for p1 and p3.
    const __m128 p0 = _mm_movelh_ps(lo10, lo32), p1 = _mm_movehl_ps(lo32, lo10);
    const __m128 p2 = _mm_movelh_ps(hi10, hi32), p3 = _mm_movehl_ps(hi32, hi10);
    // (c_i, c_i, s_i, s_i).
    const __m128 x0 = _mm_shuffle_ps(c03, s03, _MM_SHUFFLE(0, 0, 0, 0));
    const __m128 x1 = _mm_shuffle_ps(c03, s03, _MM_SHUFFLE(1, 1, 1, 1));
    const __m128 x2 = _mm_shuffle_ps(c03, s03, _MM_SHUFFLE(2, 2, 2, 2));
    const __m128 x3 = _mm_shuffle_ps(c03, s03, _MM_SHUFFLE(3, 3, 3, 3));
    // t holds (s4, s5, c4, c5), so lanes 2 and 0 give (c4, c4, s4, s4), the same layout as x0 to
    // x3.
    const __m128 x4 = _mm_shuffle_ps(t, t, _MM_SHUFFLE(0, 0, 2, 2));
    const __m128 x5 = _mm_shuffle_ps(t, t, _MM_SHUFFLE(1, 1, 3, 3));
    const __m128 vinv = _mm_set1_ps(inv);
    D3DXMATRIX r;
    auto row = [&](float* o, __m128 sign, __m128 a, __m128 x, __m128 b, __m128 y, __m128 cc, __m128 z) {
        a = _mm_xor_ps(a, sign);
        b = _mm_xor_ps(b, sign);
        cc = _mm_xor_ps(cc, sign);
        const __m128 v = _mm_add_ps(_mm_sub_ps(_mm_mul_ps(a, x), _mm_mul_ps(b, y)), _mm_mul_ps(cc, z));
        _mm_storeu_ps(o, _mm_mul_ps(v, vinv));
    };
    // Result row i leaves out source column i, so p0 is absent here and p1 from the next row. Lane
    // 0 works out as m11 * c5 - m12 * c4 + m13 * c3, the first scalar entry.
    row(r.m[0], odd, p1, x5, p2, x4, p3, x3);
    row(r.m[1], even, p0, x5, p2, x2, p3, x1);
    row(r.m[2], odd, p0, x4, p1, x2, p3, x0);
    row(r.m[3], even, p0, x3, p1, x1, p2, x0);
#else
    const cMinors k = ComputeMinors(*in);
    const float det = DeterminantFromMinors(k);
    if (determinant)
        *determinant = det;
    if (det == 0.0f)
        return nullptr;
    const float inv = 1.0f / det;
    const auto& m = in->m;
    const float* s = k.s;
    const float* c = k.c;
    D3DXMATRIX r;
    // Result columns 0 and 1 use the minors of rows 2-3, columns 2 and 3 those of rows 0-1.
    // Example: for the diagonal matrix (2, 3, 4, 5), c[5] is 20 and the determinant 120, so this
    // entry is 3 * 20 / 120 = 0.5, the reciprocal of 2.
    r.m[0][0] = (m[1][1] * c[5] - m[1][2] * c[4] + m[1][3] * c[3]) * inv;
    r.m[0][1] = (-m[0][1] * c[5] + m[0][2] * c[4] - m[0][3] * c[3]) * inv;
    r.m[0][2] = (m[3][1] * s[5] - m[3][2] * s[4] + m[3][3] * s[3]) * inv;
    r.m[0][3] = (-m[2][1] * s[5] + m[2][2] * s[4] - m[2][3] * s[3]) * inv;
    r.m[1][0] = (-m[1][0] * c[5] + m[1][2] * c[2] - m[1][3] * c[1]) * inv;
    r.m[1][1] = (m[0][0] * c[5] - m[0][2] * c[2] + m[0][3] * c[1]) * inv;
    r.m[1][2] = (-m[3][0] * s[5] + m[3][2] * s[2] - m[3][3] * s[1]) * inv;
    r.m[1][3] = (m[2][0] * s[5] - m[2][2] * s[2] + m[2][3] * s[1]) * inv;
    r.m[2][0] = (m[1][0] * c[4] - m[1][1] * c[2] + m[1][3] * c[0]) * inv;
    r.m[2][1] = (-m[0][0] * c[4] + m[0][1] * c[2] - m[0][3] * c[0]) * inv;
    r.m[2][2] = (m[3][0] * s[4] - m[3][1] * s[2] + m[3][3] * s[0]) * inv;
    r.m[2][3] = (-m[2][0] * s[4] + m[2][1] * s[2] - m[2][3] * s[0]) * inv;
    r.m[3][0] = (-m[1][0] * c[3] + m[1][1] * c[1] - m[1][2] * c[0]) * inv;
    r.m[3][1] = (m[0][0] * c[3] - m[0][1] * c[1] + m[0][2] * c[0]) * inv;
    r.m[3][2] = (-m[3][0] * s[3] + m[3][1] * s[1] - m[3][2] * s[0]) * inv;
    r.m[3][3] = (m[2][0] * s[3] - m[2][1] * s[1] + m[2][2] * s[0]) * inv;
#endif
    *out = r;
    return out;
}

D3DXMATRIX* D3DXMatrixTranslation(D3DXMATRIX* out, float x, float y, float z)
{
    // The identity must be written first, since it would otherwise erase the translation row.
    D3DXMatrixIdentity(out);
    out->m[3][0] = x;
    out->m[3][1] = y;
    out->m[3][2] = z;
    return out;
}

D3DXMATRIX* D3DXMatrixScaling(D3DXMATRIX* out, float sx, float sy, float sz)
{
    *out = D3DXMATRIX(sx, 0, 0, 0, 0, sy, 0, 0, 0, 0, sz, 0, 0, 0, 0, 1);
    return out;
}

// The angle is in radians. A positive angle turns +y towards +z: at a quarter turn, row 1 becomes
// (0, 0, 1).
D3DXMATRIX* D3DXMatrixRotationX(D3DXMATRIX* out, float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    *out = D3DXMATRIX(1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1);
    return out;
}

// A positive angle turns +z towards +x, which is why the minus sign sits in row 0 here and not in
// the lower row as for x and z.
D3DXMATRIX* D3DXMatrixRotationY(D3DXMATRIX* out, float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    *out = D3DXMATRIX(c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1);
    return out;
}

// A positive angle turns +x towards +y.
D3DXMATRIX* D3DXMatrixRotationZ(D3DXMATRIX* out, float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    *out = D3DXMATRIX(c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    return out;
}

D3DXMATRIX* D3DXMatrixRotationAxis(D3DXMATRIX* out, const D3DXVECTOR3* axis, float angle)
{
    // The formula below holds for a unit axis only, hence the normalised copy. With the axis (0,
    // 0, 1) it reduces to D3DXMatrixRotationZ. A zero axis stays zero and leaves just cos(angle)
    // on the first three diagonal entries.
    D3DXVECTOR3 n;
    D3DXVec3Normalize(&n, axis);
    const float c = std::cos(angle), s = std::sin(angle), k = 1.0f - c;
    *out = D3DXMATRIX(k * n.x * n.x + c, k * n.x * n.y + s * n.z, k * n.x * n.z - s * n.y, 0,
                      k * n.x * n.y - s * n.z, k * n.y * n.y + c, k * n.y * n.z + s * n.x, 0,
                      k * n.x * n.z + s * n.y, k * n.y * n.z - s * n.x, k * n.z * n.z + c, 0,
                      0, 0, 0, 1);
    return out;
}

D3DXMATRIX* D3DXMatrixRotationQuaternion(D3DXMATRIX* out, const D3DXQUATERNION* q)
{
    // The quaternion is used as given and must have unit length for the result to be a pure
    // rotation. Example: (0, 0, 0.7071, 0.7071) gives z * z = w * z = 0.5, so row 0 is (0, 1, 0):
    // a quarter turn from x to y. An all-zero quaternion yields the identity.
    const float x = q->x, y = q->y, z = q->z, w = q->w;
    *out = D3DXMATRIX(1.0f - 2.0f * (y * y + z * z), 2.0f * (x * y + w * z), 2.0f * (x * z - w * y), 0,
                      2.0f * (x * y - w * z), 1.0f - 2.0f * (x * x + z * z), 2.0f * (y * z + w * x), 0,
                      2.0f * (x * z + w * y), 2.0f * (y * z - w * x), 1.0f - 2.0f * (x * x + y * y), 0,
                      0, 0, 0, 1);
    return out;
}

D3DXMATRIX* D3DXMatrixRotationYawPitchRoll(D3DXMATRIX* out, float yaw, float pitch, float roll)
{
    // The parameters come in the reverse of the order in which the rotations act, so swapping the
    // products below changes the orientation.
    D3DXMATRIX r, p, y;
    D3DXMatrixRotationZ(&r, roll);
    D3DXMatrixRotationX(&p, pitch);
    D3DXMatrixRotationY(&y, yaw);
    D3DXMatrixMultiply(&r, &r, &p);
    return D3DXMatrixMultiply(out, &r, &y);
}

namespace {

// View matrix from its axes: the axes are the columns, the eye moves to the origin.
D3DXMATRIX* ViewFromAxes(D3DXMATRIX* out, const D3DXVECTOR3& xAxis, const D3DXVECTOR3& yAxis,
                         const D3DXVECTOR3& zAxis, const D3DXVECTOR3& eye)
{
    *out = D3DXMATRIX(xAxis.x, yAxis.x, zAxis.x, 0, xAxis.y, yAxis.y, zAxis.y, 0, xAxis.z, yAxis.z, zAxis.z, 0,
                      -D3DXVec3Dot(&xAxis, &eye), -D3DXVec3Dot(&yAxis, &eye), -D3DXVec3Dot(&zAxis, &eye), 1);
    // The last row holds negated dot products so that the eye itself transforms to (0, 0, 0). This
    // takes the place of a general inverse and holds because the three axes are perpendicular unit
    // vectors.
    return out;
}

// Shared by both handednesses: the callers differ only in the direction passed as forward, which
// becomes the view's +z axis. If forward is zero or exactly parallel to up, the cross product is
// zero, normalising keeps it zero, and the matrix has empty x and y columns.
D3DXMATRIX* LookAlong(D3DXMATRIX* out, const D3DXVECTOR3& eye, const D3DXVECTOR3& forward, const D3DXVECTOR3& up)
{
    D3DXVECTOR3 zAxis, xAxis, yAxis;
    D3DXVec3Normalize(&zAxis, &forward);
    // The operand order up x z, then z x x, fixes the sign of the axes; reversing either would
    // mirror the view.
    D3DXVec3Cross(&xAxis, &up, &zAxis);
    D3DXVec3Normalize(&xAxis, &xAxis);
    D3DXVec3Cross(&yAxis, &zAxis, &xAxis);
    D3DXVec3Normalize(&yAxis, &yAxis);
    return ViewFromAxes(out, xAxis, yAxis, zAxis, eye);
}

} // namespace

D3DXMATRIX* D3DXMatrixLookAtRH(D3DXMATRIX* out, const D3DXVECTOR3* eye, const D3DXVECTOR3* at, const D3DXVECTOR3* up)
{
    // The z axis points from the target back to the eye, so visible points have negative view z.
    // Example: eye (0, 0, 5) looking at the origin puts the origin at z = -5.
    return LookAlong(out, *eye, *eye - *at, *up);
}

D3DXMATRIX* D3DXMatrixLookAtLH(D3DXMATRIX* out, const D3DXVECTOR3* eye, const D3DXVECTOR3* at, const D3DXVECTOR3* up)
{
    // The z axis points from the eye to the target, so the target lies at positive view z, at its
    // distance from the eye.
    return LookAlong(out, *eye, *at - *eye, *up);
}

D3DXMATRIX* D3DXMatrixPerspectiveFovRH(D3DXMATRIX* out, float fovY, float aspect, float zNear, float zFar)
{
    // The cotangent of half the vertical angle, in radians: 90 degrees gives a scale of 1. The -1
    // in row 2 makes w equal to -z, and depth runs from 0 at zNear to 1 at zFar. Example: planes 1
    // and 101 give -1.01 for both depth terms, so z = -1 maps to 0 and z = -101 to 101 / 101 = 1.
    const float yScale = std::cos(fovY * 0.5f) / std::sin(fovY * 0.5f);
    const float xScale = yScale / aspect;
    *out = D3DXMATRIX(xScale, 0, 0, 0, 0, yScale, 0, 0, 0, 0, zFar / (zNear - zFar), -1, 0, 0,
                      zNear * zFar / (zNear - zFar), 0);
    return out;
}

D3DXMATRIX* D3DXMatrixPerspectiveFovLH(D3DXMATRIX* out, float fovY, float aspect, float zNear, float zFar)
{
    // Same scales as the right-handed form, but w equals +z, so points in front of the camera have
    // positive z. The depth range is again 0 to 1.
    const float yScale = std::cos(fovY * 0.5f) / std::sin(fovY * 0.5f);
    const float xScale = yScale / aspect;
    *out = D3DXMATRIX(xScale, 0, 0, 0, 0, yScale, 0, 0, 0, 0, zFar / (zFar - zNear), 1, 0, 0,
                      -zNear * zFar / (zFar - zNear), 0);
    return out;
}

// Maps left and right to x = -1 and 1, bottom and top to y = -1 and 1, and z = -zNear and -zFar to
// 0 and 1; w stays 1. Bottom may exceed top to flip y: with bottom 480 and top 0, y = 0 maps to 1
// and y = 480 to -1. The two bounds of each pair must differ, as their differences are divisors.
D3DXMATRIX* D3DXMatrixOrthoOffCenterRH(D3DXMATRIX* out, float left, float right, float bottom, float top,
                                       float zNear, float zFar)
{
    *out = D3DXMATRIX(2.0f / (right - left), 0, 0, 0, 0, 2.0f / (top - bottom), 0, 0, 0, 0, 1.0f / (zNear - zFar), 0,
                      (left + right) / (left - right), (top + bottom) / (bottom - top), zNear / (zNear - zFar), 1);
    return out;
}

// Only the z scale differs in sign from the right-handed form: z = zNear maps to 0 and z = zFar to
// 1.
D3DXMATRIX* D3DXMatrixOrthoOffCenterLH(D3DXMATRIX* out, float left, float right, float bottom, float top,
                                       float zNear, float zFar)
{
    *out = D3DXMATRIX(2.0f / (right - left), 0, 0, 0, 0, 2.0f / (top - bottom), 0, 0, 0, 0, 1.0f / (zFar - zNear), 0,
                      (left + right) / (left - right), (top + bottom) / (bottom - top), zNear / (zNear - zFar), 1);
    return out;
}

// Quaternions ---------------------------------------------------------------

D3DXQUATERNION* D3DXQuaternionIdentity(D3DXQUATERNION* out)
{
    *out = D3DXQUATERNION(0.0f, 0.0f, 0.0f, 1.0f);
    return out;
}

float D3DXQuaternionDot(const D3DXQUATERNION* a, const D3DXQUATERNION* b)
{
    return a->x * b->x + a->y * b->y + a->z * b->z + a->w * b->w;
}

float D3DXQuaternionLength(const D3DXQUATERNION* q) { return std::sqrt(D3DXQuaternionDot(q, q)); }

D3DXQUATERNION* D3DXQuaternionNormalize(D3DXQUATERNION* out, const D3DXQUATERNION* q)
{
    const float length = D3DXQuaternionLength(q);
    // Avoids dividing 0 by 0. The result is all zeros, not the identity rotation.
    if (length == 0.0f) {
        *out = D3DXQUATERNION(0.0f, 0.0f, 0.0f, 0.0f);
        return out;
    }
    *out = D3DXQUATERNION(q->x / length, q->y / length, q->z / length, q->w / length);
    return out;
}

// For unit quaternions the argument order matches D3DXMatrixMultiply: converting the result to a
// matrix gives the matrix of a times the matrix of b, up to rounding.
D3DXQUATERNION* D3DXQuaternionMultiply(D3DXQUATERNION* out, const D3DXQUATERNION* a, const D3DXQUATERNION* b)
{
    // Hamilton product b * a, so that a is applied first.
    const D3DXQUATERNION r(b->w * a->x + b->x * a->w + b->y * a->z - b->z * a->y,
                           b->w * a->y - b->x * a->z + b->y * a->w + b->z * a->x,
                           b->w * a->z + b->x * a->y - b->y * a->x + b->z * a->w,
                           b->w * a->w - b->x * a->x - b->y * a->y - b->z * a->z);
    *out = r;
    return out;
}

D3DXQUATERNION* D3DXQuaternionRotationAxis(D3DXQUATERNION* out, const D3DXVECTOR3* axis, float angle)
{
    D3DXVECTOR3 n;
    D3DXVec3Normalize(&n, axis);
    // A quaternion stores half the angle. Example: a quarter turn about z gives (0, 0, 0.7071,
    // 0.7071).
    const float s = std::sin(angle * 0.5f);
    *out = D3DXQUATERNION(n.x * s, n.y * s, n.z * s, std::cos(angle * 0.5f));
    return out;
}

D3DXQUATERNION* D3DXQuaternionRotationMatrix(D3DXQUATERNION* out, const D3DXMATRIX* in)
{
    const auto& m = in->m;
    const float trace = m[0][0] + m[1][1] + m[2][2];
    D3DXQUATERNION q;
    // Each branch recovers one component from the diagonal and divides by four times it, so the
    // choice keeps the divisor large. For a rotation matrix the trace is 4w * w - 1; if it is not
    // positive, the largest of x, y and z is at least 0.5, so s is at least about 2. Example: a
    // half turn about x has diagonal (1, -1, -1), trace -1, and the x branch gives s = 4 and (1,
    // 0, 0, 0).
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f; // 4w
        q = D3DXQUATERNION((m[1][2] - m[2][1]) / s, (m[2][0] - m[0][2]) / s, (m[0][1] - m[1][0]) / s, 0.25f * s);
    } else if (m[0][0] >= m[1][1] && m[0][0] >= m[2][2]) {
        const float s = std::sqrt(1.0f + m[0][0] - m[1][1] - m[2][2]) * 2.0f; // 4x
        q = D3DXQUATERNION(0.25f * s, (m[0][1] + m[1][0]) / s, (m[0][2] + m[2][0]) / s, (m[1][2] - m[2][1]) / s);
    } else if (m[1][1] >= m[2][2]) {
        const float s = std::sqrt(1.0f + m[1][1] - m[0][0] - m[2][2]) * 2.0f; // 4y
        q = D3DXQUATERNION((m[0][1] + m[1][0]) / s, 0.25f * s, (m[1][2] + m[2][1]) / s, (m[2][0] - m[0][2]) / s);
    } else {
        const float s = std::sqrt(1.0f + m[2][2] - m[0][0] - m[1][1]) * 2.0f; // 4z
        q = D3DXQUATERNION((m[0][2] + m[2][0]) / s, (m[1][2] + m[2][1]) / s, 0.25f * s, (m[0][1] - m[1][0]) / s);
    }
    *out = q;
    return out;
}

D3DXQUATERNION* D3DXQuaternionSlerp(D3DXQUATERNION* out, const D3DXQUATERNION* a, const D3DXQUATERNION* b, float t)
{
    // Close quaternions interpolate linearly: sin(theta) would be too small to divide by.
    constexpr float kLinearThreshold = 0.001f;
    float dot = D3DXQuaternionDot(a, b);
    float sign = 1.0f;
    // q and -q are the same rotation, so a negative dot means the other sign of b is nearer. The
    // flip is kept in sign and applied to b's weight at the end, leaving the inputs untouched.
    if (dot < 0.0f) {
        sign = -1.0f;
        dot = -dot;
    }
    float wa = 1.0f - t;
    float wb = t;
    // At t 0 or 1 the sines give exactly the linear weights (sin(theta) / sin(theta) is 1, sin(+-0) keeps
    // t's zero): skip them.
    if (t != 0.0f && t != 1.0f && 1.0f - dot > kLinearThreshold) {
        // For unit inputs theta is the angle between the quaternions, half the rotation angle
        // between them. Example: the identity and a quarter turn about z give theta = 45 degrees;
        // at t = 0.5 both weights are 0.3827 / 0.7071 = 0.5412, and w becomes 0.9239, an eighth
        // turn.
        const float theta = std::acos(dot > 1.0f ? 1.0f : dot);
        const float s = std::sin(theta);
        wa = std::sin(theta * wa) / s;
        wb = std::sin(theta * wb) / s;
    }
    // Must follow both weight calculations, since the sine form reads wb as the plain fraction t.
    wb *= sign;
    *out = D3DXQUATERNION(wa * a->x + wb * b->x, wa * a->y + wb * b->y, wa * a->z + wb * b->z, wa * a->w + wb * b->w);
    return out;
}

// Half floats ---------------------------------------------------------------

namespace {

std::uint16_t FloatToHalf(float f)
{
    std::uint32_t bits;
    // Copies the bit pattern; reading the float through an integer pointer would break the
    // aliasing rules.
    std::memcpy(&bits, &f, sizeof bits);
    const std::uint16_t sign = static_cast<std::uint16_t>((bits >> 16) & 0x8000u);
    const std::uint32_t exponent = (bits >> 23) & 0xFFu;
    std::uint32_t mantissa = bits & 0x7FFFFFu;

    if (exponent == 0xFFu) {
        if (mantissa == 0)
            return static_cast<std::uint16_t>(sign | 0x7C00u);
        // Keep the top payload bits and make sure the result stays a quiet NaN.
        return static_cast<std::uint16_t>(sign | 0x7E00u | (mantissa >> 13));
    }

    // Moves the exponent from the float bias 127 to the half bias 15. Example: 1.0 has exponent
    // 127, giving 15 and the half 0x3C00; 65536 gives 31 and becomes infinity.
    const int e = static_cast<int>(exponent) - 127 + 15;
    if (e >= 31)
        return static_cast<std::uint16_t>(sign | 0x7C00u);

    std::uint32_t half;
    int shift;
    if (e <= 0) {
        // Denormal or zero: the implicit bit joins the mantissa.
        if (e < -10)
            return sign;
        mantissa |= 0x800000u;
        // Smaller exponents shift further: 2^-24 has e = -9, shift 23 and gives 1, the smallest
        // denormal. Values under 2^-25 have already returned as signed zero, which also keeps the
        // shift at 24 or less.
        shift = 14 - e;
        half = mantissa >> shift;
    } else {
        shift = 13;
        half = (static_cast<std::uint32_t>(e) << 10) | (mantissa >> 13);
    }
    // The bits shifted out decide the rounding, with ties going to the even result. Example: 65520
    // lies halfway above 0x7BFF, which is odd, so it rounds up to 0x7C00, infinity.
    const std::uint32_t rest = mantissa & ((1u << shift) - 1u);
    const std::uint32_t halfway = 1u << (shift - 1);
    // A carry out of the mantissa moves into the exponent, which is what rounding needs.
    if (rest > halfway || (rest == halfway && (half & 1u)))
        ++half;
    return static_cast<std::uint16_t>(sign | half);
}

// Every half value fits a float exactly, so no rounding is needed in this direction.
float HalfToFloat(std::uint16_t h)
{
    const std::uint32_t sign = static_cast<std::uint32_t>(h & 0x8000u) << 16;
    std::uint32_t exponent = (h >> 10) & 0x1Fu;
    std::uint32_t mantissa = h & 0x3FFu;
    std::uint32_t bits;
    if (exponent == 0x1Fu) {
        bits = sign | 0x7F800000u | (mantissa << 13);
    } else if (exponent == 0) {
        if (mantissa == 0) {
            bits = sign;
        } else {
            // Normalise the denormal.
            int e = -1;
            // Shifts until the leading one reaches bit 10, the implicit bit, which is masked off
            // afterwards. It ends because the mantissa is not zero here. Example: 0x0001 takes 10
            // shifts, e ends at 9, and the exponent 127 - 15 - 9 = 103 means 2^-24.
            do {
                ++e;
                mantissa <<= 1;
            } while ((mantissa & 0x400u) == 0);
            bits = sign | (static_cast<std::uint32_t>(127 - 15 - e) << 23) | ((mantissa & 0x3FFu) << 13);
        }
    } else {
        bits = sign | ((exponent - 15 + 127) << 23) | (mantissa << 13);
    }
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

} // namespace

D3DXFLOAT16* D3DXFloat32To16Array(D3DXFLOAT16* out, const float* in, std::uint32_t count)
{
    // A count of 0 touches neither array.
    for (std::uint32_t i = 0; i < count; ++i)
        out[i].value = FloatToHalf(in[i]);
    return out;
}

float* D3DXFloat16To32Array(float* out, const D3DXFLOAT16* in, std::uint32_t count)
{
    for (std::uint32_t i = 0; i < count; ++i)
        out[i] = HalfToFloat(in[i].value);
    return out;
}
