#pragma once
// The vertex declarations of the model meshes: for every layout kind 0..23 a
// model shader variant can name, one declaration for unpacked meshes and one
// for packed ones.
//
// Unpacked meshes read stream 0 (float positions) and stream 1 (the main
// stream: normal, colour, tangent, blend data, UV sets); packed meshes read
// stream 0 (position, half-float UVs, byte tangent, blend data), stream 1
// (colour and second UV set of skinned meshes) and stream 2 (the float
// normals expanded at load time).

#include "hw/graphic/HwVertexDeclaration.h"

// One declaration: its element list and, once created, the device object.
class cVertexDecl : public Hw::cVertexDeclaration {
public:
    explicit cVertexDecl(const D3DVERTEXELEMENT9* elements) : elements_(elements) {}

    // Fails when already created or the device refuses the list.
    int Create() { return Hw::cVertexDeclaration::Create(elements_); }
    const D3DVERTEXELEMENT9* GetElements() const { return elements_; }

private:
    const D3DVERTEXELEMENT9* elements_;
};

// The 48 declarations, created at graphics start-up and released at shut-down.
class cVertexDeclSet {
public:
    static constexpr int kLayoutKinds = 24;

    // Creates every declaration; 0 at the first the device refuses (the ones
    // before it stay created), and 0 when called again without Release.
    static int Create();
    // The declaration of (layout kind, packed != 0); null for a kind outside
    // 0..23 or before Create.
    static cVertexDecl* Get(int kind, int packed);
    static void Release();
    // The element list of (kind, packed), also before Create; null outside 0..23.
    static const D3DVERTEXELEMENT9* Elements(int kind, int packed);
};
