// em0208: five glowing pieces on em0200 (a mesh pair and an effect pair
// each) that light up when the boss collapses and go out one by one as its
// chest weak points break; its two first meshes scroll their textures.

#include "enemy/em0200/em0200Overlays.h"
#include "enemy/em0200/em0200Shared.h"

#include "esp/EspCallEffect.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "model/cModelMesh.h"
#include "obj/FamilyBody.h"
#include "obj/MotionNames.h"
#include "obj/ObjCommandQueue.h"
#include "state/GameProgress.h"

#include <cmath>

namespace sh = em0200Shared;

namespace {

// Each row holds the two meshes of one piece, and the rows cover meshes 0 to 9 once each but not
// in ascending order. Piece 3 is meshes 0 and 1, the pair that PostUpdate scrolls.
constexpr int kPieceMeshes[em0208::kPieces][2] = {{4, 5}, {6, 7}, {8, 9}, {0, 1}, {2, 3}};
constexpr int kBossSubVariant = 0, kOwnSubVariant = 7;
constexpr float kPoseBlend = 10.0f;
constexpr int kRestPose = 0x00a, kBreakPose = 0x114;
// Radians added to the scroll phase per PostUpdate, 4 degrees, so the speed swing repeats every 90
// unfrozen frames whatever the time scale.
constexpr float kScrollStep = 0.0698132f;
constexpr float kScrollFactors[2] = {1.0f, 0.2f};

const MotionNames& PieceNames()
{
    static const MotionNames names("em0208.dat", "em0208", "em0208");
    return names;
}

} // namespace

int em0208::Init()
{
    if (FamilyBody::LoadModelOnly(*this, "em0208", "em0208.dat\\em0208.wmb", "em0208.dat\\em0208.wtb") == 0)
        return 0;
    UpdateMatrices();
    timeScale = timeScaleHandle.SetChannel(2);
    // The even meshes are the first of each pair in kPieceMeshes, so one mesh of every piece gets
    // blend mode 1.
    for (int m = 0; m < kMeshes; m += 2)
        if (cModelMesh* mesh = GetMesh(m))
            mesh->SetBlendMode(1);
    for (int m = 0; m < kMeshes; ++m)
        HideMesh(m);
    PlayPose(0);
    return 1;
}

void em0208::PieceMeshes(int k, int& first, int& second)
{
    // The unsigned cast folds negatives into the one range test: -1 becomes a huge number and
    // falls back to row 0.
    const int piece = static_cast<unsigned>(k) < static_cast<unsigned>(kPieces) ? k : 0;
    first = kPieceMeshes[piece][0];
    second = kPieceMeshes[piece][1];
}

// Only 1 selects the break pose; every other number gives the rest pose. When the motion is not
// found, nothing is played.
void em0208::PlayPose(int n)
{
    if (const MotFile m = PieceNames().FindMotion(n == 1 ? kBreakPose : kRestPose))
        motion.Play(m, kPoseBlend, 0.0f, timeScale, 0, 0);
}

// Piece k out: its effects end over 30 frames and both meshes hide. Any k
// but 1-4 is piece 0 (0, 5 and negative numbers alike).
void em0208::ShowBreak(int k)
{
    const int piece = k >= 1 && k <= 4 ? k : 0;
    // The piece number and this object are the same pair that Ignite hands to both CallEffect
    // calls, so one call ends both effects of the piece.
    EspManager::EndByKey(kEndFrames, piece, this, 0);
    int first = 0, second = 0;
    PieceMeshes(piece, first, second);
    HideMesh(first);
    HideMesh(second);
    litPieces &= ~(1u << piece);
}

// Lights all the pieces, each with one effect on the boss and one on this object, told apart by
// the sub-variant. Without a boss nothing changes and the meshes stay as they were.
void em0208::Ignite(cGameObj* boss)
{
    if (boss == nullptr)
        return;
    for (int k = 0; k < kPieces; ++k) {
        const int seedOnBoss = static_cast<int>(gRandom.Next16());
        effectsStarted += EspManager::CallEffect(nullptr, kOwner, kFirstEffect + k, &timeScaleHandle, boss, nullptr,
                                                 nullptr, k, this, 0, EspManager::kAnyVariant, seedOnBoss, nullptr,
                                                 kBossSubVariant, 1.0f);
        const int seedOnSelf = static_cast<int>(gRandom.Next16());
        effectsStarted += EspManager::CallEffect(nullptr, kOwner, kFirstEffect + k, &timeScaleHandle, this, nullptr,
                                                 nullptr, k, this, 0, EspManager::kAnyVariant, seedOnSelf, nullptr,
                                                 kOwnSubVariant, 1.0f);
    }
    for (int m = 0; m < kMeshes; ++m)
        ShowMesh(m);
    litPieces = (1u << kPieces) - 1u;
    const int difficulty = gGameProgress.difficulty;
    // Outside difficulties 3 and 4, pieces 0 and 3 go out at once, taking litPieces from binary
    // 11111 to 10110. This has to follow the ShowMesh loop and the mask, which would otherwise
    // light them again.
    if (difficulty != 3 && difficulty != 4) {
        ShowBreak(0);
        ShowBreak(3);
    }
}

void em0208::ApplyCommand(std::int32_t command, std::int32_t value)
{
    if (command == kCommandShowBreak)
        ShowBreak(value);
    else if (command == kCommandIgnite)
        Ignite(link.Parent());
    else if (command == kCommandPlayPose)
        PlayPose(value);
}

void em0208::Update()
{
    if (sh::Frozen())
        return;
    // Commands run before the new time scale is read, so a pose ordered now starts with the
    // previous frame's scale and is still advanced by this Update.
    ObjCommandQueue::DrainInto(*this);
    timeScale = timeScaleHandle.GetScale();
    if (const cGameObj* parent = link.Parent())
        timeScale = parent->timeScale;
    motion.Update();
}

void em0208::PostUpdate()
{
    if (sh::Frozen())
        return;
    // hadParent latches: Follow is skipped until a parent has been seen once, and is then called
    // even on frames without one.
    if (link.Parent() != nullptr)
        hadParent = 1;
    if (hadParent != 0)
        link.Follow(*this);
    UpdateMatrices();
    scrollPhase = WrapAngle(scrollPhase + kScrollStep);
    // The speed swings between 0.001 and 0.003 and so never changes sign; the texture speeds up
    // and slows down but does not run backwards.
    const float speed = std::sin(scrollPhase) * 0.001f + 0.002f;
    for (int i = 0; i < 2; ++i) {
        cModelMesh* mesh = GetMesh(i);
        const float* uv = mesh != nullptr ? mesh->GetUvScroll() : nullptr;
        if (uv == nullptr)
            continue;
        float v = uv[1] - timeScale * speed * kScrollFactors[i];
        // Keeps v from going below zero: 0.001 less a step of 0.002 is -0.001, which becomes
        // 0.999.
        if (v < 0.0f)
            v += 1.0f;
        mesh->SetUvScroll(uv[0], v);
    }
}

em0208* AsEm0208(cObj* object)
{
    return object != nullptr && (object->flags.load() & cObj::kFlagGameObj) != 0 ? dynamic_cast<em0208*>(object)
                                                                                 : nullptr;
}
