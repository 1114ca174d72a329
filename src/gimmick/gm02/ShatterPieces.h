#pragma once
// The breakable pieces of the shattering objects (gm0205, gm0228, gm0229):
// one record a piece bone. Launched, a piece flies under gravity, tumbles
// about a random axis and bounces off the world (10 bounces, then it stays
// where it is); restored, it drifts toward where it settled, turns back
// and returns to the matrix it had when the object was used. A piece whose
// bone the model lacks is skipped by every step.
//
// The pieces write their bones' world matrices and hold them there (bone
// flag 4) until Release.

#include "model/cModel.h"
#include "model/node/cModelNode.h"
#include "platform/math/D3DXMath.h"

#include <cstddef>
#include <cstdint>

// One piece.
struct ShatterPiece {
    D3DXMATRIX rest;
    // Its translation row is the piece's position.
    D3DXMATRIX work;
    D3DXVECTOR4 velocity{0.0f, 0.0f, 0.0f, 0.0f};
    // Unit length in x, y, z.
    D3DXVECTOR4 spinAxis{1.0f, 0.0f, 0.0f, 1.0f};
    std::int32_t active = 0;
    std::int32_t bouncesLeft = 0;
    float settleTimer = 0.0f;
    // Where the piece was when its settle timer ran out (the launch point
    // until then).
    D3DXVECTOR4 settlePosition{0.0f, 0.0f, 0.0f, 1.0f};
    float restoreDelay = 0.0f;
};

// The rules every piece follows, apart from the record table.
struct ShatterPieceRules {
    static constexpr int kLaunchBounces = 10;
    static constexpr float kSettleFrames = 20.0f;
    static constexpr float kDelayPerPiece = 3.0f;
    static constexpr float kGravity = 0.01f;
    static constexpr float kRadius = 0.2f;
    static constexpr float kBounceKeep = 0.6f;
    // Action 2's spin (scaled by the time scale) and the scattered spin (not).
    static constexpr float kShatterSpinRate = 2.6179938f, kShatterSpinMax = 0.2617994f;
    static constexpr float kScatterSpinRate = 5.2359877f, kScatterSpinMax = 0.5235988f;
    // Restore step 1: 15 degrees back a frame, whatever the time scale.
    static constexpr float kRestoreTurn = -0.2617994f;
    static constexpr float kDriftRate = 0.05f, kReturnRate = 0.3f, kTurnRate = 0.2f;
    static constexpr float kPhaseFrames = 60.0f;
    enum eSpin : int { kSpinShatter = 0, kSpinScattered = 1 };

    // The collision of one move: the segment from the old to the new
    // position (a hit puts the new position there), then a sphere of 0.2 at
    // the new position (touching: pushed out along the contact normal and,
    // moving into the surface, the velocity reflected and kept at 0.6). 1
    // when either met the world.
    static int MovePiece(D3DXVECTOR4& position, const D3DXVECTOR4& from, D3DXVECTOR4& velocity);
    // The velocity mirrored about the unit normal, its speed kept.
    static void ReflectVelocity(D3DXVECTOR4& velocity, const D3DXVECTOR4& normal);
    // The working matrix's y and then z axis turned toward the rest
    // matrix's by rate (at most pi each); the translation kept.
    static void TurnTowardRest(D3DXMATRIX& work, const D3DXMATRIX& rest, float rate);
    // A random axis (w kept); (1, 0, 0, 1) for a zero draw.
    static D3DXVECTOR4 RandomSpinAxis(float w);
    // The matrix turned by angle about the axis (as a quaternion).
    static void Spin(D3DXMATRIX& work, const D3DXVECTOR4& axis, float angle);
    // A piece launched from the bone's matrix: index i waits 3 x i frames
    // before it returns.
    static void Launch(ShatterPiece& piece, const cModelNode& bone, int index);
    // One frame of flight (an inactive piece only shows its matrix).
    static void Move(ShatterPiece& piece, cModelNode& bone, float dt, eSpin spin);
    // Restore step 1: toward the settle position, turning back.
    static void Drift(ShatterPiece& piece, cModelNode& bone, float dt);
    // Restore step 3: after the delay toward the rest position; always
    // turning toward the rest matrix.
    static void Return(ShatterPiece& piece, cModelNode& bone, float dt);
    static void Show(const ShatterPiece& piece, cModelNode& bone);
};

// The pieces of one object over its table of bone numbers.
template <std::size_t N>
class ShatterPieces : public ShatterPieceRules {
public:
    static constexpr std::size_t kCount = N;

    explicit constexpr ShatterPieces(const int (&boneTable)[N])
    {
        for (std::size_t i = 0; i < N; ++i)
            bones[i] = boneTable[i];
    }

    // Every piece's rest matrix = its bone's matrix now.
    void RecordRest(cModel& model)
    {
        ForEach(model, [](ShatterPiece& p, cModelNode& b, int) { p.rest = b.world; });
    }
    void LaunchAll(cModel& model)
    {
        ForEach(model, [](ShatterPiece& p, cModelNode& b, int i) { Launch(p, b, i); });
    }
    void MoveAll(cModel& model, float dt, eSpin spin)
    {
        ForEach(model, [dt, spin](ShatterPiece& p, cModelNode& b, int) { Move(p, b, dt, spin); });
    }
    void DriftAll(cModel& model, float dt)
    {
        ForEach(model, [dt](ShatterPiece& p, cModelNode& b, int) { Drift(p, b, dt); });
    }
    void ReturnAll(cModel& model, float dt)
    {
        ForEach(model, [dt](ShatterPiece& p, cModelNode& b, int) { Return(p, b, dt); });
    }
    // Restore steps 1-4 (60 frames drifting back, a step, 60 frames of
    // return) at the step word and phase timer; at step 4 the bones go back
    // to the motion and the answer is true (the caller ends the restore).
    bool RestoreFrame(cModel& model, std::int32_t& step, float& timer, float dt)
    {
        switch (step) {
        case 1:
            DriftAll(model, dt);
            break;
        case 2:
            timer = kPhaseFrames;
            step = 3;
            return false;
        case 3:
            ReturnAll(model, dt);
            break;
        default:
            Release(model);
            return true;
        }
        timer -= dt;
        if (timer <= 0.0f)
            ++step;
        return false;
    }
    // The bones go back to the motion (bone flag 4 off).
    void Release(cModel& model)
    {
        ForEach(model, [](ShatterPiece&, cModelNode& b, int) { b.flags &= ~cModelNode::kWorldFixed; });
    }

    int bones[N] = {};
    ShatterPiece piece[N];

private:
    template <class F>
    void ForEach(cModel& model, F f)
    {
        for (std::size_t i = 0; i < N; ++i)
            if (cModelNode* b = model.GetBone(bones[i]))
                f(piece[i], *b, static_cast<int>(i));
    }
};
