#include "demodata/DemoLayout.h"

#include "demodata/DemoDifficultyScreen.h"
#include "demodata/DemoGameOverScreens.h"
#include "demodata/DemoListLayout.h"
#include "demodata/DemoRingLayout.h"
#include "demodata/DemoWindowLayout.h"

#include "fixtures/DdsWriter.h"
#include "fixtures/WtbWriter.h"

#include <cmath>

namespace demodata {

namespace {

using fixtures::Bytes;

constexpr std::size_t kTexels = 128; // the DDS header
constexpr int kCheckerSide = 64;
constexpr int kMaskWidth = 128, kMaskHeight = 32;
constexpr int kStripWidth = 256, kStripHeight = 32;
constexpr int kDigitWidth = 20; // ten digits from x 0, then the star
constexpr int kStarAt = 224, kStarSide = 32;
constexpr int kWordWidth = kWordTextureWidth, kWordHeight = kWordTextureHeight;
constexpr float kPi = 3.14159265f;

struct cPicture {
    int width, height;
    Bytes dds;
    cPicture(int w, int h) : width(w), height(h)
    {
        fixtures::cDdsSpec spec;
        spec.width = static_cast<std::uint32_t>(w);
        spec.height = static_cast<std::uint32_t>(h);
        dds = fixtures::WriteDds(spec);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                Set(x, y, 0);
    }
    void Set(int x, int y, std::uint32_t argb)
    {
        fixtures::SetLE32(dds, kTexels + 4 * (static_cast<std::size_t>(y) * width + x), argb);
    }
    // White, the coverage in alpha.
    void Cover(int x, int y, std::uint8_t alpha) { Set(x, y, 0x00FFFFFFu | (std::uint32_t{alpha} << 24)); }
    void Blit(const uidata::cCoverage& c, int atX)
    {
        for (int y = 0; y < c.height && y < height; ++y)
            for (int x = 0; x < c.width && atX + x < width; ++x)
                Cover(atX + x, y, c.At(x, y));
    }
};

// Inside the five-pointed star of the square at (x0, 0).
bool InStar(float x, float y)
{
    // Even-odd test against the ten corners.
    float cx[10], cy[10];
    for (int i = 0; i < 10; ++i) {
        const float r = i % 2 == 0 ? 15.0f : 6.0f;
        const float a = -kPi / 2 + kPi * static_cast<float>(i) / 5;
        cx[i] = 16.0f + r * std::cos(a);
        cy[i] = 16.0f + r * std::sin(a);
    }
    bool inside = false;
    for (int i = 0, j = 9; i < 10; j = i++)
        if ((cy[i] > y) != (cy[j] > y) && x < (cx[j] - cx[i]) * (y - cy[i]) / (cy[j] - cy[i]) + cx[i])
            inside = !inside;
    return inside;
}

constexpr std::uint8_t kTypeRadial = 1, kTypeGrid = 4, kTypeEmitter = 5, kTypeTrail = 7;
constexpr std::uint16_t kSparkLife = 24;
constexpr float kStarX = -220.0f, kStarY = -200.0f, kStarReach = 40.0f; // path points: y down

// The star's lap: a closed diamond round its place, looping.
fixtures::Bytes StarLap()
{
    fixtures::IddPositionBlockSpec lap;
    lap.flags = Idd::kTrackKeysOn | Idd::kTrackLinear | Idd::kTrackLoop | IdPositionBlock::kPathLinear;
    lap.points = {{kStarX, kStarY - kStarReach, 0.0f, 0.0f},
                  {kStarX + kStarReach, kStarY, 0.0f, 0.0f},
                  {kStarX, kStarY + kStarReach, 0.0f, 0.0f},
                  {kStarX - kStarReach, kStarY, 0.0f, 0.0f},
                  {kStarX, kStarY - kStarReach, 0.0f, 0.0f}};
    lap.keys = {{0.0f, 0}, {4.0f, kStarLapFrames}};
    return lap.Image();
}

fixtures::IddCell WholeCell()
{
    return {0, 0, 0.0f, 0.0f, 1.0f, 1.0f};
}

fixtures::IddNode Child(std::uint32_t number, int index, float x, float y, std::uint16_t pattern, float w, float h)
{
    fixtures::IddNode n;
    n.number = number;
    n.order = index;
    n.parent = 0;
    n.self = static_cast<std::int16_t>(index);
    n.prev = static_cast<std::int16_t>(index > 1 ? index - 1 : -1);
    n.next = static_cast<std::int16_t>(index < kBannerNodes - 1 ? index + 1 : -1);
    n.childIndex = static_cast<std::uint32_t>(index - 1);
    fixtures::IddPositionBlockSpec position;
    position.base = {x, y, 0.0f, 0.0f};
    n.blocks[Idd::kBlockC] = position.Image();
    n.blocks[Idd::kBlockA] = fixtures::IddPatternBlockSpec{pattern}.Image();
    fixtures::IddScaleBlockSpec size;
    size.base = {w, h, 0.0f, 0.0f};
    n.blocks[Idd::kBlockD] = size.Image();
    return n;
}

} // namespace

uidata::cCoverage DemoWordCoverage()
{
    return uidata::RenderText("ZORVANE", 44, kWordWidth, kWordHeight);
}

std::vector<fixtures::FixtureTexture> DemoLayoutTextures()
{
    cPicture checker(kCheckerSide, kCheckerSide);
    for (int y = 0; y < kCheckerSide; ++y)
        for (int x = 0; x < kCheckerSide; ++x)
            checker.Set(x, y, ((x / 8) + (y / 8)) % 2 == 0 ? 0xFFF0E8D8u : 0xFF3070C0u);
    cPicture mask(kMaskWidth, kMaskHeight);
    for (int y = 0; y < kMaskHeight; ++y)
        for (int x = 0; x < kMaskWidth; ++x)
            mask.Cover(x, y, static_cast<std::uint8_t>(x * 255 / (kMaskWidth - 1)));
    cPicture digits(kStripWidth, kStripHeight);
    for (int d = 0; d < 10; ++d)
        digits.Blit(uidata::RenderText(std::string(1, static_cast<char>('0' + d)), 28, kDigitWidth, kStripHeight),
                    d * kDigitWidth);
    for (int y = 0; y < kStarSide; ++y)
        for (int x = 0; x < kStarSide; ++x)
            if (InStar(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f))
                digits.Cover(kStarAt + x, y, 255);
    cPicture word(kWordWidth, kWordHeight);
    word.Blit(DemoWordCoverage(), 0);
    return {{checker.dds, 0}, {mask.dds, 0}, {digits.dds, 0}, {word.dds, 0}};
}

Bytes DemoLayoutBank()
{
    return fixtures::WtbWriter(DemoLayoutTextures()).bytes;
}

fixtures::IddSpec DemoCoreLayoutSpec()
{
    fixtures::IddSpec spec;
    spec.textureBank = DemoLayoutBank();
    fixtures::IddPattern digitCells{kPatDigits, {}};
    for (int d = 0; d < 10; ++d)
        digitCells.cells.push_back({static_cast<std::uint8_t>(d), kTexDigits,
                                    static_cast<float>(d * kDigitWidth) / kStripWidth, 0.0f,
                                    static_cast<float>((d + 1) * kDigitWidth) / kStripWidth, 1.0f});
    fixtures::IddCell checker = WholeCell(), mask = WholeCell(), word = WholeCell();
    mask.texture = kTexMask;
    word.texture = kTexWord;
    const fixtures::IddCell starCell{0, kTexDigits, static_cast<float>(kStarAt) / kStripWidth, 0.0f,
                                 static_cast<float>(kStarAt + kStarSide) / kStripWidth, 1.0f};
    // Texels 2-5 of the first 8 x 8 light square: no filtering reaches blue.
    constexpr float kFillFrom = 2.0f / kCheckerSide, kFillTo = 6.0f / kCheckerSide;
    const fixtures::IddCell fill{0, kTexChecker, kFillFrom, kFillFrom, kFillTo, kFillTo};
    spec.patterns = {{kPatChecker, {checker}}, {kPatMask, {mask}}, digitCells, {kPatStar, {starCell}}, {kPatWord, {word}},
                     {kPatFill, {fill}}};

    fixtures::IddNode root;
    root.number = kNodeRoot;
    root.flags = Idd::kNodeHidden;
    root.firstChild = 1;

    // The word slides in from the left along a two-point path while it
    // grows from half size and fades in.
    fixtures::IddNode wordNode = Child(kNodeWord, 1, 0.0f, 0.0f, kPatWord, kWordWidth, kWordHeight);
    fixtures::IddPositionBlockSpec slide;
    slide.flags = Idd::kTrackKeysOn | Idd::kTrackLinear | IdPositionBlock::kPathLinear;
    // Path points are in screen space (y down): the word ends 200 above
    // the centre, at (640, 160).
    slide.points = {{-900.0f, -200.0f, 0.0f, 0.0f}, {0.0f, -200.0f, 0.0f, 0.0f}};
    slide.keys = {{0.0f, 0}, {1.0f, kWordSlideFrames}};
    wordNode.blocks[Idd::kBlockC] = slide.Image();
    fixtures::IddScaleBlockSpec grow;
    grow.base = {kWordWidth, kWordHeight, 0.0f, 0.0f};
    grow.flags |= Idd::kTrackKeysOn;
    // Scale keys are factors of the base scale.
    grow.keys = {{0.5f, 0}, {1.0f, kWordSlideFrames}};
    wordNode.blocks[Idd::kBlockD] = grow.Image();
    fixtures::IddColorBlockSpec fade;
    fade.alphaFlags = Idd::kTrackKeysOn | Idd::kTrackLinear;
    fade.alphaKeys = {{0.0f, 0}, {255.0f, kWordSlideFrames}};
    wordNode.blocks[Idd::kBlockF] = fade.Image();

    // Four digits: each steps through cells 0-9 ten times slower than the
    // one on its right; the thousands stay at 0.
    std::vector<fixtures::IddNode> nodes = {root, wordNode};
    const std::uint32_t speeds[4] = {0, 1, 10, 100};
    for (int i = 0; i < 4; ++i) {
        fixtures::IddNode digit =
            Child(kNodeDigitThousands + static_cast<std::uint32_t>(i), 2 + i, -48.0f + 32.0f * i, 120.0f, kPatDigits,
                  1.5f * kDigitWidth, 1.5f * kStripHeight);
        fixtures::IddPatternBlockSpec cells{kPatDigits};
        cells.cellCount = 10;
        cells.speed = speeds[i];
        cells.trackFlags = speeds[i] != 0 ? IdPatternBlock::kTrackAnimate | IdPatternBlock::kTrackLoop : 0;
        digit.blocks[Idd::kBlockA] = cells.Image();
        nodes.push_back(digit);
    }

    fixtures::IddNode star = Child(kNodeStar, 6, 0.0f, 0.0f, kPatStar, 1.5f * kStarSide, 1.5f * kStarSide);
    fixtures::IddRotationBlockSpec spin;
    spin.flags[2] = Idd::kTrackKeysOn | Idd::kTrackLoop | Idd::kTrackLinear;
    spin.keys[2] = {{0.0f, 0}, {360.0f, 120}};
    star.blocks[Idd::kBlockE] = spin.Image();
    // It circles (a closed diamond path) round (420, 160) as it turns.
    const fixtures::Bytes lap = StarLap();
    star.blocks[Idd::kBlockC] = lap;
    nodes.push_back(star);

    // The strip runs along the bottom edge (y 690-720), below the floor band
    // the demo's picture checks read.
    fixtures::IddNode strip = Child(kNodeStrip, 7, 0.0f, -345.0f, kPatChecker, 800.0f, 30.0f);
    fixtures::IddScaleBlockSpec wide;
    wide.base = {800.0f, 30.0f, 0.0f, 0.0f};
    strip.blocks[Idd::kBlockD] = wide.Image();
    fixtures::IddTilingBlockSpec tiles;
    tiles.repeat = {8.0f, 1.0f};
    tiles.scroll = {200, 0};
    strip.blocks[Idd::kBlockG] = tiles.Image();
    nodes.push_back(strip);

    // The checker under the gradient mask, its width growing from nothing
    // over a second, again and again.
    fixtures::IddNode wipe = Child(kNodeWipe, 8, 380.0f, 200.0f, kPatChecker, 200.0f, 100.0f);
    wipe.flags = Idd::kNodeMaskInUse;
    wipe.blocks[Idd::kBlockB] = fixtures::IddPatternBlockSpec{kPatMask}.Image();
    fixtures::IddScaleBlockSpec open;
    open.base = {200.0f, 100.0f, 0.0f, 0.0f};
    open.flags |= Idd::kTrackKeysOn | Idd::kTrackLoop;
    open.keys = {{0.0f, 0}, {1.0f, 60}};
    wipe.blocks[Idd::kBlockD] = open.Image();
    nodes.push_back(wipe);

    // Sparks behind the word: an emitter on the word's path, drawn before it
    // (order 0), two sparks every other frame flying back to the left and
    // fading out over their 24 frames.
    fixtures::IddNode sparks = Child(kNodeSparks, 9, 0.0f, 0.0f, kPatStar, 16.0f, 16.0f);
    sparks.type = kTypeEmitter;
    sparks.order = 0;
    sparks.flags = Idd::kNodeEmitter;
    sparks.blocks[Idd::kBlockC] = wordNode.blocks[Idd::kBlockC];
    fixtures::IddColorBlockSpec warm;
    warm.base = {255.0f, 200.0f, 90.0f, 255.0f};
    sparks.blocks[Idd::kBlockF] = warm.Image();
    fixtures::IddEmitterBlockSpec emit;
    emit.spawnRange = {90.0f, 18.0f};
    emit.velocity = {-5.0f, 0.0f, 0.0f};
    emit.velocityRange = {2.0f, 1.5f, 0.0f};
    emit.velocityFactor = {0.96f, 0.96f, 1.0f};
    // Vertical scales are negative in layout space.
    emit.scale = {1.0f, 1.0f, 1.0f};
    emit.spin = {0.0f, 0.0f, 6.0f};
    emit.alphaKeyFrames = {1, kSparkLife, 0, 0};
    // Alpha of keys 0 and 1: {red, green, blue, alpha} a key.
    emit.keyValues[3] = 255;
    emit.keyValues[7] = 0;
    emit.lifetime = kSparkLife;
    emit.count = 2;
    emit.interval = 2;
    sparks.blocks[Idd::kBlockH] = emit.Image();
    nodes.push_back(sparks);

    // A pale ribbon on the star's path, drawn just before the star.
    fixtures::IddNode trail = Child(kNodeTrail, 10, 0.0f, 0.0f, kPatMask, 14.0f, 14.0f);
    trail.type = kTypeTrail;
    trail.order = 6;
    trail.typeShorts[0] = 20; // segments
    trail.typeShorts[1] = 2;  // a sample every other frame
    trail.blocks[Idd::kBlockC] = lap;
    fixtures::IddColorBlockSpec pale;
    pale.base = {150.0f, 210.0f, 255.0f, 200.0f};
    trail.blocks[Idd::kBlockF] = pale.Image();
    nodes.push_back(trail);

    // A translucent pie behind the counter, filled round once a second by
    // whoever shows the banner.
    fixtures::IddNode gauge = Child(kNodeGauge, 11, 0.0f, 120.0f, kPatChecker, 170.0f, 70.0f);
    gauge.type = kTypeRadial;
    gauge.order = 1;
    fixtures::IddColorBlockSpec dim;
    dim.base = {255.0f, 160.0f, 60.0f, 150.0f};
    gauge.blocks[Idd::kBlockF] = dim.Image();
    nodes.push_back(gauge);

    // The checker panel's cells: a grid over the panel's place, clear until
    // its burst, then its cells flying apart and falling.
    fixtures::IddNode grid = Child(kNodeGrid, 12, 380.0f, 200.0f, kPatChecker, 200.0f, 100.0f);
    grid.type = kTypeGrid;
    grid.typeShorts[0] = kGridColumns;
    grid.typeShorts[1] = kGridRows;
    grid.typeShorts[3] = 50; // launch speed 0.01 of the quad a frame
    grid.typeShorts[4] = 5; // spin up to 0.01 radians a frame
    grid.typeShorts[5] = 95; // velocity damping 0.99
    grid.typeFloats[7] = -1.0f; // gravity y -0.001
    grid.typeFloats[9] = static_cast<float>(kGridBurstFrame);
    fixtures::IddColorBlockSpec appear;
    appear.alphaFlags = Idd::kTrackKeysOn | Idd::kTrackLinear;
    appear.alphaKeys = {{0.0f, 0}, {0.0f, kGridBurstFrame - 1}, {255.0f, kGridBurstFrame}};
    grid.blocks[Idd::kBlockF] = appear.Image();
    nodes.push_back(grid);

    spec.scenes = {{kBannerScene, nodes, {}}};
    AddDemoWindowScenes(spec, kPatChecker, kPatStar);
    AddDemoListScenes(spec, kPatChecker, kPatStar);
    AddDemoRingScenes(spec, kPatChecker, kPatStar);
    AddDemoDifficultyScene(spec, kPatChecker);
    AddDemoGameOverScenes(spec, kPatChecker);
    return spec;
}

Bytes DemoCoreLayout()
{
    return fixtures::WriteIdd(DemoCoreLayoutSpec()).bytes;
}

} // namespace demodata
