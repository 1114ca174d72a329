/*
 * Builds the packs of the player's summoned bodies and of the partner, and a settings text that
 * plays the forms through a scripted pad. Motions and their optional sequences go through
 * AddBodyMotion into a member list: PartnerPack fills and packs its own, while
 * AddSummonedBodyMotions appends to one that its caller has to pack. DemoFormsFiles does not
 * return those appended motions, so they must reach the player's pack separately.
 */
#include "demodata/DemoSummonedBodies.h"

#include "demodata/DemoBattleRoom.h"
#include "demodata/DemoData.h"
#include "demodata/DemoMotionRows.h"
#include "demodata/DemoWeapons.h"
#include "fixtures/motion/SeqWriter.h"

#include <cstdio>
#include <string>

namespace demodata {

namespace {

constexpr int kBodyMotionFrames = 30;
constexpr int kBodyPoseFrames = 12;

// A sequence of a motion of `frames` frames: the cancel window (flag A 2)
// over its second half; with `contact` also a sphere window on bone 0.
fixtures::Bytes SummonedBodySequence(int frames, bool contact)
{
    fixtures::SeqSpec spec;
    // Frames count from 0: a motion of 30 frames ends at 29 and its cancel window runs from 14.5
    // to 29, one of 12 frames from 5.5 to 11.
    const float last = static_cast<float>(frames - 1);
    spec.flagWindows.push_back({last / 2.0f, last, 1u << 2, 0});
    if (contact) {
        fixtures::SeqWindowSpec w;
        w.start = 0.0f;
        w.end = last;
        w.damage = kBodyRunDamage;
        w.bone = 0;
        w.size[0] = 1.0f;
        spec.windows.push_back(w);
    }
    return fixtures::WriteSeq(spec);
}

// A null seqName means no sequence, and contact then has no effect. The name is passed whole, not
// built from the stem, because the partner's sequences carry another prefix than its motions.
void AddBodyMotion(std::vector<fixtures::DatMember>& members, const std::string& stem, int frames, bool loop,
               const std::string* seqName, bool contact)
{
    members.push_back({stem + ".mot", "mot", BareMotion(frames, loop)});
    if (seqName != nullptr)
        members.push_back({*seqName, "seq", SummonedBodySequence(frames, contact)});
}

} // namespace

fixtures::Bytes SummonedBodyPack(const char* model, int bones)
{
    std::vector<cWeaponMesh> meshes;
    // One mesh for every fourth bone, raised 0.1 per bone index: 20 bones give meshes on 0, 4, 8,
    // 12 and 16 at heights 0 to 1.6, and 4 bones give a single one on bone 0.
    for (int b = 0; b < bones; b += 4)
        meshes.push_back({b, {0.0f, 0.1f * static_cast<float>(b), 0.0f}});
    const std::string stem = model;
    return fixtures::BuildDat({{stem + ".wmb", "wmb", WeaponPiecesModel(bones, meshes, 0.3f)},
                               {stem + ".wtb", "wtb", TextureImage()}});
}

fixtures::Bytes PartnerPack()
{
    std::vector<fixtures::DatMember> members = {
        {"pl0035.wmb", "wmb", WeaponPiecesModel(kBodyBones, {{0, {}}, {18, {0.0f, 0.5f, 0.0f}}}, 0.3f)},
        {"pl0035.wtb", "wtb", TextureImage()},
    };
    AddBodyMotion(members, "pl0045_000", kBodyMotionFrames, true, nullptr, false);
    for (const char* n : {"010", "011", "012", "003"}) {
        const std::string seq = std::string("pl0035_") + n + "_0.seq";
        AddBodyMotion(members, std::string("pl0045_") + n, kBodyPoseFrames, false, &seq, false);
    }
    return fixtures::BuildDat(members);
}

void AddSummonedBodyMotions(std::vector<fixtures::DatMember>& members)
{
    struct cRow {
        const char* stem;
        int frames;
        bool loop, seq, contact;
    };
    // Only pl0001_001 sets contact, which works because its seq is set too; rows without seq add
    // the motion alone.
    const cRow rows[] = {
        {"pl0001_000", kBodyMotionFrames, true, false, false}, {"pl0001_001", kBodyMotionFrames, true, true, true},
        {"pl0001_006", kBodyPoseFrames, false, true, false},   {"pl0001_00b", kBodyMotionFrames, true, false, false},
        {"pl0001_00c", kBodyMotionFrames, true, false, false}, {"pl0001_00e", kBodyPoseFrames, false, true, false},
        {"pl0002_004", kBodyMotionFrames, true, true, false},  {"pl0002_006", kBodyPoseFrames, false, true, false},
        {"pl0002_007", kBodyMotionFrames, true, false, false}, {"pl0002_008", kBodyMotionFrames, true, false, false},
        {"pl0002_009", kBodyMotionFrames, true, false, false}, {"pl0002_00a", kBodyMotionFrames, true, false, false},
        {"pl0002_00b", kBodyMotionFrames, true, false, false}, {"pl0003_000", kBodyPoseFrames * 2, true, true, false},
    };
    for (const cRow& r : rows) {
        const std::string seq = std::string(r.stem) + "_0.seq";
        AddBodyMotion(members, r.stem, r.frames, r.loop, r.seq ? &seq : nullptr, r.contact);
    }
}

std::vector<cGameFile> DemoFormsFiles()
{
    // The gauge kept up: the hover's volley (its blades) is paid for.
    std::string text = BattleSettingsText() + "[DEV_TECHNIQUES] 2 3 4\n[DEV_GAUGE] 100\n[DEV_PAD]";
    char step[64];
    // Appends one pad step, with the buttons in hex. The text ends in ']' only before the first
    // step, which therefore gets no comma: "[DEV_PAD] 10 160 0 0 1, 20 2 4000 0 1".
    auto add = [&](int start, int frames, std::uint32_t bits, int y) {
        std::snprintf(step, sizeof step, "%s %d %d %x 0 %d", text.back() == ']' ? "" : ",", start, frames,
                      static_cast<unsigned>(bits), y);
        text += step;
    };
    // The run: the stick forward, evade presses (the first evades, one
    // after the evade the change).
    add(kFormsRunFrom, kFormsRunFrames, 0, 1);
    // The presses fall on frames 20, 33, 50 and 65, within the push of frames 10 to 169; each
    // repeats y = 1 to keep the stick forward in its own step.
    for (int at : {10, 23, 40, 55})
        add(kFormsRunFrom + at, 2, kFormsEvadeBit, 1);
    // The flight: a jump, two evade presses at its height, a volley.
    add(kFormsFlightFrom, 4, kFormsJumpBit, 0);
    add(kFormsFlightFrom + 10, 2, kFormsEvadeBit, 0);
    add(kFormsFlightFrom + 18, 2, kFormsEvadeBit, 0);
    // Pressed at frame 320, ahead of the action at 480 and the twelve evades from 500 to 940.
    add(kFormsFlightFrom + 70, 2, kFormsHandBit, 0);
    // The swarm: evades while the soldiers come on.
    for (int i = 0; i < 12; ++i)
        add(kFormsFlightFrom + 250 + 40 * i, 2, kFormsEvadeBit, 0);
    // The swarm evade only follows a hit's late window: started once after
    // the volley, before the evades.
    std::snprintf(step, sizeof step, "\n[DEV_ACTIONS] %d 39 0", kFormsSwarmAt);
    // Its leading newline ends the pad line, so this has to come after the last add call.
    text += step;
    text += "\n";
    return {{"data/pl/pl0001.dat", SummonedBodyPack("pl0001", kBodyBones)},
            {"data/pl/pl0002.dat", SummonedBodyPack("pl0002", kSmallBodyBones)},
            {"data/pl/pl0003.dat", SummonedBodyPack("pl0003", kSmallBodyBones)},
            {"data/pl/pl0004.dat", SummonedBodyPack("pl0004", kSmallBodyBones)},
            {"data/pl/pl0035.dat", PartnerPack()},
            {kFormsSettingsName, fixtures::Bytes(text.begin(), text.end())}};
}

} // namespace demodata
