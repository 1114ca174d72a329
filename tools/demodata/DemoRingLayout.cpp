/*
 * Appends the ring menu's four scenes to a layout that the caller is building, leaving its other
 * fields alone. The marker and the entry's star share one radius, so an entry at the top of the
 * wheel lies within the marker: 76 against 56 leaves 10 on each side.
 */
#include "demodata/DemoRingLayout.h"

#include "demodata/DemoWindowLayout.h"

namespace demodata {

namespace {

constexpr float kEntrySide = 56.0f, kMarkerSide = 76.0f;

} // namespace

void AddDemoRingScenes(fixtures::IddSpec& spec, std::uint16_t markerPattern, std::uint16_t entryPattern)
{
    fixtures::IddScene ring{static_cast<std::uint32_t>(kRingScene), {}, {}};
    ring.nodes = {DemoQuadNode(1, 0, 0.0f, kRingRadius, markerPattern, kMarkerSide, kMarkerSide)};
    fixtures::IddScene entry{static_cast<std::uint32_t>(kRingEntryScene), {}, {}};
    fixtures::IddNode hub = DemoQuadNode(1, 0, 0.0f, 0.0f, entryPattern, 1.0f, 1.0f);
    // The links are node indices, not part numbers: the hub is node 0 and the star node 1. Both
    // must be set before the nodes are copied into the scene below.
    hub.firstChild = 1;
    hub.blocks[Idd::kBlockE] = fixtures::IddRotationBlockSpec{}.Image();
    fixtures::IddNode star = DemoQuadNode(2, 1, 0.0f, kRingRadius, entryPattern, kEntrySide, kEntrySide);
    star.parent = 0;
    entry.nodes = {hub, star};
    fixtures::IddScene source{static_cast<std::uint32_t>(kRingSourceScene), {}, {}};
    source.nodes = {DemoQuadNode(1, 0, 0.0f, 0.0f, entryPattern, 1.0f, 1.0f)};
    fixtures::IddScene base{static_cast<std::uint32_t>(kRingBaseScene), {}, {}};
    base.nodes = {DemoQuadNode(1, 0, 0.0f, 0.0f, markerPattern, 1.0f, 1.0f),
                  DemoQuadNode(2, 1, 0.0f, 0.0f, markerPattern, 1.0f, 1.0f)};
    for (fixtures::IddScene* s : {&ring, &entry, &source, &base})
        spec.scenes.push_back(*s);
}

} // namespace demodata
