/*
 * Breaks a model into one piece for each bone and flies the pieces apart without collision. Start
 * sets each piece at its bone's translation and records where it will return to. Update grows a
 * release sphere, launches the pieces it reaches, moves them freely until the delay has passed and
 * then eases them back. Each piece is written to its bone before the model is placed and finished.
 */
#include "esp/type/EspScatter.h"

#include "obj/cObjMot.h"

#include "esp/type/EspStripMath.h"

int EspScatter::Start(const Ef2::EmitterEntry& e, cObj* parent, const D3DXMATRIX& matrix,
                      const D3DXVECTOR4& rotationIn, std::uint32_t seed)
{
    if (StartModel(e, parent, matrix, rotationIn, seed) == 0)
        return 0;
    ReadCommonWords();
    returnDelay = static_cast<float>(Word(4));
    returnRate = static_cast<float>(Word(5)) * 0.01f;
    returnTarget = Word(9);
    StartCallOnModel(startCallId, "WK7:CALL_NO[%d]が不正です。", EspCall::kKeepParent);
    if (AllocatePieces() == 0)
        return 0;
    if (returnTarget < 0 || returnTarget > 1) {
        // A bad target is reported and replaced by the centre rather than failing the start; this
        // must come before the loop that reads it.
        Report("WK9:収束タイプ[%d]が不正です。", returnTarget);
        returnTarget = 0;
    }
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    const D3DXVECTOR3 up = IntoModel(D3DXVECTOR3(0, 1, 0), identity, true);
    for (std::uint32_t i = 0; i < boneCount; ++i) {
        EspModelPiece& p = pieces[i];
        const cModelNode* bone = modelObj->GetBone(static_cast<int>(i));
        if (bone == nullptr)
            bone = modelObj->GetBoneAt(static_cast<int>(i));
        const D3DXVECTOR4 at(bone->translation.x, bone->translation.y, bone->translation.z, 1.0f);
        p.piecePosition = at;
        p.pieceStart = returnTarget == 1 ? at : releaseCentre;
        p.pieceRotation = bone->rotation;
        p.pieceGravityAxis = up;
    }
    return 1;
}

void EspScatter::Update()
{
    EspParticle::Update();
    if (!IsAlive() || modelObj == nullptr)
        return;
    UpdateModel();
    releaseRadius += releaseGrowth;
    const float t = timeScale;
    for (std::uint32_t i = 0; i < boneCount; ++i) {
        EspModelPiece& p = pieces[i];
        if (p.released == 0) {
            // The strict test lets pieces near the centre go first as the radius grows; one
            // exactly at the centre waits for a radius above 0.
            const D3DXVECTOR3 d(p.piecePosition.x - releaseCentre.x, p.piecePosition.y - releaseCentre.y,
                                p.piecePosition.z - releaseCentre.z);
            if (EspStrip::Length(d) < releaseRadius)
                Launch(p, D3DXVECTOR4(0, 0, 0, 0), launchSpeed);
        } else if (returnDelay == 0.0f || frame < returnDelay) {
            // Position and rotation use the current velocity and spin, which are changed only
            // afterwards for the next update. A returnDelay of 0 keeps the piece in this branch
            // for good.
            p.piecePosition = p.piecePosition + p.pieceVelocity * t;
            p.pieceRotation = p.pieceRotation + p.pieceSpin * t;
            p.pieceSpin = p.pieceSpin * spinDamping;
            p.pieceVelocity = (p.pieceVelocity + D3DXVECTOR4(p.pieceGravityAxis * (gravity * t), 0.0f)) * Drag(t);
        } else if (returnRate != 0.0f) {
            // Each update covers a fixed share of the remaining way, whatever the timeScale: at a
            // rate of 0.1, a distance of 10 becomes 9, then 8.1. The rotation shrinks towards
            // zero, not towards the bone's starting rotation.
            p.piecePosition = p.piecePosition + (p.pieceStart - p.piecePosition) * returnRate;
            p.pieceRotation = p.pieceRotation * (1.0f - returnRate);
        }
        WriteBone(i);
    }
    PlaceModel();
    FinishModel();
}
