/*
 * Describes the vertex layouts of model meshes as constant element lists and owns the device
 * declarations made from them. Two tables map a layout kind to its unpacked and its packed list,
 * and one global set holds a declaration for each entry. Create makes the device objects and
 * publishes them in a pointer table, Get reads that table, and Release frees the objects and
 * empties it. Elements reads the constant lists alone, so it does not depend on Create.
 */
#include "render/shader/cVertexDecl.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

namespace {

constexpr D3DVERTEXELEMENT9 E(WORD stream, WORD offset, D3DDECLTYPE type, D3DDECLUSAGE usage, int index = 0)
{
    // The structure stores type, usage and index as bytes, and brace initialisation refuses to
    // narrow the wider parameters without these casts.
    return D3DVERTEXELEMENT9{stream, offset, static_cast<std::uint8_t>(type), D3DDECLMETHOD_DEFAULT,
                             static_cast<std::uint8_t>(usage), static_cast<std::uint8_t>(index)};
}

// Elements shared by the lists. U: unpacked, P: packed.
constexpr D3DVERTEXELEMENT9 kPos = E(0, 0, D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_POSITION);
// Every list has to finish with this marker: no length is stored beside a list, so the marker is
// all that tells a reader where it stops.
constexpr D3DVERTEXELEMENT9 kEnd = D3DDECL_END;

// Offsets in unpacked stream 1 are fixed places in the vertex, not running sums over a list. Kind
// 5 reads the normal at 0 and the UV at 20 and simply passes over the colour and tangent bytes
// between them.
constexpr D3DVERTEXELEMENT9 kNrmU = E(1, 0, D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_NORMAL);
constexpr D3DVERTEXELEMENT9 kColU = E(1, 12, D3DDECLTYPE_UBYTE4N, D3DDECLUSAGE_COLOR);
constexpr D3DVERTEXELEMENT9 kTanU = E(1, 16, D3DDECLTYPE_UBYTE4N, D3DDECLUSAGE_TANGENT);
constexpr D3DVERTEXELEMENT9 kIdxU = E(1, 20, D3DDECLTYPE_UBYTE4, D3DDECLUSAGE_BLENDINDICES);
constexpr D3DVERTEXELEMENT9 kWgtU = E(1, 24, D3DDECLTYPE_UBYTE4N, D3DDECLUSAGE_BLENDWEIGHT);
// The first UV set has two places because indices and weights take 8 bytes: it lies at 20 without
// them and at 28 behind them. Kinds 3 and 6 read it at 28 although they name no blend elements, so
// the place cannot be inferred from the list's other elements.
constexpr D3DVERTEXELEMENT9 kUv0U20 = E(1, 20, D3DDECLTYPE_FLOAT2, D3DDECLUSAGE_TEXCOORD);
constexpr D3DVERTEXELEMENT9 kUv0U28 = E(1, 28, D3DDECLTYPE_FLOAT2, D3DDECLUSAGE_TEXCOORD);
// The second UV set follows the 8 bytes of the first, so it starts at 20 + 8 = 28 or at 28 + 8 =
// 36. The F2 and F3 forms differ in whether a third float is read.
constexpr D3DVERTEXELEMENT9 kUv1U28F2 = E(1, 28, D3DDECLTYPE_FLOAT2, D3DDECLUSAGE_TEXCOORD, 1);
constexpr D3DVERTEXELEMENT9 kUv1U28F3 = E(1, 28, D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_TEXCOORD, 1);
constexpr D3DVERTEXELEMENT9 kUv1U36F2 = E(1, 36, D3DDECLTYPE_FLOAT2, D3DDECLUSAGE_TEXCOORD, 1);
constexpr D3DVERTEXELEMENT9 kUv1U36F3 = E(1, 36, D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_TEXCOORD, 1);

constexpr D3DVERTEXELEMENT9 kUv0P = E(0, 12, D3DDECLTYPE_FLOAT16_2, D3DDECLUSAGE_TEXCOORD);
constexpr D3DVERTEXELEMENT9 kTanP = E(0, 20, D3DDECLTYPE_UBYTE4N, D3DDECLUSAGE_TANGENT);
// Bytes 24 to 31 of packed stream 0 have two uses: indices and weights in skinned lists, colour
// and second UV set in the others. A list must not mix the two sets.
constexpr D3DVERTEXELEMENT9 kIdxP = E(0, 24, D3DDECLTYPE_UBYTE4, D3DDECLUSAGE_BLENDINDICES);
constexpr D3DVERTEXELEMENT9 kWgtP = E(0, 28, D3DDECLTYPE_UBYTE4N, D3DDECLUSAGE_BLENDWEIGHT);
constexpr D3DVERTEXELEMENT9 kColP = E(0, 24, D3DDECLTYPE_UBYTE4N, D3DDECLUSAGE_COLOR);
constexpr D3DVERTEXELEMENT9 kUv1P28H2 = E(0, 28, D3DDECLTYPE_FLOAT16_2, D3DDECLUSAGE_TEXCOORD, 1);
constexpr D3DVERTEXELEMENT9 kUv1P28F3 = E(0, 28, D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_TEXCOORD, 1);
// Skinned packed lists take colour and second UV set from stream 1, since the blend data occupies
// their place in stream 0. The UV stays at offset 4 even in lists that read no colour, such as
// kP17.
constexpr D3DVERTEXELEMENT9 kColS = E(1, 0, D3DDECLTYPE_UBYTE4N, D3DDECLUSAGE_COLOR);
constexpr D3DVERTEXELEMENT9 kUv1SH2 = E(1, 4, D3DDECLTYPE_FLOAT16_2, D3DDECLUSAGE_TEXCOORD, 1);
constexpr D3DVERTEXELEMENT9 kUv1SF3 = E(1, 4, D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_TEXCOORD, 1);
// Each packed list ends with this element, even where the unpacked list of the same kind has no
// normal, so a packed mesh needs stream 2 bound for every kind.
constexpr D3DVERTEXELEMENT9 kNrmP = E(2, 0, D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_NORMAL);

constexpr D3DVERTEXELEMENT9 kU0[] = {kPos, kColU, kUv0U20, kEnd};
constexpr D3DVERTEXELEMENT9 kU1[] = {kPos, kColU, kUv0U20, kUv1U28F3, kEnd};
constexpr D3DVERTEXELEMENT9 kU2[] = {kPos, kColU, kIdxU, kWgtU, kUv0U28, kUv1U36F3, kEnd};
constexpr D3DVERTEXELEMENT9 kU3[] = {kPos, kUv0U28, kEnd};
constexpr D3DVERTEXELEMENT9 kU4[] = {kPos, kIdxU, kWgtU, kUv0U28, kEnd};
constexpr D3DVERTEXELEMENT9 kU5[] = {kPos, kNrmU, kUv0U20, kEnd};
constexpr D3DVERTEXELEMENT9 kU6[] = {kPos, kNrmU, kTanU, kUv0U28, kEnd};
constexpr D3DVERTEXELEMENT9 kU7[] = {kPos, kNrmU, kColU, kUv0U20, kEnd};
constexpr D3DVERTEXELEMENT9 kU8[] = {kPos, kNrmU, kIdxU, kWgtU, kUv0U28, kEnd};
constexpr D3DVERTEXELEMENT9 kU9[] = {kPos, kColU, kIdxU, kWgtU, kUv0U28, kEnd};
constexpr D3DVERTEXELEMENT9 kU10[] = {kPos, kNrmU, kColU, kIdxU, kWgtU, kUv0U28, kEnd};
constexpr D3DVERTEXELEMENT9 kU11[] = {kPos, kNrmU, kColU, kTanU, kIdxU, kWgtU, kUv0U28, kEnd};
constexpr D3DVERTEXELEMENT9 kU12[] = {kPos, kNrmU, kUv0U20, kUv1U28F2, kEnd};
constexpr D3DVERTEXELEMENT9 kU13[] = {kPos, kNrmU, kColU, kUv0U20, kUv1U28F2, kEnd};
constexpr D3DVERTEXELEMENT9 kU14[] = {kPos, kNrmU, kColU, kUv0U20, kUv1U28F3, kEnd};
// The longest vertex read here: weights end at byte 28, the first UV set fills 28 to 35 and the
// three-float second set 36 to 47.
constexpr D3DVERTEXELEMENT9 kU15[] = {kPos, kNrmU, kColU, kIdxU, kWgtU, kUv0U28, kUv1U36F3, kEnd};
constexpr D3DVERTEXELEMENT9 kU16[] = {kPos, kNrmU, kTanU, kUv0U20, kUv1U28F2, kEnd};
constexpr D3DVERTEXELEMENT9 kU17[] = {kPos, kNrmU, kIdxU, kWgtU, kUv0U28, kUv1U36F2, kEnd};
constexpr D3DVERTEXELEMENT9 kU18[] = {kPos, kNrmU, kColU, kTanU, kUv0U20, kEnd};
constexpr D3DVERTEXELEMENT9 kU19[] = {kPos, kNrmU, kColU, kTanU, kUv0U20, kUv1U28F2, kEnd};
constexpr D3DVERTEXELEMENT9 kU20[] = {kPos, kNrmU, kColU, kIdxU, kWgtU, kUv0U28, kUv1U36F2, kEnd};
constexpr D3DVERTEXELEMENT9 kU21[] = {kPos, kNrmU, kTanU, kIdxU, kWgtU, kUv0U28, kEnd};
constexpr D3DVERTEXELEMENT9 kU22[] = {kPos, kNrmU, kTanU, kIdxU, kWgtU, kUv0U28, kUv1U36F2, kEnd};
constexpr D3DVERTEXELEMENT9 kU23[] = {kPos, kNrmU, kColU, kTanU, kIdxU, kWgtU, kUv0U28, kUv1U36F2, kEnd};

// The numbers skip 5, 7, 8, 10, 14 and 15, whose packed lists would equal an earlier one. Kind 7
// differs from kind 0 only by its normal, which kP0 reads anyway.
constexpr D3DVERTEXELEMENT9 kP0[] = {kPos, kColP, kUv0P, kNrmP, kEnd};
constexpr D3DVERTEXELEMENT9 kP1[] = {kPos, kColP, kUv0P, kUv1P28F3, kNrmP, kEnd};
constexpr D3DVERTEXELEMENT9 kP2[] = {kPos, kUv0P, kIdxP, kWgtP, kColS, kUv1SF3, kNrmP, kEnd};
constexpr D3DVERTEXELEMENT9 kP3[] = {kPos, kUv0P, kNrmP, kEnd};
constexpr D3DVERTEXELEMENT9 kP4[] = {kPos, kUv0P, kIdxP, kWgtP, kNrmP, kEnd};
constexpr D3DVERTEXELEMENT9 kP6[] = {kPos, kTanP, kUv0P, kNrmP, kEnd};
constexpr D3DVERTEXELEMENT9 kP9[] = {kPos, kUv0P, kIdxP, kWgtP, kColS, kNrmP, kEnd};
constexpr D3DVERTEXELEMENT9 kP11[] = {kPos, kTanP, kUv0P, kIdxP, kWgtP, kColS, kNrmP, kEnd};
constexpr D3DVERTEXELEMENT9 kP12[] = {kPos, kUv0P, kUv1P28H2, kNrmP, kEnd};
constexpr D3DVERTEXELEMENT9 kP13[] = {kPos, kColP, kUv0P, kUv1P28H2, kNrmP, kEnd};
constexpr D3DVERTEXELEMENT9 kP16[] = {kPos, kTanP, kUv0P, kUv1P28H2, kNrmP, kEnd};
constexpr D3DVERTEXELEMENT9 kP17[] = {kPos, kUv0P, kIdxP, kWgtP, kUv1SH2, kNrmP, kEnd};
constexpr D3DVERTEXELEMENT9 kP18[] = {kPos, kColP, kTanP, kUv0P, kNrmP, kEnd};
constexpr D3DVERTEXELEMENT9 kP19[] = {kPos, kColP, kTanP, kUv0P, kUv1P28H2, kNrmP, kEnd};
constexpr D3DVERTEXELEMENT9 kP20[] = {kPos, kUv0P, kIdxP, kWgtP, kColS, kUv1SH2, kNrmP, kEnd};
constexpr D3DVERTEXELEMENT9 kP21[] = {kPos, kTanP, kUv0P, kIdxP, kWgtP, kNrmP, kEnd};
constexpr D3DVERTEXELEMENT9 kP22[] = {kPos, kTanP, kUv0P, kIdxP, kWgtP, kUv1SH2, kNrmP, kEnd};
constexpr D3DVERTEXELEMENT9 kP23[] = {kPos, kTanP, kUv0P, kIdxP, kWgtP, kUv1SH2, kColS, kNrmP, kEnd};

// Index = layout kind. Equal packed lists are shared.
constexpr const D3DVERTEXELEMENT9* kUnpacked[cVertexDeclSet::kLayoutKinds] = {
    kU0,  kU1,  kU2,  kU3,  kU4,  kU5,  kU6,  kU7,  kU8,  kU9,  kU10, kU11,
    kU12, kU13, kU14, kU15, kU16, kU17, kU18, kU19, kU20, kU21, kU22, kU23,
};
// Position decides the kind, so an entry must not be moved. Sharing a list does not share a device
// object: each kind still gets its own holder.
constexpr const D3DVERTEXELEMENT9* kPacked[cVertexDeclSet::kLayoutKinds] = {
    kP0,  kP1,  kP2,  kP3,  kP4,  kP3,  kP6,  kP0,  kP4,  kP9,  kP9,  kP11,
    kP12, kP13, kP1,  kP2,  kP16, kP17, kP18, kP19, kP20, kP21, kP22, kP23,
};

// The order in which Create makes the kinds.
constexpr int kCreateOrder[cVertexDeclSet::kLayoutKinds] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 21,
                                                            11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 22, 23};

// cVertexDecl has no default constructor, so the array cannot be made first and filled later; the
// index pack expands to one constructor call per list, in table order.
template <std::size_t... I>
std::array<cVertexDecl, sizeof...(I)> MakeHolders(const D3DVERTEXELEMENT9* const* lists, std::index_sequence<I...>)
{
    return {cVertexDecl(lists[I])...};
}

struct cDeclSet {
    std::array<cVertexDecl, cVertexDeclSet::kLayoutKinds> unpacked =
        MakeHolders(kUnpacked, std::make_index_sequence<cVertexDeclSet::kLayoutKinds>{});
    std::array<cVertexDecl, cVertexDeclSet::kLayoutKinds> packed =
        MakeHolders(kPacked, std::make_index_sequence<cVertexDeclSet::kLayoutKinds>{});
    // Filled by Create: index = kind + kLayoutKinds x packed.
    cVertexDecl* table[2 * cVertexDeclSet::kLayoutKinds] = {};
};

cDeclSet gSet;

bool ValidKind(int kind)
{
    return kind >= 0 && kind < cVertexDeclSet::kLayoutKinds;
}

} // namespace

int cVertexDeclSet::Create()
{
    // The order must name each kind exactly once: a kind left out would stay null in the table,
    // and a repeated one would fail as already created.
    for (const int kind : kCreateOrder) {
        // If the packed declaration fails, the unpacked one is not tried. If only the unpacked one
        // fails, the packed one exists without a table entry.
        if (gSet.packed[kind].Create() == 0 || gSet.unpacked[kind].Create() == 0)
            return 0;
        // Entries are set once both forms exist, so after a failed Create, Get still answers null
        // for the failing kind and those after it.
        gSet.table[kind] = &gSet.unpacked[kind];
        gSet.table[kind + kLayoutKinds] = &gSet.packed[kind];
    }
    return 1;
}

cVertexDecl* cVertexDeclSet::Get(int kind, int packed)
{
    return ValidKind(kind) ? gSet.table[kind + (packed != 0 ? kLayoutKinds : 0)] : nullptr;
}

void cVertexDeclSet::Release()
{
    // Walks the holders and not the table, which also reaches a declaration that a failed Create
    // made but never published.
    for (int kind = 0; kind < kLayoutKinds; ++kind) {
        gSet.unpacked[kind].Release();
        gSet.packed[kind].Release();
    }
    // From here Get answers null again instead of handing out a released declaration.
    std::fill(std::begin(gSet.table), std::end(gSet.table), nullptr);
}

const D3DVERTEXELEMENT9* cVertexDeclSet::Elements(int kind, int packed)
{
    if (!ValidKind(kind))
        return nullptr;
    return packed != 0 ? kPacked[kind] : kUnpacked[kind];
}
