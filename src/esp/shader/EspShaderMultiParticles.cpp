/*
 * Describes the many-particle shaders as constant tables and binds each class to its table through
 * its constructor. The tables share a core of transform, colour and motion constants, and the
 * variants append what their programs need besides. Construction only selects the table; Create
 * must succeed before the setters have resolved constants to upload to. A name that cannot be
 * found makes Create return 0, so each table has to match its program pair.
 */
#include "esp/shader/EspShaderMultiParticles.h"

namespace {

constexpr std::int32_t kLin = D3DTEXF_LINEAR;
constexpr std::int32_t kWrap = D3DTADDRESS_WRAP;
constexpr std::int32_t kClamp = D3DTADDRESS_CLAMP;
using C = eEspConstant;

constexpr EspShaderDesc kMultiParticle = {"espshadermultiparticle.vso", "espshadermultiparticle.pso", {C::kWorldViewProj, C::kColour, C::kParam, C::kOfsPos, C::kSpd, C::kRSpd}, {{"g_Sampler0", kLin, kWrap}}, eEspColour::kPixel, false, eEspSamplerSetup::kFirst};
// Sampler 1 clamps while sampler 0 wraps. Because the setup is kFirst, SetAddressMode changes
// sampler 0 only and the clamp survives it.
constexpr EspShaderDesc kMultiParticleWater = {"espshadermultiparticlewater.vso", "espshadermultiparticlewater.pso", {C::kWorldViewProj, C::kColour, C::kParam, C::kOfsPos, C::kSpd, C::kRSpd, C::kSpColor}, {{"g_Sampler0", kLin, kWrap}, {"g_Sampler1", kLin, kClamp}}, eEspColour::kPixel, false, eEspSamplerSetup::kFirst};
constexpr EspShaderDesc kMultiParticle3d = {"espshadermultiparticle3d.vso", "espshadermultiparticle3d.pso", {C::kWorldViewProj, C::kColour, C::kParam, C::kOfsPos, C::kSpd, C::kRSpd}, {{"g_Sampler0", kLin, kWrap}}, eEspColour::kPixel, false, eEspSamplerSetup::kFirst};
// This table names kRPos where its neighbours name kOfsPos, and the class accordingly exposes
// SetRPos and not SetOfsPos. Change the table and the class together.
constexpr EspShaderDesc kMultiMoveParticle = {"espshadermultimoveparticle.vso", "espshadermultimoveparticle.pso", {C::kWorldViewProj, C::kColour, C::kParam, C::kColParam, C::kRPos, C::kSpd, C::kRSpd}, {{"g_Sampler0", kLin, kWrap}}, eEspColour::kPixel, false, eEspSamplerSetup::kFirst};
constexpr EspShaderDesc kMultiMoveParticleWater = {"espshadermultimoveparticlewater.vso", "espshadermultimoveparticlewater.pso", {C::kWorldViewProj, C::kColour, C::kParam, C::kColParam, C::kOfsPos, C::kSpd, C::kRSpd, C::kSpColor}, {{"g_Sampler0", kLin, kWrap}, {"g_Sampler1", kLin, kClamp}}, eEspColour::kPixel, false, eEspSamplerSetup::kFirst};
constexpr EspShaderDesc kMultiMoveParticleCylinder = {"espshadermultimoveparticlecylinder.vso", "espshadermultimoveparticlecylinder.pso", {C::kWorldViewProj, C::kColour, C::kParam, C::kOfsPos, C::kSpd, C::kRSpd}, {{"g_Sampler0", kLin, kWrap}}, eEspColour::kPixel, false, eEspSamplerSetup::kFirst};
// kRotMatrix is set through SetMatrixOf as a whole matrix, unlike the four-float vectors before
// it, and is uploaded on each call without a cache.
constexpr EspShaderDesc kMultiMoveParticleCb = {"espshadermultimoveparticlecb.vso", "espshadermultimoveparticlecb.pso", {C::kWorldViewProj, C::kColour, C::kParam, C::kOfsPos, C::kSpd, C::kRSpd, C::kRotMatrix}, {{"g_Sampler0", kLin, kWrap}}, eEspColour::kPixel, false, eEspSamplerSetup::kFirst};
constexpr EspShaderDesc kMultiMoveParticleBillbord = {"espshadermultimoveparticlebillbord.vso", "espshadermultimoveparticlebillbord.pso", {C::kWorldViewProj, C::kColour, C::kParam, C::kOfsPos, C::kSpd, C::kRSpd, C::kRotMatrix}, {{"g_Sampler0", kLin, kWrap}}, eEspColour::kPixel, false, eEspSamplerSetup::kFirst};
// Eleven constants fill the array to kMaxConstants, so no kNone follows the last one. A walk over
// the list must therefore also stop at the array's size, and a twelfth entry would not compile
// until the limit is raised.
constexpr EspShaderDesc kMultiParticleBillbord = {"espshadermultiparticlebillbord.vso", "espshadermultiparticlebillbord.pso", {C::kWorldViewProj, C::kColour, C::kParam, C::kOfsPos, C::kSpd, C::kRSpd, C::kAlphaParam, C::kZRotParam, C::kSinDistParam, C::kSinTimeParam, C::kRotMatrix}, {{"g_Sampler0", kLin, kWrap}}, eEspColour::kPixel, false, eEspSamplerSetup::kFirst};

} // namespace

// The tables have static storage, which the base class relies on because it keeps only a reference
// to the one passed here.
EspShaderMultiParticle::EspShaderMultiParticle() : EspShader(kMultiParticle) {}
EspShaderMultiParticleWater::EspShaderMultiParticleWater() : EspShader(kMultiParticleWater) {}
EspShaderMultiParticle3d::EspShaderMultiParticle3d() : EspShader(kMultiParticle3d) {}
EspShaderMultiMoveParticle::EspShaderMultiMoveParticle() : EspShader(kMultiMoveParticle) {}
EspShaderMultiMoveParticleWater::EspShaderMultiMoveParticleWater() : EspShader(kMultiMoveParticleWater) {}
EspShaderMultiMoveParticleCylinder::EspShaderMultiMoveParticleCylinder() : EspShader(kMultiMoveParticleCylinder) {}
EspShaderMultiMoveParticleCb::EspShaderMultiMoveParticleCb() : EspShader(kMultiMoveParticleCb) {}
EspShaderMultiMoveParticleBillbord::EspShaderMultiMoveParticleBillbord() : EspShader(kMultiMoveParticleBillbord) {}
EspShaderMultiParticleBillbord::EspShaderMultiParticleBillbord() : EspShader(kMultiParticleBillbord) {}
