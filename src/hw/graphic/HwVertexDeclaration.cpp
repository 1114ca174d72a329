/*
 * Builds the fixed vertex layouts as Direct3D 9 declaration objects. Constant element arrays
 * describe the layouts, and one table pairs each array with the global object that will hold its
 * declaration. Start-up walks that table forwards through Create and shut-down walks it backwards
 * through Release, so both cover the same set. The graphics device has to exist before creation;
 * until then Get on these objects returns null.
 */
#include "hw/graphic/HwVertexDeclaration.h"

#include "hw/graphic/HwGraphicDevice.h"

namespace Hw {
namespace {

constexpr D3DVERTEXELEMENT9 Element(WORD stream, WORD offset, D3DDECLTYPE type, D3DDECLUSAGE usage, int index)
{
    // Brace initialisation rejects narrowing conversions, and the structure stores type, usage and
    // index as bytes, so the three casts are required.
    return D3DVERTEXELEMENT9{stream, offset, static_cast<std::uint8_t>(type), D3DDECLMETHOD_DEFAULT,
                             static_cast<std::uint8_t>(usage), static_cast<std::uint8_t>(index)};
}

// D3DDECL_END must close the array: CreateVertexDeclaration receives no element count and reads
// until it meets that terminator.
constexpr D3DVERTEXELEMENT9 kPos3[] = {Element(0, 0, D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_POSITION, 0), D3DDECL_END};
constexpr D3DVERTEXELEMENT9 kPos4[] = {Element(0, 0, D3DDECLTYPE_FLOAT4, D3DDECLUSAGE_POSITION, 0), D3DDECL_END};
constexpr D3DVERTEXELEMENT9 kPos3Tex[] = {Element(0, 0, D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_POSITION, 0),
                                          Element(1, 0, D3DDECLTYPE_FLOAT2, D3DDECLUSAGE_TEXCOORD, 0), D3DDECL_END};
constexpr D3DVERTEXELEMENT9 kPos4Tex[] = {Element(0, 0, D3DDECLTYPE_FLOAT4, D3DDECLUSAGE_POSITION, 0),
                                          Element(1, 0, D3DDECLTYPE_FLOAT2, D3DDECLUSAGE_TEXCOORD, 0), D3DDECL_END};
constexpr D3DVERTEXELEMENT9 kPos3Color[] = {Element(0, 0, D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_POSITION, 0),
                                            Element(1, 0, D3DDECLTYPE_FLOAT4, D3DDECLUSAGE_COLOR, 0), D3DDECL_END};
constexpr D3DVERTEXELEMENT9 kPos3Tex2[] = {Element(0, 0, D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_POSITION, 0),
                                           Element(1, 0, D3DDECLTYPE_FLOAT2, D3DDECLUSAGE_TEXCOORD, 0),
                                           Element(2, 0, D3DDECLTYPE_FLOAT2, D3DDECLUSAGE_TEXCOORD, 1), D3DDECL_END};
constexpr D3DVERTEXELEMENT9 kPos3TexColor[] = {Element(0, 0, D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_POSITION, 0),
                                               Element(1, 0, D3DDECLTYPE_FLOAT2, D3DDECLUSAGE_TEXCOORD, 0),
                                               Element(2, 0, D3DDECLTYPE_FLOAT4, D3DDECLUSAGE_COLOR, 0), D3DDECL_END};
// Each attribute here sits in its own stream at offset 0, so their buffers can be bound
// separately. The colour takes the stream after the last texture coordinate: 1 in kPos3Color, 2 in
// kPos3TexColor, 3 here.
constexpr D3DVERTEXELEMENT9 kPos3Tex2Color[] = {Element(0, 0, D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_POSITION, 0),
                                                Element(1, 0, D3DDECLTYPE_FLOAT2, D3DDECLUSAGE_TEXCOORD, 0),
                                                Element(2, 0, D3DDECLTYPE_FLOAT2, D3DDECLUSAGE_TEXCOORD, 1),
                                                Element(3, 0, D3DDECLTYPE_FLOAT4, D3DDECLUSAGE_COLOR, 0), D3DDECL_END};
// An interleaved layout, read entirely from stream 0. A FLOAT16_4 takes 4 x 2 = 8 bytes, hence the
// offsets 0, 8, 16 and 24, and 32 bytes of data per vertex.
constexpr D3DVERTEXELEMENT9 kHalf4x4[] = {Element(0, 0, D3DDECLTYPE_FLOAT16_4, D3DDECLUSAGE_POSITION, 0),
                                          Element(0, 8, D3DDECLTYPE_FLOAT16_4, D3DDECLUSAGE_TEXCOORD, 0),
                                          Element(0, 16, D3DDECLTYPE_FLOAT16_4, D3DDECLUSAGE_TEXCOORD, 1),
                                          Element(0, 24, D3DDECLTYPE_FLOAT16_4, D3DDECLUSAGE_TEXCOORD, 2), D3DDECL_END};

struct cStandardDeclaration {
    cVertexDeclaration* declaration;
    const D3DVERTEXELEMENT9* elements;
};

} // namespace

cVertexDeclaration DeclPos3;
cVertexDeclaration DeclPos4;
cVertexDeclaration DeclPos3Tex;
cVertexDeclaration DeclPos4Tex;
cVertexDeclaration DeclPos3Color;
cVertexDeclaration DeclPos3Tex2;
cVertexDeclaration DeclPos3TexColor;
cVertexDeclaration DeclPos3Tex2Color;
cVertexDeclaration DeclHalf4x4;

namespace {

const cStandardDeclaration kStandard[] = {
    {&DeclPos3, kPos3},           {&DeclPos4, kPos4},
    {&DeclPos3Tex, kPos3Tex},     {&DeclPos4Tex, kPos4Tex},
    {&DeclPos3Color, kPos3Color}, {&DeclPos3Tex2, kPos3Tex2},
    {&DeclPos3TexColor, kPos3TexColor}, {&DeclPos3Tex2Color, kPos3Tex2Color},
    {&DeclHalf4x4, kHalf4x4},
};

} // namespace

cVertexDeclaration::~cVertexDeclaration()
{
    Release();
}

int cVertexDeclaration::Create(const D3DVERTEXELEMENT9* elements)
{
    IDirect3DDevice9Ex* device = GetDevice();
    if (declaration_ != nullptr || device == nullptr || elements == nullptr)
        return 0;
    // A failed call must leave the pointer null, since any other value would make the next Create
    // refuse.
    if (FAILED(device->CreateVertexDeclaration(elements, &declaration_))) {
        declaration_ = nullptr;
        return 0;
    }
    return 1;
}

void cVertexDeclaration::Release()
{
    if (declaration_ != nullptr) {
        declaration_->Release();
        declaration_ = nullptr;
    }
}

int CreateStandardDeclarations()
{
    // Stops at the first failure and keeps the objects already made; ReleaseStandardDeclarations
    // can follow, because Release ignores empty objects. A second run without a release returns 0
    // at the first entry, which still holds its declaration.
    for (const cStandardDeclaration& entry : kStandard) {
        if (entry.declaration->Create(entry.elements) == 0)
            return 0;
    }
    return 1;
}

void ReleaseStandardDeclarations()
{
    for (auto it = std::rbegin(kStandard); it != std::rend(kStandard); ++it)
        it->declaration->Release();
}

} // namespace Hw
