/*
 * Takes a textured particle from its entry to a draw record. Start copies the entry, attaches the
 * particle, then settles the mirror flags, draw kind, texture, mask and patterns in that order,
 * returning 0 at the first thing that does not fit. An update runs Step before the wobble and the
 * scale. Drawing builds the world matrix first, because that yields the alpha that decides whether
 * the first pass is entered. Derived types run the same Start and borrow the helpers for parameter
 * words, heap records and strips.
 */
#include "esp/type/EspParticle.h"

#include "esp/EspBank.h"
#include "esp/EspCallEffect.h"
#include "esp/EspManager.h"
#include "esp/EspRenderer.h"
#include "esp/EspRuntime.h"
#include "esp/shader/EspStripDrawRecord.h"
#include "esp/type/EspTypeCommon.h"
#include "hw/math/HwMatrix.h"
#include "obj/cObj.h"
#include "render/FrameTargets.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::uint32_t kPatternHold = 1u << 30;
constexpr std::uint32_t kPatternLoop = 1u << 31;

// Start uses this for the one-sided refusal and the three-axis flag as well as for the validity
// test, so a number added here changes all three.
bool IsZScaled(int primitive)
{
    return (primitive >= 10 && primitive <= 12) || primitive == 20 || primitive == 21;
}

bool IsValidPrimitive(int primitive)
{
    return (primitive >= 0 && primitive <= 5) || IsZScaled(primitive);
}

bool IsSpecial(int number)
{
    return number >= EspParticle::kFirstSpecialTexture && number <= EspParticle::kLastSpecialTexture;
}

} // namespace

const cTextureBank* EspParticle::GetSpecialTexture(int number)
{
    cFrameTargets& t = FrameTargets();
    switch (number) {
    case 252: return &t.sceneDepthTarget.View();
    case 253: return &t.sourceTarget.View();
    // A set previousScreen pointer takes precedence over the prevScreen target.
    case 254: return t.previousScreen != nullptr ? &t.previousScreen->View() : &t.prevScreen.View();
    case 255: return &t.screenCopyA.View();
    default: break;
    }
    if (number < 256 || number > kLastSpecialTexture)
        return nullptr;
    // The layer targets come first and the float targets follow: 256 is layerTargets[0], and 256 +
    // kLayerTargets is layerFloatTargets[0].
    const int i = number - 256;
    return i < cFrameTargets::kLayerTargets ? &t.layerTargets[i].View()
                                            : &t.layerFloatTargets[i - cFrameTargets::kLayerTargets].View();
}

std::int32_t EspParticle::Word(int n) const
{
    const Ef2::cView words = entry.Particle().ParamWords();
    if (!words || n < 0 || n > 15)
        return 0;
    // The eight 16-bit words fill bytes 0 to 15, so word 3 is read at offset 6 and word 9 is the
    // byte at 0x11.
    return n < 8 ? words.S16(2 * static_cast<std::size_t>(n)) : words.S8(0x10 + static_cast<std::size_t>(n - 8));
}

D3DXVECTOR3 EspParticle::Vector(int n) const
{
    const Ef2::cView v = entry.Particle().ParamVectors();
    if (!v || n < 0 || n > 5)
        return D3DXVECTOR3(0, 0, 0);
    // Three floats take 12 bytes, so vector 4 starts at byte 48.
    const std::size_t at = 12 * static_cast<std::size_t>(n);
    return D3DXVECTOR3(v.F32(at), v.F32(at + 4), v.F32(at + 8));
}

void EspParticle::SetUpPattern(std::uint32_t n)
{
    n = std::max<std::uint32_t>(n, 1);
    patternCount = n;
    const std::uint8_t first = entry.U8(Ef2::kEntryFirstPattern);
    std::uint32_t p = first;
    // The factor 0.999 keeps a draw of 1.0 from reaching r + 1: with r = 3 the most is 3.996,
    // which is cut to 3.
    if (const int r = entry.U8(Ef2::kEntryPatternRandom); r != 0)
        p += static_cast<std::uint32_t>(rng.Unit() * static_cast<float>(r + 1) * 0.999f);
    pattern = static_cast<std::uint16_t>(std::min(p, n - 1));
    // The end is counted from the entry's first pattern, not from the random start: first 2 and
    // count 3 end at pattern 4. A count of 0 runs to the last pattern there is.
    const int count = entry.U8(Ef2::kEntryPatternCount);
    if (count != 0)
        lastPattern = static_cast<std::uint8_t>(
            std::min<std::uint32_t>(static_cast<std::uint8_t>(first + count - 1), n - 1));
    else
        lastPattern = static_cast<std::uint8_t>(n - 1);
    patternPos = pattern;
    patternSpeed = static_cast<float>(entry.S16(Ef2::kEntryPatternSpeed)) * 0.01f;
}

int EspParticle::Start(const Ef2::EmitterEntry& e, cObj* parent, const D3DXMATRIX& matrix, const D3DXVECTOR4&,
                       std::uint32_t seed)
{
    entry = e;
    if (StartCommon(e) == 0 || Attach(e, parent) == 0)
        return 0;
    // Seeding comes before the mirror and pattern draws, so the same entry and seed repeat the
    // same choices.
    rng.SetSeed(seed);
    lifetime = e.U16(Ef2::kEntryLife);
    InitFromParams(e.Particle());
    // Without its `when` flag the mirror bit stays as it was and no random number is used; with it
    // the bit is set or cleared, whatever it was.
    auto randomMirror = [&](std::uint32_t when, std::uint32_t bit) {
        if ((flagsA & when) == 0)
            return;
        if (rng.Signed() < 0.0f)
            flagsA |= bit;
        else
            flagsA &= ~bit;
    };
    randomMirror(kA17RandomMirrorU, kA19MirrorU);
    randomMirror(kA16RandomMirrorV, kA18MirrorV);
    const int primitive = e.S16(Ef2::kEntryPrimitive);
    if ((flagsB & kB31OneSided) != 0 && IsZScaled(primitive)) {
        Report("Zスケールの入るプリミティブタイプは片面描画を設定出来ません");
        return 0;
    }
    if ((flagsA & kA14ParentNull) != 0) {
        if (parentMatrix == nullptr) {
            Report("ParentNullのフラグが立っているのに、親モデルが存在しません");
            return 0;
        }
        CarryIntoRootSpace();
    }
    if (partNo != kPartScreen || (flagsA & kA9ScreenMatrix) != 0)
        ApplyMatrix(matrix);
    blendType = e.U8(Ef2::kEntryBlend);
    if (SelectDrawKind() == 0)
        return 0;
    const int texture = e.U16(Ef2::kEntryTexture);
    // Reads drawKind, so SelectDrawKind has to come first.
    if (texture == 254 || texture == 255 || drawKind == 2 || drawKind == 3 || drawKind == 21 || drawKind == 22)
        flagsC |= kC29Raw;
    if (IsSpecial(texture))
        flagsA |= kA21SpecialTexture;
    if ((flagsA & kA21SpecialTexture) != 0) {
        // Special numbers name frame targets rather than registered textures, so there is no
        // record and the pattern count below starts from 1.
        texRec = nullptr;
        if ((drawKind == 2 || drawKind == 3) && (texture == 254 || texture == 255)) {
            Report("陽炎と特殊テクスチャ制御効果は同時に使用できません");
            return 0;
        }
    } else if ((texRec = GetTexture(static_cast<std::uint32_t>(texture))) == nullptr) {
        Report("テクスチャ[%d]は登録されていません", texture);
        return 0;
    }
    const int maskNumber = e.U16(Ef2::kEntryMaskTexture);
    maskRec = nullptr;
    if ((flagsA & kA27Mask) != 0) {
        // 252, 253 and numbers from 256 up skip the lookup and leave maskRec null; any other
        // number must be registered.
        if (maskNumber != 252 && maskNumber != 253 && maskNumber < 256 &&
            (maskRec = GetTexture(static_cast<std::uint32_t>(maskNumber))) == nullptr) {
            Report("マスクテクスチャ[%d]は登録されていません", maskNumber);
            return 0;
        }
    } else if (texture == 254 || texture == 255) {
        // Textures 254 and 255 without a mask of their own take the one registered as kScreenMask,
        // and the start fails without it.
        if ((maskRec = GetTexture(kScreenMask)) == nullptr) {
            Report("マスクテクスチャ[%d]は登録されていません(249番が見つかりません)", maskNumber);
            return 0;
        }
    }
    std::uint32_t n = texRec != nullptr ? std::max<std::uint32_t>(texRec->bank.GetCount(), 1) : 1;
    // A mask with more patterns widens the range: 4 texture patterns and 8 mask patterns give 8.
    if ((flagsA & kA26MaskFollows) != 0 && maskRec != nullptr && maskRec->bank.GetCount() > n)
        n = maskRec->bank.GetCount();
    SetUpPattern(n);
    // Links only when no link is flagged yet. The flag set here is also what lets Step move the
    // particle by the followed object's delta.
    if ((CallFlags() & EspCall::kFollowLinked) == 0 && parent != nullptr &&
        (parent->flags.load(std::memory_order_acquire) & cObj::kFlagGameObj) != 0) {
        followLink.Set(parent);
        SetCallFlags(EspCall::kFollowLinked);
    }
    if (!IsValidPrimitive(primitive)) {
        Report("プリミティブタイプ[%d]が不正です", primitive);
        return 0;
    }
    if (IsZScaled(primitive))
        flagsB |= kB6ThreeAxes;
    if (e.U8(Ef2::kEntryFadeAngle) < e.U8(Ef2::kEntryVanishAngle)) {
        Report("3D角度アルファの消失角度が減衰角度よりも大きく設定されています。");
        return 0;
    }
    // Derived types pass through here too, so the bit is limited to type 0.
    if (typeId == 0)
        flagsB |= kB4Clamp;
    followReady = 1;
    return 1;
}

int EspParticle::StepPattern()
{
    // With a first pattern equal to the last, or until the frame passes the start value, the
    // pattern stays as SetUpPattern chose it.
    if (lastPattern == entry.U8(Ef2::kEntryFirstPattern) || !(frame > entry.U8(Ef2::kEntryPatternStart)))
        return 1;
    patternPos += patternSpeed * timeScale;
    // A negative position is raised to 0 before the cast, because converting a negative float to
    // an unsigned type is undefined. Only the shown pattern is raised, patternPos keeps its value.
    pattern = static_cast<std::uint16_t>(std::max(patternPos, 0.0f));
    if (pattern <= lastPattern && pattern < patternCount)
        return 1;
    // Hold is tested before loop, so it wins when both bits are set; with neither the particle
    // dies at the end of its patterns.
    const std::uint32_t mode = entry.U32(Ef2::kEntryPatternEnd);
    if ((mode & kPatternHold) != 0) {
        patternPos = lastPattern != 0 ? lastPattern : static_cast<float>(patternCount - 1);
    } else if ((mode & kPatternLoop) != 0) {
        const std::uint32_t first = entry.U8(Ef2::kEntryFirstPattern);
        // A loop returns to the entry's first pattern, even after a random start, and drops the
        // overshoot: with first 2 and last 4, position 5.3 becomes 2.0.
        patternPos = static_cast<float>(first < patternCount ? first : patternCount - 1);
    } else {
        Kill();
        return 0;
    }
    pattern = static_cast<std::uint16_t>(patternPos);
    return 1;
}

// ParentNull: the start position, given in the bone's space, is carried
// into the space of the parent's root, which the particle then hangs on.
void EspParticle::CarryIntoRootSpace()
{
    cObj* parent = Parent();
    const cModelNode* bone = parent != nullptr ? parent->GetBone(partNo == kPartRoot ? -1 : partNo) : nullptr;
    const cModelNode* root = parent != nullptr ? parent->GetBone(-1) : nullptr;
    // Without either node the position and parentMatrix stay as they were.
    if (bone == nullptr || root == nullptr)
        return;
    D3DXMATRIX inverseRoot;
    MatrixInverse(&inverseRoot, root->world);
    D3DXMATRIX toRoot;
    // Row vectors apply the left matrix first: from the bone to the world, then from the world
    // into the root.
    D3DXMatrixMultiply(&toRoot, &bone->world, &inverseRoot);
    D3DXVECTOR3 p(position.x, position.y, position.z);
    D3DXVec3TransformCoord(&p, &p, &toRoot);
    position = D3DXVECTOR4(p, position.w);
    // Points into the root node instead of copying, so the particle follows later changes of that
    // matrix and needs the node to stay alive.
    parentMatrix = &root->world;
}

float EspParticle::CurrentTimeScale()
{
    float t = entry.F32(Ef2::kEntryTimeScale);
    // Either bit cuts the particle off from the shared clock. Otherwise the two multiply: an entry
    // scale of 0.5 on a clock at 2.0 gives 1.0.
    if ((CallFlags() & EspCall::kOwnTimeScale) == 0 && (flagsA & kA1OwnClock) == 0)
        t *= timeScaleRef.GetScale();
    return t;
}

void EspParticle::Step()
{
    // Set first, because the pattern step and the flash timer below advance by it.
    timeScale = CurrentTimeScale();
    // A followReady other than 1 leaves out the follow for one update; the else branch then arms
    // it again.
    if ((CallFlags() & EspCall::kFollowLinked) != 0 && !IsAttached() && followReady == 1) {
        D3DXVECTOR3 d;
        if (FollowDelta(&d))
            position = position + D3DXVECTOR4(d, 0.0f);
    } else {
        followReady = 1;
    }
    CheckDetach();
    if (StepTime() != 0 && frame != timeScale) {
        // StepPattern kills the particle when its patterns run out, and StepAnimated is then
        // skipped.
        const bool alive = (ParamFlags() & kParamPattern) == 0 || StepPattern() != 0;
        if (alive)
            StepAnimated();
    }
    if (fieldMask != 0)
        EspManager::ApplyForceFields(*this);
    // Exactly 0 means that no flash runs, so a flash has to begin with a non-zero timer.
    if (flash.timer != 0.0f)
        flash.timer += timeScale;
}

void EspParticle::FinishUpdate()
{
    UpdateWobble();
    ComputeScale();
}

void EspParticle::Update()
{
    Step();
    FinishUpdate();
}

int EspParticle::DrawRecord(bool second)
{
    auto* r = NewRecord<EspParticleDrawRecord>();
    if (r == nullptr)
        return 0;
    BuildWorldMatrix(&r->world);
    // The second pass is entered whatever alphaGain is; only the first pass is dropped without
    // alpha. Written as a negated comparison, that test drops a NaN as well.
    if (second) {
        FillDrawRecord(r);
        return EnterPostList(r);
    }
    if (!(alphaGain > 0.0f))
        return 0;
    FillDrawRecord(r);
    return EnterDraw(r);
}

int EspParticle::DrawStripRecord(bool second, const D3DXVECTOR3* positions, const float* uvs, std::uint32_t count)
{
    auto* r = NewRecord<EspStripDrawRecord>();
    if (r == nullptr)
        return 0;
    D3DXMatrixIdentity(&r->world);
    FillDrawRecord(r);
    Hw::cVertexPool& pool = EspManager::GetWorkerPool();
    // The chain stops at the first failure, so nothing is written to a stream that was not
    // allocated and the record is not entered. `uvs` must hold two floats per point, 2 * count in
    // all.
    if (r->positions.Alloc(sizeof(D3DXVECTOR3), count, pool) == 0 || r->uvs.Alloc(2 * sizeof(float), count, pool) == 0 ||
        r->positions.Write(positions, sizeof(D3DXVECTOR3), count) == 0 ||
        r->uvs.Write(uvs, 2 * sizeof(float), count) == 0) {
        Report("頂点バッファのメモリ不足");
        return 0;
    }
    return second ? EnterPostList(r) : EnterDraw(r);
}

D3DXVECTOR3 EspParticle::WorldParticlePosition() const
{
    // The wobble is added before the parent matrix, so it turns and scales with the parent.
    const D3DXVECTOR3 p(position.x + wobble.x, position.y + wobble.y, position.z + wobble.z);
    if (parentMatrix == nullptr)
        return p;
    D3DXVECTOR3 out;
    D3DXVec3TransformCoord(&out, &p, parentMatrix);
    return out;
}

void* EspParticle::TakeBytes(std::size_t bytes, std::size_t align)
{
    Hw::cHeap* heap = EspManager::EffectHeap();
    // Null stands for no heap, a refused allocation or zero bytes, so a caller whose count may be
    // 0 has to tell these apart itself. The caller owns the block and hands it back through
    // Hw::Free, as the Release methods do.
    return heap != nullptr && bytes != 0 ? heap->Alloc(bytes, align, Hw::kAllocNormal) : nullptr;
}

bool EspParticle::RefusesPrimitive(const Ef2::EmitterEntry& e) const
{
    // Negative numbers pass here without a report; the validity test in Start refuses them.
    if (e.S16(Ef2::kEntryPrimitive) <= 0)
        return false;
    Report("0番以外のプリミティブタイプは使用出来ません。");
    return true;
}

int EspParticle::CallOwnEffect(cObj* parent, const D3DXVECTOR3* at, const D3DXVECTOR3* rot, std::uint32_t flags,
                               int variant, int seed)
{
    return EspManager::CallEffect(handle, ownerId, effectNumber, &timeScaleRef, parent, at, rot, key,
                                  reinterpret_cast<const void*>(keyOwner), flags, variant, seed, Follow(),
                                  EspManager::kAnyVariant, 1.0f);
}

D3DXVECTOR3 EspParticle::SurfaceRotation(const D3DXVECTOR3& n)
{
    constexpr float kHalfPi = 1.5707964f;
    // Expects a unit normal, since n.x is used directly as a share of a quarter turn. A wall
    // facing +z gives (pi/2, 0, 0), one facing +x gives (0, pi/2, -pi/2).
    return D3DXVECTOR3(kHalfPi - std::atan2(n.y, std::sqrt(n.x * n.x + n.z * n.z)) - n.x * kHalfPi,
                       std::atan2(n.x, n.z), -kHalfPi * n.x);
}

void EspParticle::Draw()
{
    // Each pass takes its own record, so a first pass that enters nothing does not stop the
    // second.
    DrawRecord(false);
    if ((flagsA & kA25SecondPass) != 0)
        DrawRecord(true);
}

int EspParticle::UsesBank(std::uint32_t owner) const
{
    if (EspInstance::UsesBank(owner) != 0)
        return 1;
    // The texture and mask records are held by pointer and may belong to different banks, so
    // either one counts as use.
    return (texRec != nullptr && texRec->ownerId == owner) || (maskRec != nullptr && maskRec->ownerId == owner) ? 1 : 0;
}
