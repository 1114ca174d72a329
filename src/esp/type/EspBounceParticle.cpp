/*
 * Adds background bounces to the generic particle, using the shared bounce state for timing,
 * testing and reflection. Each update moves the particle first, then handles at most one hit, with
 * its follow-up effect and possible end.
 */
#include "esp/type/EspBounceParticle.h"

#include "esp/type/EspStripMath.h"

namespace {

constexpr EspBounce::Masks kMasks = {{{0x20, 2}, {0x20, 0xFD}, {0, 0}}};

} // namespace

int EspBounceParticle::Start(const Ef2::EmitterEntry& e, cObj* parent, const D3DXMATRIX& matrix,
                             const D3DXVECTOR4& rotationIn, std::uint32_t seed)
{
    if (EspParticle::Start(e, parent, matrix, rotationIn, seed) == 0)
        return 0;
    bounce.callSeed = static_cast<std::int32_t>(seed);
    bounce.ReadWords(*this);
    if (entry.S16(Ef2::kEntryDetachFrame) != 0) {
        Report("releaseTime は0に設定してください");
        return 0;
    }
    bounce.WarnEndless(*this);
    if (bounce.Check(*this, 3, "Wk4  跳ね返り時の処理タイプは3以下に設定してください") == 0)
        return 0;
    UpdateWobble();
    bounce.Begin(worldPos);
    return 1;
}

void EspBounceParticle::Update()
{
    EspParticle::Update();
    EspBounce& b = bounce;
    // Once the bounces are used up the countdown no longer runs either.
    if (b.bouncesLeft == 0 || !b.Due(timeScale))
        return;
    if (!b.Test(worldPos + velocity * timeScale, kMasks))
        return;
    const D3DXVECTOR4 n = b.Bounce(*this, &worldPos);
    // Action 1 starts a follow-up at each hit, 2 does so and also ends the particle at the last
    // bounce, and 3 only ends it.
    if (b.bounceAction == 1 || b.bounceAction == 2) {
        const D3DXVECTOR3 at = EspStrip::Xyz(worldPos), rot = SurfaceRotation(EspStrip::Xyz(n));
        CallOwnEffect(Parent(), &at, &rot, CallFlags(), b.callId, b.callSeed);
    }
    if ((b.bounceAction == 2 || b.bounceAction == 3) && b.bouncesLeft < 1)
        Kill();
}
