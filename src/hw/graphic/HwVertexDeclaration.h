#pragma once
// Vertex declaration objects and the nine standard ones, created at graphics
// start-up in table order.

#include "platform/gpu/GpuDevice.h"

namespace Hw {

class cVertexDeclaration {
public:
    cVertexDeclaration() = default;
    virtual ~cVertexDeclaration();
    cVertexDeclaration(const cVertexDeclaration&) = delete;
    cVertexDeclaration& operator=(const cVertexDeclaration&) = delete;

    // Fails when one is already held or there is no device.
    int Create(const D3DVERTEXELEMENT9* elements);
    void Release();
    IDirect3DVertexDeclaration9* Get() const { return declaration_; }

private:
    IDirect3DVertexDeclaration9* declaration_ = nullptr;
};

extern cVertexDeclaration DeclPos3;
extern cVertexDeclaration DeclPos4;
extern cVertexDeclaration DeclPos3Tex;
extern cVertexDeclaration DeclPos4Tex;
extern cVertexDeclaration DeclPos3Color;
extern cVertexDeclaration DeclPos3Tex2;
extern cVertexDeclaration DeclPos3TexColor;
extern cVertexDeclaration DeclPos3Tex2Color;
extern cVertexDeclaration DeclHalf4x4;

// 1, or 0 at the first that fails.
int CreateStandardDeclarations();
// In reverse table order.
void ReleaseStandardDeclarations();

} // namespace Hw
