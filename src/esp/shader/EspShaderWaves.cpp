/*
 * Binds each of the three ripple passes to its shader pair, matrix and colour constants and
 * samplers through a constant descriptor. The constructors hand their descriptor to the common
 * base, so the passes differ in data alone.
 */
#include "esp/shader/EspShaderWaves.h"

namespace {

constexpr std::int32_t kPt = D3DTEXF_POINT;
constexpr std::int32_t kClamp = D3DTADDRESS_CLAMP;
constexpr std::int32_t kBorder = D3DTADDRESS_BORDER;
using C = eEspConstant;

constexpr EspShaderDesc kWaveSpd = {"espshaderwavespd.vso", "espshaderWavespd.pso", {C::kWorldViewProj, C::kColour}, {{"g_Sampler0", kPt, kBorder}, {"g_Sampler1", kPt, kBorder}, {"g_Sampler2", kPt, kBorder}}, eEspColour::kPixel, false, eEspSamplerSetup::kFirst};
constexpr EspShaderDesc kWaveComp = {"espshaderwavecomp.vso", "espshaderwavecomp.pso", {C::kWorldViewProj}, {{"g_Sampler[0]", kPt, kBorder}, {"g_Sampler[1]", kPt, kBorder}}, eEspColour::kNone, false, eEspSamplerSetup::kFirst};
// Clamp repeats the edge texels for coordinates outside 0 to 1, where the two passes above read
// the border colour instead.
constexpr EspShaderDesc kWaveDraw = {"espshaderwavedraw.vso", "espshaderwavedraw.pso", {C::kWorldViewProj, C::kColour}, {{"g_Sampler[0]", kPt, kClamp}}, eEspColour::kPixel, false, eEspSamplerSetup::kFirst};

} // namespace

EspShaderWaveSpd::EspShaderWaveSpd() : EspShader(kWaveSpd) {}
EspShaderWaveComp::EspShaderWaveComp() : EspShader(kWaveComp) {}
EspShaderWaveDraw::EspShaderWaveDraw() : EspShader(kWaveDraw) {}
