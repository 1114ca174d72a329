#include "demodata/DemoGm004f.h"

#include "demodata/DemoData.h"
#include "demodata/DemoMotionRows.h"
#include "demodata/DemoPickupWeapon.h"
#include "demodata/DemoWeaponFamilies.h"
#include "fixtures/DatWriter.h"
#include "fixtures/motion/MotWriter.h"
#include "fixtures/motion/MotionModel.h"
#include "fixtures/motion/SeqWriter.h"
#include "fixtures/wmb/WmbWriter.h"

#include <cstdio>
#include <string>
#include <vector>

namespace demodata {

using namespace fixtures;

// Bone 0 from (-4, 6, 0) across to (4, 1, 0) over the frames.
Bytes Gm004fMotion(int frames)
{
    MotSpec mot;
    mot.frameCount = static_cast<std::uint16_t>(frames);
    std::vector<float> x(static_cast<std::size_t>(frames)), y(x.size()), z(x.size(), 0.0f);
    for (int f = 0; f < frames; ++f) {
        const float u = frames > 1 ? static_cast<float>(f) / static_cast<float>(frames - 1) : 0.0f;
        x[static_cast<std::size_t>(f)] = -4.0f + 8.0f * u;
        y[static_cast<std::size_t>(f)] = 6.0f - 5.0f * u;
    }
    mot.curves = {MotFloatCurve(0, 0, x), MotFloatCurve(0, 1, y), MotFloatCurve(0, 2, z)};
    return WriteMot(mot);
}

// Flag A bit 2 at each fire frame, a window of no length: on for the one
// step that passes the frame, so a rider fires once at each.
Bytes Gm004fFireSeq(int frames)
{
    SeqSpec seq;
    for (float f : kGm004fFireFrames)
        if (f < static_cast<float>(frames))
            seq.flagWindows.push_back({f, f, 0x80000000u >> 2, 0});
    return WriteSeq(seq);
}

Bytes Gm004fPack()
{
    std::vector<DatMember> members = {{"gm004f.wmb", "wmb", WriteWmb(MotionTestModel(1)).bytes},
                                      {"gm004f.wtb", "wtb", SolidTexture(0xFF808080u)}};
    // Motion 000 is the short one; every other carried type's motion is long.
    for (const char* number : {"000", "002", "003", "004", "007", "008", "009", "00a"}) {
        const int frames = std::string(number) == "000" ? kGm004fShortFrames : kGm004fLongFrames;
        const std::string stem = std::string("gm004f_") + number;
        members.push_back({stem + ".mot", "mot", Gm004fMotion(frames)});
        members.push_back({stem + "_0.seq", "seq", Gm004fFireSeq(frames)});
    }
    // The soldier's pose on the carrier (its action 125).
    members.push_back({"em0000_096.mot", "mot", BareMotion(kGm004fShortFrames, false)});
    return BuildDat(members);
}

namespace {

// The entry flag: the entry stands at its own position, not the set's point.
constexpr std::uint16_t kOwnPlacement = 0x2000;

} // namespace

EtbSetSpec Gm004fRideSet()
{
    EtbSetSpec s;
    s.number = s.group = static_cast<std::uint16_t>(kGm004fRideSet);
    s.volumeA = TriggerSphere(D3DXVECTOR3(0, 0, 0), 40.0f);
    s.volumeB = TriggerSphere(D3DXVECTOR3(0, 0, 0), 20.0f);
    s.volumeC = s.volumeA;
    // Three riders side by side, each on its own carrier.
    std::vector<EtbEntrySpec> riders;
    for (int i = 0; i < kGm004fRiders; ++i) {
        EtbEntrySpec rider;
        rider.flags = kOwnPlacement;
        rider.param08 = static_cast<std::uint8_t>(kGm004fRideKind);
        rider.position = D3DXVECTOR3(kGm004fRideAt[0] + kGm004fRiderSpacing * static_cast<float>(i - 1),
                                     kGm004fRideAt[1], kGm004fRideAt[2]);
        riders.push_back(rider);
    }
    EtbSameEntries(s, riders);
    s.points = {{D3DXVECTOR3(kGm004fRideAt[0], kGm004fRideAt[1], kGm004fRideAt[2]), 0}};
    const auto all = static_cast<std::uint8_t>(riders.size());
    s.limits = {all, all, all, all, all};
    return s;
}

std::string Gm004fSettingsText()
{
    char line[96];
    // The room's preload brings the carrier's pack, as the game's rooms do.
    // Fire on, as the rooms that use carriers write it.
    std::snprintf(line, sizeof line, "[DEV_ENEMY_SET] %d\n[DEV_PRELOAD] %x 5004f\n[DEV_CARRIER_FIRE] 1\n", kGm004fRideSet,
                  kFamiliesRoom);
    return PickupSettingsTextOf(kFamiliesRoom) + line;
}

std::vector<cGameFile> DemoGm004fFiles()
{
    const std::string settings = Gm004fSettingsText();
    return {{kGm004fPackPath, Gm004fPack()}, {kGm004fSettingsName, Bytes(settings.begin(), settings.end())}};
}

} // namespace demodata
