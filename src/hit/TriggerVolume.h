#pragma once
// Trigger volumes: regions stored in room, camera, battle, sound and filter
// data (a sphere, an upright cylinder or quad prism, a tube along a path, a
// cylinder or quad prism in a frame of its own), and the frames that carry a
// volume along with a bone of an object. The tests are pure functions of the
// record bytes and the point.
//
// A record has no stored length: every entry point takes the bytes the
// record may use and answers "outside" (0) for a record shorter than its kind
// needs or of a kind above 5, with a line to the debug sink.

#include "platform/math/D3DXMath.h"

#include <cstddef>
#include <cstdint>

class cHitOwner;
struct TriggerFrame;

namespace TriggerVolume {

enum eKind : std::uint8_t {
    kSphere = 0,
    kCylinder = 1,      // upright
    kPrism = 2,         // upright quad prism
    kTube = 3,          // a sphere swept along a path
    kFrameCylinder = 4, // cylinder in its own frame
    kFramePrism = 5,    // quad prism in its own frame
};
constexpr int kKindCount = 6;

// Record layout: byte offsets of the fields, little-endian.
constexpr std::size_t kKindOffset = 0;
constexpr std::size_t kBoundSqOffset = 12;   // tube: squared bounding radius
constexpr std::size_t kCentreOffset = 16;    // x, y, z, w
constexpr std::size_t kRadiusOffset = 48;    // sphere, cylinders, tube
constexpr std::size_t kCornersOffset = 48;   // prisms: four (x, z) corners
constexpr std::size_t kTopOffset = 52;       // cylinder
constexpr std::size_t kBottomOffset = 56;    // cylinder
constexpr std::size_t kPathCountOffset = 52; // tube: u8 point count
constexpr std::size_t kHalfHeightOffset = 52; // frame cylinder
constexpr std::size_t kPrismTopOffset = 80;
constexpr std::size_t kPrismBottomOffset = 84;
constexpr std::size_t kPathOffset = 80;      // tube: 16 bytes a point
constexpr std::size_t kPathPointSize = 16;
constexpr std::size_t kCylinderMatrixOffset = 80; // world to local
constexpr std::size_t kPrismHalfHeightOffset = 80;
constexpr std::size_t kPrismMatrixOffset = 112;  // world to local

// Bytes a record of the kind at `volume` needs (a tube: with its points); 0
// for a kind above 5 or too few bytes to tell.
std::size_t RequiredSize(const void* volume, std::size_t size);

// The volume where its data places it; 0 for a null volume.
int ContainsPoint(const void* volume, std::size_t size, const D3DXVECTOR3& point);
// The volume carried by a frame: placed by the frame's placement times the
// bone matrix.
int ContainsPointInFrame(const void* volume, std::size_t size, const D3DXVECTOR3& point, const TriggerFrame& frame,
                         const D3DXMATRIX& boneMatrix);
// The frame test with the bone of an object (-1: its root); 0 for a null
// object or a missing bone.
int ContainsPointOnBone(const void* volume, std::size_t size, const D3DXVECTOR3& point, const TriggerFrame& frame,
                        const cHitOwner* object, int boneId);
// ContainsPointOnBone with the frame's own object and bone.
int ContainsPointAttached(const void* volume, std::size_t size, const D3DXVECTOR3& point, const TriggerFrame& frame);

// The volume on the open debug page (hw/debug/HwDebug.h): its outline for
// an upright prism, else a sphere at its centre of its radius (0 for a
// framed prism).
void DebugDraw(const void* volume, std::size_t size, std::uint32_t colour);

// Kinds 0-3: the translation to the centre; 4 and 5: the inverse of the
// stored world-to-local matrix. A refused record gives 0 and the identity.
int GetPlacement(const void* volume, std::size_t size, D3DXMATRIX* out);
// Kinds 0-3: the inverse of that translation; 4 and 5: the stored matrix.
int GetWorldToLocal(const void* volume, std::size_t size, D3DXMATRIX* out);
// out = placement x inverse(bone matrix); 0, out untouched, when the bone (or
// the object) is missing or the record is refused.
int GetBonePlacement(const void* volume, std::size_t size, D3DXMATRIX* out, const cHitOwner* object, int boneId);

} // namespace TriggerVolume

// Carries a volume along with a bone: the volume's placement relative to the
// bone and the inverse of the bone's matrix when it was attached.
struct TriggerFrame {
    D3DXMATRIX placement;
    const cHitOwner* object;
    int bone; // -1: the object's root
    D3DXMATRIX inverseBone;

    // Both matrices the identity, no object, bone -1.
    void Init();
    void SetOwner(const cHitOwner* owner, int boneId);
    // Follows the bone, keeping the volume where its data places it now.
    void Attach(const void* volume, std::size_t size, const cHitOwner* owner, int boneId);
    // Follows the bone with the volume centred on it.
    void AttachCentred(const cHitOwner* owner, int boneId);
    // 0 without an object; 1 while it is not retired; a retired object's
    // frame is reset by Init and gives 0.
    int CheckOwner();
    // n frames from the default heap, each set up by Init; free with Hw::Free.
    // Null when n is 0 or the heap refuses.
    static TriggerFrame* AllocArray(std::size_t n);
};
