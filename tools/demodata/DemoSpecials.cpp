/*
 * Builds the demo's three special props and the settings that bring them in. One layout table ties
 * each prop id to its tag, mesh split, fade controls and effects; the player's motions and
 * sequences and the props' own packs both read it, so names and bone ids agree between them.
 * DemoSpecialsFiles returns the prop packs and the settings file, while SpecialsPlayerMembers
 * returns members for its caller to pack.
 */
#include "demodata/DemoSpecials.h"

#include "demodata/DemoBattleRoom.h"
#include "demodata/DemoBoxFaces.h"
#include "demodata/DemoData.h"
#include "demodata/DemoWeapons.h"
#include "fixtures/motion/PairedPropPacks.h"

#include <cstdio>
#include <iterator>

namespace demodata {

namespace {

// Bones enough for et0062's fade controls (48-50 and 106-108), all on the
// root; ids rise with the index.
constexpr int kPropBones = 110;

// One row per prop. The controls are bone ids that the paired motion drives, so each must stay
// below kPropBones; an empty list, as for et0064, gives a motion with no fade controls.
struct cPropLayout {
    std::uint32_t id;
    const char* tag;
    // The meshes of each half (two halves side by side across x).
    int halfMeshes;
    std::vector<int> controls;
    std::vector<int> effects;
};

// The reference points into a static table, so callers may keep it. An id without a row falls back
// to et0062's layout, tag included: an id added to kSpecialsPropIds needs a row here too, or its
// pack takes et0062's path.
const cPropLayout& LayoutOf(std::uint32_t id)
{
    static const cPropLayout kLayouts[] = {
        {0x60062, "et0062", 3, {48, 49, 50, 106, 107, 108}, {0, 1, 2, 9}},
        {0x60063, "et0063", 3, {9, 10, 11}, {0, 1, 3, 4}},
        {0x60064, "et0064", 1, {}, {0, 20, 242}},
    };
    for (const cPropLayout& l : kLayouts)
        if (l.id == id)
            return l;
    return kLayouts[0];
}

// The id's position in kSpecialsPropIds, which also indexes kSpecialsArgb, so the two arrays must
// keep the same order. An unknown id takes colour 0.
int ColourIndex(std::uint32_t id)
{
    for (int i = 0; i < static_cast<int>(std::size(kSpecialsPropIds)); ++i)
        if (kSpecialsPropIds[i] == id)
            return i;
    return 0;
}

fixtures::Bytes PropModel(const cPropLayout& l)
{
    std::vector<fixtures::WmbBone> bones(kPropBones);
    for (int i = 0; i < kPropBones; ++i)
        bones[static_cast<std::size_t>(i)].id = i;
    fixtures::WmbModel m = BoxFrameModel(std::move(bones));
    m.meshes.clear();
    // Half A left of the root, half B right of it, a unit up: each mesh of
    // a half one slice of its box, so the fade of a control shows or hides
    // a part.
    for (int half = 0; half < 2; ++half)
        for (int i = 0; i < l.halfMeshes; ++i) {
            const float slice = 2.0f * kSpecialsHalf / static_cast<float>(l.halfMeshes);
            // Slices stack upwards around height 1: with three, the centres lie at 1 - 2/3, 1 and
            // 1 + 2/3 of kSpecialsHalf.
            const float at[3] = {(half == 0 ? -1.0f : 1.0f) * kSpecialsHalf,
                                 1.0f - kSpecialsHalf + slice * (static_cast<float>(i) + 0.5f), 0.0f};
            const float size[3] = {kSpecialsHalf, slice * 0.5f, kSpecialsHalf};
            char name[16];
            // Numbers run on across the halves: with three meshes each, half A holds part0 to
            // part2 and half B part3 to part5.
            std::snprintf(name, sizeof name, "part%d", half * l.halfMeshes + i);
            m.meshes.push_back(BoxMeshOn(m, name, 0, at, size));
        }
    // Taken after the last mesh is added, so the count matches the vertices written.
    m.vertexCount = static_cast<std::uint32_t>(m.vertices.size());
    return fixtures::WriteWmb(m).bytes;
}

// A negative seq names the motion itself: et0062 with number 1 gives "et0062_001.mot", and with
// seq 0 "et0062_001_0.seq".
std::string MemberName(const char* tag, int number, int seq)
{
    char name[40];
    if (seq < 0)
        std::snprintf(name, sizeof name, "%s_%03x.mot", tag, static_cast<unsigned>(number));
    else
        std::snprintf(name, sizeof name, "%s_%03x_%d.seq", tag, static_cast<unsigned>(number), seq);
    return name;
}

} // namespace

std::vector<fixtures::DatMember> SpecialsPlayerMembers()
{
    using fixtures::cPairedWindow;
    // One table: the prop, its motion number, the windows of its "_0"
    // sequence (window type, bone).
    struct cKindMotion {
        std::uint32_t id;
        int number;
        std::vector<cPairedWindow> windows;
    };
    const cKindMotion kinds[] = {
        {0x60062, 0x001, {{kSpecialsWindowFrom, kSpecialsWindowTo, 1, 1}}},
        {0x60063, 0x001, {{kSpecialsWindowFrom, kSpecialsWindowTo, 1, 1}}},
        {0x60064, 0x000,
         {{kSpecialsWindowFrom, kSpecialsWindowTo, 9, 1}, {kSpecialsWindowFrom, kSpecialsWindowTo, 0, 1}}},
    };
    std::vector<fixtures::DatMember> members;
    for (const cKindMotion& k : kinds) {
        const cPropLayout& l = LayoutOf(k.id);
        members.push_back({MemberName(l.tag, k.number, -1), "mot",
                           fixtures::PairedPropMotion(kSpecialsMotionFrames, l.controls, 1.0f)});
        members.push_back({MemberName(l.tag, k.number, 0), "seq", fixtures::PairedPropSequence(k.windows)});
    }
    return members;
}

fixtures::Bytes SpecialsPropPack(std::uint32_t id)
{
    const cPropLayout& l = LayoutOf(id);
    const std::string tag = l.tag;
    return fixtures::BuildDat({{tag + ".wmb", "wmb", PropModel(l)},
                               {tag + ".wtb", "wtb", SolidTexture(kSpecialsArgb[ColourIndex(id)])},
                               {tag + ".eff", "eff", WeaponBank(l.effects)}});
}

std::string SpecialsSettingsText()
{
    std::string text = BattleSettingsText();
    char line[96];
    // Ids are written in hex without a prefix (0x60062 as "60062"), the kinds below in decimal.
    // The last line stays open for the kinds to follow; the final newline closes it.
    std::snprintf(line, sizeof line, "[DEV_PRELOAD] %x %x %x %x\n[DEV_GAUGE] 100\n[DEV_SPECIALS]", kBattleRoom,
                  kSpecialsPropIds[0], kSpecialsPropIds[1], kSpecialsPropIds[2]);
    text += line;
    for (int k : kSpecialsKinds) {
        std::snprintf(line, sizeof line, " %d", k);
        text += line;
    }
    return text + "\n";
}

std::vector<cGameFile> DemoSpecialsFiles()
{
    std::vector<cGameFile> files;
    for (std::uint32_t id : kSpecialsPropIds) {
        char path[32];
        std::snprintf(path, sizeof path, "data/et/%s.dat", LayoutOf(id).tag);
        files.push_back({path, SpecialsPropPack(id)});
    }
    const std::string settings = SpecialsSettingsText();
    files.push_back({kSpecialsSettingsName, fixtures::Bytes(settings.begin(), settings.end())});
    return files;
}

} // namespace demodata
