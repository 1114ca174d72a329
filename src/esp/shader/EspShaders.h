#pragma once
// The one instance of every effect shader class, and their creation by
// graphics start-up in two runs (the first 18, then the remaining 22) and
// release at shut-down.

#include "esp/shader/EspShaderMasks.h"
#include "esp/shader/EspShaderMultiParticles.h"
#include "esp/shader/EspShaderSceneReads.h"
#include "esp/shader/EspShaderWaves.h"

struct cEspShaderSet {
    // The first run, in creation order.
    EspShaderBase base;
    EspShaderMask mask;
    EspShaderMask2 mask2;
    EspShaderBump bump;
    EspShaderShimmer shimmer;
    EspShaderShimmerBlur shimmerBlur;
    EspShaderShimmer2 shimmer2;
    EspShaderHitCheck hitCheck;
    EspShaderTile tile;
    EspShaderLine line;
    EspShaderPointLight pointLight;
    EspShaderPointLight2 pointLight2;
    EspShaderCaustics caustics;
    EspShaderPsMask psMask;
    EspShaderPsMask_Edge psMaskEdge;
    EspShaderPsMask_Edge_Mul psMaskEdgeMul;
    EspShaderAlMask alMask;
    EspShaderAlMaskVC alMaskVC;
    // The second run.
    EspShaderSoftPT softPT;
    EspShaderSoftPT3D softPT3D;
    EspShaderSoftPT3DMask softPT3DMask;
    EspShaderSoftPT3DMaskVC softPT3DMaskVC;
    EspShaderSoftPT3D_Fog softPT3DFog;
    EspShaderMono mono;
    EspShaderMonoMask monoMask;
    EspShaderWaveSpd waveSpd;
    EspShaderWaveComp waveComp;
    EspShaderWaveDraw waveDraw;
    EspShaderWaterWave waterWave;
    EspShaderSubFade subFade;
    EspShaderFalseVolumeParticle falseVolumeParticle;
    EspShaderMultiParticle multiParticle;
    EspShaderMultiParticleWater multiParticleWater;
    EspShaderMultiParticle3d multiParticle3d;
    EspShaderMultiMoveParticle multiMoveParticle;
    EspShaderMultiMoveParticleWater multiMoveParticleWater;
    EspShaderMultiMoveParticleCylinder multiMoveParticleCylinder;
    EspShaderMultiMoveParticleCb multiMoveParticleCb;
    EspShaderMultiMoveParticleBillbord multiMoveParticleBillbord;
    EspShaderMultiParticleBillbord multiParticleBillbord;
};

namespace EspShaders {

constexpr int kFirstRun = 18;
constexpr int kSecondRun = 22;
constexpr int kCount = kFirstRun + kSecondRun;

// The instances (static objects built before the game starts).
cEspShaderSet& Set();
// Shader i in creation order (0 to kCount - 1).
EspShader& ByIndex(int i);

// Each Create of the run in order; 1 when all succeeded, 0 at the first
// failure (graphics start-up reports the run's message).
int CreateFirst();
int CreateSecond();
// Every shader released once.
void ReleaseAll();
// Shaders created so far (0 after ReleaseAll).
int GetCreatedCount();

} // namespace EspShaders
