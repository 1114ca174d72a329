#include "esp/type/EspFilterPreset.h"

#include "hw/app/GameFlags.h"
#include "render/filter/cFilterManager.h"

#include <algorithm>

namespace {

// GameFlags word 2: a cut-scene event of kind 0 plays.
constexpr int kAppWord = 2;
constexpr std::uint32_t kEventPlaying = 0x40000000;
constexpr float kFloor = 0.025f;
constexpr float kStretch = 1.0256411f;
constexpr int kColourCurve = 1;

} // namespace

int EspFilterPreset::Start(const Ef2::EmitterEntry& e, cObj* parent, const D3DXMATRIX& matrix,
                           const D3DXVECTOR4& rotation, std::uint32_t seed)
{
    if (EspParticle::Start(e, parent, matrix, rotation, seed) == 0)
        return 0;
    presetId = Word(0);
    priority = Word(1);
    return 1;
}

void EspFilterPreset::Update()
{
    EspParticle::Update();
    if (colour.w == 0.0f && data && data.U8(Ef2::kParamColourMode) == kColourCurve && colourPhase > 1.1f)
        Report("キーフレームアニメーション終了時にアルファ値が０になったままの効果がいます。");
}

float EspFilterPreset::WeightOf(float alpha, float gain)
{
    return std::clamp((alpha * gain - kFloor) * kStretch, 0.0f, 1.0f);
}

void EspFilterPreset::Draw()
{
    // The end fade scales this frame's weight only: nothing rebuilds the
    // gain of a particle that builds no world matrix.
    const float gain = endLength != 0.0f ? alphaGain * endFade / endLength : alphaGain;
    const float w = WeightOf(colour.w, gain);
    if (!GameFlags::Test(kAppWord, kEventPlaying) && FilterManager().Started())
        FilterManager().RequestPreset(static_cast<std::uint32_t>(presetId), w, priority);
}
