// The player's side of the companion pl0045: her asks and the carry.

#include "player/pl0000.h"

#include "hw/debug/HwDebug.h"
#include "player/side/pl0045/pl0045.h"

// Records what the companion reports for the player's side, as counters, slow frames and a call
// point, and takes her up or puts her down while keeping partnerCarried in step.
void pl0000::ReactToPartnerHit(const D3DXVECTOR4& at, int fatal)
{
    ++partnerHitsSeen;
    HwDebugPrint("[Player] the companion is hit at (%.1f, %.1f, %.1f)%s\n", static_cast<double>(at.x),
                 static_cast<double>(at.y), static_cast<double>(at.z), fatal != 0 ? ": she falls" : "");
}

void pl0000::ShowPartnerHitEffect(const D3DXVECTOR4& at)
{
    ++partnerHitEffects;
    HwDebugPrint("[Player] the companion's hit shows at (%.1f, %.1f, %.1f)\n", static_cast<double>(at.x),
                 static_cast<double>(at.y), static_cast<double>(at.z));
}

void pl0000::SlowWorldForPartnerHit(float frames)
{
    // The fraction is dropped, while the print rounds: 12.7 stores 12 and shows 13.
    partnerSlowFrames = static_cast<std::int32_t>(frames);
    HwDebugPrint("[Player] the world slows %.0f frames for the companion's hit\n", static_cast<double>(frames));
}

void pl0000::SetPartnerCallPoint(const D3DXVECTOR4& at, float radius)
{
    partnerCallPoint = at;
    partnerCallRadius = radius;
}

void pl0000::TakePartner()
{
    // Without a companion the carried word stays as it was.
    if (pl0045* c = pl0045::Of(partnerCharacter)) {
        c->TakeUp();
        partnerCarried = 1;
    }
}

void pl0000::ReleasePartner()
{
    if (pl0045* c = pl0045::Of(partnerCharacter)) {
        c->PutDown();
        // Cleared only when she was really put down.
        partnerCarried = 0;
    }
}
