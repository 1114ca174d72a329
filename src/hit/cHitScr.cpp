/*
 * Binds a collision mesh block to an instance, keeps its vertices and normals in step with the
 * owning object and searches its node tree for leaves. Init reads the block, carves the working
 * tables out of one allocation and, for a copied skinned mesh, walks the bone groups once to make
 * a plan. Update then snapshots the bind matrix and rewrites the working vertices from the unmoved
 * source table, so the searches work from the last Update and not from the live bones. Parts are
 * linked through next_, and the Chain methods apply a change from the called part onward.
 */
#include "hit/cHitScr.h"

#include "hit/ColLeafList.h"
#include "hit/cColMeshOwner.h"
#include "hit/geom/GeomPrimitives.h"
#include "hit/geom/GeomSegments.h"
#include "hit/geom/GeomTriangles.h"
#include "hw/memory/HwHeap.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The pending nodes of a walk down a tree: inline for the depths trees have,
// growing on the heap only for a degenerate one (the format check has ruled
// out cycles, so a walk ends).
class cNodeStack {
public:
    // The inline part stays small enough to inline into the walks; the
    // heap's part is out of line.
    void Push(std::uint32_t node)
    {
        if (count_ < kInline)
            inline_[count_] = node;
        else
            PushMore(node);
        ++count_;
    }
    bool Empty() const { return count_ == 0; }
    // The stack must not be empty, since count_ is unsigned and would wrap. Decrementing first
    // makes the test mirror Push: the 65th entry was pushed with count_ at 64, so it went to
    // more_, and it is popped with count_ back at 64.
    std::uint32_t Pop()
    {
        --count_;
        return count_ < kInline ? inline_[count_] : PopMore();
    }

private:
    [[gnu::noinline]] void PushMore(std::uint32_t node) { more_.push_back(node); }
    [[gnu::noinline]] std::uint32_t PopMore()
    {
        const std::uint32_t node = more_.back();
        more_.pop_back();
        return node;
    }

    static constexpr std::size_t kInline = 64;
    std::uint32_t inline_[kInline];
    std::size_t count_ = 0;
    std::vector<std::uint32_t> more_;
};

using namespace ColMesh;

constexpr float kExtentStart = -100000.0f;
constexpr std::size_t kChunkAlign = 16;
// Stored instead of an end position for a group whose bone an earlier group already walked. Zero
// could not serve, because a group that reaches no faces can end at 0.
constexpr std::uint32_t kGroupSkipped = 0xFFFFFFFFu;

// One word more than the bits fill when the count is a multiple of 32: 32 bits give 2 words, 0
// bits give 1. SetBits relies on it, as it writes word n / 32 even when no bit of that word is
// used.
std::size_t Words(std::size_t bits) { return bits / 32 + 1; }
// Bit 0 is the highest bit of its word, so number 33 is 0x40000000 in word 1. ListBits counts
// leading zeros and therefore yields the numbers in ascending order.
std::uint32_t WordBit(std::size_t n) { return 0x80000000u >> (n % 32); }
bool TestBit(const std::uint32_t* set, std::size_t n) { return (set[n / 32] & WordBit(n)) != 0; }
void SetBit(std::uint32_t* set, std::size_t n) { set[n / 32] |= WordBit(n); }
// The numbers of the set bits, in order; their count.
std::size_t ListBits(const std::uint32_t* set, std::size_t words, std::uint32_t* out)
{
    std::size_t n = 0;
    for (std::size_t w = 0; w < words; ++w)
        for (std::uint32_t bits = set[w]; bits != 0;) {
            const int lead = std::countl_zero(bits);
            // Clearing the bit just found is what ends the inner loop; out needs room for every
            // set bit.
            bits &= ~(0x80000000u >> lead);
            out[n++] = static_cast<std::uint32_t>(w * 32 + std::size_t(lead));
        }
    return n;
}

// Bits 0 to n - 1 set, the rest of their words clear.
void SetBits(std::uint32_t* set, std::size_t n)
{
    std::memset(set, 0xFF, n / 32 * sizeof(std::uint32_t));
    // For n = 40 the memset fills word 0 and this line writes 0xFF000000 to word 1, the top 8 bits
    // being numbers 32 to 39.
    set[n / 32] = n % 32 != 0 ? ~(0xFFFFFFFFu >> (n % 32)) : 0;
}

// Points are row vectors, so the translation is the fourth row. The fourth column is ignored and
// there is no division by w, which suits affine matrices only.
D3DXVECTOR3 Through(const D3DXVECTOR3& p, const D3DXMATRIX& m)
{
    return {p.x * m._11 + p.y * m._21 + p.z * m._31 + m._41, p.x * m._12 + p.y * m._22 + p.z * m._32 + m._42,
            p.x * m._13 + p.y * m._23 + p.z * m._33 + m._43};
}

// Through for the update's loops: with SSE2 one row of the matrix per lane
// group, the same products and sums in the same order.
#if defined(__SSE2__)
struct cRows {
    explicit cRows(const D3DXMATRIX& m)
        : r{_mm_loadu_ps(m.m[0]), _mm_loadu_ps(m.m[1]), _mm_loadu_ps(m.m[2]), _mm_loadu_ps(m.m[3])}
    {
    }
    __m128 Through(const D3DXVECTOR3& p) const
    {
        return _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(p.x), r[0]), _mm_mul_ps(_mm_set1_ps(p.y), r[1])),
                                     _mm_mul_ps(_mm_set1_ps(p.z), r[2])),
                          r[3]);
    }
    __m128 r[4];
};
using cMoved = __m128;
inline cMoved Zero() { return _mm_setzero_ps(); }
inline cMoved AddScaled(cMoved out, cMoved moved, float s) { return _mm_add_ps(out, _mm_mul_ps(moved, _mm_set1_ps(s))); }
inline void Store(D3DXVECTOR3* out, cMoved v)
{
    // Writes exactly 12 bytes, two floats and then the third. A full 16-byte store would spill
    // into the x of the next vector in the table.
    _mm_storel_pi(reinterpret_cast<__m64*>(&out->x), v);
    _mm_store_ss(&out->z, _mm_movehl_ps(v, v));
}
#else
struct cRows {
    explicit cRows(const D3DXMATRIX& m) : m(m) {}
    D3DXVECTOR3 Through(const D3DXVECTOR3& p) const { return ::Through(p, m); }
    // A reference, so the object must not outlive the matrix it was made from; SkinVertices uses
    // it as a temporary.
    const D3DXMATRIX& m;
};
using cMoved = D3DXVECTOR3;
inline cMoved Zero() { return {0, 0, 0}; }
inline cMoved AddScaled(cMoved out, cMoved moved, float s) { return out + moved * s; }
inline void Store(D3DXVECTOR3* out, cMoved v) { *out = v; }
#endif

// Through over a table, in a loop the compiler vectorises (the matrix is a
// local copy, so stores cannot alias it).
void MoveAll(const D3DXVECTOR3* __restrict source, D3DXVECTOR3* __restrict out, std::size_t count, D3DXMATRIX m)
{
    for (std::size_t i = 0; i < count; ++i)
        out[i] = Through(source[i], m);
}

// The unit normal (c - a) x (b - a) of the geometry tests, by one square
// root: the update computes it for every moved face each frame.
D3DXVECTOR3 FaceNormalOf(const D3DXVECTOR3& a, const D3DXVECTOR3& b, const D3DXVECTOR3& c)
{
    // The order of the operands fixes the side the normal points to: a = (0,0,0), b = (1,0,0), c =
    // (0,1,0) gives u = (0,1,0), v = (1,0,0) and the normal (0,0,-1).
    const D3DXVECTOR3 u = c - a, v = b - a;
    D3DXVECTOR3 n(u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x);
    const float lengthSq = n.x * n.x + n.y * n.y + n.z * n.z;
    // A face with no area has length 0 and keeps its zero vector; dividing would turn it into NaN.
    if (lengthSq > 0.0f)
        n *= 1.0f / std::sqrt(lengthSq);
    return n;
}

// FaceNormalOf for `count` faces (the faces listed, or faces 0 to count - 1
// when faces is null), four at a time where SSE2 is there: the same
// operations in the same order, so the same bits.
void FaceNormals(const D3DXVECTOR3* vertices, const std::uint32_t* faceVertices, const std::uint32_t* faces,
                 std::size_t count, D3DXVECTOR3* normals)
{
    std::size_t i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= count; i += 4) {
        std::uint32_t f[4];
        // Results go to normals[f], the slot of the face itself and not of its place in the list,
        // so a partial list leaves the normals of the other faces as they were.
        for (int k = 0; k < 4; ++k)
            f[k] = faces != nullptr ? faces[i + k] : static_cast<std::uint32_t>(i + k);
        const D3DXVECTOR3* a[4], *b[4], *c[4];
        for (int k = 0; k < 4; ++k) {
            a[k] = &vertices[faceVertices[3 * std::size_t(f[k])]];
            b[k] = &vertices[faceVertices[3 * std::size_t(f[k]) + 1]];
            c[k] = &vertices[faceVertices[3 * std::size_t(f[k]) + 2]];
        }
        const auto lanes = [](const D3DXVECTOR3* const* p, const D3DXVECTOR3* const* q, float D3DXVECTOR3::*axis) {
            return _mm_sub_ps(_mm_setr_ps(p[0]->*axis, p[1]->*axis, p[2]->*axis, p[3]->*axis),
                              _mm_setr_ps(q[0]->*axis, q[1]->*axis, q[2]->*axis, q[3]->*axis));
        };
        const __m128 ux = lanes(c, a, &D3DXVECTOR3::x), uy = lanes(c, a, &D3DXVECTOR3::y),
                     uz = lanes(c, a, &D3DXVECTOR3::z);
        const __m128 vx = lanes(b, a, &D3DXVECTOR3::x), vy = lanes(b, a, &D3DXVECTOR3::y),
                     vz = lanes(b, a, &D3DXVECTOR3::z);
        __m128 nx = _mm_sub_ps(_mm_mul_ps(uy, vz), _mm_mul_ps(uz, vy));
        __m128 ny = _mm_sub_ps(_mm_mul_ps(uz, vx), _mm_mul_ps(ux, vz));
        __m128 nz = _mm_sub_ps(_mm_mul_ps(ux, vy), _mm_mul_ps(uy, vx));
        const __m128 lengthSq = _mm_add_ps(_mm_add_ps(_mm_mul_ps(nx, nx), _mm_mul_ps(ny, ny)), _mm_mul_ps(nz, nz));
        const __m128 positive = _mm_cmpgt_ps(lengthSq, _mm_setzero_ps());
        const __m128 inv = _mm_div_ps(_mm_set1_ps(1.0f), _mm_sqrt_ps(lengthSq));
        // Lanes whose squared length is not above 0 keep n as it is, as in FaceNormalOf. Their inv
        // is infinite or NaN, and the mask throws that product away.
        const auto scaled = [&](__m128 n) {
            return _mm_or_ps(_mm_and_ps(positive, _mm_mul_ps(n, inv)), _mm_andnot_ps(positive, n));
        };
        nx = scaled(nx), ny = scaled(ny), nz = scaled(nz);
        alignas(16) float x[4], y[4], z[4];
        _mm_store_ps(x, nx), _mm_store_ps(y, ny), _mm_store_ps(z, nz);
        for (int k = 0; k < 4; ++k)
            normals[f[k]] = D3DXVECTOR3(x[k], y[k], z[k]);
    }
#endif
    // Takes the one to three faces left over by the loop of four, or all of them without SSE2.
    for (; i < count; ++i) {
        const std::uint32_t f = faces != nullptr ? faces[i] : static_cast<std::uint32_t>(i);
        const std::uint32_t* t = faceVertices + 3 * std::size_t(f);
        normals[f] = FaceNormalOf(vertices[t[0]], vertices[t[1]], vertices[t[2]]);
    }
}

const D3DXMATRIX& Identity()
{
    static const D3DXMATRIX identity(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    return identity;
}

// Lays out the bind's allocations one after another in a single block.
class cArena {
public:
    // Returns an offset, not a pointer, because the block is allocated only once the total is
    // known; At turns offsets into pointers afterwards. Five floats at offset 0 end at 20, so the
    // next table with an alignment of 16 starts at 32.
    template <typename T>
    std::size_t Reserve(std::size_t count, std::size_t align = kChunkAlign)
    {
        const std::size_t at = (size_ + align - 1) / align * align;
        size_ = at + count * sizeof(T);
        return at;
    }
    // The size rounded up to whole units of align.
    std::size_t Size(std::size_t align = 1) const { return (size_ + align - 1) / align * align; }

private:
    std::size_t size_ = 0;
};

// The offset must come from a Reserve of the same T, and base must be aligned at least as strictly
// as the largest align that was asked for.
template <typename T>
T* At(void* base, std::size_t offset)
{
    return reinterpret_cast<T*>(static_cast<std::uint8_t*>(base) + offset);
}

// Corner triples of the box sides in the order of the node planes (-x, +x,
// -y, +y, -z, +z), wound so that the plane normals point into the box
// (corners as Geom::BoxCorners numbers them, from the minimum to the
// maximum corner).
constexpr int kSideCorners[kNodeSides][3] = {{0, 6, 1}, {2, 3, 4}, {0, 2, 6}, {1, 7, 3}, {0, 1, 2}, {6, 4, 7}};

} // namespace

cHitScrBase::cHitScrBase()
{
    D3DXMatrixIdentity(&inverse_);
    groupSet_.Init();
}

cHitScrBase::~cHitScrBase()
{
    ColGroupSets::Remove(&groupSet_);
    Release();
}

namespace {

// Shared by all instances: the total of the bytes claimed for face records, raised in
// MakeFaceRecords and lowered in Release.
std::atomic<std::size_t> gRecordBytes{0};
constexpr std::align_val_t kRecordAlign{alignof(Geom::TriangleRecord)};

} // namespace

std::size_t cHitScrBase::RecordBytes() { return gRecordBytes.load(std::memory_order_relaxed); }

// Records are made only for meshes without working vertices, whose faces stay where the block has
// them; in a copied mesh each Update would make them stale. Being over budget or out of memory is
// no error: records_ stays null and the bind still succeeds.
void cHitScrBase::MakeFaceRecords()
{
    if (vertices_ != nullptr || block_.faceCount == 0)
        return;
    const std::size_t bytes = sizeof(Geom::TriangleRecord) * block_.faceCount;
    // Claim the bytes first, so that meshes bound at once stay within the budget.
    std::size_t held = gRecordBytes.load(std::memory_order_relaxed);
    do {
        // The min keeps the unsigned subtraction from wrapping should held ever exceed the budget;
        // the room left is then 0 and the mesh goes without records. A failed exchange reloads
        // held, so the test is repeated against the new total.
        if (bytes > kRecordBudget - std::min(held, kRecordBudget))
            return;
    } while (!gRecordBytes.compare_exchange_weak(held, held + bytes, std::memory_order_relaxed));
    // Outside the game's heaps: what they hold stays as before.
    void* at = ::operator new(bytes, kRecordAlign, std::nothrow);
    if (at == nullptr) {
        // Gives back the claim made above, otherwise the budget would shrink for good with each
        // failed allocation.
        gRecordBytes.fetch_sub(bytes, std::memory_order_relaxed);
        return;
    }
    records_ = static_cast<Geom::TriangleRecord*>(at);
    // Remembered so that Release gives back exactly what was claimed here.
    recordBytes_ = bytes;
    for (std::uint32_t f = 0; f < block_.faceCount; ++f) {
        D3DXVECTOR3 v[3];
        GetFaceVertices(f, v);
        new (records_ + f) Geom::TriangleRecord(Geom::MakeTriangleRecord(v[0], v[1], v[2]));
    }
}

// Returns the instance to the unbound state. The working tables, the skin plan's included, all
// point into arena_, so one free ends them together and every pointer has to be cleared with it.
// Pointers handed out by GetSkinnedGroup or VisitSet end here too.
void cHitScrBase::Release()
{
    if (records_ != nullptr)
        ::operator delete(records_, kRecordAlign);
    records_ = nullptr;
    // recordBytes_ is 0 when no records were made, and it is zeroed right after, so repeated calls
    // subtract nothing more.
    gRecordBytes.fetch_sub(recordBytes_, std::memory_order_relaxed);
    recordBytes_ = 0;
    Hw::Free(arena_);
    arena_ = nullptr;
    vertices_ = normals_ = nullptr;
    groupRadii_ = nullptr;
    groupCentres_ = nullptr;
    skinMatrices_ = nullptr;
    skinMatrixOk_ = nullptr;
    faceDone_ = vertexDone_ = boneSet_ = visit_ = nullptr;
    source_ = nullptr;
    faceVertices_ = nullptr;
    groups_ = nullptr;
    groupFaces_ = nullptr;
    faceGroups_ = nullptr;
    influences_ = nullptr;
    reachedFaces_ = reachedVertices_ = faceMoved_ = groupReached_ = orderedFaces_ = nullptr;
    plan_ = SkinPlan{};
    faceWords_ = vertexWords_ = boneWords_ = skinBones_ = 0;
    visitStride_ = 0;
}

// Works in three passes: reserve offsets for the tables this kind of mesh needs, allocate once,
// then fill. With copy at 0 only the face set and the visit sets are made; a copy adds vertices
// and normals; a skinned copy also gets the bone, influence and plan tables. Returns 0 for an
// unreadable block or a failed allocation, and the old binding is gone by then in either case.
int cHitScrBase::ReadMeshBlock(const void* block, std::size_t size, Hw::cHeap* heap, int copy)
{
    Release();
    ColBlock b;
    if (!ReadBlock(block, size, &b))
        return 0;
    const bool skinCopies = copy != 0 && b.skinned;
    cArena arena;
    const std::size_t faceWords = Words(b.faceCount);
    std::size_t vertices = 0, normals = 0, radii = 0, centres = 0, matrices = 0, matrixOk = 0, vertexDone = 0, boneSet = 0;
    std::size_t source = 0, faceVertices = 0, groups = 0, groupFaces = 0, faceGroups = 0, influences = 0;
    std::size_t reachedFaces = 0, reachedVertices = 0, faceMoved = 0, groupReached = 0, orderedFaces = 0;
    std::size_t planWalk = 0, planEnds = 0, planFaces = 0, planVertices = 0, planFaceDone = 0, planVertexDone = 0;
    std::size_t planBoneSet = 0, planGroups = 0;
    // The face-index list as far as the bone groups use it.
    std::size_t groupFaceCount = 0;
    // Groups may share or skip parts of the index list, so the length needed is the furthest end
    // and not the sum: groups at 0 with 10 faces and at 6 with 8 need 14 entries.
    if (skinCopies)
        for (std::uint32_t g = 0; g < b.boneGroupCount; ++g) {
            const ColBoneGroup group = b.BoneGroup(g);
            groupFaceCount = std::max(groupFaceCount, std::size_t(group.firstFace) + group.faceCount);
        }
    const std::size_t vertexWords = Words(b.vertexCount);
    // Bone bit n + 1 is bone n, so that the root (-1) has a bit.
    const std::size_t boneWords = Words(static_cast<std::size_t>(b.maxGroupBone + 2));
    const std::size_t skinBones = static_cast<std::size_t>(b.maxSkinBone + 1);
    if (copy != 0) {
        vertices = arena.Reserve<D3DXVECTOR3>(b.vertexCount);
        normals = arena.Reserve<D3DXVECTOR3>(b.faceCount);
        source = arena.Reserve<D3DXVECTOR3>(b.vertexCount);
        faceVertices = arena.Reserve<std::uint32_t>(std::size_t(b.faceCount) * 3);
    }
    if (skinCopies) {
        radii = arena.Reserve<float>(b.boneGroupCount);
        centres = arena.Reserve<D3DXVECTOR3>(b.boneGroupCount);
        matrices = arena.Reserve<D3DXMATRIX>(skinBones);
        matrixOk = arena.Reserve<std::uint8_t>(skinBones);
        vertexDone = arena.Reserve<std::uint32_t>(vertexWords);
        boneSet = arena.Reserve<std::uint32_t>(boneWords);
        groups = arena.Reserve<ColBoneGroup>(b.boneGroupCount);
        groupFaces = arena.Reserve<std::uint32_t>(groupFaceCount);
        faceGroups = arena.Reserve<std::uint8_t>(b.faceCount);
        influences = arena.Reserve<SkinInfluences>(b.vertexCount);
        reachedFaces = arena.Reserve<std::uint32_t>(b.faceCount);
        reachedVertices = arena.Reserve<std::uint32_t>(b.vertexCount);
        faceMoved = arena.Reserve<std::uint32_t>(faceWords);
        groupReached = arena.Reserve<std::uint32_t>(b.boneGroupCount);
        orderedFaces = arena.Reserve<std::uint32_t>(b.faceCount);
        planWalk = arena.Reserve<std::uint32_t>(b.faceCount);
        planEnds = arena.Reserve<std::uint32_t>(b.boneGroupCount);
        planFaces = arena.Reserve<std::uint32_t>(b.faceCount);
        planVertices = arena.Reserve<std::uint32_t>(b.vertexCount);
        planFaceDone = arena.Reserve<std::uint32_t>(faceWords);
        planVertexDone = arena.Reserve<std::uint32_t>(vertexWords);
        planBoneSet = arena.Reserve<std::uint32_t>(boneWords);
        planGroups = arena.Reserve<std::uint8_t>(256);
    }
    const std::size_t faceDone = arena.Reserve<std::uint32_t>(faceWords);
    // The visit sets last, each on lines of its own: the query slots write
    // them from different workers.
    constexpr std::size_t kLineWords = kVisitLine / sizeof(std::uint32_t);
    const std::size_t visitStride = (faceWords + kLineWords - 1) / kLineWords * kLineWords;
    const std::size_t visit = arena.Reserve<std::uint32_t>(visitStride * kVisitSets, kVisitLine);
    const std::size_t bytes = arena.Size(kVisitLine);
    void* base = heap != nullptr ? heap->Alloc(bytes, kVisitLine, Hw::kAllocNormal)
                                 : Hw::DefaultAlloc(bytes, kVisitLine);
    if (base == nullptr)
        return 0;
    // The sets have to start empty: MakeSkinPlan takes a set bit for a bone, face or vertex
    // already handled, and the visit sets would report faces as visited.
    std::memset(base, 0, bytes);
    arena_ = base;
    block_ = b;
    faceWords_ = faceWords;
    visitStride_ = visitStride;
    faceDone_ = At<std::uint32_t>(base, faceDone);
    visit_ = At<std::uint32_t>(base, visit);
    // In the new layout a bone of -1 leaves bindBone_ as it was; in the old layout the block's
    // value is taken whatever it is.
    if (b.newLayout) {
        if (b.bindBone != -1)
            bindBone_ = b.bindBone;
    } else {
        bindBone_ = b.bindBone;
    }
    if (copy != 0) {
        vertices_ = At<D3DXVECTOR3>(base, vertices);
        normals_ = At<D3DXVECTOR3>(base, normals);
        source_ = At<D3DXVECTOR3>(base, source);
        faceVertices_ = At<std::uint32_t>(base, faceVertices);
        // source_ keeps the unmoved positions and is not written again. Each update starts from
        // it, so rounding errors do not build up from frame to frame. vertices_ starts equal to
        // it, which gives valid positions before the first Update.
        for (std::uint32_t v = 0; v < b.vertexCount; ++v)
            vertices_[v] = source_[v] = b.Vertex(v);
        for (std::uint32_t f = 0; f < b.faceCount; ++f) {
            normals_[f] = b.Face(f).normal;
            b.FaceVertices(f, faceVertices_ + 3 * std::size_t(f));
        }
        rigidCopy_ = !b.skinned;
    }
    if (skinCopies) {
        groupRadii_ = At<float>(base, radii);
        groupCentres_ = At<D3DXVECTOR3>(base, centres);
        groups_ = At<ColBoneGroup>(base, groups);
        for (std::uint32_t g = 0; g < b.boneGroupCount; ++g) {
            groups_[g] = b.BoneGroup(g);
            // A radius of 0 marks one the block does not supply; SetGroupRadius works it out once
            // vertices have been skinned.
            groupRadii_[g] = groups_[g].radius;
        }
        groupFaces_ = At<std::uint32_t>(base, groupFaces);
        for (std::size_t k = 0; k < groupFaceCount; ++k)
            groupFaces_[k] = b.FaceIndex(k);
        faceGroups_ = At<std::uint8_t>(base, faceGroups);
        for (std::uint32_t f = 0; f < b.faceCount; ++f)
            faceGroups_[f] = b.FaceGroup(f);
        influences_ = At<SkinInfluences>(base, influences);
        for (std::uint32_t v = 0; v < b.vertexCount; ++v) {
            const ColSkinWeight w = b.SkinWeight(v);
            SkinInfluences& in = influences_[v];
            in.count = 0;
            // The influences end at the first marker in either the bone or the weight, so later
            // entries are ignored and count is the number before it. Weights are percentages: 25
            // becomes a scale of about 0.25.
            for (int i = 0; i < kInfluences && w.bone[i] != kEndOfInfluences && w.weight[i] != kEndOfInfluences; ++i) {
                in.bone[i] = w.bone[i];
                in.whole[i] = w.weight[i] == kWholeWeight;
                in.scale[i] = float(w.weight[i]) * 0.01f;
                in.count = static_cast<std::uint8_t>(i + 1);
            }
        }
        reachedFaces_ = At<std::uint32_t>(base, reachedFaces);
        reachedVertices_ = At<std::uint32_t>(base, reachedVertices);
        faceMoved_ = At<std::uint32_t>(base, faceMoved);
        groupReached_ = At<std::uint32_t>(base, groupReached);
        orderedFaces_ = At<std::uint32_t>(base, orderedFaces);
        plan_.walk = At<std::uint32_t>(base, planWalk);
        plan_.ends = At<std::uint32_t>(base, planEnds);
        plan_.faces = At<std::uint32_t>(base, planFaces);
        plan_.vertices = At<std::uint32_t>(base, planVertices);
        plan_.faceDone = At<std::uint32_t>(base, planFaceDone);
        plan_.vertexDone = At<std::uint32_t>(base, planVertexDone);
        plan_.boneSet = At<std::uint32_t>(base, planBoneSet);
        plan_.groups = At<std::uint8_t>(base, planGroups);
        skinMatrices_ = At<D3DXMATRIX>(base, matrices);
        skinMatrixOk_ = At<std::uint8_t>(base, matrixOk);
        vertexDone_ = At<std::uint32_t>(base, vertexDone);
        boneSet_ = At<std::uint32_t>(base, boneSet);
        vertexWords_ = vertexWords;
        boneWords_ = boneWords;
        skinBones_ = skinBones;
        // Must come after the tables, sets and word counts above are in place, since it runs the
        // same walk as the update.
        MakeSkinPlan();
    }
    MakeFaceRecords();
    return 1;
}

int cHitScrBase::Init(const void* block, std::size_t size, Hw::cHeap* heap, int copy)
{
    if (ReadMeshBlock(block, size, heap, copy) == 0)
        return 0;
    rebuildAll_ = true;
    return 1;
}

// Only a rigid copy whose inverse has been computed converts the point; in the other cases it
// comes back unchanged.
D3DXVECTOR3 cHitScrBase::ToBlockSpace(const D3DXVECTOR3& p) const
{
    return owner_ != nullptr && rigidCopy_ && inverseValid_ ? Through(p, inverse_) : p;
}

bool cHitScrBase::GetWorldFaceVertices(std::uint32_t face, D3DXVECTOR3 out[3]) const
{
    if (!GetFaceVertices(face, out))
        return false;
    // Applies the bind matrix only to an owned, unskinned mesh without working copies.
    // TransformRigid has already placed the vertices of a rigid copy, and a second transform would
    // move them twice. The matrix is the snapshot of the last Update, not the live one.
    if (owner_ != nullptr && !rigidCopy_ && !block_.skinned && placed_)
        for (int i = 0; i < 3; ++i)
            out[i] = Through(out[i], placement_);
    return true;
}

void cHitScrBase::Update()
{
    // Heart of the instance: reads the owner's bone matrices (bind matrix,
    // skin bones) and the block; writes the working vertices and normals,
    // the per-frame face and bone sets, and the placement snapshot (bind
    // matrix, world centre, inverse bind matrix, radius scale) that queries
    // read.
    if (owner_ == nullptr) {
        worldCentre_ = block_.bounds.centre;
        return;
    }
    if (rigidCopy_) {
        // A frozen owner gets no matrix refresh, and the centre, inverse and radius scale stay as
        // an earlier update left them; the vertices are still rewritten below.
        const bool frozen = owner_->GetObjId() == kFrozenOwnerId;
        // Has to precede TakePlacement, which copies the bind matrix; the other way round the mesh
        // would trail its owner by one update.
        if (!frozen && owner_->HasMoved())
            owner_->UpdateMatrices();
        TakePlacement();
        if (!frozen) {
            const D3DXMATRIX& m = Placement();
            worldCentre_ = Through(block_.bounds.centre, m);
            // The inverse is null for a matrix that cannot be inverted, for instance one with a
            // scale of 0 on an axis. Identity then stands in, and ToBlockSpace returns points
            // unchanged.
            if (D3DXMatrixInverse(&inverse_, nullptr, &m) == nullptr)
                D3DXMatrixIdentity(&inverse_);
            inverseValid_ = true;
            // Takes the longest of the three axis rows, so that a scaled radius is not too small
            // in any axis direction: scales of 1, 2 and 0.5 give 2.
            float scale = 0;
            for (int r = 0; r < 3; ++r) {
                const D3DXVECTOR3 axis(m.m[r][0], m.m[r][1], m.m[r][2]);
                scale = std::max(scale, D3DXVec3Length(&axis));
            }
            radiusScale_ = scale;
        }
        TransformRigid();
        return;
    }
    TakePlacement();
    if (block_.skinned) {
        SkinAll();
        worldCentre_ = block_.bounds.centre;
        // The skinned vertices come out of SkinAll already in their final positions, so no inverse
        // is applied to points for these meshes.
        D3DXMatrixIdentity(&inverse_);
        inverseValid_ = true;
    }
}

// Copies the matrix instead of reading through bind_ later, so that everything between two updates
// sees one placement even if the bone moves meanwhile.
void cHitScrBase::TakePlacement()
{
    placed_ = bind_ != nullptr;
    if (placed_)
        placement_ = *bind_;
}

const D3DXMATRIX& cHitScrBase::Placement() const
{
    return placed_ ? placement_ : Identity();
}

// Normals are computed from the moved vertices, not rotated, so they stay perpendicular under
// uneven scaling; this is why MoveAll comes first. All faces are then marked done, as a rigid mesh
// moves as a whole.
void cHitScrBase::TransformRigid()
{
    MoveAll(source_, vertices_, block_.vertexCount, Placement());
    FaceNormals(vertices_, faceVertices_, nullptr, block_.faceCount, normals_);
    SetBits(faceDone_, block_.faceCount);
}

// Runs the walk of all bone groups once without a filter and keeps the result, so that SkinAll can
// copy it instead of walking each frame. walk lists the faces group by group and ends[g] is the
// running total: groups for bones 3, 3 and 5 that reach 10, 4 and 6 new faces give 10, skipped,
// 16.
void cHitScrBase::MakeSkinPlan()
{
    // The working sets are clear after the bind and are left so.
    std::size_t faces = 0, vertices = 0;
    for (std::uint32_t g = 0; g < block_.boneGroupCount; ++g)
        plan_.ends[g] = WalkBoneGroup(g, nullptr, &faces, &vertices) ? static_cast<std::uint32_t>(faces) : kGroupSkipped;
    std::memcpy(plan_.walk, reachedFaces_, faces * sizeof(std::uint32_t));
    // The same faces as walk but in ascending order, for the normals; walk keeps the order by
    // group, which the radii need.
    plan_.faceCount = ListBits(faceMoved_, faceWords_, plan_.faces);
    plan_.vertexCount = ListBits(vertexDone_, vertexWords_, plan_.vertices);
    std::memcpy(plan_.faceDone, faceDone_, faceWords_ * sizeof(std::uint32_t));
    std::memcpy(plan_.vertexDone, vertexDone_, vertexWords_ * sizeof(std::uint32_t));
    std::memcpy(plan_.boneSet, boneSet_, boneWords_ * sizeof(std::uint32_t));
    bool asked[256] = {};
    plan_.groupCount = 0;
    for (std::size_t i = 0; i < faces; ++i) {
        const std::uint8_t group = faceGroups_[plan_.walk[i]];
        // Each face group is listed once. A group number is one byte, so the 256 entries reserved
        // for the list cannot overflow.
        if (group != kNoGroup && !asked[group]) {
            asked[group] = true;
            plan_.groups[plan_.groupCount++] = group;
        }
    }
    std::memset(faceDone_, 0, faceWords_ * sizeof(std::uint32_t));
    std::memset(faceMoved_, 0, faceWords_ * sizeof(std::uint32_t));
    std::memset(vertexDone_, 0, vertexWords_ * sizeof(std::uint32_t));
    std::memset(boneSet_, 0, boneWords_ * sizeof(std::uint32_t));
}

// The plan assumes that no face was left out, so a single switched-off group among those met makes
// it useless. Asking once per distinct group is enough; without a filter the plan holds as it is.
bool cHitScrBase::SkinPlanHolds(const ColGroupSet* filter) const
{
    if (filter == nullptr)
        return true;
    for (std::size_t i = 0; i < plan_.groupCount; ++i)
        if (!filter->IsEnabled(plan_.groups[i]))
            return false;
    return true;
}

// Blends each listed vertex from its source position: weights of 60 and 40 give about 0.6 of the
// first bone's result plus 0.4 of the second's. The weights are not normalised. Reads
// skinMatrices_ and skinMatrixOk_, so the matrix loop of SkinAll must have run before.
void cHitScrBase::SkinVertices(const std::uint32_t* list, std::size_t count)
{
    const SkinInfluences* const influences = influences_;
    const std::uint8_t* const ok = skinMatrixOk_;
    const D3DXMATRIX* const matrices = skinMatrices_;
    const D3DXVECTOR3* const source = source_;
    D3DXVECTOR3* const out = vertices_;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t v = list[i];
        const SkinInfluences& w = influences[v];
        cMoved sum = Zero();
        for (int k = 0; k < w.count; ++k) {
            const std::uint8_t bone = w.bone[k];
            // A bone without a usable matrix ends the blend and the sum so far is stored; if it is
            // the first one, the vertex lands at the origin.
            if (ok[bone] == 0)
                break;
            const cMoved moved = cRows(matrices[bone]).Through(source[v]);
            // A whole weight replaces the sum instead of adding to it, and later influences are
            // not looked at.
            if (w.whole[k]) {
                sum = moved;
                break;
            }
            sum = AddScaled(sum, moved, w.scale[k]);
        }
        Store(&out[v], sum);
    }
}

// Order matters: matrices first, then the face and vertex lists, then the vertices, and only then
// radii and normals, which both read the moved vertices. Does nothing for a skinned mesh bound
// without copies.
void cHitScrBase::SkinAll()
{
    if (vertices_ == nullptr)
        return;
    for (std::size_t b = 0; b < skinBones_; ++b) {
        const D3DXMATRIX* world = owner_->GetBoneMatrix(static_cast<int>(b));
        D3DXMATRIX stored;
        skinMatrixOk_[b] = world != nullptr && owner_->GetStoredBoneMatrix(static_cast<int>(b), &stored) ? 1 : 0;
        // With row vectors the left factor applies first, so a vertex goes through the stored
        // matrix and then through the bone's world matrix. When the flag is 0 the old product
        // stays in the slot, but SkinVertices checks the flag before reading it.
        if (skinMatrixOk_[b] != 0)
            D3DXMatrixMultiply(&skinMatrices_[b], &stored, world);
    }
    rebuildAll_ = false;
    // Every group's walk (the bind's plan while no face it meets is
    // switched off), then the reached vertices and faces in table order
    // (each result depends on its own vertex or face alone), and the radii
    // the groups lack.
    const ColGroupSet* filter = ColGroupSets::FindByKey(owner_);
    const std::uint32_t *walk = plan_.walk, *ends = plan_.ends, *faces = plan_.faces, *vertices = plan_.vertices;
    std::size_t faceCount = plan_.faceCount, vertexCount = plan_.vertexCount;
    if (SkinPlanHolds(filter)) {
        std::memcpy(faceDone_, plan_.faceDone, faceWords_ * sizeof(std::uint32_t));
        // Without a switched-off face the done and moved sets are equal, so one saved set fills
        // both.
        std::memcpy(faceMoved_, plan_.faceDone, faceWords_ * sizeof(std::uint32_t));
        std::memcpy(vertexDone_, plan_.vertexDone, vertexWords_ * sizeof(std::uint32_t));
        std::memcpy(boneSet_, plan_.boneSet, boneWords_ * sizeof(std::uint32_t));
    } else {
        std::memset(faceDone_, 0, faceWords_ * sizeof(std::uint32_t));
        std::memset(faceMoved_, 0, faceWords_ * sizeof(std::uint32_t));
        std::memset(vertexDone_, 0, vertexWords_ * sizeof(std::uint32_t));
        std::memset(boneSet_, 0, boneWords_ * sizeof(std::uint32_t));
        // The counters run on across the groups, which puts the faces of each group in one
        // unbroken stretch of reachedFaces_.
        std::size_t walked = 0, reached = 0;
        for (std::uint32_t g = 0; g < block_.boneGroupCount; ++g)
            groupReached_[g] =
                WalkBoneGroup(g, filter, &walked, &reached) ? static_cast<std::uint32_t>(walked) : kGroupSkipped;
        walk = reachedFaces_, ends = groupReached_, faces = orderedFaces_, vertices = reachedVertices_;
        faceCount = ListBits(faceMoved_, faceWords_, orderedFaces_);
        vertexCount = ListBits(vertexDone_, vertexWords_, reachedVertices_);
    }
    SkinVertices(vertices, vertexCount);
    std::size_t begin = 0;
    for (std::uint32_t g = 0; g < block_.boneGroupCount; ++g) {
        SetGroupCentre(g);
        // A skipped group still gets its centre but owns no stretch of walk, so begin must stay
        // put. With ends of 10, skipped, 16, group 0 has entries 0 to 9 and group 2 has 10 to 15.
        if (ends[g] == kGroupSkipped)
            continue;
        SetGroupRadius(g, walk + begin, ends[g] - begin);
        begin = ends[g];
    }
    FaceNormals(vertices_, faceVertices_, faces, faceCount, normals_);
}

// Collects the faces and vertices of one group that no earlier walk has taken since the sets were
// cleared. Returns false if the group's bone was already walked, so of several groups on one bone
// only the first counts. A face listed by two groups goes to the one walked first. The counters
// are advanced, not reset, and the caller starts them at 0.
bool cHitScrBase::WalkBoneGroup(std::uint32_t group, const ColGroupSet* filter, std::size_t* faces,
                                std::size_t* vertices)
{
    const ColBoneGroup& g = groups_[group];
    const std::size_t boneBit = static_cast<std::size_t>(g.bone + 1);
    if (TestBit(boneSet_, boneBit))
        return false;
    SetBit(boneSet_, boneBit);
    // The filter's answers, asked once per face group in this walk: 0 not
    // asked, 1 on, 2 off.
    std::uint8_t answer[256] = {};
    const std::uint32_t* list = groupFaces_ + g.firstFace;
    for (std::uint32_t k = 0; k < g.faceCount; ++k) {
        const std::uint32_t f = list[k];
        if (TestBit(faceDone_, f))
            continue;
        // Set before the filter is asked, so a switched-off face counts as done and is not
        // examined again by another group. faceMoved_ holds only those that pass, and vertices
        // used solely by switched-off faces are not skinned.
        SetBit(faceDone_, f);
        const std::uint8_t faceGroup = faceGroups_[f];
        if (faceGroup != kNoGroup && filter != nullptr) {
            if (answer[faceGroup] == 0)
                answer[faceGroup] = filter->IsEnabled(faceGroup) ? 1 : 2;
            if (answer[faceGroup] == 2)
                continue;
        }
        SetBit(faceMoved_, f);
        reachedFaces_[(*faces)++] = f;
        for (int c = 0; c < 3; ++c) {
            const std::uint32_t v = faceVertices_[3 * std::size_t(f) + c];
            // Neighbouring faces share vertices; the test lists each one once, which also keeps
            // reachedVertices_ within its vertexCount entries.
            if (!TestBit(vertexDone_, v)) {
                SetBit(vertexDone_, v);
                reachedVertices_[(*vertices)++] = v;
            }
        }
    }
    return true;
}

// Fills in a radius only where it is still 0; once found it is kept for later frames and not
// followed as the pose changes. The vertices of the given faces must be skinned already.
void cHitScrBase::SetGroupRadius(std::uint32_t group, const std::uint32_t* faces, std::size_t count)
{
    if (groupRadii_[group] != 0.0f)
        return;
    const D3DXMATRIX* boneMatrix = owner_->GetBoneMatrix(groups_[group].bone);
    const D3DXVECTOR3 bonePos =
        boneMatrix != nullptr ? D3DXVECTOR3(boneMatrix->_41, boneMatrix->_42, boneMatrix->_43) : D3DXVECTOR3(0, 0, 0);
    D3DXVECTOR3 extent(kExtentStart, kExtentStart, kExtentStart);
    for (std::size_t i = 0; i < count; ++i)
        for (int c = 0; c < 3; ++c) {
            const D3DXVECTOR3 d = vertices_[faceVertices_[3 * std::size_t(faces[i]) + c]] - bonePos;
            extent.x = std::max(extent.x, std::fabs(d.x));
            extent.y = std::max(extent.y, std::fabs(d.y));
            extent.z = std::max(extent.z, std::fabs(d.z));
        }
    // The length of the largest offsets per axis bounds the distance of each vertex from the bone:
    // offsets of at most 3, 4 and 12 give 13, even if no single vertex lies that far out.
    groupRadii_[group] = D3DXVec3Length(&extent);
}

// Skins a single group with the matrices the last SkinAll left. Because of the bone set it does
// nothing for a bone already walked since that set was last cleared, such as one covered by
// SkinAll.
void cHitScrBase::SkinBoneGroup(std::uint32_t group)
{
    if (!block_.skinned || vertices_ == nullptr || owner_ == nullptr || group >= block_.boneGroupCount)
        return;
    std::size_t faces = 0, vertices = 0;
    if (!WalkBoneGroup(group, ColGroupSets::FindByKey(owner_), &faces, &vertices))
        return;
    SkinVertices(reachedVertices_, vertices);
    FaceNormals(vertices_, faceVertices_, reachedFaces_, faces, normals_);
    SetGroupCentre(group);
    SetGroupRadius(group, reachedFaces_, faces);
}

void cHitScrBase::SetGroupCentre(std::uint32_t group)
{
    // Queries select groups by this sphere; they never read the live bones.
    const D3DXMATRIX* boneMatrix = owner_->GetBoneMatrix(groups_[group].bone);
    groupCentres_[group] =
        boneMatrix != nullptr ? D3DXVECTOR3(boneMatrix->_41, boneMatrix->_42, boneMatrix->_43) : D3DXVECTOR3(0, 0, 0);
}

// The position counts entries of the block's index list, not vertices. The result is the moved
// vertex if there are working copies and the block's own otherwise.
bool cHitScrBase::GetIndexedVertex(std::uint32_t position, D3DXVECTOR3* out) const
{
    if (position >= block_.indexCount)
        return false;
    const std::uint32_t v = block_.Index(position);
    *out = vertices_ != nullptr ? vertices_[v] : block_.Vertex(v);
    return true;
}

// Returns the group as the block stores it, so its radius may be 0; GetBoneGroupRadius gives the
// one worked out during skinning.
bool cHitScrBase::GetBoneGroup(std::uint32_t group, ColBoneGroup* out) const
{
    if (group >= block_.boneGroupCount)
        return false;
    *out = block_.BoneGroup(group);
    return true;
}

// The face list points into the instance's own tables and lasts until the next bind or the
// destructor. It holds all the faces of the group, including those the filter switched off.
bool cHitScrBase::GetSkinnedGroup(std::uint32_t group, D3DXVECTOR3* centre, float* radius,
                                  const std::uint32_t** faces, std::uint32_t* count) const
{
    if (!IsQueryableSkin() || group >= block_.boneGroupCount)
        return false;
    const ColBoneGroup& g = groups_[group];
    *centre = groupCentres_[group];
    *radius = groupRadii_[group];
    *faces = groupFaces_ + g.firstFace;
    *count = g.faceCount;
    return true;
}

float cHitScrBase::GetBoneGroupRadius(std::uint32_t group) const
{
    if (group >= block_.boneGroupCount)
        return 0.0f;
    return groupRadii_ != nullptr ? groupRadii_[group] : block_.BoneGroup(group).radius;
}

// Returns null for an unbound mesh or a slot out of range; the callers then do nothing or report
// not visited. Bits are changed by plain reads and writes, so a slot may serve only one thread at
// a time.
std::uint32_t* cHitScrBase::VisitSet(int slot) const
{
    if (visit_ == nullptr || slot < 0 || slot >= kVisitSets)
        return nullptr;
    return visit_ + visitStride_ * static_cast<std::size_t>(slot);
}

void cHitScrBase::SetVisited(int slot, std::uint32_t face)
{
    if (std::uint32_t* set = VisitSet(slot); set != nullptr && face < block_.faceCount)
        SetBit(set, face);
}

void cHitScrBase::ClearVisited(int slot, std::uint32_t face)
{
    if (std::uint32_t* set = VisitSet(slot); set != nullptr && face < block_.faceCount)
        set[face / 32] &= ~WordBit(face);
}

bool cHitScrBase::IsVisited(int slot, std::uint32_t face) const
{
    const std::uint32_t* set = VisitSet(slot);
    return set != nullptr && face < block_.faceCount && TestBit(set, face);
}

void cHitScrBase::ClearVisitSet(int slot)
{
    // Clears only the words that hold face bits; the padding up to the stride is not written,
    // since the setters reject faces beyond faceCount.
    if (std::uint32_t* set = VisitSet(slot))
        std::memset(set, 0, faceWords_ * sizeof(std::uint32_t));
}

int cHitScrBase::FindLeafAtPoint(const D3DXVECTOR3& point, ColLeafList* list) { return FindLeafNear(point, false, list); }

int cHitScrBase::FindLeafNear(const D3DXVECTOR3& point, bool sphere, ColLeafList* list)
{
    return WalkToLeaf(ToBlockSpace(point), sphere, list);
}

int cHitScrBase::FindLeafInBlock(const D3DXVECTOR3& blockPoint, ColLeafList* list)
{
    return WalkToLeaf(blockPoint, false, list);
}

// Goes depth first and stops at the first leaf whose box takes the point, so at most one leaf is
// added. Boxes that overlap are settled by order: child 0 is pushed last and thus searched before
// child 1. The point must already be in block space.
int cHitScrBase::WalkToLeaf(const D3DXVECTOR3& p, bool sphere, ColLeafList* list)
{
    if (block_.nodeCount == 0)
        return 0;
    // Rejects points away from the whole mesh before any node is read. It uses the small sphere in
    // both modes, so in point mode a point just outside passes here and is turned down by the node
    // boxes.
    if (Geom::SphereAabbTest(p, kPointSphere, block_.bounds.max, block_.bounds.min) == 0)
        return 0;
    cNodeStack stack;
    stack.Push(0);
    while (!stack.Empty()) {
        const std::uint32_t i = stack.Pop();
        const ColMesh::ColNodeBox n = block_.NodeBox(i);
        const int inside = sphere ? Geom::SphereAabbTest(p, kPointSphere, n.max, n.min) : Geom::PointInAabb(p, n.max, n.min);
        if (inside == 0)
            continue;
        if (n.IsLeaf()) {
            list->Push(i, this);
            return 1;
        }
        stack.Push(static_cast<std::uint32_t>(n.child[1]));
        stack.Push(static_cast<std::uint32_t>(n.child[0]));
    }
    return 0;
}

// Unlike WalkToLeaf it carries on after a leaf and adds every one whose box the capsule touches.
int cHitScrBase::FindLeavesAlongCapsule(const D3DXVECTOR3& start, const D3DXVECTOR3& end, float radius,
                                        ColLeafList* list)
{
    if (block_.nodeCount == 0)
        return 0;
    const D3DXVECTOR3 p = ToBlockSpace(start), q = ToBlockSpace(end);
    // The list may already hold leaves of other meshes, so the result compares counts and tells
    // whether this call added one.
    const int before = list->count;
    cNodeStack stack;
    stack.Push(0);
    while (!stack.Empty()) {
        const std::uint32_t i = stack.Pop();
        const ColMesh::ColNodeBox n = block_.NodeBox(i);
        if (Geom::CapsuleAabbTest(p, q, radius, n.max, n.min) == 0)
            continue;
        if (n.IsLeaf()) {
            list->Push(i, this);
            continue;
        }
        stack.Push(static_cast<std::uint32_t>(n.child[1]));
        stack.Push(static_cast<std::uint32_t>(n.child[0]));
    }
    return list->count > before ? 1 : 0;
}

// Finds where the segment leaves a leaf towards a neighbour. Returns the number of the side, 0 to
// 5, not the neighbour's node, or kNoNode when nothing is crossed within range; point is written
// only if a side is found.
std::int32_t cHitScrBase::FindLeafExit(const D3DXVECTOR3& start, const D3DXVECTOR3& end, std::uint32_t leaf,
                                       D3DXVECTOR3* point) const
{
    if (leaf >= block_.nodeCount)
        return kNoNode;
    ColNode n = block_.Node(leaf);
    // The segment is in world space and the node's planes are in block space. For a rigid copy the
    // box corners are moved and the planes rebuilt from them, as a box that has been turned no
    // longer has planes along the axes.
    if (owner_ != nullptr && rigidCopy_) {
        const D3DXMATRIX& m = Placement();
        D3DXVECTOR3 corners[8];
        Geom::BoxCorners(corners, n.min, n.max);
        for (D3DXVECTOR3& c : corners)
            c = Through(c, m);
        for (int s = 0; s < kNodeSides; ++s)
            n.planes[s] = Geom::PlaneFromPoints(corners[kSideCorners[s][0]], corners[kSideCorners[s][1]],
                                                corners[kSideCorners[s][2]]);
    }
    std::int32_t best = kNoNode;
    // Starting at the search limit drops crossings at or beyond it. Squares are compared, which
    // spares the root, and on a tie the lower side number stays.
    float bestSq = kExitSearchSq;
    for (int s = 0; s < kNodeSides; ++s) {
        // A side with no neighbour is no way out, so it is passed over even if its crossing is
        // nearest.
        if (n.neighbour[s] == kNoNode)
            continue;
        D3DXVECTOR3 crossing;
        if (Geom::SegmentPlaneRecordIntersect(&crossing, start, end, n.planes[s]) == 0)
            continue;
        const D3DXVECTOR3 d = crossing - start;
        const float sq = d.x * d.x + d.y * d.y + d.z * d.z;
        if (sq < bestSq) {
            bestSq = sq;
            best = s;
            *point = crossing;
        }
    }
    return best;
}

int cHitScr::Init(const void* block, std::size_t size, Hw::cHeap* heap, int copy)
{
    if (cHitScrBase::Init(block, size, heap, copy) == 0)
        return 0;
    // Marks this part and those linked after it, and only once the bind has succeeded; a failed
    // one leaves the flags alone.
    SetFlagsChain(kInitialised);
    Update();
    return 1;
}

void cHitScr::DebugDraw()
{
    cHitScrBase::DebugDraw();
    if (next_ != nullptr)
        next_->DebugDraw();
}

// Starts at this part, so parts linked before it are not reached; a change meant for the whole
// object has to be called on the first part.
template <typename F>
void cHitScr::Chain(F f)
{
    // A chain is at most one object member's parts; the bound keeps a bad
    // link from looping.
    int n = 0;
    for (cHitScr* p = this; p != nullptr && n < ColGroupSets::kCapacity; p = p->next_, ++n)
        f(*p);
}

void cHitScr::SetFlagsChain(std::uint32_t mask)
{
    Chain([mask](cHitScr& p) { p.SetFlags(mask); });
}
void cHitScr::ClearFlagsChain(std::uint32_t mask)
{
    Chain([mask](cHitScr& p) { p.ClearFlags(mask); });
}
void cHitScr::SetAttrBitChain(int group)
{
    Chain([group](cHitScr& p) { p.groupSet_.Set(group, true); });
}
void cHitScr::ClearAttrBitChain(int group)
{
    Chain([group](cHitScr& p) { p.groupSet_.Set(group, false); });
}
void cHitScr::ClearAttrBitsChain()
{
    Chain([](cHitScr& p) { p.groupSet_.SetAll(false); });
}
void cHitScr::SetAttrBitsChain()
{
    Chain([](cHitScr& p) { p.groupSet_.SetAll(true); });
}
void cHitScr::OrAttrWordChain(std::uint32_t bits)
{
    Chain([bits](cHitScr& p) { p.attrA_.Or(bits); });
}
// Clears the given bits and keeps the rest: 1110 with bits 0110 leaves 1000.
void cHitScr::ClearAttrWordChain(std::uint32_t bits)
{
    Chain([bits](cHitScr& p) { p.attrA_.And(~bits); });
}
void cHitScr::SetAttrWordAChain(std::uint32_t value)
{
    Chain([value](cHitScr& p) { p.attrA_ = value; });
}
// Writes attrB_, a different word from the attrA_ that OrAttrWordChain, ClearAttrWordChain and
// SetAttrWordAChain change.
void cHitScr::SetAttrWordChain(std::uint32_t value)
{
    Chain([value](cHitScr& p) { p.attrB_ = value; });
}
void cHitScr::SetRemovalMaskChain(std::uint32_t mask)
{
    Chain([mask](cHitScr& p) { p.removalMask_ = mask; });
}

// The search ends at the first part that lacks an owner or a bind matrix, so parts behind it are
// not found even if their bone matches. If several match, the first in the chain is returned.
cHitScr* cHitScr::FindPartByBone(int bone)
{
    int n = 0;
    for (cHitScr* p = this; p != nullptr && p->owner_ != nullptr && p->bind_ != nullptr && n < ColGroupSets::kCapacity;
         p = p->next_, ++n)
        if (p->bindBone_ == bone)
            return p;
    return nullptr;
}

// Without an owner the room's setting decides and the part's own set is not asked. With one, a
// single part from here on that has the group enabled is enough, so switching it off takes the
// whole rest of the chain, as ClearAttrBitChain does.
int cHitScr::IsGroupEnabled(int group) const
{
    if (owner_ == nullptr)
        return ColGroupSets::IsRoomGroupEnabled(room_, group);
    int n = 0;
    for (const cHitScr* p = this; p != nullptr && n < ColGroupSets::kCapacity; p = p->next_, ++n)
        if (p->groupSet_.IsEnabled(group))
            return 1;
    return 0;
}
