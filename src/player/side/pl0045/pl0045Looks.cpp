// pl0045: her mesh groups, face motions, head look, cut-scene meshes and
// the band's loop sound.

#include "player/side/pl0045/pl0045.h"

#include "event/EventSystem.h"
#include "hw/app/GameFlags.h"
#include "hw/memory/HwHeap.h"
#include "model/cMeshCtrl.h"
#include "model/cModelMesh.h"
#include "model/cMotion.h"
#include "obj/ObjFlags.h"
#include "obj/Player.h"
#include "obj/cLookAtCtrl.h"
#include "player/side/BandLoopSound.h"
#include "player/side/SidePackFiles.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int kNormalGroup = 0, kFaceGroup = 1;
// Group 0 is her normal look; 1 and 2 go with her face motions.
constexpr int kGroupMeshes[3][4] = {{1, 2, 14, -1}, {3, 4, 5, 13}, {3, 6, 7, 13}};
// Neither number appears in kGroupMeshes, so no group governs these two and SetupMeshGroups turns
// them on directly.
constexpr int kAlwaysShown[] = {19, 20};
constexpr std::uint32_t kScripted = 0xc0000000u, kEventScene = 0x40000000u;
// The events whose cut-scenes pose her meshes on their own palettes.
constexpr int kPaletteEvents[] = {41, 42, 43, 53, 54, 55, 61, 113, 115, 121, 132, 225};
constexpr int kLastPaletteMesh = 18;
// 19 and 20 lie above kLastPaletteMesh, so they take the event flags without getting palettes of
// their own.
constexpr int kEventMeshes[] = {2, 5, 7, 13, 14, 19, 20};
constexpr int kMarkedMesh = 16;
constexpr std::uint32_t kInitFlag = 0x40u, kEventFlag = 0x800000u;
constexpr int kPlayerLookBone = 6;

void MeshFlags(const cModel& model, int mesh, std::uint32_t bits, int on)
{
    // A mesh number the loaded model lacks is skipped, so the tables above may name meshes that
    // are absent.
    if (cModelMesh* m = model.GetMesh(mesh))
        m->SetFlags(bits, on);
}

} // namespace

void pl0045::SetupMeshGroups()
{
    // Row 0 is padded with -1 to four entries; the test keeps that filler out, so group 0 receives
    // meshes 1, 2 and 14.
    for (int g = 0; g < 3; ++g)
        for (int m : kGroupMeshes[g])
            if (m >= 0)
                MeshGroups().Add(*this, g, m);
    for (int m : kAlwaysShown)
        MeshFlags(*this, m, cModelMesh::kShown, 1);
}

// Nothing is changed on failure: with a null name or a motion that does not start, the flags and
// the selected mesh group stay as they were.
bool pl0045::PlayFace(const char* name, float frame, std::int32_t& playing, std::int32_t& ended)
{
    if (name == nullptr || !SidePackFiles::PlayMotion(FaceMotion(), name, nullptr, 0.0f, frame, 1.0f, 0))
        return false;
    playing = 1;
    // Clears the end mark left by the previous motion; otherwise the next StepFace would drop the
    // face meshes at once.
    ended = 0;
    MeshGroups().Select(kFaceGroup);
    MeshGroups().Apply();
    return true;
}

void pl0045::PlayFaceMotion(const char* name)
{
    PlayFace(name, 0.0f, faceOncePlaying, faceOnceEnded);
}

void pl0045::PlayFaceMotionFrom(const char* name, float frame)
{
    PlayFace(name, frame, faceFromPlaying, faceFromEnded);
}

// One frame of a playing face motion: once it has ended the normal look
// comes back.
void pl0045::StepFace(std::int32_t& playing, std::int32_t& ended)
{
    if (playing == 0)
        return;
    // The end is tested before the motion is advanced, so the last face frame stays up until the
    // call after the one in which Update reported it.
    if (ended != 0) {
        MeshGroups().Select(kNormalGroup);
        MeshGroups().Apply();
        playing = 0;
        return;
    }
    ended = FaceMotion().Update();
}

void pl0045::StepFaceOnce()
{
    StepFace(faceOncePlaying, faceOnceEnded);
}

void pl0045::StepFaceFrom()
{
    StepFace(faceFromPlaying, faceFromEnded);
}

// pl0045::UpdateLookAt: toward the player's bone 6 (its place without one)
// outside scripted scenes while she is calm and may look; else back.
void pl0045::UpdateLookAt()
{
    cGameObj* p = gPlayer;
    const bool calm = !Flag(kDistressed) && !Flag(kAlarm) && !Flag(kNoLook);
    // kScripted covers two bits and either one stops the look; the event scene bit 0x40000000 is
    // one of them.
    if (p != nullptr && calm && (GameFlags::Get(ObjFlags::kAppWord) & kScripted) == 0) {
        D3DXVECTOR4 at = p->Position();
        // Index 6 needs at least seven bones, so the count is checked before the bone is asked
        // for. The bone's place is the translation row of its world matrix.
        if (const cModelNode* bone = p->GetBoneCount() > kPlayerLookBone ? p->GetBone(kPlayerLookBone) : nullptr)
            at = D3DXVECTOR4(bone->world._41, bone->world._42, bone->world._43, 1.0f);
        HeadLook().Update(at, true);
    } else {
        HeadLook().Update(Position(), false);
    }
}

void pl0045::OnEventBegin(int flag)
{
    SetMeshFlag2000(0);
    const int event = GetCurrentEventNumber();
    // Both tests must pass: with the scene bit set, event 43 builds palettes for meshes 0 to 18,
    // while event 44 builds none. Mesh numbers without a mesh are passed over.
    if (GameFlags::Test(ObjFlags::kAppWord, kEventScene) &&
        std::find(std::begin(kPaletteEvents), std::end(kPaletteEvents), event) != std::end(kPaletteEvents))
        for (int m = 0; m <= kLastPaletteMesh; ++m)
            if (cModelMesh* mesh = GetMesh(m))
                mesh->BuildPalettes(Hw::GetDefaultHeap());
    SetBatchValue(1);
    MeshGroups().Select(kFaceGroup);
    MeshGroups().Apply();
    // A flag of 1 leaves the per-mesh flags alone; the palettes, batch value and face group above
    // have been handled by then.
    if (flag == 1)
        return;
    for (int m : kEventMeshes) {
        MeshFlags(*this, m, kInitFlag, 0);
        MeshFlags(*this, m, kEventFlag, 1);
    }
    // Mesh 16 takes the event flag alone; its kInitFlag is not touched here or in OnEventEnd.
    MeshFlags(*this, kMarkedMesh, kEventFlag, 1);
}

void pl0045::OnEventEnd(int flag)
{
    SetMeshFlag2000(1);
    // The event number is not consulted again, so the whole range 0 to 18 is released whichever
    // event ran.
    for (int m = 0; m <= kLastPaletteMesh; ++m)
        if (cModelMesh* mesh = GetMesh(m))
            mesh->ReleasePalettes();
    SetBatchValue(0);
    MeshGroups().Select(kNormalGroup);
    MeshGroups().Apply();
    // The flag has to match the one given to OnEventBegin. A begin with 0 closed by an end with 1
    // would leave kEventFlag set and kInitFlag cleared on the event meshes.
    if (flag == 1)
        return;
    for (int m : kEventMeshes) {
        MeshFlags(*this, m, kInitFlag, 1);
        MeshFlags(*this, m, kEventFlag, 0);
    }
    MeshFlags(*this, kMarkedMesh, kEventFlag, 0);
}

void pl0045::UpdateLoopSound()
{
    side_sound::UpdateBandLoop(*this, bandEffectOn != 0, loopSound);
}
