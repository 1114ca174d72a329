/*
 * Supplies the constant tables behind the texture, mask and line shaders, plus constructors that
 * hand each class its own table. The classes add no logic here: a table says which programs to
 * load, which constants and samplers Create must find, and how the base class's colour and sampler
 * setters behave. Order inside a table matters, because the position of a sampler entry is the
 * index that BindTexture takes.
 */
#include "esp/shader/EspShaderMasks.h"

namespace {

constexpr std::int32_t kLin = D3DTEXF_LINEAR;
constexpr std::int32_t kWrap = D3DTADDRESS_WRAP;
using C = eEspConstant;

// Entries left out are zero-filled, and zero is the end mark in both lists: here constants[2] to
// constants[10] become kNone and samplers[1] to samplers[3] get a null name. This holds only while
// kNone stays the first enumerator.
constexpr EspShaderDesc kBase = {"EspShaderBase.vso", "EspShaderBase.pso", {C::kWorldViewProj, C::kColour}, {{"g_Sampler[0]", kLin, kWrap}}, eEspColour::kPixel, true, eEspSamplerSetup::kFirst};
// With kFirstTwo, an address mode set on this shader reaches sampler 1 as well as sampler 0, so
// texture and mask keep the same addressing.
constexpr EspShaderDesc kMask = {"EspShaderMask.vso", "EspShaderMask.pso", {C::kWorldViewProj, C::kColour}, {{"g_Sampler[0]", kLin, kWrap}, {"g_Sampler[1]", kLin, kWrap}}, eEspColour::kPixel, true, eEspSamplerSetup::kFirstTwo};
// kColour is absent from the list while the colour stays kPixel: SetColor still targets pixel
// register 184, and the base class's colour member serves as a cache alone.
constexpr EspShaderDesc kMask2 = {"EspShaderMask2.vso", "EspShaderMask2.pso", {C::kWorldViewProj}, {{"g_Sampler[0]", kLin, kWrap}, {"g_Sampler[1]", kLin, kWrap}}, eEspColour::kPixel, false, eEspSamplerSetup::kFirst};
constexpr EspShaderDesc kPsMask = {"EspShaderPsMask.vso", "EspShaderPsMask.pso", {C::kWorldViewProj, C::kColour, C::kRate}, {{"g_Sampler[0]", kLin, kWrap}, {"g_Sampler[1]", kLin, kWrap}}, eEspColour::kPixel, false, eEspSamplerSetup::kFirst};
constexpr EspShaderDesc kPsMask_Edge = {"EspShaderPsMask_Edge.vso", "EspShaderPsMask_Edge.pso", {C::kWorldViewProj, C::kColour, C::kRate, C::kColor2}, {{"g_Sampler[0]", kLin, kWrap}, {"g_Sampler[1]", kLin, kWrap}}, eEspColour::kPixel, false, eEspSamplerSetup::kFirst};
constexpr EspShaderDesc kPsMask_Edge_Mul = {"EspShaderPsMask_Edge_Mul.vso", "EspShaderPsMask_Edge_Mul.pso", {C::kWorldViewProj, C::kColour, C::kRate, C::kColor2}, {{"g_Sampler[0]", kLin, kWrap}, {"g_Sampler[1]", kLin, kWrap}}, eEspColour::kPixel, false, eEspSamplerSetup::kFirst};
constexpr EspShaderDesc kAlMask = {"EspShaderAlMask.vso", "EspShaderAlMask.pso", {C::kWorldViewProj, C::kColour}, {{"g_Sampler[0]", kLin, kWrap}, {"g_Sampler[1]", kLin, kWrap}}, eEspColour::kPixel, false, eEspSamplerSetup::kFirst};
constexpr EspShaderDesc kAlMaskVC = {"EspShaderAlMaskVC.vso", "EspShaderAlMaskVC.pso", {C::kWorldViewProj}, {{"g_Sampler[0]", kLin, kWrap}, {"g_Sampler[1]", kLin, kWrap}}, eEspColour::kPixel, false, eEspSamplerSetup::kFirst};
constexpr EspShaderDesc kTile = {"EspShaderTile.vso", "EspShaderTile.pso", {C::kWorldViewProj}, {{"g_Sampler[0]", kLin, kWrap}}, eEspColour::kPixel, false, eEspSamplerSetup::kFirst};
// The empty sampler list leaves even the first name null, so SamplerCount has nothing to count,
// and kNone assigns no program to the colour.
constexpr EspShaderDesc kLine = {"EspShaderLine.vso", "EspShaderLine.pso", {C::kWorldViewProj}, {}, eEspColour::kNone, false, eEspSamplerSetup::kFirst};
constexpr EspShaderDesc kHitCheck = {"EspShaderHitCheck.vso", "EspShaderHitCheck.pso", {C::kWorldViewProj, C::kColour, C::kFloorData, C::kFloorOffset, C::kWorld}, {{"g_Sampler[0]", kLin, kWrap}}, eEspColour::kPixel, false, eEspSamplerSetup::kFirst};
constexpr EspShaderDesc kMono = {"EspShaderMono.vso", "EspShaderMono.pso", {C::kWorldViewProj, C::kColour, C::kRate}, {{"g_Sampler[0]", kLin, kWrap}}, eEspColour::kPixel, false, eEspSamplerSetup::kFirst};
constexpr EspShaderDesc kMonoMask = {"EspShaderMonoMask.vso", "EspShaderMonoMask.pso", {C::kWorldViewProj, C::kColour, C::kRate}, {{"g_Sampler[0]", kLin, kWrap}, {"g_Sampler[1]", kLin, kWrap}}, eEspColour::kPixel, false, eEspSamplerSetup::kFirst};
constexpr EspShaderDesc kSubFade = {"espshadersubfade.vso", "espshadersubfade.pso", {C::kWorldViewProj, C::kColour, C::kRate}, {{"g_Sampler[0]", kLin, kWrap}}, eEspColour::kPixel, false, eEspSamplerSetup::kFirst};

} // namespace

// The base class holds a reference to the table, not a copy, so the table must outlive the shader.
// A constexpr object at namespace scope does, and it is already filled in when shaders are
// constructed during static initialisation.
EspShaderBase::EspShaderBase() : EspShader(kBase) {}
EspShaderMask::EspShaderMask() : EspShader(kMask) {}
EspShaderMask2::EspShaderMask2() : EspShader(kMask2) {}
EspShaderPsMask::EspShaderPsMask() : EspShader(kPsMask) {}
EspShaderPsMask_Edge::EspShaderPsMask_Edge() : EspShader(kPsMask_Edge) {}
EspShaderPsMask_Edge_Mul::EspShaderPsMask_Edge_Mul() : EspShader(kPsMask_Edge_Mul) {}
EspShaderAlMask::EspShaderAlMask() : EspShader(kAlMask) {}
EspShaderAlMaskVC::EspShaderAlMaskVC() : EspShader(kAlMaskVC) {}
EspShaderTile::EspShaderTile() : EspShader(kTile) {}
EspShaderLine::EspShaderLine() : EspShader(kLine) {}
EspShaderHitCheck::EspShaderHitCheck() : EspShader(kHitCheck) {}
EspShaderMono::EspShaderMono() : EspShader(kMono) {}
EspShaderMonoMask::EspShaderMonoMask() : EspShader(kMonoMask) {}
EspShaderSubFade::EspShaderSubFade() : EspShader(kSubFade) {}
