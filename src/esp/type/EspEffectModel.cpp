/*
 * Shows a particle as a model object that it creates, drives and retires. Start reads the words
 * and has SetUpModel create the object, find its textures, load it and start its motion. Each
 * Update moves the particle, turns it, then writes scale, root matrix, UV scroll, colour and
 * textures into the object before its matrices are refreshed. Draw submits nothing: it works out
 * alphaGain from the camera distance and the end fade, and the next UpdateModel multiplies it into
 * the colour. Failures after the object exists retire it before returning 0.
 */
#include "esp/type/EspEffectModel.h"

#include "esp/type/EspStripMath.h"

#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "esp/EspBank.h"
#include "esp/EspCallEffect.h"
#include "esp/EspManager.h"
#include "file/ObjFileManager.h"
#include "file/ObjectId.h"
#include "hw/math/HwMatrix.h"
#include "model/MotQuery.h"
#include "model/cModelMesh.h"
#include "obj/ObjManager.h"
#include "obj/catalogue/ef0000.h"
#include "model/node/cModelNode.h"

#include <cmath>
#include <cstring>

namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr int kChainedModels = 512;
constexpr std::size_t kTxtNameChars = 6;
constexpr std::size_t kTxtMinSize = 8; // six name characters, one, and the digit
constexpr std::int8_t kNoPriority = -64;
constexpr std::uint32_t kMeshHiddenFlag = 0x1;
constexpr std::uint32_t kMeshSortedFlag = 0x4;
constexpr std::uint32_t kMeshSpecialFlag = 0x2000;
constexpr std::uint32_t kA4ClearFlag40 = 1u << 4;
constexpr std::uint32_t kA10SetFlag2 = 1u << 10;

// The two ranges meet, so 253 to 271 are special. Such numbers skip the record lookup in
// SetUpModel and are resolved by GetSpecialTexture during updates.
bool IsSpecialReplacement(int n)
{
    return (n >= 253 && n <= 255) || (n >= 256 && n <= 271);
}

using EspStrip::Xyz;

float Wrap01(float x)
{
    x -= std::floor(x);
    // For a tiny negative x the subtraction can round up to exactly 1, which would leave the range
    // from 0 up to but not including 1.
    return x >= 1.0f ? 0.0f : x;
}

} // namespace

int EspEffectModel::Start(const Ef2::EmitterEntry& e, cObj* parent, const D3DXMATRIX& matrix,
                          const D3DXVECTOR4& rotationIn, std::uint32_t seed)
{
    if (EspParticle::Start(e, parent, matrix, rotationIn, seed) == 0)
        return 0;
    modelSeed = static_cast<std::int32_t>(seed);
    if (HasWords()) {
        orientation = Word(0);
        if (orientation > 4) {
            Report("Wk0[%d] 向きタイプが不正です。", orientation);
            return 0;
        }
        // Negative types count as 0, while types above 4 fail the start.
        if (orientation < 0)
            orientation = 0;
        extraCall = Word(11);
        extraVariant = Word(12);
        clipping = Word(7);
    }
    if (SetUpModel() == 0)
        return 0;
    // Keeps the starting angles as the base that the travel direction is added to, then runs one
    // update at once so that the model is already turned. That update writes to modelObj, so it
    // has to follow SetUpModel.
    if (orientation == 1) {
        baseRot = rotation;
        Update();
    }
    // An unknown clipping value is reported but does not stop the start.
    if (clipping == 1)
        modelObj->SetMeshFlag8(0);
    else if (clipping != 0)
        Report("クリッピング設定[%d](wk7)が不正です。", clipping);
    for (int w = 2; w <= 6; ++w) {
        if (const int v = Word(w); v != 0) {
            Report("Wk%d[%d]が不正です。esp02のＳＣＲ当たり機能は廃止されました", w, v);
            RetireObject();
            return 0;
        }
    }
    // Comes last, so a start that fails has called no other effect.
    if (extraCall != 0)
        CallOwnEffect(modelObj, nullptr, nullptr, CallFlags() | EspCall::kKeepParent, extraVariant, modelSeed);
    return 1;
}

// Yields the model's own texture data if it has any, otherwise the bank named by its text. With
// neither it succeeds with null and size 0; false is kept for a text that cannot be resolved.
bool EspEffectModel::FindTextures(const void** wtb, std::size_t* size) const
{
    if (modelRec->wtb.data != nullptr) {
        *wtb = modelRec->wtb.data;
        *size = modelRec->wtb.size;
        return true;
    }
    *wtb = nullptr;
    *size = 0;
    if (modelRec->txt.data == nullptr)
        return true;
    // The text names an object pack and, as its eighth character, which of
    // its texture banks to take.
    char text[kTxtMinSize + 1] = {};
    const std::size_t n = std::min<std::size_t>(modelRec->txt.size, kTxtMinSize);
    std::memcpy(text, modelRec->txt.data, n);
    char name[kTxtNameChars + 1] = {};
    std::memcpy(name, text, kTxtNameChars);
    // A text shorter than eight characters gives no id and ends in the report below. In "ef0000_1"
    // the first six characters are the name, the seventh is not looked at and the eighth picks
    // bank 1.
    const int id = n == kTxtMinSize ? ObjectNameToId(name) : -1;
    if (id < 0 || ObjFileManager::IsPackLoaded(id) == 0) {
        Report("効果モデル[%x]の差し替えテクスチャデータ[%5s]が読み込まれていません。", modelRec->number, name);
        return false;
    }
    const int d = text[7] - '0';
    std::uint32_t packSize = 0;
    const void* packData = ObjFileManager::GetPackData(id, &packSize);
    const cDatPack pack(packData, packSize);
    const int i = d >= 0 && d <= 9 ? pack.IndexByExt("wtb", d) : -1;
    if (packData == nullptr || i < 0) {
        Report("効果モデル[%x]の差し替えテクスチャ[%5s(%d)]がデータの中から見つかりません。", modelRec->number, name, d);
        return false;
    }
    *wtb = pack.GetData(i);
    *size = pack.GetSize(i);
    return true;
}

int EspEffectModel::SetUpModel()
{
    if (HasVectors()) {
        const D3DXVECTOR3 v0 = Vector(0), v1 = Vector(1), v2 = Vector(2), v3 = Vector(3);
        uvPair3[0] = v0.x;
        uvPair3[1] = v0.y;
        uvSpeed[0] = v0.z * 0.001f;
        uvSpeed[1] = v1.x * 0.001f;
        uvWaveAmp[0] = v1.y * 0.01f;
        uvWaveAmp[1] = v1.z * 0.01f;
        // v2.x and v2.y are wave periods in frames: 60 gives 2 pi / 60, one cycle in 60 frames at
        // time scale 1. They matter only with an amplitude.
        if (v1.y != 0.0f)
            uvWaveFreq[0] = kTwoPi / v2.x;
        if (v1.z != 0.0f)
            uvWaveFreq[1] = kTwoPi / v2.y;
        // Both draws are made even when the spread is 0. The random start frame and mesh below use
        // the same generator, so an added or dropped draw here would change them.
        uvSpeed[0] += rng.Signed() * v2.z * 0.001f;
        uvSpeed[1] += rng.Signed() * v3.x * 0.001f;
    }
    // Types 4, 15 and 16 do not take motion, sorting and mesh choice from these words.
    if (typeId != 4 && typeId != 15 && typeId != 16) {
        if (const int wk8 = Word(8); wk8 != 0) {
            // The sign of word 8 picks the mode and its size multiplies the speed: -2 with word 10
            // at 50 gives mode 2 and 0.5 * 2 = 1. A word 10 of 0 stands for 1.0.
            motionMode = wk8 > 0 ? 1 : 2;
            motionNo = Word(9);
            const int wk10 = Word(10);
            motionSpeed = (wk10 != 0 ? static_cast<float>(wk10) * 0.01f : 1.0f) * static_cast<float>(std::abs(wk8));
        }
        sortMode = static_cast<std::uint8_t>(Word(14));
        meshShow = static_cast<std::int8_t>(Word(15));
    }
    const int modelNo = entry.U16(Ef2::kEntryTexture);
    // Settled before the object is created, so this failure has nothing to retire.
    if ((flagsA & kA27Mask) != 0) {
        replaceNo = entry.U16(Ef2::kEntryMaskTexture);
        if (!IsSpecialReplacement(replaceNo) &&
            (replaceRec = GetTexture(static_cast<std::uint32_t>(replaceNo))) == nullptr) {
            Report("差し替えテクスチャ[%d]が見つかりません", replaceNo);
            return 0;
        }
    }
    cObj* obj = ObjManager::Create(kModelObjectId, nullptr, -1);
    modelObj = dynamic_cast<cObjMot*>(obj);
    // The cast also gives null for an object of another class, which then still has to be retired.
    if (modelObj == nullptr) {
        if (obj != nullptr)
            obj->Retire();
        Report("効果モデル[%x]のワーク確保に失敗しました", modelNo);
        return 0;
    }
    modelRec = modelNo < kChainedModels ? EspBank::ChainedModel(static_cast<std::uint32_t>(modelNo)) : nullptr;
    if (modelRec == nullptr) {
        Report("効果モデル[%x]のデータが登録されていません", modelNo);
        RetireObject();
        return 0;
    }
    const void* wtb = nullptr;
    std::size_t wtbSize = 0;
    if (!FindTextures(&wtb, &wtbSize)) {
        RetireObject();
        return 0;
    }
    if (modelRec->wmb.data == nullptr || modelObj->LoadModel(modelRec->wmb.data, modelRec->wmb.size, wtb, wtbSize) == 0) {
        Report("効果モデル[%x]のモデルの初期化に失敗しました", modelNo);
        RetireObject();
        return 0;
    }
    if (motionMode != 0) {
        const int i = motionNo >= 0 ? modelRec->pack.IndexByExt("mot", motionNo) : -1;
        motionData = i >= 0 ? MotFile::Make(modelRec->pack.GetData(i), modelRec->pack.GetSize(i)) : MotFile();
        if (!motionData) {
            Report("WK9:モーション番号[%d]は登録されていません", motionNo);
            RetireObject();
            return 0;
        }
        // Mode 2 starts at a random frame, so models started together need not move in step; mode
        // 1 starts at frame 0.
        const float startFrame =
            motionMode == 2 ? rng.Unit() * static_cast<float>(MotFrameCount(motionData)) : 0.0f;
        modelObj->motion.Play(motionData, 0.0f, startFrame, motionSpeed, 0, 0);
    }
    if (auto* holder = dynamic_cast<ef0000*>(modelObj))
        holder->SetOwnerEffect(this, {ownerId, bank != nullptr ? bank->ownerId : 0, static_cast<std::uint32_t>(effectNumber)});
    // 0 shows the whole model and -1 picks one mesh at random, counted from 1. The lower limit of
    // 1 keeps the range valid for a model without meshes. This must be settled before SetUpMeshes
    // compares against it.
    if (meshShow == 0)
        meshShow = kAllMeshes;
    else if (meshShow == -1)
        meshShow = static_cast<std::int8_t>(rng.RangeInt(1, std::max(modelObj->GetMeshCount(), 1)));
    SetUpMeshes();
    if (replaceRec != nullptr)
        SetUpPattern(replaceRec->bank.GetCount());
    if ((flagsA & kA10SetFlag2) != 0)
        modelObj->SetMeshFlag2(1);
    if ((flagsA & kA4ClearFlag40) != 0)
        modelObj->SetMeshFlag40(0);
    flagsA |= kA20Display3D;
    if (sortMode == 1)
        modelObj->SetSortKeyForced(1);
    return 1;
}

void EspEffectModel::SetUpMeshes()
{
    const std::int8_t priority = static_cast<std::int8_t>(entry.U8(Ef2::kEntryPriority));
    int i = 0;
    for (cModelMesh* m = modelObj->GetMesh(0); m != nullptr; m = m->GetNext(), ++i) {
        if (uvPair3[0] != 0.0f || uvPair3[1] != 0.0f)
            m->SetUvScroll3(uvPair3[0], uvPair3[1]);
        m->SetBlendMode(blendType);
        // The special lists take the priority as it is, the sorted meshes take it negated: 5
        // becomes a bias of -5. Without the special flag, a priority of -64 leaves bias and
        // sorting alone.
        if ((flagsB & kB25SpecialLists) != 0) {
            m->SetFlags(kMeshSpecialFlag, 1);
            m->SetSortBias(priority);
        } else if (priority != kNoPriority) {
            m->SetFlags(kMeshSortedFlag, 1);
            m->SetSortBias(-priority);
        }
        // meshShow counts from 1 and i from 0: a value of 3 passes over the third mesh here and
        // sets bit 0x1 to 0 on the others.
        if (meshShow != kAllMeshes && i + 1 != meshShow)
            m->SetFlags(kMeshHiddenFlag, 0);
        m->SetDrawLayer(entry.U8(Ef2::kEntryFog));
        m->SetUvScroll2(entry.F32(Ef2::kEntryShaderParams), entry.F32(Ef2::kEntrySizeFactor));
    }
}

void EspEffectModel::RetireObject()
{
    if (modelObj != nullptr)
        modelObj->Retire();
    modelObj = nullptr;
}

// Types 1 and 4 turn the model along its movement since the last call, and type 2 towards the eye.
// Type 0 changes nothing here, and type 3 is dealt with in Update.
void EspEffectModel::Orient()
{
    const D3DXVECTOR3 here = Xyz(position) + Xyz(wobble);
    if (orientation == 1 || orientation == 4) {
        D3DXVECTOR3 d = here - Xyz(prevPos);
        prevPos = D3DXVECTOR4(here, prevPos.w);
        if (orientation == 1) {
            // Pitch and yaw of the movement are added to the starting angles. A particle that did
            // not move gives atan2(0, 0) = 0 twice and falls back to baseRot.
            worldRot = D3DXVECTOR4(baseRot.x - std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)),
                                   baseRot.y + std::atan2(d.x, d.z), baseRot.z, baseRot.w);
            return;
        }
        const float len = D3DXVec3Length(&d);
        if (len > 0.0f)
            d = d * (1.0f / len);
        // Builds axes around the direction d: a is at right angles to x and d, b to a and d. The
        // result goes back to angles with order 5, the order PlaceLocal uses to rebuild the
        // matrix, so the two must stay equal.
        const D3DXVECTOR3 u(1, 0, 0);
        D3DXVECTOR3 a, b;
        D3DXVec3Cross(&a, &u, &d);
        D3DXVec3Cross(&b, &a, &d);
        D3DXMATRIX m;
        D3DXMatrixIdentity(&m);
        m._11 = a.x, m._12 = a.y, m._13 = a.z;
        m._21 = b.x, m._22 = b.y, m._23 = b.z;
        m._31 = d.x, m._32 = d.y, m._33 = d.z;
        D3DXVECTOR3 angles;
        MatrixToEuler(&angles, m, 5);
        worldRot = D3DXVECTOR4(angles, worldRot.w);
        return;
    }
    if (orientation == 2) {
        const cCameraBase* camera = CameraManager::GetCurrentCamera();
        const D3DXVECTOR3 eye = camera != nullptr ? Xyz(camera->View().GetEye()) : D3DXVECTOR3(0, 0, 0);
        const D3DXVECTOR3 d = eye - here;
        // Written to startRot, not worldRot: PlaceLocal applies it after the particle's own
        // angles, which therefore still turn the model. Without a camera the model faces the world
        // origin.
        MatrixRotationEuler(&startRot,
                            D3DXVECTOR3(-std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)), std::atan2(d.x, d.z), 0),
                            5);
    }
}

void EspEffectModel::Update()
{
    EspParticle::Update();
    Orient();
    UpdateModel();
    // Replaces the root that UpdateModel has just written with one that takes the parent's
    // translation but not its rotation or scale. It has to come before FinishModel, which
    // refreshes the matrices.
    if (orientation == 3 && modelObj != nullptr)
        BuildRoot(true);
    FinishModel();
}

void EspEffectModel::PlaceLocal(D3DXMATRIX* out, const D3DXVECTOR3& angles) const
{
    const float pu = entry.F32(Ef2::kEntryPivot), pv = entry.F32(Ef2::kEntryPivot + 4);
    const D3DXVECTOR4& s = modelObj->Scale();
    D3DXMATRIX t;
    // A pivot of 0.5 means no shift. The shift comes before the scale and grows with it: a pivot
    // of 1 at scale 4 moves the model by 0.5 * 4 = 2. Rotation follows, then startRot.
    D3DXMatrixTranslation(out, pu - 0.5f, pv - 0.5f, 0.0f);
    D3DXMatrixScaling(&t, s.x, s.y, s.z);
    D3DXMatrixMultiply(out, out, &t);
    MatrixRotationEuler(&t, angles, 5);
    D3DXMatrixMultiply(out, out, &t);
    D3DXMatrixMultiply(out, out, &startRot);
}

void EspEffectModel::StartCallOnModel(std::int32_t id, const char* badFormat, std::uint32_t extraFlags)
{
    if (id == 0)
        return;
    if (id >= kMaxModelCall) {
        Report(badFormat, id);
        return;
    }
    CallOwnEffect(modelObj, nullptr, nullptr, CallFlags() | extraFlags, id, modelSeed);
}

void EspEffectModel::BuildRoot(bool parentTranslationOnly)
{
    D3DXMATRIX m, t;
    PlaceLocal(&m, Xyz(worldRot));
    D3DXVECTOR3 at = Xyz(position) + Xyz(wobble);
    // The position gets one of three additions: the parent's translation alone, the handle's
    // offset for an unattached particle, or, further down, the whole parent matrix for an attached
    // one.
    if (parentTranslationOnly) {
        if (parentMatrix != nullptr)
            at += D3DXVECTOR3(parentMatrix->_41, parentMatrix->_42, parentMatrix->_43);
    } else if (!IsAttached() && handle != nullptr && (handle->flags & EspHandle::kFlagOffset) != 0) {
        at += D3DXVECTOR3(handle->offset[0], handle->offset[1], handle->offset[2]);
    }
    D3DXMatrixTranslation(&t, at.x, at.y, at.z);
    D3DXMatrixMultiply(&m, &m, &t);
    if (!parentTranslationOnly && IsAttached()) {
        // Works on a copy, so the parent's matrix stays as it is. Dividing a row by its length
        // removes the scale and keeps the direction; a row of length 0 is left alone.
        D3DXMATRIX p = *parentMatrix;
        if ((flagsB & kB30NoParentScale) != 0) {
            for (int r = 0; r < 3; ++r) {
                const float len = std::sqrt(p.m[r][0] * p.m[r][0] + p.m[r][1] * p.m[r][1] + p.m[r][2] * p.m[r][2]);
                if (len > 0.0f)
                    for (int c = 0; c < 3; ++c)
                        p.m[r][c] /= len;
            }
        }
        D3DXMatrixMultiply(&m, &m, &p);
    }
    cModelNode& root = modelObj->Root();
    root.world = m;
    root.flags |= cModelNode::kWorldFixed;
}

D3DXVECTOR2 EspEffectModel::StepScroll()
{
    float offset[2];
    for (int c = 0; c < 2; ++c) {
        // Wrapping keeps the stored position small however long the effect runs: 0.98 + 0.05
        // becomes 0.03.
        if (uvSpeed[c] != 0.0f)
            uvPos[c] = Wrap01(uvPos[c] + uvSpeed[c] * timeScale);
        offset[c] = uvPos[c];
        // The wave goes into the returned offset but not into uvPos, so it swings around the
        // scroll position without adding up.
        if (uvWaveAmp[c] != 0.0f)
            offset[c] += std::sin(uvWaveFreq[c] * frame * timeScale) * uvWaveAmp[c];
    }
    return D3DXVECTOR2(offset[0], offset[1]);
}

void EspEffectModel::UpdateModel()
{
    if (modelObj == nullptr)
        return;
    D3DXVECTOR4& s = modelObj->Scale();
    // Without the three scales flag, depth follows scaleX.
    const D3DXVECTOR3 want = (ParamFlags() & kParamThreeScales) != 0 ? D3DXVECTOR3(scaleX, scaleY, scaleZ)
                                                                     : D3DXVECTOR3(scaleX, scaleY, scaleX);
    if (s.x != want.x || s.y != want.y || s.z != want.z)
        s = D3DXVECTOR4(want, s.w);
    if (motionData) {
        // Set again on each update, so the motion follows changes of the time scale.
        modelObj->motion.SetSpeed(motionSpeed * timeScale);
        modelObj->motion.Update();
    }
    BuildRoot(false);
    const D3DXVECTOR2 offset = StepScroll();
    // alphaGain is the value the last Draw left behind.
    float c[4] = {colour.x, colour.y, colour.z, colour.w * alphaGain};
    if (handle != nullptr && (handle->flags & EspHandle::kFlagColour) != 0)
        for (int i = 0; i < 4; ++i)
            c[i] *= handle->colour[i];
    for (cModelMesh* m = modelObj->GetMesh(0); m != nullptr; m = m->GetNext()) {
        if ((flagsA & kA27Mask) != 0) {
            const cTextureBank* bank = nullptr;
            std::uint32_t index = 0;
            if (replaceRec != nullptr) {
                bank = &replaceRec->bank;
                index = pattern;
            } else {
                // 253 is looked up as 256. If no bank is found, the mesh's texture is not
                // overridden in this update.
                bank = GetSpecialTexture(replaceNo == 253 ? 256 : replaceNo);
            }
            if (bank != nullptr)
                m->SetOverrideTexture(bank, index);
        }
        m->SetUvScroll(offset.x, offset.y);
        m->SetColor(c[0], c[1], c[2], c[3]);
    }
    const std::uint32_t modelNo = entry.U16(Ef2::kEntryTexture);
    bool active = true;
    // One condition decides: the excluded model number first, then the slow motion flag while slow
    // motion runs, otherwise the general one. The two flags are not combined.
    if (modelNo == static_cast<std::uint32_t>(kNeverActiveModel))
        active = false;
    else if (EspManager::IsSlowMotion() != 0)
        active = (flagsA & kA2SlowOff) == 0;
    else
        active = (flagsA & kA3Off) == 0;
    if (active)
        modelObj->Activate();
    else
        modelObj->Deactivate();
    if ((flagsC & kC24ParentHidden) != 0)
        modelObj->Disable();
    else
        modelObj->Enable();
}

void EspEffectModel::FinishModel()
{
    if (modelObj == nullptr) {
        Report("効果モデルが初期化できませんでした");
        return;
    }
    modelObj->UpdateMatrices();
}

void EspEffectModel::Draw()
{
    alphaGain = 1.0f;
    const float nearFade = entry.F32(Ef2::kEntryNearFade), length = entry.F32(Ef2::kEntryNearFadeLength);
    if (nearFade + length != 0.0f) {
        const cCameraBase* camera = CameraManager::GetCurrentCamera();
        const D3DXVECTOR3 eye = camera != nullptr ? Xyz(camera->View().GetEye()) : D3DXVECTOR3(0, 0, 0);
        const D3DXVECTOR3 d = Xyz(worldPos) - eye;
        const float r = D3DXVec3Length(&d);
        // Alpha is 0 below nearFade and rises to 1 over length: with 2 and 4, a distance of 3
        // gives (3 - 2) / 4 = 0.25. Farther out it stays 1, and a length of 0 makes a hard edge
        // without a division.
        if (r <= nearFade + length) {
            if (r < nearFade)
                alphaGain = 0.0f;
            else if (length != 0.0f)
                alphaGain = (r - nearFade) / length;
        }
    }
    // Multiplied with the near fade, so both can dim the model at once: 5 left of 20 gives a
    // quarter.
    if (endLength > 0.0f)
        alphaGain *= endFade / endLength;
}

void EspEffectModel::Release()
{
    // RetireObject clears the pointer, so a repeated release finds nothing to retire.
    RetireObject();
}

int EspEffectModel::UsesBank(std::uint32_t owner) const
{
    if (EspParticle::UsesBank(owner) != 0)
        return 1;
    // The texture and model records may come from banks of other owners, and this particle keeps
    // pointers to them, so those owners count as used too.
    return (replaceRec != nullptr && replaceRec->ownerId == owner) || (modelRec != nullptr && modelRec->ownerId == owner)
               ? 1
               : 0;
}
