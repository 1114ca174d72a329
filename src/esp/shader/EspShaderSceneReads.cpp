/*
 * Holds the tables for the shaders that sample the scene or light their particles, and the
 * constructors that attach them. What sets these tables apart is the mix of sampler states:
 * wrapping linear textures sit beside clamped scene inputs, some of them point filtered. A
 * sampler's index is its place in the table, which need not equal the number in its name, so code
 * that binds textures must follow the table. The colour's target program and the address rule are
 * also chosen here.
 */
#include "esp/shader/EspShaderSceneReads.h"

namespace {

constexpr std::int32_t kLin = D3DTEXF_LINEAR;
constexpr std::int32_t kPt = D3DTEXF_POINT;
constexpr std::int32_t kWrap = D3DTADDRESS_WRAP;
constexpr std::int32_t kClamp = D3DTADDRESS_CLAMP;
using C = eEspConstant;

// No kColour is resolved, yet kPixel still sends SetColor to pixel register 184. SetCamPos reads
// three floats, while SetRate reads four.
constexpr EspShaderDesc kBump = {"EspShaderBump.vso", "EspShaderBump.pso", {C::kWorldViewProj, C::kWorldVtx, C::kWorldPix, C::kCamPos, C::kRate}, {{"g_Sampler[0]", kLin, kWrap}, {"g_Sampler[1]", kLin, kWrap}, {"g_Sampler[2]", kLin, kClamp}}, eEspColour::kPixel, false, eEspSamplerSetup::kFirst};
// All four sampler slots are used, so no null name ends the list and the array size has to.
// "g_Sampler[2]" at index 2 and "g_Sampler2" at index 3 are separate samplers: the first clamps,
// the second wraps.
constexpr EspShaderDesc kWaterWave = {"EspShaderWaterWave.vso", "EspShaderWaterWave.pso", {C::kWorldViewProj, C::kWorldVtx, C::kWorldPix, C::kCamPos, C::kRate}, {{"g_Sampler[0]", kLin, kWrap}, {"g_Sampler[1]", kLin, kWrap}, {"g_Sampler[2]", kLin, kClamp}, {"g_Sampler2", kLin, kWrap}}, eEspColour::kPixel, false, eEspSamplerSetup::kFirst};
constexpr EspShaderDesc kShimmer = {"EspShaderShimmer.vso", "EspShaderShimmer.pso", {C::kWorldViewProj, C::kColour, C::kRate}, {{"g_Sampler[0]", kLin, kWrap}, {"g_Sampler[1]", kLin, kClamp}, {"g_Sampler[2]", kLin, kWrap}}, eEspColour::kPixel, false, eEspSamplerSetup::kFirst};
constexpr EspShaderDesc kShimmerBlur = {"espshadershimmerblur.vso", "espshadershimmerblur.pso", {C::kWorldViewProj, C::kColour, C::kRate, C::kBlur}, {{"g_Sampler[0]", kLin, kWrap}, {"g_Sampler[1]", kLin, kClamp}}, eEspColour::kPixel, false, eEspSamplerSetup::kFirst};
constexpr EspShaderDesc kShimmer2 = {"EspShaderShimmer2.vso", "EspShaderShimmer2.pso", {C::kWorldViewProj, C::kRate}, {{"g_Sampler[0]", kLin, kWrap}, {"g_Sampler[1]", kLin, kClamp}, {"g_Sampler[2]", kLin, kWrap}}, eEspColour::kPixel, false, eEspSamplerSetup::kFirst};
// Point filtering at index 1 returns one stored texel without blending neighbours, which matters
// for depth because an average across an edge is a depth that no surface has. Clamp stops lookups
// past one border from wrapping to the opposite side.
constexpr EspShaderDesc kPointLight = {"EspShaderPointLight.vso", "EspShaderPointLight.pso", {C::kWorldViewProj, C::kColour, C::kRate}, {{"g_Sampler[0]", kLin, kWrap}, {"g_Sampler[1]", kPt, kClamp}, {"g_Sampler[2]", kLin, kWrap}}, eEspColour::kPixel, false, eEspSamplerSetup::kFirst};
constexpr EspShaderDesc kPointLight2 = {"EspShaderPointLight2.vso", "EspShaderPointLight2.pso", {C::kWorldViewProj, C::kColour, C::kRate}, {{"g_Sampler0", kLin, kWrap}, {"g_Sampler1", kPt, kClamp}, {"g_Sampler2", kLin, kWrap}}, eEspColour::kPixel, false, eEspSamplerSetup::kFirst};
constexpr EspShaderDesc kCaustics = {"EspShaderCaustics.vso", "EspShaderCaustics.pso", {C::kWorldViewProj, C::kColour, C::kRate, C::kInvViewProj}, {{"g_Sampler[0]", kLin, kWrap}, {"g_Sampler[1]", kPt, kClamp}, {"g_Sampler[2]", kLin, kWrap}}, eEspColour::kPixel, false, eEspSamplerSetup::kFirst};
constexpr EspShaderDesc kSoftPT = {"EspShaderSoftPT.vso", "EspShaderSoftPT.pso", {C::kWorldViewProj, C::kColour, C::kRate}, {{"g_Sampler[0]", kLin, kWrap}, {"g_Sampler[1]", kPt, kClamp}, {"g_Sampler[2]", kLin, kWrap}}, eEspColour::kPixel, true, eEspSamplerSetup::kFirst};
constexpr EspShaderDesc kSoftPT3D = {"EspShaderSoftPT3D.vso", "EspShaderSoftPT3D.pso", {C::kWorldViewProj, C::kColour, C::kRate}, {{"g_Sampler[0]", kLin, kWrap}, {"g_Sampler[1]", kPt, kClamp}, {"g_Sampler[2]", kLin, kWrap}}, eEspColour::kPixel, true, eEspSamplerSetup::kFirst};
// The names are out of numeric order: index 1 is "g_Sampler2" and index 2 is "g_Sampler1".
// BindTexture(1, ...) thus reaches the point-filtered, clamped "g_Sampler2". Sorting the entries
// by name would swap the textures for existing callers.
constexpr EspShaderDesc kSoftPT3DMask = {"EspShaderSoftPT3DMask.vso", "EspShaderSoftPT3DMask.pso", {C::kWorldViewProj, C::kColour, C::kRate}, {{"g_Sampler0", kLin, kWrap}, {"g_Sampler2", kPt, kClamp}, {"g_Sampler1", kLin, kWrap}}, eEspColour::kPixel, true, eEspSamplerSetup::kFixedAddress};
constexpr EspShaderDesc kSoftPT3DMaskVC = {"EspShaderSoftPT3DMaskVC.vso", "EspShaderSoftPT3DMaskVC.pso", {C::kWorldViewProj, C::kRate}, {{"g_Sampler0", kLin, kWrap}, {"g_Sampler2", kPt, kClamp}, {"g_Sampler1", kLin, kWrap}}, eEspColour::kPixel, true, eEspSamplerSetup::kFixedAddress};
// With kFixedAddress, SetAddressMode changes nothing and still returns 1, so its result does not
// show that a mode was applied. The fog distances are scalars copied into four components: a near
// value of 5 is uploaded as (5, 5, 5, 5).
constexpr EspShaderDesc kSoftPT3D_Fog = {"EspShaderSoftPT3D_Fog.vso", "EspShaderSoftPT3D_Fog.pso", {C::kWorldViewProj, C::kColour, C::kRate, C::kFog, C::kFogNear, C::kFogFar}, {{"g_Sampler[0]", kLin, kWrap}, {"g_Sampler[1]", kPt, kClamp}, {"g_Sampler[2]", kLin, kWrap}}, eEspColour::kPixel, true, eEspSamplerSetup::kFixedAddress};
// kVertex sends the colour to register 184 of the vertex program, next to the ambient at 186.
// Unless raw, both scale r, g and b but not a: with an exposure of 2, (1, 0.5, 0.25, 1) becomes
// (2, 1, 0.5, 1). There are no samplers to bind.
constexpr EspShaderDesc kFalseVolumeParticle = {"espshaderfalsevolumeparticle.vso", "espshaderfalsevolumeparticle.pso", {C::kWorldViewProj, C::kColour, C::kWorld, C::kLightDirection, C::kAmbient}, {}, eEspColour::kVertex, false, eEspSamplerSetup::kFirst};

} // namespace

// Only a reference to the table is stored, so a table built on the stack would not do here.
EspShaderBump::EspShaderBump() : EspShader(kBump) {}
EspShaderWaterWave::EspShaderWaterWave() : EspShader(kWaterWave) {}
EspShaderShimmer::EspShaderShimmer() : EspShader(kShimmer) {}
EspShaderShimmerBlur::EspShaderShimmerBlur() : EspShader(kShimmerBlur) {}
EspShaderShimmer2::EspShaderShimmer2() : EspShader(kShimmer2) {}
EspShaderPointLight::EspShaderPointLight() : EspShader(kPointLight) {}
EspShaderPointLight2::EspShaderPointLight2() : EspShader(kPointLight2) {}
EspShaderCaustics::EspShaderCaustics() : EspShader(kCaustics) {}
EspShaderSoftPT::EspShaderSoftPT() : EspShader(kSoftPT) {}
EspShaderSoftPT3D::EspShaderSoftPT3D() : EspShader(kSoftPT3D) {}
EspShaderSoftPT3DMask::EspShaderSoftPT3DMask() : EspShader(kSoftPT3DMask) {}
EspShaderSoftPT3DMaskVC::EspShaderSoftPT3DMaskVC() : EspShader(kSoftPT3DMaskVC) {}
EspShaderSoftPT3D_Fog::EspShaderSoftPT3D_Fog() : EspShader(kSoftPT3D_Fog) {}
EspShaderFalseVolumeParticle::EspShaderFalseVolumeParticle() : EspShader(kFalseVolumeParticle) {}
