/*
 * Draws textured rectangles for the screen passes. A typical draw picks a shader, builds a world
 * matrix that scales the shared unit quad, chooses a texture coordinate stream and ends in Submit.
 * The streams come from one pool; CreateScreenQuadStreams fills them and raises a ready flag, and
 * until then the quad draws return 0 without drawing. Render states a quad changes are saved
 * before it and put back when the draw function returns. Some draws also read the frame targets or
 * the filter manager's requests, so these must be up to date by then.
 */
#include "render/ScreenQuad.h"

#include "hw/graphic/HwDraw.h"
#include "hw/graphic/HwRenderState.h"
#include "hw/graphic/HwScreen.h"
#include "hw/graphic/HwVertexDeclaration.h"
#include "hw/graphic/HwVertexPool.h"
#include "render/FrameTargets.h"
#include "render/ScreenShaders.h"
#include "render/ScreenSpace.h"
#include "render/filter/cFilterManager.h"

#include <algorithm>
#include <atomic>

namespace {

// A position stream takes 4 x 12 = 48 bytes and a texture coordinate stream 4 x 8 = 32. Two of the
// first and 33 of the second, with 15 entries in each of the sets A and B, come to 1152 bytes of
// data.
constexpr UINT kPoolBytes = 8192;
constexpr UINT kPositionStride = 12;
constexpr UINT kTexcoordStride = 8;
constexpr UINT kQuadVertices = 4;
constexpr float kQuadZ = -1.0f;
// Added to the vertices' own z of -1, so a quad reaches the projection at z -11.
constexpr float kQuadDepth = -10.0f;
constexpr float kFarZ = 65535.0f;
constexpr int kShadowVariants = 4;
constexpr int kFilterQuadKinds = 6;
constexpr int kMaxSourceKind = 30;
constexpr float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};

struct cTexcoordRatio {
    float rx, ryA, ryB;
};

// Entries of sets A and B in stream order; the odd vertical ratios are the
// restore ratios of 448, 224, 176 and 112 lines of a 720-line screen.
const cTexcoordRatio kRatios[kTexcoordEntries] = {
    {2.0f, 2.0f, 2.0f},
    {1.0f, 1.0f, 1.0f},
    {0.8f, 0.8f, 0.8f},
    {0.75f, 0.75f, 0.75f},
    {0.625f, 448.0f / 720.0f, 448.0f / 720.0f},
    {0.5f, 0.5f, 0.5f},
    {0.4f, 0.4f, 0.4f},
    {0.375f, 0.375f, 0.375f},
    {0.3125f, 224.0f / 720.0f, 224.0f / 720.0f},
    {0.25f, 0.25f, 0.25f},
    {0.25f, 176.0f / 720.0f, 176.0f / 720.0f},
    {0.2f, 0.2f, 0.2f},
    {0.1875f, 0.1875f, 0.1875f},
    {0.15625f, 0.15625f, 112.0f / 720.0f},
    {0.125f, 0.125f, 0.125f},
};

// Indexes into kRatios, and so into sets A and B: a ratio added or moved there must be added or
// moved here too. kEntry025Second is the entry with the vertical ratio 176 / 720.
enum eEntry : int {
    kEntry2 = 0, kEntry1, kEntry08, kEntry075, kEntry0625, kEntry05, kEntry04, kEntry0375, kEntry03125, kEntry025,
    kEntry025Second, kEntry02, kEntry01875, kEntry015625, kEntry0125,
};

// The boot task creates the streams while the draw job may already run:
// ready is set only once every stream is filled, and the draws read it.
struct cQuadStreams {
    // Says that creation was begun, not that it succeeded; ready tells that.
    bool created = false;
    std::atomic<bool> ready{false};
    Hw::cVertexPool pool;
    Hw::cVertexStream fullQuad;
    cQuadTexcoords fullTexcoords;
    Hw::cVertexStream unitQuad;
    cQuadTexcoords setA[kTexcoordEntries];
    cQuadTexcoords setB[kTexcoordEntries];
    cQuadTexcoords setC;
    cQuadTexcoords setD;
};

cQuadStreams gQuads;
// Kept outside the draw because MotionBlurVariantParam hands out its address; the next
// DrawMotionBlurVariant changes the values behind it.
float gBlurVariantParam[4] = {1.0f, 0.0f, 0.0f, 0.0f};
const cMotionBlurMatrices* (*gBlurMatrixSource)() = nullptr;

// Takes room for four vertices from the shared pool and then writes them, so the pool must have
// been created first and data must hold four vertices of stride bytes.
int FillStream(Hw::cVertexStream& stream, const float* data, UINT stride)
{
    return stream.Alloc(stride, kQuadVertices, gQuads.pool) && stream.Write(data, stride, kQuadVertices);
}

int FillTexcoords(cQuadTexcoords& t, float u0, float v0, float u1, float v1)
{
    // The corners run in the order of the quad's vertices: top left, top right, bottom left,
    // bottom right. A triangle strip needs this order to cover the rectangle, and a different one
    // would twist the picture.
    const float uv[8] = {u0, v0, u1, v0, u0, v1, u1, v1};
    std::copy(uv, uv + 8, t.uv);
    return FillStream(t.stream, t.uv, kTexcoordStride);
}

// Saves the states the quads change and puts them back.
class cQuadStates {
public:
    // Has to be constructed before ApplyQuadStates runs, or it would save the quad's own states.
    cQuadStates()
    {
        alphaBlend_ = Hw::GetAlphaBlendEnable();
        Hw::GetBlendFunc(&src_, &dest_, &op_);
        cull_ = Hw::GetCullMode();
        zEnable_ = Hw::GetZEnable();
        zWrite_ = Hw::GetZWriteEnable();
        alphaWrite_ = Hw::GetAlphaWrite();
    }
    // Runs when the draw function's scope ends, which is after the Submit in its return statement,
    // so the quad is drawn before the states change back.
    ~cQuadStates()
    {
        // A state forgotten since the frame began stays as the quad left it.
        if (alphaBlend_ >= 0)
            Hw::SetAlphaBlendEnable(alphaBlend_);
        if (src_ >= 0 && dest_ >= 0 && op_ >= 0)
            Hw::SetBlendFunc(src_, dest_, op_);
        Hw::SetCullMode(cull_);
        if (zEnable_ >= 0)
            Hw::SetZEnable(zEnable_);
        Hw::SetZWriteEnable(zWrite_);
        Hw::SetAlphaWrite(alphaWrite_);
    }
    // A copy would put the states back a second time, perhaps over newer ones.
    cQuadStates(const cQuadStates&) = delete;
    cQuadStates& operator=(const cQuadStates&) = delete;

private:
    int alphaBlend_, src_, dest_, op_, cull_, zEnable_, zWrite_, alphaWrite_;
};

// With shader colour s, shader alpha a and target colour d, the modes give s x a + d x (1 - a), s
// x a + d, d x a and d x s. For s = 1, a = 0.25 and d = 0.5 that is 0.625, 0.75, 0.125 and 0.5.
// Another blend value turns blending off and leaves the blend function as it was.
void ApplyQuadStates(int blend, int alphaWrite, int zEnable = 0)
{
    switch (blend) {
    case kQuadBlendAlpha:
        Hw::SetAlphaBlendEnable(1);
        Hw::SetBlendFunc(D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD);
        break;
    case kQuadBlendAdd:
        Hw::SetAlphaBlendEnable(1);
        Hw::SetBlendFunc(D3DBLEND_SRCALPHA, D3DBLEND_ONE, D3DBLENDOP_ADD);
        break;
    case kQuadBlendMulAlpha:
        Hw::SetAlphaBlendEnable(1);
        Hw::SetBlendFunc(D3DBLEND_ZERO, D3DBLEND_SRCALPHA, D3DBLENDOP_ADD);
        break;
    case kQuadBlendMulColour:
        Hw::SetAlphaBlendEnable(1);
        Hw::SetBlendFunc(D3DBLEND_ZERO, D3DBLEND_SRCCOLOR, D3DBLENDOP_ADD);
        break;
    default:
        Hw::SetAlphaBlendEnable(0);
        break;
    }
    Hw::SetCullMode(D3DCULL_NONE);
    Hw::SetZEnable(zEnable);
    // Depth is not written even when the test is on, so the scene's depth outlasts the quad.
    Hw::SetZWriteEnable(0);
    Hw::SetAlphaWrite(alphaWrite);
}

// S x T: w x h pixels of the bound target at (x, y) of a space of
// spaceW x spaceH.
D3DXMATRIX QuadWorld(float x, float y, float w, float h, float spaceW = Graphic::kScreenWidth,
                     float spaceH = Graphic::kScreenHeight)
{
    D3DXMATRIX scale, move, world;
    // Dividing by the render size makes w and h count pixels of the bound target: 320 pixels of a
    // 640-wide target become 320 x 1280 / 640 = 640 units, half of a 1280-wide space. x and y are
    // not scaled, being units of the space already.
    D3DXMatrixScaling(&scale, w * spaceW / static_cast<float>(Hw::GetRenderWidth()),
                      h * spaceH / static_cast<float>(Hw::GetRenderHeight()), 1.0f);
    D3DXMatrixTranslation(&move, x, y, kQuadDepth);
    // Scale comes first and the move second; the other way round the offset would be scaled as
    // well.
    D3DXMatrixMultiply(&world, &scale, &move);
    return world;
}

D3DXMATRIX Projection()
{
    D3DXMATRIX projection;
    Graphic::MatrixOrtho1280x720(&projection, 0.0f, kFarZ);
    return projection;
}

// There is no view matrix: the world matrix puts the quad straight into the projection's units.
D3DXMATRIX WorldViewProj(const D3DXMATRIX& world)
{
    const D3DXMATRIX projection = Projection();
    D3DXMATRIX out;
    D3DXMatrixMultiply(&out, &world, &projection);
    return out;
}

// Puts the unit quad on stream 0 and the chosen coordinates on stream 1. Null coordinates mean
// that the streams are not ready, and the call then ends before it binds anything.
int Submit(Hw::cShader& shader, const cQuadTexcoords* texcoords)
{
    if (texcoords == nullptr)
        return 0;
    Hw::SetVertexDeclaration(&Hw::DeclPos3Tex);
    Hw::SetStreamSource(0, &gQuads.unitQuad);
    Hw::SetStreamSource(1, const_cast<Hw::cVertexStream*>(&texcoords->stream));
    Hw::SetCurrentShader(&shader);
    return Hw::DrawPrimitives(D3DPT_TRIANGLESTRIP);
}

const cTextureBank* ViewOf(const cTargetTexture& t)
{
    return &t.View();
}

// The common body of the copy draws. It does not test for ready streams itself: SelectTexcoords
// then gives null and Submit returns 0.
int DrawCopy(cFilterShaderCopyTex& shader, const cTextureBank* texture, const float colour[4], const cQuadRect& r,
             int blend, int alphaWrite)
{
    cQuadStates saved;
    ApplyQuadStates(blend, alphaWrite);
    const D3DXMATRIX wvp = WorldViewProj(QuadWorld(r.x, r.y, r.w, r.h));
    shader.SetWorldViewProj(&wvp.m[0][0]);
    shader.SetColor(colour);
    shader.BindTexture(texture, 0);
    return Submit(shader, SelectTexcoords(r.rx, r.ry, r.set));
}

// Inputs: the bound target, screenCopyA. Output: target's top-left
// target-sized part of the current target; exact picks set C for the
// scaled draw.
int CopyScreen(cTargetTexture* target, int restore, bool exact)
{
    if (target == nullptr)
        return 0;
    const std::int32_t rw = Hw::GetRenderWidth(), rh = Hw::GetRenderHeight();
    const auto tw = static_cast<std::int32_t>(target->GetWidth());
    const auto th = static_cast<std::int32_t>(target->GetHeight());
    int result = 0;
    // With equal sizes the pixels can be copied straight over, with no draw and nothing to
    // restore.
    if (tw == rw && th == rh) {
        cQuadStates saved;
        ApplyQuadStates(kQuadBlendOff, 1);
        result = Hw::CopyCurrentToTarget(target, 0, 0, tw, th);
    } else {
        cTargetTexture& copy = FrameTargets().screenCopyA;
        const float cw = static_cast<float>(copy.GetWidth()), ch = static_cast<float>(copy.GetHeight());
        if (cw <= 0.0f || ch <= 0.0f)
            return 0;
        // The whole bound target is kept in screenCopyA first, because the scaled draw below
        // paints over its top-left corner.
        result = Hw::CopyCurrentToTarget(&copy, 0, 0, rw, rh);
        // The ratios are the part of the copy that the screen fills: a 1280-wide screen in a
        // 1280-wide copy gives 1. Set C ignores them and spans the whole copy.
        const cQuadRect scaled{0.0f, 0.0f, static_cast<float>(tw), static_cast<float>(th), rw / cw, rh / ch,
                               exact ? kTexcoordSetC : kTexcoordSetA};
        DrawCopy(ScreenShaders::CopyTex(), ViewOf(copy), kWhite, scaled, kQuadBlendOff, 1);
        // The copy stands left of the &&, so it runs even if the first one failed. The result
        // covers the two copies, not the draws.
        result = Hw::CopyCurrentToTarget(target, 0, 0, tw, th) && result;
        // Draws the painted-over corner back from the copy at its old scale. For a 640-wide target
        // and a 1280-wide copy, tw / cw is 0.5, so the left half of the copy lands on the same 640
        // pixels it came from.
        if (restore != 0) {
            const cQuadRect back{0.0f, 0.0f, static_cast<float>(tw), static_cast<float>(th), tw / cw, th / ch,
                                 kTexcoordSetB};
            DrawCopy(ScreenShaders::CopyTex(), ViewOf(copy), kWhite, back, kQuadBlendOff, 1);
        }
    }
    // The scaled draws leave their own world matrix in the shared copy shader; this takes it out
    // again.
    ResetCopyProjection();
    return result;
}

} // namespace

int CreateScreenQuadStreams()
{
    if (gQuads.created)
        return 1;
    gQuads.created = true;
    if (!gQuads.pool.Create(kPoolBytes))
        return 0;
    // The frame size, not the render size: the draw thread may have another
    // target bound while start-up runs on a task.
    const float a = 0.5f / static_cast<float>(Graphic::GetFrameWidth());
    // Like a, half a texel of the frame: 720 lines give 0.5 / 720, about 0.0007. Direct3D 9 has
    // its pixel centres on whole coordinates, so without this shift a one-to-one copy would sample
    // between texels.
    const float b = 0.5f / static_cast<float>(Graphic::GetFrameHeight());
    // This quad is already in screen units, 1280 wide and 720 high from (-1, -1), so it needs no
    // scaling, while the unit quad gets its size from QuadWorld.
    const float fullQuad[12] = {-1, -1, kQuadZ, 1279, -1, kQuadZ, -1, 719, kQuadZ, 1279, 719, kQuadZ};
    const float unitQuad[12] = {0, 0, kQuadZ, 1, 0, kQuadZ, 0, 1, kQuadZ, 1, 1, kQuadZ};
    // Half a texel of a 1280 x 720 texture, subtracted from the full quad's coordinates, whereas a
    // and b are added in sets A and B.
    const float fu = 1.0f / 2560.0f, fv = 1.0f / 1440.0f;
    // The chain stops at the first failure, and ok then keeps the loops below from running.
    int ok = FillStream(gQuads.fullQuad, fullQuad, kPositionStride) &&
             FillTexcoords(gQuads.fullTexcoords, -fu, -fv, 1.0f - fu, 1.0f - fv) &&
             FillStream(gQuads.unitQuad, unitQuad, kPositionStride);
    // The ratio is the part of the texture shown from its top-left corner: on a 1280-wide frame,
    // ratio 0.5 runs u from 0.00039 to 0.50039.
    for (int i = 0; ok && i < kTexcoordEntries; ++i)
        ok = FillTexcoords(gQuads.setA[i], a, b, a + kRatios[i].rx, b + kRatios[i].ryA);
    for (int i = 0; ok && i < kTexcoordEntries; ++i)
        ok = FillTexcoords(gQuads.setB[i], a, b, a + kRatios[i].rx, b + kRatios[i].ryB);
    // Set C has no half-texel shift, and set D has the shift of A and B with its sign turned
    // round.
    ok = ok && FillTexcoords(gQuads.setC, 0.0f, 0.0f, 1.0f, 1.0f) &&
         FillTexcoords(gQuads.setD, -a, -b, 1.0f - a, 1.0f - b);
    // A failure part of the way gives back the streams already made and clears created, so a later
    // call can try again.
    if (!ok)
        ReleaseScreenQuadStreams();
    else
        gQuads.ready.store(true, std::memory_order_release);
    return ok ? 1 : 0;
}

void ReleaseScreenQuadStreams()
{
    // The flag goes down before the streams, so a draw that starts from here on gives up. A draw
    // already under way must have ended before this call.
    gQuads.ready.store(false, std::memory_order_release);
    gQuads.fullQuad.Clear();
    gQuads.fullTexcoords.stream.Clear();
    gQuads.unitQuad.Clear();
    for (cQuadTexcoords& t : gQuads.setA)
        t.stream.Clear();
    for (cQuadTexcoords& t : gQuads.setB)
        t.stream.Clear();
    gQuads.setC.stream.Clear();
    gQuads.setD.stream.Clear();
    // The pool goes last because the streams were allocated from it.
    gQuads.pool.Release();
    gQuads.created = false;
}

bool ScreenQuadStreamsCreated()
{
    // The acquire load pairs with the release store at the end of creation: a thread that reads
    // true also sees the filled streams.
    return gQuads.ready.load(std::memory_order_acquire) && gQuads.unitQuad.IsValid();
}

// Compares floats exactly, so a ratio must be the very value listed. 640 / 1280 is exactly 0.5 and
// finds its entry; 0.3 matches nothing and falls through to kEntry1, which shows the whole
// texture.
int TexcoordEntry(float rx, float ry)
{
    if (rx == 2.0f && ry == 2.0f)
        return kEntry2;
    if (rx == 1.0f && ry == 1.0f)
        return kEntry1;
    if (rx == 0.8f && ry == 0.8f)
        return kEntry08;
    if (rx == 0.75f && ry == 0.75f)
        return kEntry075;
    // The vertical ratio is not compared with 448 / 720, whose rounding could differ; a value
    // other than 0.625 is enough. With 0.625 both ways the search ends at kEntry1.
    if (rx == 0.625f && ry != 0.625f)
        return kEntry0625;
    if (rx == 0.5f && ry == 0.5f)
        return kEntry05;
    if (rx == 0.4f && ry == 0.4f)
        return kEntry04;
    if (rx == 0.375f && ry == 0.375f)
        return kEntry0375;
    if (rx == 0.3125f && ry != 0.3125f)
        return kEntry03125;
    // Two entries share this horizontal ratio: a vertical 0.25 takes the first, and another value,
    // such as 176 / 720, the second.
    if (rx == 0.25f)
        return ry == 0.25f ? kEntry025 : kEntry025Second;
    if (rx == 0.2f && ry == 0.2f)
        return kEntry02;
    if (rx == 0.1875f && ry == 0.1875f)
        return kEntry01875;
    // The horizontal ratio alone decides, as the vertical one depends on the set chosen by the
    // caller.
    if (rx == 0.15625f)
        return kEntry015625;
    if (rx == 0.125f && ry == 0.125f)
        return kEntry0125;
    return kEntry1;
}

// Returns null until the streams are ready, which Submit turns into a draw that does nothing. The
// ratios matter only for sets A and B.
const cQuadTexcoords* SelectTexcoords(float rx, float ry, int set)
{
    if (!ScreenQuadStreamsCreated())
        return nullptr;
    switch (set) {
    case kTexcoordSetA: return &gQuads.setA[TexcoordEntry(rx, ry)];
    case kTexcoordSetB: return &gQuads.setB[TexcoordEntry(rx, ry)];
    case kTexcoordSetC: return &gQuads.setC;
    // An unknown set still gets valid coordinates, those of the whole texture.
    default: return &gQuads.setB[kEntry1];
    }
}

const cQuadTexcoords* TexcoordsSetD()
{
    return ScreenQuadStreamsCreated() ? &gQuads.setD : nullptr;
}

const Hw::cVertexStream* FullScreenQuad()
{
    return ScreenQuadStreamsCreated() ? &gQuads.fullQuad : nullptr;
}

const cQuadTexcoords* FullScreenQuadTexcoords()
{
    return ScreenQuadStreamsCreated() ? &gQuads.fullTexcoords : nullptr;
}

int DrawTextureQuad(const cTextureBank* texture, const float colour[4], const cQuadRect& r, int blend,
                    int alphaWrite, int mode)
{
    if (!ScreenQuadStreamsCreated())
        return 0;
    cFilterShaderCopyTex& shader = ScreenShaders::CopyTex();
    shader.SetFilter(mode);
    return DrawCopy(shader, texture, colour, r, blend, alphaWrite);
}

int DrawCopyQuadNoAlpha(const cTextureBank* texture, const float colour[4], const cQuadRect& r, int blend,
                        int alphaWrite)
{
    if (!ScreenQuadStreamsCreated())
        return 0;
    cFilterShaderCopyTexNoAlpha& shader = ScreenShaders::CopyTexNoAlpha();
    shader.SetFilter(0);
    const int result = DrawCopy(shader, texture, colour, r, blend, alphaWrite);
    // The shader is shared and cQuadStates does not cover its filter, so it is put to 1 by hand,
    // whatever it was before.
    shader.SetFilter(1);
    return result;
}

int DrawCubeBlendQuad(cTextureBank* cubeA, int rowA, cTextureBank* cubeB, int rowB, int face, float rate,
                      const float colour[4], const cQuadRect& r, int blend, int alphaWrite)
{
    if (!ScreenQuadStreamsCreated())
        return 0;
    cQuadStates saved;
    ApplyQuadStates(blend, alphaWrite);
    // Here r.x and r.y count pixels of the bound target and are turned into screen units: x = 64
    // on a 256-wide target becomes 64 x 1280 / 256 = 320. The other quads take x and y in units
    // already.
    const float x = r.x * Graphic::kScreenWidth / static_cast<float>(Hw::GetRenderWidth());
    const float y = r.y * Graphic::kScreenHeight / static_cast<float>(Hw::GetRenderHeight());
    cFilterShaderBlendCubeTex& shader = ScreenShaders::BlendCubeTex();
    const D3DXMATRIX wvp = WorldViewProj(QuadWorld(x, y, r.w, r.h));
    const float rateVector[4] = {rate, 0.0f, 0.0f, 0.0f};
    shader.SetWorldViewProj(&wvp.m[0][0]);
    shader.SetColor(colour);
    shader.SetRate(rateVector);
    shader.BindFace0(cubeA, static_cast<std::uint32_t>(rowA), face);
    shader.BindFace1(cubeB, static_cast<std::uint32_t>(rowB), face);
    return Submit(shader, SelectTexcoords(r.rx, r.ry, r.set));
}

int DrawVideoQuad(const cTextureBank* y, const cTextureBank* u, const cTextureBank* v, float x, float yPos,
                  float w, float h)
{
    if (!ScreenQuadStreamsCreated())
        return 0;
    cQuadStates saved;
    ApplyQuadStates(kQuadBlendOff, 0);
    cFilterShaderVideo& shader = ScreenShaders::Video();
    // The logical size replaces the default space. Where it equals the render size, a width of 640
    // stays 640 units.
    const D3DXMATRIX wvp = WorldViewProj(QuadWorld(x, yPos, w, h, static_cast<float>(Hw::GetLogicalWidth()),
                                                   static_cast<float>(Hw::GetLogicalHeight())));
    shader.SetWorldViewProj(&wvp.m[0][0]);
    shader.BindY(y, 0);
    shader.BindU(u, 0);
    shader.BindV(v, 0);
    return Submit(shader, SelectTexcoords(1.0f, 1.0f, kTexcoordSetA));
}

int DrawFilterQuad(const cFilterQuadDraw& q)
{
    // Refusing other kinds here lets the default case below stand for kind 5 alone.
    if (!ScreenQuadStreamsCreated() || q.kind < 0 || q.kind >= kFilterQuadKinds)
        return 0;
    cQuadStates saved;
    // Kinds 4 and 5 take q.param as their power and leave the target's alpha unwritten; the others
    // write it.
    const bool powered = q.kind >= 4;
    ApplyQuadStates(q.blend, powered ? 0 : 1);
    const D3DXMATRIX world = QuadWorld(q.rect.x, q.rect.y, q.rect.w, q.rect.h);
    const D3DXMATRIX projection = Projection();
    const cQuadTexcoords* texcoords = SelectTexcoords(q.rect.rx, q.rect.ry, q.rect.set);
    // Filter01, 02, 05, 06 and 07 share their setters through Filter01.
    auto draw = [&](auto& shader) {
        shader.SetViewProj(&projection.m[0][0]);
        shader.SetWorld(&world.m[0][0]);
        shader.SetMaterialColor(q.colour);
        shader.BindTexture(q.texture, 0);
        return Submit(shader, texcoords);
    };
    switch (q.kind) {
    case 0: return draw(ScreenShaders::Filter01());
    case 1: return draw(ScreenShaders::Filter02());
    // Filter03 is set up apart from the rest because it is given no material colour: q.colour has
    // no effect for this kind.
    case 2: {
        cFilterShader03& shader = ScreenShaders::Filter03();
        shader.SetViewProj(&projection.m[0][0]);
        shader.SetWorld(&world.m[0][0]);
        shader.BindTexture(q.texture, 0);
        return Submit(shader, texcoords);
    }
    case 3: return draw(ScreenShaders::Filter05());
    case 4: ScreenShaders::Filter06().SetPow(q.param); return draw(ScreenShaders::Filter06());
    default: ScreenShaders::Filter07().SetPow(q.param); return draw(ScreenShaders::Filter07());
    }
}

int DrawFilter05Quad(const cTextureBank* texture, const float colour[4], const cQuadRect& r)
{
    // The fields not set here, blend among them, keep the defaults of cFilterQuadDraw.
    cFilterQuadDraw q;
    q.texture = texture;
    std::copy(colour, colour + 4, q.colour);
    q.rect = r;
    q.kind = 3;
    return DrawFilterQuad(q);
}

// Negative requests pass through, 0 and 100 give 0, and 1 gives 1, or 2 or 3 while blurRequestCopy
// is set; other values give 4. A request of 1 with blurVariant 5 is clamped to 1 and gives 3.
int Filter08VariantOf(int v)
{
    if (v <= 0 || v == 100)
        return v < 0 ? v : 0;
    if (v == 1) {
        const cFilterRequests& requests = FilterManager().Requests();
        return requests.blurRequestCopy != 0 ? 2 + std::clamp(requests.blurVariant, 0, 1) : 1;
    }
    return 4;
}

int DrawFilter08Quad(const cTextureBank* texture, const cTextureBank* depth, const cTextureBank*, const cQuadRect& r,
                     int blend, const float colour[4], const float param[4], int variantRequest)
{
    if (!ScreenQuadStreamsCreated())
        return 0;
    const int variant = Filter08VariantOf(variantRequest);
    // A local copy, so the changes below do not reach the caller's array. Variants 2 and 3 take
    // the second value from the manager's blur amount, and variant 4 doubles the first.
    float p[4] = {param[0], param[1], param[2], param[3]};
    if (variant == 2 || variant == 3)
        p[1] = FilterManager().Requests().blurAmount;
    else if (variant == 4)
        p[0] *= 2.0f;
    const float zero[4] = {};
    cQuadStates saved;
    ApplyQuadStates(blend, 0);
    cFilterShader08& shader = ScreenShaders::Filter08(variant);
    const D3DXMATRIX world = QuadWorld(r.x, r.y, r.w, r.h);
    const D3DXMATRIX projection = Projection();
    shader.SetViewProj(&projection.m[0][0]);
    shader.SetWorld(&world.m[0][0]);
    shader.SetParams(p, zero);
    shader.SetMaterialColor(colour);
    shader.BindTexture(texture, 0);
    shader.BindDepth(depth, 0);
    return Submit(shader, SelectTexcoords(r.rx, r.ry, r.set));
}

int DrawShadowFilterQuad(int index, const cTextureBank* texture, const cTextureBank* depth, const float colour[4],
                         const cQuadRect& r, int blend, const float param[4], const float param2[4])
{
    if (!ScreenQuadStreamsCreated())
        return 0;
    // An index outside the range is clamped: -1 becomes 0 and 7 becomes 3.
    const int variant = std::clamp(index, 0, kShadowVariants - 1);
    cQuadStates saved;
    // Variant 0 alone runs with the depth test on, and it alone gets the scene depth as a second
    // depth texture below.
    ApplyQuadStates(blend, 0, variant == 0 ? 1 : 0);
    cFilterShaderShadow& shader = ScreenShaders::FilterShadow(variant);
    const D3DXMATRIX world = QuadWorld(r.x, r.y, r.w, r.h);
    const D3DXMATRIX projection = Projection();
    shader.SetViewProj(&projection.m[0][0]);
    shader.SetWorld(&world.m[0][0]);
    shader.SetParams(param, param2);
    shader.SetMaterialColor(colour);
    shader.BindTexture(texture, 0);
    shader.BindDepth(depth, 0);
    if (variant == 0)
        shader.BindDepth2(ViewOf(FrameTargets().sceneDepthTarget), 0);
    return Submit(shader, SelectTexcoords(r.rx, r.ry, r.set));
}

int DrawSsaoQuad(const cTextureBank* scene, const float colour[4], float x, float y, float w, float h)
{
    if (!ScreenQuadStreamsCreated())
        return 0;
    cQuadStates saved;
    ApplyQuadStates(kQuadBlendOff, 0);
    cFilterShaderSSAO& shader = ScreenShaders::Ssao();
    const D3DXMATRIX wvp = WorldViewProj(QuadWorld(x, y, w, h));
    shader.SetWorldViewProj(&wvp.m[0][0]);
    shader.SetColor(colour);
    // The caller gives only the scene picture; the info and depth targets are taken from the
    // frame, so they must be filled before this draw.
    shader.BindTextures(scene, 0, ViewOf(FrameTargets().sceneInfoTarget), 0, ViewOf(FrameTargets().sceneDepthTarget),
                        0);
    shader.UpdateConstants();
    return Submit(shader, SelectTexcoords(1.0f, 1.0f, kTexcoordSetA));
}

namespace {

// With no source, or a source that returns null, both matrices are the identity, so the shader
// gets no difference between the old and the new one.
void SetBlurMatrices(cModelShaderBlur& shader)
{
    static const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const cMotionBlurMatrices* m = gBlurMatrixSource != nullptr ? gBlurMatrixSource() : nullptr;
    shader.SetInverseMatrices(m != nullptr ? m->invOldWvp : kIdentity, m != nullptr ? m->invNewWvp : kIdentity);
}

} // namespace

// The function is kept and called again at each blur draw, so it must stay callable; null brings
// back the identity matrices.
void SetMotionBlurMatrixSource(const cMotionBlurMatrices* (*source)())
{
    gBlurMatrixSource = source;
}

int DrawMotionBlur(const cTextureBank* source, const float colour[4], const cQuadRect& r, int blend, int alphaWrite)
{
    if (!ScreenQuadStreamsCreated())
        return 0;
    static constexpr float kParam[4] = {0.25f, 0.0f, 0.0f, 0.0f};
    cQuadStates saved;
    ApplyQuadStates(blend, alphaWrite);
    cModelShaderBlur& shader = ScreenShaders::MotionBlur();
    const D3DXMATRIX wvp = WorldViewProj(QuadWorld(r.x, r.y, r.w, r.h));
    shader.SetWorldViewProj(&wvp.m[0][0]);
    SetBlurMatrices(shader);
    shader.SetColor(colour);
    shader.SetParam(kParam);
    shader.SetFilter(0);
    shader.Bind0(source, 0);
    // A scaled CopyScreen overwrites screenCopyA, so its place before or after this draw decides
    // what is read here.
    shader.Bind1(ViewOf(FrameTargets().screenCopyA), 0);
    shader.Bind2(ViewOf(FrameTargets().sceneDepthTarget), 0);
    // Set A is used whatever r.set says.
    return Submit(shader, SelectTexcoords(r.rx, r.ry, kTexcoordSetA));
}

// Kinds 0 and 2 give variants 0 and 2, 10 to 19 give 3, 20 to 29 give 4 and the rest give 1. Kinds
// out of range are clamped first: -5 becomes 0, and 35 becomes 30 and so gives 1.
int MotionBlurVariantOf(int sourceKind)
{
    const int k = std::clamp(sourceKind, 0, kMaxSourceKind);
    if (k == 0)
        return 0;
    if (k == 2)
        return 2;
    if (k >= 10 && k <= 19)
        return 3;
    if (k >= 20 && k <= 29)
        return 4;
    return 1;
}

const float* MotionBlurVariantParam()
{
    return gBlurVariantParam;
}

int DrawMotionBlurVariant(const cTextureBank* source, const float colour[4], const cQuadRect& r, int blend,
                          int alphaWrite)
{
    if (!ScreenQuadStreamsCreated())
        return 0;
    const int k = FilterManager().Requests().sourceKind;
    float* p = gBlurVariantParam;
    if (k == kMaxSourceKind || k < 10) {
        p[0] = 1.0f, p[1] = 0.0f, p[2] = 0.0f, p[3] = 0.0f;
        if (k == 2)
            p[3] = FilterManager().Dof().far;
    } else {
        p[1] = 0.1f;
        // Gives odd numbers that start again with each group of ten: kind 10 gives 20 - 19 = 1, 19
        // gives 19, 20 gives 40 - 39 = 1 and 29 gives 19.
        p[2] = static_cast<float>(2 * k - (k >= 20 ? 39 : 19));
    }
    // Kind 30 counts as screen-aligned too, although its parameters are those of the kinds below
    // 10.
    const bool screenAligned = std::clamp(k, 0, kMaxSourceKind) >= 10;
    // A screen-aligned draw ignores r.x and r.y and starts half a unit up and to the left. At full
    // ratio it pairs this with set D; other ratios use set A.
    const float x = screenAligned ? -0.5f : r.x, y = screenAligned ? -0.5f : r.y;
    const cQuadTexcoords* texcoords = screenAligned && r.rx == 1.0f && r.ry == 1.0f
                                          ? TexcoordsSetD()
                                          : SelectTexcoords(r.rx, r.ry, kTexcoordSetA);
    cQuadStates saved;
    ApplyQuadStates(blend, alphaWrite);
    cModelShaderBlurCM& shader = ScreenShaders::MotionBlurCM(MotionBlurVariantOf(k));
    const D3DXMATRIX wvp = WorldViewProj(QuadWorld(x, y, r.w, r.h));
    shader.SetWorldViewProj(&wvp.m[0][0]);
    SetBlurMatrices(shader);
    shader.SetColor(colour);
    shader.SetParam(p);
    shader.SetFilter(0);
    shader.Bind0(source, 0);
    shader.Bind1(ViewOf(FrameTargets().screenCopyA), 0);
    shader.Bind2(ViewOf(FrameTargets().sourceTarget), 0);
    shader.Bind3(ViewOf(FrameTargets().sceneDepthTarget), 0);
    return Submit(shader, texcoords);
}

int CopyScreenToTarget(cTargetTexture* target, int restore)
{
    return CopyScreen(target, restore, false);
}

int CopyScreenToTargetExact(cTargetTexture* target, int restore)
{
    // Set C spans the whole of screenCopyA, so a scaled copy comes out right only when the screen
    // fills that target.
    return CopyScreen(target, restore, true);
}

void ResetCopyProjection()
{
    if (!ScreenQuadStreamsCreated())
        return;
    // The projection alone, with no world matrix, suits vertices that are already in screen units,
    // such as those of FullScreenQuad.
    const D3DXMATRIX projection = Projection();
    ScreenShaders::CopyTex().SetWorldViewProj(&projection.m[0][0]);
}
