/*
 * Owns the single shader set and a pointer table over its members that fixes the creation order.
 * The two creation calls walk neighbouring stretches of that table, release walks all of it, and a
 * counter follows the successes.
 */
#include "esp/shader/EspShaders.h"

#include <cstddef>

namespace EspShaders {
namespace {

cEspShaderSet gSet;
int gCreated = 0;

// Creation order (the set's member order).
EspShader* const kOrder[kCount] = {
    &gSet.base, &gSet.mask, &gSet.mask2, &gSet.bump, &gSet.shimmer, &gSet.shimmerBlur, &gSet.shimmer2,
    &gSet.hitCheck, &gSet.tile, &gSet.line, &gSet.pointLight, &gSet.pointLight2, &gSet.caustics,
    &gSet.psMask, &gSet.psMaskEdge, &gSet.psMaskEdgeMul, &gSet.alMask, &gSet.alMaskVC, &gSet.softPT,
    &gSet.softPT3D, &gSet.softPT3DMask, &gSet.softPT3DMaskVC, &gSet.softPT3DFog, &gSet.mono,
    &gSet.monoMask, &gSet.waveSpd, &gSet.waveComp, &gSet.waveDraw, &gSet.waterWave, &gSet.subFade,
    &gSet.falseVolumeParticle, &gSet.multiParticle, &gSet.multiParticleWater, &gSet.multiParticle3d,
    &gSet.multiMoveParticle, &gSet.multiMoveParticleWater, &gSet.multiMoveParticleCylinder,
    &gSet.multiMoveParticleCb, &gSet.multiMoveParticleBillbord, &gSet.multiParticleBillbord,
};

// Stops at the first failure and leaves the earlier shaders created and counted. If the first run
// succeeded and entry 20 fails in the second, the count stays at 20.
int CreateRun(int first, int count)
{
    for (int i = first; i < first + count; ++i) {
        if (kOrder[i]->Create() != 1)
            return 0;
        ++gCreated;
    }
    return 1;
}

} // namespace

cEspShaderSet& Set()
{
    return gSet;
}

EspShader& ByIndex(int i)
{
    // Out-of-range indices are clamped: -3 gives entry 0 and 40 gives entry 39.
    return *kOrder[i < 0 ? 0 : (i >= kCount ? kCount - 1 : i)];
}

int CreateFirst()
{
    return CreateRun(0, kFirstRun);
}

int CreateSecond()
{
    return CreateRun(kFirstRun, kSecondRun);
}

void ReleaseAll()
{
    // Covers the whole table, including entries whose Create failed or was not reached.
    for (EspShader* s : kOrder)
        s->Release();
    gCreated = 0;
}

int GetCreatedCount()
{
    return gCreated;
}

} // namespace EspShaders
