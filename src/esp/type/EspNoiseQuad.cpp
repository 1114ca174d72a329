/*
 * Swaps a quad's texture orientation among the eight rows of a table. Update counts updates and
 * picks a row, Show spreads that row over the mirror flags and the selector, and Draw copies the
 * selector into a frame record. The record then takes the ordinary particle path for the mirrored
 * rows, or binds a turned texture coordinate stream for the others.
 */
#include "esp/type/EspNoiseQuad.h"

#include "esp/EspManager.h"
#include "esp/EspRenderer.h"
#include "hw/graphic/HwDraw.h"
#include "hw/graphic/HwRenderState.h"
#include "hw/graphic/HwVertexDeclaration.h"

namespace {

struct cVariant {
    bool mirrorU;
    bool mirrorV;
    std::int32_t alternative;
    std::int16_t s0, s1;
};
constexpr cVariant kVariantTable[EspNoiseQuad::kVariants] = {
    {false, false, 0, 0, 0}, {true, false, 0, 0, 0}, {false, true, 0, 0, 0}, {true, true, 0, 0, 0},
    {false, false, 1, 0, 0}, {false, false, 1, 1, 0}, {false, false, 1, 0, 1}, {false, false, 1, 1, 1},
};

} // namespace

int EspNoiseQuad::Start(const Ef2::EmitterEntry& e, cObj* parent, const D3DXMATRIX& matrix,
                        const D3DXVECTOR4& rotation, std::uint32_t seed)
{
    if (EspParticle::Start(e, parent, matrix, rotation, seed) == 0)
        return 0;
    if (e.S16(Ef2::kEntryPrimitive) != 0) {
        Report("0番以外のプリミティブタイプはノイズ効果に対応していません。");
        return 0;
    }
    if (HasWords()) {
        const std::int32_t w = Word(0);
        if (w < 0) {
            Report("指定されたフレーム数は無効です。");
            return 0;
        }
        interval = static_cast<std::int16_t>(w);
    }
    count = 0;
    return 1;
}

void EspNoiseQuad::Show(int v)
{
    const cVariant& c = kVariantTable[v];
    variant = static_cast<std::uint16_t>(v);
    // Both bits are written either way, so nothing remains of the previous variant or of the
    // random mirror chosen at start.
    flagsA = c.mirrorU ? flagsA | kA19MirrorU : flagsA & ~kA19MirrorU;
    flagsA = c.mirrorV ? flagsA | kA18MirrorV : flagsA & ~kA18MirrorV;
    alternative = c.alternative;
    selector[0] = c.s0;
    selector[1] = c.s1;
}

void EspNoiseQuad::PickVariant()
{
    // Draws again until the number differs, which needs at least two variants to end. The count of
    // random numbers used therefore varies.
    std::uint32_t v = variant;
    while (v == variant)
        v = rng.RangeUInt(0, kVariants - 1);
    Show(static_cast<int>(v));
}

void EspNoiseQuad::Update()
{
    EspParticle::Update();
    count = static_cast<std::int16_t>(count + 1);
    // An interval of 3 changes the picture on every third update; 0, the default without words,
    // changes it on every update.
    if (interval == 0 || count >= interval) {
        count = 0;
        PickVariant();
    }
}

void EspNoiseQuad::Draw()
{
    auto* r = NewRecord<EspNoiseDrawRecord>();
    if (r == nullptr)
        return;
    BuildWorldMatrix(&r->world);
    // Tested only after BuildWorldMatrix, which sets alphaGain.
    if (!(alphaGain > 0.0f))
        return;
    r->selector[0] = selector[0];
    r->selector[1] = selector[1];
    r->alternative = alternative;
    FillDrawRecord(r);
    EnterDraw(r);
}

int EspNoiseDrawRecord::TurnedStream(std::int16_t s0, std::int16_t s1)
{
    // (0, 0) gives 0, (1, 0) gives 1, (0, 1) gives 2 and (1, 1) gives 3.
    return (s0 != 0 ? 1 : 0) | (s1 != 0 ? 2 : 0);
}

void EspNoiseDrawRecord::Draw()
{
    if (alternative == 0) {
        Render();
        return;
    }
    if (!DrawWorkOn())
        return;
    const int shaded = ApplyShader();
    ApplyBlend();
    const cEspRecordServices& s = EspRecordServices();
    if (shaded != 0 && s.positions != nullptr) {
        Hw::SetVertexDeclaration(drawKind == 28 ? &Hw::DeclPos4Tex : &Hw::DeclPos3Tex);
        Hw::SetStreamSource(0, const_cast<Hw::cVertexStream*>(s.positions(EspMeshes::kQuad)));
        // Only the texture coordinates differ between turns; the positions stay those of the
        // shared quad in stream 0.
        Hw::SetStreamSource(
            1, const_cast<Hw::cVertexStream*>(&EspManager::Renderer().TurnedUv(TurnedStream(selector[0], selector[1]))));
        Hw::DrawPrimitives(D3DPT_TRIANGLESTRIP);
    }
    Hw::SetZEnable(1);
}
