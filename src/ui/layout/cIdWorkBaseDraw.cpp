// The layout object's drawing: the four draw kinds, writing their vertices
// into the calling worker's staging arrays, and the batch keys.

#include "file/archive/ByteLoad.h"
#include "ui/layout/IdDrawRecord.h"
#include "ui/layout/IdShaders.h"
#include "ui/layout/IdValues.h"
#include "ui/layout/IdWorkManager.h"
#include "ui/layout/cIdWorkBase.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

using ByteLoad::LE32;

// The vertex writer checks no bounds, so a draw whose size grows with its data has to hold itself
// to this budget before it writes.
constexpr std::uint32_t kMaxVertices = IdDrawRecord::kMaxVertices;
constexpr std::uint32_t kQuadVertices = 4;
// Added to the x and y motion of each corner in DrawSegments, so the copies of an object at rest
// still lie slightly apart.
constexpr float kMotionBias = 0.001f;
constexpr float kLeastSegmentAlpha = 0.01f, kSegmentAlphaFloor = 0.01001f;
constexpr std::int32_t kTileScrollUnits = 10000;
constexpr float kTileScrollUnit = 0.0001f;
// Displayed node flag: the mask repeats and scrolls with texture A.
constexpr std::uint32_t kMaskTiles = 0x8000u;

// Appends vertices to a worker's staging arrays.
struct cVertexWriter {
    IdWorkManager::cStaging s;
    // Vertices written so far, and so the index of the next one. A vertex takes three floats of
    // positions, two in each texture stream and four of colour, which gives the strides used
    // below.
    std::uint32_t n = 0;

    void Put(float x, float y, float z, const float* uv, const float* mask, const D3DXVECTOR4& c)
    {
        float* p = s.positions + 3 * n;
        p[0] = x;
        p[1] = y;
        p[2] = z;
        s.uvA[2 * n] = uv[0];
        s.uvA[2 * n + 1] = uv[1];
        s.uvB[2 * n] = mask[0];
        s.uvB[2 * n + 1] = mask[1];
        float* col = s.colours + 4 * n;
        col[0] = c.x;
        col[1] = c.y;
        col[2] = c.z;
        col[3] = c.w;
        ++n;
    }
    void Put(const D3DXVECTOR4& p, const float* uv, const float* mask, const D3DXVECTOR4& c)
    {
        Put(p.x, p.y, p.z, uv, mask, c);
    }
    // The strip's join: the last vertex again.
    void Repeat()
    {
        // Needs at least one vertex already written, since n at 0 would wrap the unsigned index.
        const std::uint32_t l = n - 1;
        Put(s.positions[3 * l], s.positions[3 * l + 1], s.positions[3 * l + 2], s.uvA + 2 * l, s.uvB + 2 * l,
            D3DXVECTOR4(s.colours[4 * l], s.colours[4 * l + 1], s.colours[4 * l + 2], s.colours[4 * l + 3]));
    }
    // Each stream's four vertices written at once.
    void Quad(const D3DXVECTOR4* corners, const float* uv, const float* mask, const D3DXVECTOR4& c)
    {
        float* p = s.positions + 3 * n;
        float* col = s.colours + 4 * n;
        for (int i = 0; i < 4; ++i) {
            // Copies x, y and z and leaves w out, as the position stream holds three floats.
            // Corners come in strip order (left top, right top, left bottom, right bottom), and
            // the pairs in uv and mask follow the same order.
            std::memcpy(p + 3 * i, &corners[i], 3 * sizeof(float));
            std::memcpy(col + 4 * i, &c, 4 * sizeof(float));
        }
        std::memcpy(s.uvA + 2 * n, uv, 8 * sizeof(float));
        std::memcpy(s.uvB + 2 * n, mask, 8 * sizeof(float));
        n += 4;
    }
    // A quad joined to the strip so far by two degenerate triangles.
    void JoinedQuad(const D3DXVECTOR4* corners, const float* uv, const float* mask, const D3DXVECTOR4& c)
    {
        // The first quad takes four vertices and each later one six, so q quads take 6q - 2: three
        // quads make 16. The budgets of the draws below rest on this. The two extra vertices only
        // make triangles of no area, and being even in number they keep the winding of the next
        // quad.
        if (n != 0) {
            Repeat();
            Put(corners[0], uv, mask, c);
        }
        Quad(corners, uv, mask, c);
    }
};

cVertexWriter Writer()
{
    // The count restarts at 0 over the same arrays, so a second writer on one worker overwrites
    // what the first has staged.
    return cVertexWriter{IdWorkManager::GetStaging(IdWorkManager::GetWorkerIndex())};
}

// One axis of a tiled quad: the pieces' edges (fractions of the quad) and
// the texture coordinates of each piece, from a cell span [lo, hi].
struct cTileAxis {
    static constexpr int kMaxPieces = kMaxVertices;
    // Piece i covers edges[i] to edges[i + 1] of the quad and shows from[i] to to[i] of one tile.
    // Entries beyond pieces can be left over from an earlier build.
    int pieces = 0;
    float edges[kMaxPieces + 1] = {};
    float from[kMaxPieces] = {}, to[kMaxPieces] = {};

    // Repeat r (above 0), scroll fraction sc; false past the budget.
    bool Build(float r, float sc, int whole)
    {
        // A cut tile at the start, the whole tiles, then a cut tile at the end. Repeat 2.5 with
        // scroll 0.25 has two whole tiles of length 0.4, so the edges are 0, 0.1, 0.5, 0.9 and 1;
        // the first piece shows 0.75 to 1 of a tile and the last 0 to 0.25.
        pieces = whole + 2;
        if (pieces > kMaxPieces)
            return false;
        const float tile = 1.0f / r;
        // Without scroll this piece has no width. It is still kept, because the vertex count in
        // DrawTiled assumes whole + 2 pieces.
        float at = std::min(sc * tile, 1.0f);
        edges[0] = 0.0f;
        edges[1] = at;
        from[0] = 1.0f - sc;
        to[0] = 1.0f;
        for (int i = 0; i < whole; ++i) {
            from[i + 1] = 0.0f;
            to[i + 1] = 1.0f;
            at = std::min(at + tile, 1.0f);
            edges[i + 2] = at;
        }
        edges[pieces] = 1.0f;
        from[pieces - 1] = 0.0f;
        // The length left over, converted back to tiles. With repeat 2 and no scroll the last edge
        // is at 0.5, so this piece shows a full tile.
        to[pieces - 1] = std::clamp((1.0f - edges[pieces - 1]) * r, 0.0f, 1.0f);
        return true;
    }
};

// Whole tiles of a repeat above 0 (past the vertex budget already at
// kMaxVertices, so larger repeats are cut there before the conversion).
int WholeTiles(float repeat, float scroll)
{
    const float whole = std::floor(std::min(repeat, static_cast<float>(kMaxVertices)));
    const float fraction = repeat - whole;
    // The cut first tile uses up the scroll's share of the length, so a fraction no larger than
    // the scroll costs one whole tile. Repeat 2.25 at scroll 0.5 splits into 0.5, one whole tile
    // and 0.75. The lower limit of 0 serves repeats below 1.
    return std::max(0, static_cast<int>(whole) - (fraction <= scroll ? 1 : 0));
}

float ScrollFraction(std::int32_t offset)
{
    std::int32_t m = offset % kTileScrollUnits;
    // The remainder keeps the sign of the offset, so -2500 becomes 7500 and gives 0.75.
    if (m < 0)
        m += kTileScrollUnits;
    return static_cast<float>(m) * kTileScrollUnit;
}

// A cell's span along an axis from the corner coordinates (left, top,
// right, bottom at uv[0], uv[1], uv[2], uv[5]).
float Lerp(float a, float b, float t)
{
    return a + (b - a) * t;
}

} // namespace

int cIdWorkBase::SubmitDraw(const float* positions, const float* uvA, const float* uvB, const float* colours,
                            std::uint32_t count, std::uint32_t mode)
{
    // The order changes here: IdSubmitDraw takes the mode and count ahead of the streams.
    return IdSubmitDraw(this, mode, count, positions, uvA, uvB, colours);
}

int cIdWorkBase::Draw()
{
    int drawn = 0;
    switch (drawKind) {
    case kDrawQuad:
        drawn = DrawQuad();
        break;
    case kDrawTiled:
        drawn = DrawTiled();
        break;
    case kDrawSegments:
        drawn = DrawSegments();
        break;
    case kDrawOutlined:
        drawn = DrawOutlined();
        break;
    default:
        break;
    }
    // Raised even if nothing was submitted or the kind is unknown, and IsDrawable refuses the
    // object for as long as it is set.
    playState.Raise(IdPlayState::kDrawn);
    return drawn;
}

// Draws this object and those chained behind it by CompareBatchKey as one strip. Each member
// brings its own corners, coordinates and colour, but there is a single submit in this object's
// name, which is why the keys have to match first.
int cIdWorkBase::DrawQuad()
{
    std::uint32_t count = batchCount;
    if (count < kQuadVertices)
        return 0;
    count = std::min(count, kMaxVertices);
    cVertexWriter w = Writer();
    float uv[8], mask[8];
    GetTexture(uv);
    GetMaskTexture(mask);
    w.Quad(corners, uv, mask, colour);
    // batchCount counts vertices, not objects, and a member is added only if all six of its
    // vertices fit. A count of 16 draws this object and two members, a count of 15 only one
    // member.
    for (cIdWorkBase* o = batchNext; o != nullptr && w.n + 6 <= count; o = o->batchNext) {
        o->GetTexture(uv);
        o->GetMaskTexture(mask);
        w.JoinedQuad(o->corners, uv, mask, o->colour);
    }
    return SubmitDraw(w.s.positions, w.s.uvA, w.s.uvB, w.s.colours, w.n, IdDrawRecord::kModeQuads);
}

int cIdWorkBase::DrawOutlined()
{
    cVertexWriter w = Writer();
    float uv[8], mask[8];
    GetTexture(uv);
    GetMaskTexture(mask);
    w.Quad(corners, uv, mask, colour);
    IdDrawRecord* r = nullptr;
    // The record is touched only after a result of 1. Objects chained behind this one are not
    // drawn by this kind.
    if (IdSubmitDraw(this, IdDrawRecord::kModeQuads, w.n, w.s.positions, w.s.uvA, w.s.uvB, w.s.colours, &r) != 1)
        return 0;
    r->shaderNumber = IdShaders::kMessShader;
    r->secondColour[0] = outlineColour.x;
    r->secondColour[1] = outlineColour.y;
    r->secondColour[2] = outlineColour.z;
    // The outline fades with the object: an outline alpha of 0.8 on an object at 0.5 gives 0.4.
    r->secondColour[3] = outlineColour.w * colour.w;
    return 1;
}

int cIdWorkBase::DrawTiled()
{
    const std::uint8_t* g = ShownBlock(Idd::kBlockG);
    const float ru = IdReadFloat(g + IdTilingBlock::kRepeat), rv = IdReadFloat(g + IdTilingBlock::kRepeat + 4);
    // A repeat of 0 (or below, or not finite) would divide by it: the quad
    // is drawn once, untiled.
    if (!(ru > 0.0f) || !(rv > 0.0f) || !std::isfinite(ru) || !std::isfinite(rv)) {
        // DrawQuad goes by batchCount: four vertices pass its minimum and leave no room for
        // chained objects.
        batchCount = kQuadVertices;
        return DrawQuad();
    }
    const float su = ScrollFraction(scrollOffset[0]), sv = ScrollFraction(scrollOffset[1]);
    const int tu = WholeTiles(ru, su), tv = WholeTiles(rv, sv);
    // This is 6q - 2 for q = (tu + 2) * (tv + 2) pieces, multiplied out. With tu 2 and tv 1 there
    // are 12 pieces and 70 vertices. It is worked out in 64 bits so that large repeats cannot wrap
    // below the budget.
    const std::uint64_t count = (static_cast<std::uint64_t>(tu + 2) * static_cast<std::uint64_t>(tv) + 2ull * tu) * 6 + 22;
    // One pair per thread, so workers do not share them, and the budget-sized arrays are neither
    // placed on the stack nor cleared on each call.
    static thread_local cTileAxis axisU, axisV;
    if (count > kMaxVertices || !axisU.Build(ru, su, tu) || !axisV.Build(rv, sv, tv)) {
        IdDrawDrops::Count(IdDrawDrops::kVertexBudget);
        return 0;
    }
    float uv[8], mask[8];
    GetTexture(uv);
    GetMaskTexture(mask);
    const IdNodeRecord* shown = shownNode != nullptr ? shownNode : node;
    // Read from the node on display, which can differ from the object's own. Without any node the
    // mask does not tile.
    const bool maskTiles = shown != nullptr && (LE32(shown->Header() + Idd::kNodeFlagsAt) & kMaskTiles) != 0;
    const float ax = alignmentOffset[0], ay = alignmentOffset[1];
    cVertexWriter w = Writer();
    for (int row = 0; row < axisV.pieces; ++row) {
        const float y0 = axisV.edges[row], y1 = axisV.edges[row + 1];
        for (int col = 0; col < axisU.pieces; ++col) {
            const float x0 = axisU.edges[col], x1 = axisU.edges[col + 1];
            // Texture A over the piece's part of a tile.
            const float tl = Lerp(uv[0], uv[2], axisU.from[col]), tr = Lerp(uv[0], uv[2], axisU.to[col]);
            const float tt = Lerp(uv[1], uv[5], axisV.from[row]), tb = Lerp(uv[1], uv[5], axisV.to[row]);
            float ml, mr, mt, mb;
            if (maskTiles) {
                ml = Lerp(mask[0], mask[2], axisU.from[col]);
                mr = Lerp(mask[0], mask[2], axisU.to[col]);
                mt = Lerp(mask[1], mask[5], axisV.from[row]);
                mb = Lerp(mask[1], mask[5], axisV.to[row]);
            } else {
                // A mask that does not tile is stretched once over the whole quad, so its
                // coordinates follow the piece's place in the quad and not its place in a tile.
                ml = Lerp(mask[0], mask[2], x0);
                mr = Lerp(mask[0], mask[2], x1);
                mt = Lerp(mask[1], mask[5], y0);
                mb = Lerp(mask[1], mask[5], y1);
            }
            // A unit square centred on the alignment offset, with y pointing up so that row 0 is
            // the top. No matrix is applied here, hence the local mode at the submit.
            const D3DXVECTOR4 c[4] = {{ax - 0.5f + x0, ay + 0.5f - y0, 0, 1}, {ax - 0.5f + x1, ay + 0.5f - y0, 0, 1},
                                      {ax - 0.5f + x0, ay + 0.5f - y1, 0, 1}, {ax - 0.5f + x1, ay + 0.5f - y1, 0, 1}};
            const float t[8] = {tl, tt, tr, tt, tl, tb, tr, tb};
            const float m[8] = {ml, mt, mr, mt, ml, mb, mr, mb};
            w.JoinedQuad(c, t, m, colour);
        }
    }
    return SubmitDraw(w.s.positions, w.s.uvA, w.s.uvB, w.s.colours, w.n, IdDrawRecord::kModeLocal);
}

int cIdWorkBase::DrawSegments()
{
    const std::uint8_t* g = ShownBlock(Idd::kBlockG);
    const std::uint32_t n = LE32(g + IdTilingBlock::kSegments);
    // Fewer than two copies draw nothing and are counted as the same drop. The product is taken in
    // 64 bits so that a huge count cannot wrap past the test.
    if (n < 2 || static_cast<std::uint64_t>(n) * 6 - 2 > kMaxVertices) {
        IdDrawDrops::Count(IdDrawDrops::kVertexBudget);
        return 0;
    }
    const float spread = IdReadFloat(g + IdTilingBlock::kSpread);
    const std::uint32_t mode = LE32(g + IdTilingBlock::kMode);
    const float fn = static_cast<float>(n);
    D3DXVECTOR4 d[4];
    for (int i = 0; i < 4; ++i)
        d[i] = D3DXVECTOR4(corners[i].x - prevCorners[i].x + kMotionBias, corners[i].y - prevCorners[i].y + kMotionBias,
                           0, 0);
    float uv[8], mask[8];
    GetTexture(uv);
    GetMaskTexture(mask);
    auto copyColour = [&](std::uint32_t k) {
        D3DXVECTOR4 c = colour;
        if (mode == 0 || mode == 2) {
            // The shares add up to the full colour: with four copies the first gets 0.325 and the
            // other three 0.225 each.
            const float f = n < 2 ? 1.0f / fn : k == 0 ? 0.9f / fn + 0.1f : 0.9f / fn;
            c.x *= f;
            c.y *= f;
            c.z *= f;
        } else if (mode == 1 && k != 0) {
            // Here the first copy keeps its alpha and only the later ones are thinned.
            c.w *= 1.0f / fn;
        }
        // Keeps the alpha of every copy just above the limit, even for an object that has faded to
        // 0.
        if (c.w <= kLeastSegmentAlpha)
            c.w = kSegmentAlphaFloor;
        return c;
    };
    auto copyCorners = [&](std::uint32_t k, D3DXVECTOR4* out) {
        // Copy 0 lies on the previous corners, and a positive spread sets the others back against
        // the motion with growing gaps. Four copies at spread 1 give factors 0, -0.125, -0.375 and
        // -0.75.
        const float f = -spread / fn * static_cast<float>(k) * static_cast<float>(k + 1) / fn;
        for (int i = 0; i < 4; ++i)
            out[i] = D3DXVECTOR4(prevCorners[i].x + d[i].x * f, prevCorners[i].y + d[i].y * f, prevCorners[i].z, 1);
    };
    cVertexWriter w = Writer();
    D3DXVECTOR4 c[4];
    copyCorners(0, c);
    w.Quad(c, uv, mask, copyColour(0));
    const int first = SubmitDraw(w.s.positions, w.s.uvA, w.s.uvB, w.s.colours, w.n, IdDrawRecord::kModeQuads);
    // The later copies reuse the arrays from the start, so the first submit must be finished with
    // them. At n = 0 the new strip also begins without a join.
    w.n = 0;
    for (std::uint32_t k = 1; k < n; ++k) {
        copyCorners(k, c);
        w.JoinedQuad(c, uv, mask, copyColour(k));
    }
    const int rest = SubmitDraw(w.s.positions, w.s.uvA, w.s.uvB, w.s.colours, w.n, IdDrawRecord::kModeSegments);
    return first != 0 || rest != 0 ? 1 : 0;
}

int cIdWorkBase::IsDrawable()
{
    return playState.Has(IdPlayState::kUpdated) && !playState.Has(IdPlayState::kDrawn) &&
                   !playState.Has(IdPlayState::kInvisible) && IdWorkManager::IsHiddenByNode(this) == 0 &&
                   IdWorkManager::IsTextureMissing(this) == 0
               ? 1
               : 0;
}

int cIdWorkBase::CanBatch()
{
    // Only DrawQuad walks the chain, so objects of the other kinds must stay out of it.
    return (lifeFlags & kRetired) == 0 && IsDrawable() != 0 && drawKind == kDrawQuad &&
                   (node == nullptr || node->Header()[Idd::kNodeTypeAt] == 0)
               ? 1
               : 0;
}

// Returns -1 if the other object cannot be used, 1 if the keys differ and 0 if they match. A match
// also changes state: this object is linked to the end of the other's chain, but batchCount, which
// limits how much of the chain DrawQuad draws, is left alone.
int cIdWorkBase::CompareBatchKey(cIdWorkBase* other)
{
    if (other == nullptr || other == this || other->IsDrawable() == 0)
        return -1;
    if (node == nullptr || other->node == nullptr)
        return 1;
    const std::uint8_t* h = node->Header();
    const std::uint8_t* oh = other->node->Header();
    // Texture sources by identity (tested first: most objects draw their
    // own texture): only a shared custom texture with the same value
    // matches, and a mask binding is the object's own.
    if (customTexture == nullptr || customTexture != other->customTexture || customValue != other->customValue)
        return 1;
    const IdNodeRecord* shown = shownNode != nullptr ? shownNode : node;
    const IdNodeRecord* otherShown = other->shownNode != nullptr ? other->shownNode : other->node;
    // Pass, type, priority and the screen effect flag come from the objects' own nodes, while mask
    // use and shader come from the nodes on display. A mask in use on either side rules out a
    // match.
    const std::uint32_t flags = LE32(h + Idd::kNodeFlagsAt), otherFlags = LE32(oh + Idd::kNodeFlagsAt);
    const std::uint32_t shownMask = LE32(shown->Header() + Idd::kNodeFlagsAt) & Idd::kNodeMaskInUse;
    const std::uint32_t otherShownMask = LE32(otherShown->Header() + Idd::kNodeFlagsAt) & Idd::kNodeMaskInUse;
    if (shownMask != 0 || otherShownMask != 0 || h[Idd::kNodePassAt] != oh[Idd::kNodePassAt] ||
        node->priority != other->node->priority || drawKind != other->drawKind ||
        LE32(views[kCellA] + IdPatternBlock::kBlend) != LE32(other->views[kCellA] + IdPatternBlock::kBlend) ||
        h[Idd::kNodeTypeAt] != oh[Idd::kNodeTypeAt] ||
        (flags & Idd::kNodeScreenEffect) != (otherFlags & Idd::kNodeScreenEffect) ||
        IdShaderSelect(shown) != IdShaderSelect(otherShown))
        return 1;
    // The stored tail saves walking the chain from its head, and the loop moves on if more was
    // linked behind it. This object must not be in the chain already, or the link would close a
    // loop.
    cIdWorkBase* tail = other->batchTail != nullptr ? other->batchTail : other;
    while (tail->batchNext != nullptr)
        tail = tail->batchNext;
    tail->batchNext = this;
    other->batchTail = this;
    return 0;
}
