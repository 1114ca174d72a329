#include "demodata/DemoWindowLayout.h"

#include "demodata/DemoData.h"
#include "demodata/DemoCoins.h"
#include "demodata/DemoEffectLooks.h"
#include "demodata/DemoEnemies.h"
#include "demodata/DemoEt0003.h"
#include "demodata/DemoLayout.h"
#include "demodata/DemoPauseScreens.h"
#include "demodata/DemoTumbleBox.h"
#include "fixtures/CllWriter.h"

#include <iterator>

namespace demodata {

// A root node at centred (x, y) (y up) sized w x h with the pattern.
fixtures::IddNode DemoQuadNode(std::uint32_t number, int index, float x, float y, std::uint16_t pattern, float w,
                               float h)
{
    fixtures::IddNode n;
    n.number = number;
    n.order = index + 1;
    n.self = static_cast<std::int16_t>(index);
    fixtures::IddPositionBlockSpec position;
    position.base = {x, y, 0.0f, 0.0f};
    n.blocks[Idd::kBlockC] = position.Image();
    n.blocks[Idd::kBlockA] = fixtures::IddPatternBlockSpec{pattern}.Image();
    fixtures::IddScaleBlockSpec size;
    size.base = {w, h, 0.0f, 0.0f};
    n.blocks[Idd::kBlockD] = size.Image();
    return n;
}

void DemoLinkUnderRoot(std::vector<fixtures::IddNode>& nodes)
{
    const int n = static_cast<int>(nodes.size());
    if (n == 0)
        return;
    nodes[0].firstChild = n > 1 ? 1 : -1;
    for (int i = 1; i < n; ++i) {
        fixtures::IddNode& c = nodes[static_cast<std::size_t>(i)];
        c.order = i;
        c.self = static_cast<std::int16_t>(i);
        c.parent = 0;
        c.prev = static_cast<std::int16_t>(i > 1 ? i - 1 : -1);
        c.next = static_cast<std::int16_t>(i < n - 1 ? i + 1 : -1);
        c.childIndex = static_cast<std::uint32_t>(i - 1);
    }
}

std::vector<fixtures::IddNode> DemoCursorNodes(std::uint16_t markPattern)
{
    // Under the root the cursor places on its target: the shape (it takes
    // the target's pattern, cell and size; the demo's patterns are those of
    // each layout file, so in the core one it draws nothing), the glow it
    // lends the target (plain, so a row it leaves keeps its own look), the
    // loop and the flash. The loop is the mark: a plain fill of kCursorTint
    // at kCursorAlpha the size of the demo menus' rows, over the item.
    std::vector<fixtures::IddNode> nodes = {
        DemoQuadNode(900, 0, 0.0f, 0.0f, markPattern, 0.0f, 0.0f),
        DemoQuadNode(910, 1, 0.0f, 0.0f, markPattern, 56.0f, 30.0f),
        DemoQuadNode(912, 2, 0.0f, 0.0f, kPatFill, kCursorMarkWidth, kCursorMarkHeight),
        DemoQuadNode(911, 3, 0.0f, 0.0f, markPattern, 0.0f, 0.0f),
        DemoQuadNode(920, 4, 0.0f, 0.0f, markPattern, 0.0f, 0.0f),
    };
    fixtures::IddColorBlockSpec tint;
    tint.base = {kCursorTint[0], kCursorTint[1], kCursorTint[2], kCursorAlpha};
    nodes[2].blocks[Idd::kBlockF] = tint.Image();
    // 900: first child 910, then 911 and 920; 912 the only child of 910.
    const auto link = [&nodes](int i, int parent, int prev, int next, int childIndex) {
        fixtures::IddNode& n = nodes[static_cast<std::size_t>(i)];
        n.order = i;
        n.self = static_cast<std::int16_t>(i);
        n.parent = static_cast<std::int16_t>(parent);
        n.prev = static_cast<std::int16_t>(prev);
        n.next = static_cast<std::int16_t>(next);
        n.childIndex = static_cast<std::uint32_t>(childIndex);
    };
    nodes[0].firstChild = 1;
    link(1, 0, -1, 3, 0);
    nodes[1].firstChild = 2;
    link(2, 1, -1, -1, 0);
    link(3, 0, 1, 4, 1);
    link(4, 0, 3, -1, 2);
    return nodes;
}

namespace {

// Layout (x, y down) of a quad's centre to centred coordinates.
float CentredX(float left, float width) { return left + width / 2 - 640.0f; }
float CentredY(float top, float height) { return 360.0f - (top + height / 2); }

} // namespace

void AddDemoWindowScenes(fixtures::IddSpec& spec, std::uint16_t framePattern, std::uint16_t markPattern)
{
    const float fx = CentredX(kWindowFrameLeft, kWindowFrameWidth);
    const float fy = CentredY(kWindowFrameTop, kWindowFrameHeight);
    fixtures::IddScene window{static_cast<std::uint32_t>(kWindowScene), {}, {}};
    window.nodes = {
        DemoQuadNode(200, 0, fx, fy, framePattern, kWindowFrameWidth, kWindowFrameHeight),
        DemoQuadNode(201, 1, fx, fy, framePattern, kWindowFrameWidth, kWindowFrameHeight),
        DemoQuadNode(20, 2, fx - 120.0f, fy - 40.0f, markPattern, 48.0f, 24.0f),
        DemoQuadNode(10, 3, fx + 120.0f, fy - 40.0f, markPattern, 48.0f, 24.0f),
        DemoQuadNode(92, 4, fx, fy + 20.0f, markPattern, 1.0f, 1.0f),
    };
    fixtures::IddScene guide{static_cast<std::uint32_t>(kGuideScene), {}, {}};
    guide.nodes = {
        DemoQuadNode(100, 0, 400.0f, -335.0f, framePattern, 300.0f, 30.0f),
        DemoQuadNode(20, 1, 300.0f, -335.0f, markPattern, 24.0f, 24.0f),
        DemoQuadNode(21, 2, 430.0f, -335.0f, markPattern, 160.0f, 20.0f),
    };
    fixtures::IddScene cursor{static_cast<std::uint32_t>(kCursorScene), {}, {}};
    cursor.nodes = DemoCursorNodes(markPattern);
    fixtures::IddScene banner{static_cast<std::uint32_t>(kEventEndScene), {}, {}};
    banner.nodes = {DemoQuadNode(1, 0, 0.0f, 0.0f, markPattern, 200.0f, 200.0f)};
    for (fixtures::IddScene* s : {&window, &guide, &cursor, &banner})
        spec.scenes.push_back(*s);
}

std::vector<fixtures::DatMember> DemoCoreMembers(bool starShown, bool markerLooks)
{
    std::vector<fixtures::DatMember> members = CoreEnemyMembers();
    std::vector<cEffectLook> looks(std::begin(kStunStarLooks), std::end(kStunStarLooks));
    std::vector<int> effects(std::begin(kCoreMarkerEffects), std::end(kCoreMarkerEffects));
    if (markerLooks) {
        looks.insert(looks.end(), std::begin(kCoreMarkerLooks), std::end(kCoreMarkerLooks));
        effects.push_back(kLockMarkerEffect);
    }
    members.push_back({"core.eff", "eff", LookedWeaponBank(effects, looks, starShown)});
    // The link line: two bones, hidden (its look is the effect on it).
    members.push_back({"et0001.wmb", "wmb", ModelImage(2)});
    members.push_back({"et0001.wtb", "wtb", TextureImage()});
    members.push_back({"comboLayout.cll", "cll", fixtures::BuildCll(fixtures::SampleCllEntries())});
    for (fixtures::DatMember& m : TargetMarkerMembers())
        members.push_back(std::move(m));
    for (fixtures::DatMember& m : DemoPauseFilterMembers())
        members.push_back(std::move(m));
    for (fixtures::DatMember& m : DemoCoinMembers())
        members.push_back(std::move(m));
    // The attack object's creators' banks, after "core.eff" (the first
    // "eff" is the core bank).
    for (fixtures::DatMember& m : Et0003StandInMembers())
        members.push_back(std::move(m));
    return members;
}

std::vector<fixtures::DatMember> TargetMarkerMembers()
{
    return {{"marker.wmb", "wmb", BoxModel(kTargetMarkerHalfSize)},
            {"marker.wtb", "wtb", SolidTexture(kTargetMarkerArgb)}};
}

} // namespace demodata
