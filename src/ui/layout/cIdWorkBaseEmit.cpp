// Emission: the emitter's clock test, the particle node records copied from
// the emitter's node with their random spread, and the particles set up.

#include "ui/layout/cIdWorkBase.h"

#include "file/archive/ByteLoad.h"
#include "hw/math/cRandom.h"
#include "ui/layout/IdNodeRecord.h"
#include "ui/layout/IdValues.h"
#include "ui/layout/IdWorkManager.h"
#include "ui/layout/cIdWorkParticle.h"

#include <algorithm>
#include <cmath>

using ByteLoad::LE16;
using ByteLoad::LE32;

namespace {

constexpr std::uint8_t kTypeEmitterPlain = 5, kTypeEmitterModel = 6;
// InitParticle recognises particle objects by these three values, so a type added in ParticleType
// has to be added there too.
constexpr std::uint8_t kParticlePlain = 0xfe, kParticleModel = 0xfd, kParticleOther = 0xff;
constexpr std::uint32_t kEmitScaleUniform = 0x40000u;
constexpr float kEmitByte = 255.0f, kEmitColourLimit = 1023.0f;
constexpr int kEmitKeys = 4;

float EmitFloat(const std::uint8_t* p, std::size_t at)
{
    return IdReadFloat(p + at);
}

void EmitStore(std::uint8_t* p, std::size_t at, float v)
{
    ByteLoad::StoreLEF32(p + at, v);
}

std::int16_t EmitShort(const std::uint8_t* p, std::size_t at)
{
    // The cast makes the stored value signed: 0xffff reads as -1.
    return static_cast<std::int16_t>(LE16(p + at));
}

float Spread(float range)
{
    // A range of 0 takes no number from the shared generator, so it does not shift the values
    // drawn after it.
    return range != 0.0f ? gRandom.RangeFloat(-range, range) : 0.0f;
}

bool AnyKeyFrame(const std::uint8_t* h, std::size_t at)
{
    // Only a frame of 1 or more counts as a key; 0 and negative frames do not.
    for (int k = 0; k < kEmitKeys; ++k)
        if (EmitShort(h, at + 2 * static_cast<std::size_t>(k)) >= 1)
            return true;
    return false;
}

} // namespace

std::uint8_t cIdWorkBase::ParticleType() const
{
    const std::uint8_t own = node != nullptr ? node->Header()[Idd::kNodeTypeAt] : 0;
    return own == kTypeEmitterPlain ? kParticlePlain : own == kTypeEmitterModel ? kParticleModel : kParticleOther;
}

// Returns how many particles to make now, or 0. This is not a plain query: once the interval has
// passed it restarts the interval, so a second call at the same clock gives 0 unless the interval
// is 0.
int cIdWorkBase::EmissionDue()
{
    if (node == nullptr)
        return 0;
    const std::uint32_t flags = NodeFlags();
    const std::uint8_t* h = OwnBlock(Idd::kBlockH);
    const int perEmission = h[IdEmitterBlock::kCount];
    if ((flags & Idd::kNodeEmitter) == 0 || (flags & Idd::kNodeEmitterOff) != 0 || perEmission == 0 ||
        !playState.Test(IdPlayState::kEmitter) || !playState.Has(IdPlayState::kUpdated) ||
        playState.Has(IdPlayState::kHiddenByDisplay))
        return 0;
    // The absolute difference lets a clock that runs backwards emit as well.
    if (std::fabs(emitterClock - lastEmission) < static_cast<float>(h[IdEmitterBlock::kInterval]))
        return 0;
    // Set before the delay and duration are tested, so the interval keeps its rhythm outside the
    // emitting period too.
    lastEmission = emitterClock;
    const float c = std::fabs(emitterClock);
    const float delay = LE16(h + IdEmitterBlock::kDelay), duration = LE16(h + IdEmitterBlock::kDuration);
    // Delay 30 with duration 60 emits from 30 up to but not including 90. A duration of 0 never
    // ends.
    if (c < delay || (duration != 0.0f && c >= delay + duration))
        return 0;
    return std::min(perEmission, IdWorkManager::kGroupNodes);
}

int cIdWorkBase::SpawnEmission(int count)
{
    const int made = IdWorkManager::SpawnParticles(IdWorkManager::kListObjects, this, count);
    // The second list is tried only if the first made nothing; a partly filled emission is not
    // topped up.
    return made != 0 ? made : IdWorkManager::SpawnParticles(IdWorkManager::kListSecond, this, count);
}

void cIdWorkBase::UpdateEmitter()
{
    // If no particle could be made, the next try waits for another interval, as EmissionDue has
    // already moved lastEmission on.
    if (const int count = EmissionDue(); count > 0)
        SpawnEmission(count);
}

void cIdWorkBase::InitParticleNode(IdNodeRecord* record) const
{
    if (record == nullptr || node == nullptr)
        return;
    // Everything below edits this copy, so the spread never reaches the emitter's own node. The
    // copy has to come first or it would overwrite those edits.
    std::memcpy(record->node, node->node, IdNodeRecord::kNodeSize);
    record->inUse = 1;
    record->priority = node->priority;
    record->parent = record->firstChild = record->next = record->prev = nullptr;
    record->fileNode = node->fileNode;
    std::uint8_t* head = record->Header();
    // Without the emitter bit EmissionDue returns 0 for the particle, so particles do not emit in
    // turn.
    ByteLoad::StoreLE32(head + Idd::kNodeFlagsAt, (NodeFlags() & ~Idd::kNodeEmitter) | Idd::kNodeParticle);
    ByteLoad::StoreLE32(head + Idd::kNodeChildIndexAt, 0xffffffffu);
    // A particle has no number: its group finds the emitter by the number.
    ByteLoad::StoreLE32(head + Idd::kNodeNumberAt, 0);
    head[Idd::kNodeTypeAt] = ParticleType();

    std::uint8_t* h = record->Block(Idd::kBlockH);
    std::uint8_t* f = record->Block(Idd::kBlockF) + IdColorBlock::kBase;
    // Starts from the emitter's current colour on a scale of 255. The first colour key replaces
    // red, green and blue, and the first alpha key replaces alpha, each independently of the
    // other.
    float base[4] = {colour.x * kEmitByte, colour.y * kEmitByte, colour.z * kEmitByte, colour.w * kEmitByte};
    const bool keyedColour = AnyKeyFrame(h, IdEmitterBlock::kColourKeyFrames);
    if (keyedColour)
        for (int k = 0; k < 3; ++k)
            base[k] = EmitShort(h, IdEmitterBlock::kKeyValues + 2 * static_cast<std::size_t>(k));
    if (AnyKeyFrame(h, IdEmitterBlock::kAlphaKeyFrames))
        base[3] = EmitShort(h, IdEmitterBlock::kKeyValues + 2 * 3); // the first key's alpha
    if (keyedColour)
        for (int k = 0; k < 4; ++k) {
            const std::size_t at = 2 * static_cast<std::size_t>(k);
            const int range = std::abs(EmitShort(h, IdEmitterBlock::kColourRange + at));
            const int offset = range != 0 ? gRandom.RangeInt(-range, range) : 0;
            // The mean of the randomised emitter colour and the base: 200 with an offset of 10
            // over a base of 100 gives 155. Without colour keys this step is skipped and the base
            // is stored as it is.
            const float v = (static_cast<float>(EmitShort(h, IdEmitterBlock::kColour + at) + offset) + base[k]) * 0.5f;
            base[k] = std::clamp(v, 0.0f, kEmitColourLimit);
        }
    for (int k = 0; k < 4; ++k)
        EmitStore(f, 4 * static_cast<std::size_t>(k), base[k]);

    std::uint8_t* c = record->Block(Idd::kBlockC) + IdPositionBlock::kBase;
    // Replaces the copied x and y with the random offset alone; z keeps the emitter's value.
    EmitStore(c, 0, Spread(EmitFloat(h, IdEmitterBlock::kSpawnRange)));
    EmitStore(c, 4, Spread(EmitFloat(h, IdEmitterBlock::kSpawnRange + 4)));

    // This flag comes from the scale block on display if there is one and governs the scale
    // spread, while ownUniform below reads the node's own block and governs growth.
    const bool shownUniform = (LE32(views[kScale] != nullptr ? views[kScale] + IdScaleBlock::kFlags
                                                              : OwnBlock(Idd::kBlockD) + IdScaleBlock::kFlags) &
                               kEmitScaleUniform) != 0;
    const float shared = Spread(EmitFloat(h, IdEmitterBlock::kScaleRange));
    const float emitterScale[3] = {scale.x, scale.y, scale.z};
    std::uint8_t* d = record->Block(Idd::kBlockD) + IdScaleBlock::kBase;
    std::uint8_t* e = record->Block(Idd::kBlockE) + IdRotationBlock::kBase;
    const bool ownUniform = (LE32(OwnBlock(Idd::kBlockD) + IdScaleBlock::kFlags) & kEmitScaleUniform) != 0;
    for (int k = 0; k < 3; ++k) {
        const std::size_t at = 4 * static_cast<std::size_t>(k);
        const float r = shownUniform ? shared : Spread(EmitFloat(h, IdEmitterBlock::kScaleRange + at));
        // The spread is added before the emitter's scale is applied: 1.0 with a spread of 0.2
        // under an emitter scale of 2 gives 2.4.
        EmitStore(d, at, (r + EmitFloat(h, IdEmitterBlock::kScale + at)) * emitterScale[k]);
        EmitStore(e, at, EmitFloat(h, IdEmitterBlock::kRotation + at) + Spread(EmitFloat(h, IdEmitterBlock::kRotationRange + at)));
        EmitStore(h, IdEmitterBlock::kVelocity + at,
                  EmitFloat(h, IdEmitterBlock::kVelocity + at) + Spread(EmitFloat(h, IdEmitterBlock::kVelocityRange + at)));
        // With uniform scaling only the first growth value is spread; the other two stay as
        // copied.
        if (!ownUniform || k == 0)
            EmitStore(h, IdEmitterBlock::kGrowth + at,
                      EmitFloat(h, IdEmitterBlock::kGrowth + at) + Spread(EmitFloat(h, IdEmitterBlock::kGrowthRange + at)));
        EmitStore(h, IdEmitterBlock::kSpin + at,
                  EmitFloat(h, IdEmitterBlock::kSpin + at) + Spread(EmitFloat(h, IdEmitterBlock::kSpinRange + at)));
    }
    // In a particle's node the duration field holds its lifetime, not the emitting period it means
    // for the emitter.
    ByteLoad::StoreLE16(h + IdEmitterBlock::kDuration, LE16(h + IdEmitterBlock::kLifetime));
}

void cIdWorkBase::InitParticle(cIdWorkBase* emitter, int index)
{
    if (emitter == nullptr)
        return;
    // The particle types (0xfd to 0xff) all make particle objects.
    const std::uint8_t type = node != nullptr ? node->Header()[Idd::kNodeTypeAt] : 0;
    if (type == kParticlePlain || type == kParticleModel || type == kParticleOther) {
        // The cast holds only because these types are always made as cIdWorkParticle, so the type
        // test has to come first.
        auto* particle = static_cast<cIdWorkParticle*>(this);
        particle->spawnMatrix = emitter->worldMatrix;
        particle->Setup(index, emitter->node != nullptr && emitter->node->Header()[Idd::kNodeTypeAt] == kTypeEmitterPlain);
    }
    if ((emitter->behaviourFlags & kCustomCoordinates) != 0) {
        customTexture = emitter->customTexture;
        std::copy(std::begin(emitter->customUv), std::end(emitter->customUv), customUv);
        behaviourFlags |= kCustomCoordinates;
        // The texture and coordinates are taken over, but the value starts at 0 whatever the
        // emitter's is.
        customValue = 0;
    }
    worldMatrix = emitter->worldMatrix;
    SetPlayMode(kPlay);
    SetAlpha(2, emitter->fadeAlpha);
    SetFade(2, emitter->secondFade);
    parent = emitter;
    // InitParticleNode cleared the record's parent, so the node is tied to the emitter's node
    // here, alongside the object's own parent link.
    if (node != nullptr)
        node->parent = emitter->node;
}
