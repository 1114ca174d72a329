/*
 * Loads a model with its effect bank and plays two motions in turn without outside control. Loop
 * is the only action: it starts a motion, advances it, copies bone offsets into texture scrolls
 * and ends with Fade, which turns sequence flags into mesh colours. motionEnded links one call to
 * the next: it is written after the motion advances and read at the top of the following Loop.
 * Release gives back the bank that Init registered.
 */
#include "effectobj/et0007.h"

#include "effectobj/EffectActionRows.h"
#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hw/debug/HwDebug.h"
#include "model/MotFile.h"
#include "model/cModelMesh.h"
#include "obj/catalogue/ObjMadeLog.h"

#include <algorithm>
#include <atomic>

namespace {

constexpr const char* kPieceModel = "et0007.dat\\et0007.wmb";
constexpr const char* kPieceTextures = "et0007.dat\\et0007.wtb";
constexpr const char* kPieceBank = "et0007.dat\\et0007.eff";
constexpr const char* kPieceMotions[et0007::kMotions] = {"et0007.dat\\et0007_000.mot", "et0007.dat\\et0007_001.mot"};
constexpr const char* kPieceSeqs[et0007::kMotions] = {"et0007.dat\\et0007_000_0.seq", "et0007.dat\\et0007_001_0.seq"};
constexpr int kPieceUvBones[et0007::kUvMeshes] = {18, 19, 20};
constexpr int kPieceUnkeyed = static_cast<int>(0x80000000u);
constexpr float kPieceAlphaStep = 0.1f, kPieceLevelStep = 0.05f;

std::atomic<bool> gPieceNoModelSaid{false};
std::atomic<bool> gPieceNoMotionSaid{false};

using PieceActions = EffectActions<et0007, et0007::kId>;

constexpr PieceActions::Handler kPieceExec[PieceActions::kCount] = {&et0007::Loop};

// Moves one step towards 1 or 0 and stops there: 0.95 going up by 0.1 gives 1, not 1.05. The step
// counts per call and ignores the time scale.
float PieceFaded(float value, bool up, float step)
{
    return std::clamp(value + (up ? step : -step), 0.0f, 1.0f);
}

} // namespace

int et0007::Init()
{
    ObjLogMade("et0007", *this);
    std::uint32_t wmbSize = 0, wtbSize = 0;
    const void* wmb = FindFile(kPieceModel, &wmbSize);
    const void* wtb = FindFile(kPieceTextures, &wtbSize);
    if (wmb == nullptr || LoadModel(wmb, wmbSize, wtb, wtbSize) == 0) {
        if (!gPieceNoModelSaid.exchange(true))
            HwDebugPrint("[et0007] %s does not load: no piece\n", kPieceModel);
        return 0;
    }
    std::uint32_t bankSize = 0;
    // The bank is optional: without it the piece is still made and Init returns 1. The flag comes
    // from HasBank, not from the attempt, so Release acts only on a bank that is really there.
    if (const void* bank = FindFile(kPieceBank, &bankSize)) {
        EspManager::RegisterBank(kId, kBankName, bank, bankSize);
        bankRegistered = EspManager::HasBank(kId);
    }
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    SetAllBoneFlags(1);
    SetAction(kModeNormal, 0, 0, 0);
    for (float(&pair)[2] : uvOffsets) {
        pair[0] = 0.0f;
        pair[1] = 1.0f;
    }
    SetDrawLayer(kLayer);
    SetSortKey(kLayer);
    return 1;
}

void et0007::Update()
{
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(1.0f);
    action = 0;
    PieceActions::Run(*this, kPieceExec);
}

// n picks the motion, its sequence and the effect number alike, and must be 0 or 1 since it
// indexes the arrays unchecked. A missing sequence does not stop the motion, and a missing motion
// does not stop the effect.
void et0007::StartMotion(int n)
{
    std::uint32_t size = 0;
    void* data = FindFile(kPieceMotions[n], &size);
    if (data != nullptr) {
        std::uint32_t seqSize = 0;
        const void* seq = FindFile(kPieceSeqs[n], &seqSize);
        motion.PlaySeq(MotFile::Make(data, size), seq, seq != nullptr ? seqSize : 0, 0.0f, 0.0f, 1.0f, 0, 0);
    } else if (!gPieceNoMotionSaid.exchange(true)) {
        HwDebugPrint("[et0007] %s is missing: the piece stands still\n", kPieceMotions[n]);
    }
    EspManager::CallEffectOnObject(kId, n, &timeScaleHandle, this, kPieceUnkeyed, nullptr, 0);
    HwDebugPrint("[et0007] #%u motion %d\n", static_cast<unsigned>(serial), n);
    // Loop tests this flag in the same call, right after step 0 starts its motion; an old 1 would
    // skip straight to the second motion.
    motionEnded = 0;
    ++starts[n];
}

void et0007::Loop()
{
    // A piece without its motion files never ends one: it stays in its step
    // rather than starting an effect every frame.
    if (step == 0) {
        StartMotion(0);
        // Every round starts from dark, whatever the fades had reached at the end of the last one.
        glowAlpha = glowLevel = partAlpha = 0.0f;
        step = 1;
    }
    if (step == 1 && motionEnded != 0)
        step = 2;
    // Step 2 follows in the call that sees the first motion end, so the second starts without a
    // gap. The end of the second only sets step 0, and the first motion restarts on the next call.
    if (step == 2) {
        StartMotion(1);
        step = 3;
    } else if (step == 3 && motionEnded != 0) {
        step = 0;
    }
    // Without a valid motion the flag stays 0, so the steps cannot advance.
    motionEnded = motion.GetMotion().IsValid() && motion.Update() != 0 ? 1 : 0;
    for (int m = 0; m < kUvMeshes; ++m) {
        const cModelNode* bone = GetBone(kPieceUvBones[m]);
        cModelMesh* mesh = GetMesh(m);
        if (bone == nullptr)
            continue;
        // The offset runs against the bone: a translation of (0.25, 0) gives (0.75, 1). Init's
        // pair of 0 and 1 lasts only until the bone is first read.
        uvOffsets[m][0] = 1.0f - bone->translation.x;
        uvOffsets[m][1] = 1.0f - bone->translation.y;
        if (mesh != nullptr)
            mesh->SetUvScroll(uvOffsets[m][0], uvOffsets[m][1]);
    }
    Fade();
}

void et0007::Fade()
{
    const cSeqPlayer& seq = motion.seq;
    // Alpha needs about 10 calls from 0 to 1 and the level about 20, so with both flags set
    // together the glow turns opaque before it reaches full brightness.
    glowAlpha = PieceFaded(glowAlpha, seq.TestFlagA(kGlowFlag) != 0, kPieceAlphaStep);
    glowLevel = PieceFaded(glowLevel, seq.TestFlagA(kLevelFlag) != 0, kPieceLevelStep);
    partAlpha = PieceFaded(partAlpha, seq.TestFlagA(kPartFlag) != 0, kPieceAlphaStep);
    if (cModelMesh* glow = GetMesh(kGlowMesh)) {
        if (glowAlpha > 0.0f) {
            glow->SetColor(glowLevel, glowLevel, glowLevel, glowAlpha);
            ShowMesh(kGlowMesh);
        } else {
            HideMesh(kGlowMesh);
        }
    }
    // These meshes share one alpha and keep full white; at 0 they are hidden, not drawn
    // transparent.
    for (int m = 0; m < kUvMeshes; ++m) {
        cModelMesh* mesh = GetMesh(m);
        if (mesh == nullptr)
            continue;
        if (partAlpha > 0.0f) {
            mesh->SetColor(1.0f, 1.0f, 1.0f, partAlpha);
            ShowMesh(m);
        } else {
            HideMesh(m);
        }
    }
    if (GetMesh(kSpareMesh) != nullptr)
        HideMesh(kSpareMesh);
}

void et0007::PostUpdate()
{
    if (IsActive())
        UpdateMatrices();
}

void et0007::Release()
{
    cGameObj::Release();
    if (bankRegistered != 0)
        EspManager::ReleaseBank(kId, 0);
    // Cleared so that a second Release does not give the bank back again.
    bankRegistered = 0;
}

et0007* AsEt0007(cObj* object)
{
    return object != nullptr && object->objId == et0007::kId ? static_cast<et0007*>(object) : nullptr;
}
