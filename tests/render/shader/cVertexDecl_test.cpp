/*
 * Checks the vertex element lists for the 24 layout kinds, each in an unpacked and a packed form,
 * and the declarations made from them. The list tests read static tables and need no device. The
 * fixture tests call Create, look the results up with Get and call Release, because the set is
 * shared static state and a Create over existing holders fails. The last test makes the device
 * refuse a chosen creation to pin down the order in which Create works and what it leaves behind.
 */
#include "hw/graphic/GraphicFixture.h"
#include "render/shader/cVertexDecl.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using graphic_test::cGraphicFixture;

// Copies elements up to the end marker, whose stream is 0xFF, and leaves the marker out. The
// pointer is read at once, so it must not be null: callers pass kinds from 0 to 23.
std::vector<D3DVERTEXELEMENT9> ListOf(const D3DVERTEXELEMENT9* e)
{
    std::vector<D3DVERTEXELEMENT9> out;
    for (; e->Stream != 0xFF; ++e)
        out.push_back(*e);
    return out;
}

// The size test comes first so that memcmp cannot run past the shorter list. Comparing bytes works
// because the element struct is 8 bytes without padding. Order counts: the same elements in
// another sequence are not the same list.
bool Same(const std::vector<D3DVERTEXELEMENT9>& a, const std::vector<D3DVERTEXELEMENT9>& b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(D3DVERTEXELEMENT9)) == 0;
}

// Returns a pointer into the caller's vector, or null when no element matches. It is valid only
// while that vector lives unchanged, so a temporary list must not be passed if the result is kept.
const D3DVERTEXELEMENT9* Find(const std::vector<D3DVERTEXELEMENT9>& list, int usage, int index = 0)
{
    for (const D3DVERTEXELEMENT9& e : list) {
        if (e.Usage == usage && e.UsageIndex == index)
            return &e;
    }
    return nullptr;
}

struct cVertexDeclTest : ::testing::Test {
    cGraphicFixture gfx;
    // Runs before gfx is destroyed, so the declarations go while the device still exists. It also
    // empties the static set, without which the next test's Create would return 0.
    void TearDown() override { cVertexDeclSet::Release(); }
};

} // namespace

TEST(VertexDeclLists, FollowTheStreamLayoutOfBothFormats)
{
    for (int kind = 0; kind < cVertexDeclSet::kLayoutKinds; ++kind) {
        SCOPED_TRACE(kind);
        for (int packed = 0; packed < 2; ++packed) {
            SCOPED_TRACE(packed);
            const std::vector<D3DVERTEXELEMENT9> list = ListOf(cVertexDeclSet::Elements(kind, packed));
            // An assertion and not an expectation, because list[0] is read right after it.
            ASSERT_GE(list.size(), 2u);
            EXPECT_EQ(list[0].Usage, D3DDECLUSAGE_POSITION);
            EXPECT_EQ(list[0].Stream, 0);
            EXPECT_EQ(list[0].Offset, 0);
            EXPECT_EQ(list[0].Type, D3DDECLTYPE_FLOAT3);
            for (const D3DVERTEXELEMENT9& e : list) {
                EXPECT_EQ(e.Method, D3DDECLMETHOD_DEFAULT);
                // For texture coordinates the mask accepts 0 and 1 only: an index of 2 would be
                // compared with 2 & 1 = 0 and fail. Other usages must have index 0.
                EXPECT_EQ(e.UsageIndex, e.Usage == D3DDECLUSAGE_TEXCOORD ? e.UsageIndex & 1 : 0);
            }
            const D3DVERTEXELEMENT9* uv0 = Find(list, D3DDECLUSAGE_TEXCOORD, 0);
            const D3DVERTEXELEMENT9* uv1 = Find(list, D3DDECLUSAGE_TEXCOORD, 1);
            const D3DVERTEXELEMENT9* normal = Find(list, D3DDECLUSAGE_NORMAL);
            const bool blend = Find(list, D3DDECLUSAGE_BLENDINDICES) != nullptr;
            EXPECT_EQ(blend, Find(list, D3DDECLUSAGE_BLENDWEIGHT) != nullptr);
            ASSERT_NE(uv0, nullptr);
            if (packed) {
                // Every packed list reads its normal from the expanded stream.
                ASSERT_NE(normal, nullptr);
                EXPECT_EQ(normal->Stream, 2);
                EXPECT_EQ(normal->Offset, 0);
                EXPECT_EQ(normal->Type, D3DDECLTYPE_FLOAT3);
                EXPECT_EQ(uv0->Stream, 0);
                // The float3 position takes 12 bytes, so the half-float UV follows it directly.
                EXPECT_EQ(uv0->Offset, 12);
                EXPECT_EQ(uv0->Type, D3DDECLTYPE_FLOAT16_2);
                // Skinned lists move colour and the second UV set to stream 1.
                if (uv1 != nullptr) {
                    EXPECT_EQ(uv1->Stream, blend ? 1 : 0) << "at " << uv1->Offset;
                }
                if (const D3DVERTEXELEMENT9* colour = Find(list, D3DDECLUSAGE_COLOR)) {
                    EXPECT_EQ(colour->Stream, blend ? 1 : 0);
                }
            } else {
                for (const D3DVERTEXELEMENT9& e : list) {
                    // Unpacked lists keep the position alone in stream 0 and everything else in
                    // stream 1. Comparing addresses picks out the first element, which works
                    // because the loop runs by reference.
                    EXPECT_EQ(e.Stream, &e == &list[0] ? 0 : 1);
                }
                if (normal != nullptr) {
                    EXPECT_EQ(normal->Offset, 0);
                }
                // The whole || chain is the condition of the ?:. Skinned kinds and kinds 3 and 6
                // have their first UV at 28, the others at 20. A float2 is 8 bytes, so a second UV
                // set lands at 36 or 28.
                EXPECT_EQ(uv0->Offset, blend || kind == 3 || kind == 6 ? 28 : 20);
                EXPECT_EQ(uv0->Type, D3DDECLTYPE_FLOAT2);
                if (uv1 != nullptr) {
                    EXPECT_EQ(uv1->Offset, uv0->Offset + 8);
                }
            }
        }
    }
}

TEST(VertexDeclLists, PackedKindsShareTheListsTheyEqual)
{
    struct cShare {
        int kind, as;
    };
    for (const cShare s : {cShare{5, 3}, cShare{7, 0}, cShare{8, 4}, cShare{10, 9}, cShare{14, 1}, cShare{15, 2}}) {
        // These compare pointers, not contents: a packed pair must return the very same array,
        // while the unpacked lists of the two kinds stay separate arrays.
        EXPECT_EQ(cVertexDeclSet::Elements(s.kind, 1), cVertexDeclSet::Elements(s.as, 1)) << s.kind;
        EXPECT_NE(cVertexDeclSet::Elements(s.kind, 0), cVertexDeclSet::Elements(s.as, 0)) << s.kind;
    }
    // Kind 5 packed: position, half-float UV, float normal from stream 2.
    const std::vector<D3DVERTEXELEMENT9> expected = {
        {0, 0, D3DDECLTYPE_FLOAT3, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_POSITION, 0},
        {0, 12, D3DDECLTYPE_FLOAT16_2, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_TEXCOORD, 0},
        {2, 0, D3DDECLTYPE_FLOAT3, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_NORMAL, 0},
    };
    EXPECT_TRUE(Same(ListOf(cVertexDeclSet::Elements(5, 1)), expected));
    // The fullest list, element by element in its own order.
    const std::vector<D3DVERTEXELEMENT9> full = {
        {0, 0, D3DDECLTYPE_FLOAT3, 0, D3DDECLUSAGE_POSITION, 0},
        {0, 20, D3DDECLTYPE_UBYTE4N, 0, D3DDECLUSAGE_TANGENT, 0},
        {0, 12, D3DDECLTYPE_FLOAT16_2, 0, D3DDECLUSAGE_TEXCOORD, 0},
        {0, 24, D3DDECLTYPE_UBYTE4, 0, D3DDECLUSAGE_BLENDINDICES, 0},
        {0, 28, D3DDECLTYPE_UBYTE4N, 0, D3DDECLUSAGE_BLENDWEIGHT, 0},
        {1, 4, D3DDECLTYPE_FLOAT16_2, 0, D3DDECLUSAGE_TEXCOORD, 1},
        {1, 0, D3DDECLTYPE_UBYTE4N, 0, D3DDECLUSAGE_COLOR, 0},
        {2, 0, D3DDECLTYPE_FLOAT3, 0, D3DDECLUSAGE_NORMAL, 0},
    };
    EXPECT_TRUE(Same(ListOf(cVertexDeclSet::Elements(23, 1)), full));
    // Valid kinds run from 0 to 23, so the values just outside on either side must give null and
    // not read beyond the table.
    EXPECT_EQ(cVertexDeclSet::Elements(-1, 0), nullptr);
    EXPECT_EQ(cVertexDeclSet::Elements(24, 1), nullptr);
}

TEST_F(cVertexDeclTest, CreateMakesAllFortyEightAndGetFindsThem)
{
    EXPECT_EQ(cVertexDeclSet::Get(0, 0), nullptr) << "nothing before Create";
    ASSERT_EQ(cVertexDeclSet::Create(), 1);
    for (int kind = 0; kind < cVertexDeclSet::kLayoutKinds; ++kind) {
        for (int packed = 0; packed < 2; ++packed) {
            cVertexDecl* decl = cVertexDeclSet::Get(kind, packed);
            ASSERT_NE(decl, nullptr);
            ASSERT_NE(decl->Get(), nullptr);
            EXPECT_EQ(decl->GetElements(), cVertexDeclSet::Elements(kind, packed));
            EXPECT_TRUE(Same(decl->Get()->Elements(), ListOf(decl->GetElements()))) << kind << " " << packed;
            // Kinds 9 and 10 share one packed element list, yet each kind must still have a
            // declaration holder of its own.
            if (kind > 0) {
                EXPECT_NE(decl, cVertexDeclSet::Get(kind - 1, packed));
            }
        }
        EXPECT_NE(cVertexDeclSet::Get(kind, 0), cVertexDeclSet::Get(kind, 1));
    }
    EXPECT_EQ(cVertexDeclSet::Get(24, 0), nullptr);
    EXPECT_EQ(cVertexDeclSet::Get(-1, 1), nullptr);
    EXPECT_TRUE(Same(cVertexDeclSet::Get(5, 1)->Get()->Elements(), ListOf(cVertexDeclSet::Elements(3, 1))));

    EXPECT_EQ(cVertexDeclSet::Create(), 0) << "created holders refuse a second Create";
    EXPECT_NE(cVertexDeclSet::Get(0, 0)->Get(), nullptr) << "the failed Create keeps the set";
    cVertexDeclSet::Release();
    EXPECT_EQ(cVertexDeclSet::Get(0, 0), nullptr);
    EXPECT_EQ(cVertexDeclSet::Create(), 1) << "after Release the set can be made again";
}

TEST_F(cVertexDeclTest, ARefusedDeclarationStopsCreateInItsOrder)
{
    // Kinds 0..10, 21, 11..20, 22, 23, each packed then unpacked; a kind is
    // found by Get once both of its declarations exist.
    const int order[cVertexDeclSet::kLayoutKinds] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 21,
                                                     11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 22, 23};
    IDirect3D9Ex* factory = nullptr;
    ASSERT_EQ(gfx.device->GetDirect3D(&factory), D3D_OK);
    // The number is how many creations succeed before one is refused. A kind needs two, so made /
    // 2 kinds are complete: 22 and 23 both give the first eleven in the order, 24 adds kind 21,
    // and 47 leaves out just kind 23.
    for (const int made : {0, 1, 2, 22, 23, 24, 47}) {
        SCOPED_TRACE(made);
        factory->InjectCreationFailure(made);
        EXPECT_EQ(cVertexDeclSet::Create(), 0);
        // Failure is switched off again, so that the second Create below depends on the leftover
        // holders alone.
        factory->InjectCreationFailure(-1);
        for (int i = 0; i < cVertexDeclSet::kLayoutKinds; ++i) {
            EXPECT_EQ(cVertexDeclSet::Get(order[i], 0) != nullptr, i < made / 2) << order[i];
        }
        // The holders made before the refusal stay created.
        EXPECT_EQ(cVertexDeclSet::Create(), made == 0 ? 1 : 0);
        cVertexDeclSet::Release();
    }
    // GetDirect3D handed out a reference of its own, which is returned here.
    factory->Release();
}
