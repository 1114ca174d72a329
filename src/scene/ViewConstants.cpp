/*
 * Copies camera state into the shader library's view slots once per frame and advances the scene
 * clocks. UpdateViewConstants fills the eight scene slots from the manager's cameras and the
 * shadow light, then the cube slots of the enabled capture groups, then the records and the player
 * position, and ends by selecting view 0. The records and capture words are static state handed
 * out by pointer or reference, so what a caller writes there stays until it is overwritten.
 */
#include "scene/ViewConstants.h"

#include "camera/CameraManager.h"
#include "camera/CameraPlayer.h"
#include "hw/app/GameFlags.h"
#include "render/shader/cModelShaderLib.h"
#include "scene/ShadowLight.h"

namespace ViewConstantBlock {
namespace {
cSceneRecords gRecords;
std::uint32_t gCapture[kCaptureGroups] = {0, 0, 0, 0};
} // namespace

cSceneRecords& Records() { return gRecords; }

// The unsigned cast keeps the index within 0-3 for negative groups too: -1 becomes 4294967295, and
// modulo 4 that is 3.
std::uint32_t& CaptureWord(int group) { return gCapture[static_cast<unsigned>(group) % kCaptureGroups]; }

void SetShadowTarget(std::uintptr_t first, std::uintptr_t second)
{
    gRecords.shadowTarget[0] = first;
    gRecords.shadowTarget[1] = second;
}

D3DXMATRIX* FirstMatrix() { return &gRecords.matrices[0]; }
D3DXMATRIX* DirectionTransform() { return &gRecords.matrices[1]; }
D3DXMATRIX* ThirdMatrix() { return &gRecords.matrices[2]; }
D3DXMATRIX* FourthMatrix() { return &gRecords.matrices[3]; }
D3DXVECTOR4* ExtraRecord() { return gRecords.extra; }
} // namespace ViewConstantBlock

namespace {

using Lib = cModelShaderLib;

constexpr int kSceneSlots = 8;
// Not an identity map: slots 3 and 4 take cameras 4 and 3, and slot 6 takes camera 5. The entry
// for slot 5 is not read, because the light fills that slot.
constexpr int kSlotCamera[kSceneSlots] = {0, 1, 2, 4, 3, 5, 5, 6};
constexpr int kLightSlot = 5;
constexpr int kFirstCubeSlot = 8;
constexpr int kAppWord = 2;
constexpr int kFlagWord14 = 14;
constexpr std::uint32_t kRenderFlag = 0x40000;

float gGameClock = 0.0f;
float gRealClock = 0.0f;

void FillSlot(Lib::cViewSlot& slot, const cCameraBase& c)
{
    const Hw::cCameraView& v = c.View();
    slot.matrices[Lib::kProjection] = c.GetProjection();
    slot.matrices[Lib::kView] = v.GetViewMatrix();
    slot.matrices[Lib::kViewProjection] = c.GetViewProjection();
    slot.matrices[Lib::kThird] = v.GetInverseViewMatrix();
    slot.matrices[Lib::kFourth] = c.GetProjectionInverse();
    slot.matrices[Lib::kFifth] = c.GetViewProjectionInverse();
    slot.vectors[Lib::kEye] = v.GetEye();
    slot.vectors[Lib::kTarget] = v.GetTarget();
    slot.vectors[Lib::kUp] = v.GetUp();
}

} // namespace

void ResetViewConstants()
{
    gGameClock = 0.0f;
    gRealClock = 0.0f;
}

void UpdateViewConstants()
{
    for (int s = 0; s < kSceneSlots; ++s) {
        // The light slot receives just its view-projection; its other matrices and vectors are
        // left as they were.
        if (s == kLightSlot)
            Lib::ViewSlot(s).matrices[Lib::kViewProjection] = ShadowLight::LightMatrix();
        else
            FillSlot(Lib::ViewSlot(s), *CameraManager::GetCamera(kSlotCamera[s]));
    }
    const bool halfRate = GameFlags::Test(kAppWord, GameFlags::kFrameRate30);
    Lib::ViewSlot(0).matrices[Lib::kSixth] = CameraManager::SavedViewProjection(halfRate ? 1 : 0);

    for (int k = 0; k < ViewConstantBlock::kCaptureGroups; ++k) {
        // A group that is switched off keeps whatever its six slots held before.
        if ((ViewConstantBlock::CaptureWord(k) & ViewConstantBlock::kCaptureOn) == 0)
            continue;
        for (int f = 0; f < CameraManager::kCubeFaces; ++f) {
            const cCameraBase& face = *CameraManager::GetFaceCamera(k * CameraManager::kCubeFaces + f);
            Lib::cViewSlot& slot = Lib::ViewSlot(kFirstCubeSlot + k * CameraManager::kCubeFaces + f);
            FillSlot(slot, face);
            slot.matrices[Lib::kSixth] = face.GetPrevViewProjection();
        }
    }

    ViewConstantBlock::cSceneRecords& r = ViewConstantBlock::Records();
    r.renderFlag = GameFlags::Get(kFlagWord14) & kRenderFlag;
    for (std::uint32_t& w : r.cleared)
        w = 0;
    cCameraPlayerPoint player;
    // Without a player point the last position stays in place.
    if (CameraPlayerPoint(&player))
        Lib::playerPosition = D3DXVECTOR4(player.position.x, player.position.y, player.position.z, 1.0f);
    gGameClock += 1.0f;
    gRealClock += 1.0f;
    Lib::gameClock = gGameClock;
    Lib::realClock = gRealClock;
    Lib::SelectView(0);
}
