// em0100's heads (em0102 head A, em0103 head B, and the scene props es0701
// and es0702 played as them): the load by id, the motions the boss commands
// by number, the motion that follows an ended one, the layers' weights, the
// hit records the boss reads, the meshes of a wounded or broken head and
// the window attacks.

#include "enemy/em0100.h"
#include "enemy/em0100/em0100Shared.h"
#include "enemy/common/EventMeshPalettes.h"

#include "obj/FamilyBody.h"
#include "esp/EspCallEffect.h"
#include "event/EventSystem.h"
#include "file/FileRegistry.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "hit/cObjHit.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "model/cCloth.h"
#include "model/cMeshCtrl.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjLiveAs.h"
#include "obj/SeqAttackVolumes.h"
#include "obj/TargetManager.h"
#include "obj/catalogue/ObjMemberRecords.h"

#include <bit>
#include <cstdio>

namespace em0102Head {

// Play flags a row takes when it names none of its own; the two heads differ by bit 0x2. FlagsOf
// picks between them by side.
constexpr std::uint32_t kFlagsA = 0x20, kFlagsB = 0x22;
constexpr float kPushWeight = 9999990.0f;
constexpr std::uint32_t kPushImmovable = 0x10000;
constexpr int kAimBone = 7;
constexpr float kVanishFrames = 120.0f;
// The window kinds: 1 362, 2 404, 3 401, 4 331; any other 331.
constexpr AttackKindRow kWindowRows[] = {{331, false}, {362, false}, {404, false}, {401, false}, {331, false}};
// TypeOf looks a window kind up in the rows above, so a row's place in that table is its kind
// number and rows must not be reordered.
constexpr AttackTypeTable kWindowKinds{kWindowRows};
constexpr float kWindowExtra = 120.0f;
// Mesh groups: 0 the whole head (0-5, 8), 1 without 8, 2 none, 3 with 6 in
// 5's place, 4 mesh 7 alone.
constexpr int kGroupMeshes[5][8] = {
    {0, 1, 2, 3, 4, 5, 8, -1}, {0, 1, 2, 3, 4, 5, -1, -1}, {-1}, {0, 1, 2, 3, 4, 6, -1, -1}, {7, -1},
};
// Both numbers lead to file 0x30b of em0103's set in RowOf, with flags 0x22 for 77 and 0x20 for
// 101. Init plays that file with the same flags.
constexpr int kSeveredMotionA = 77, kSeveredMotionB = 101;
constexpr float kClothFactor = 0.5f;
constexpr int kCentreBone = 4;
constexpr int kReferenceBone = 8;
constexpr int kPaletteEvents[] = {25, 26, 87};
constexpr int kPaletteMeshes[] = {0, 1, 2};

// Both ends count: In(n, 19, 21) holds for 19, 20 and 21.
bool In(int n, int first, int last)
{
    return n >= first && n <= last;
}

} // namespace em0102Head

namespace hd = em0102Head;
namespace sh = em0100Shared;

using Row = em0102::cMotionRow;

// Gives 1 for head A, 2 for head B and 0 for any other id. Callers treat 0 as a refusal, so a new
// id has to be added here before Init, PlayMotion or AsEm0102 accept it.
int em0102::SideOf(std::uint32_t id)
{
    if (id == kIdA || id == kPropA)
        return 1;
    if (id == kIdB || id == kPropB)
        return 2;
    return 0;
}

// Built on the first call and shared by every head. Sets A and B both read em0102.dat and differ
// in the name they look under. Rows call this one set 2 and the other set 3.
const MotionNames& em0102::MotionsA()
{
    static const MotionNames names("em0102.dat", "em0102", "em0102");
    return names;
}

const MotionNames& em0102::MotionsB()
{
    static const MotionNames names("em0102.dat", "em0103", "em0103");
    return names;
}

// Looks up the hit and cloth records once by type and index. Init and the frame methods then work
// through these arrays without another lookup.
em0102::em0102(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cEnemyPart>(cls, storage)
{
    for (int i = 0; i < kDamageVolumes; ++i)
        damage_[i] = static_cast<cDmgWk*>(Member(ObjMem::DmgWk, i));
    for (int i = 0; i < kAttackVolumes; ++i)
        attacks_[i] = static_cast<cAtHit*>(Member(ObjMem::AtHit, i));
    for (int i = 0; i < kPushVolumes; ++i)
        push_[i] = static_cast<cObjHit*>(Member(ObjMem::ObjHit, i));
    for (int i = 0; i < 2; ++i)
        cloths_[i] = static_cast<cCloth*>(Member(ObjMem::Cloth, i));
}

// The table of head motions by number.
em0102::cMotionRow em0102::RowOf(int n)
{
    using hd::In;
    // The default flags are a marker, not real play flags: RowOf does not know which head asks, so
    // FlagsOf replaces the marker once the side is known.
    const auto own = [](int set, int number, float blend = 20.0f, std::uint32_t flags = kOwnFlags) {
        Row r;
        r.set = set;
        r.number = number;
        r.blend = blend;
        r.flags = flags;
        return r;
    };
    // The sequence set is kept apart from the motion's set because they can differ: row 23 plays
    // file 0x04d of set 2 with sequence 0 of the same file number in set 3.
    const auto withSeq = [](Row r, int seqSet, int k) {
        r.seqSet = seqSet;
        r.k = k;
        return r;
    };
    const auto withLayers = [](Row r, int set, int a, int b) {
        r.layerSet = set;
        r.layerA = a;
        r.layerB = b;
        // Without a second layer the value drives layer A alone, and PlayMotion resets it to 0
        // when the row starts.
        r.singleLayer = b == 0;
        return r;
    };
    constexpr int kSevens[7] = {0x300, 0x301, 0x303, 0x305, 0x307, 0x309, 0x30b};
    // The seven-step sets 71-77, 79-85, 87-93, 95-101: the file set, the
    // flags; single layers on the second, fourth and sixth.
    const auto seven = [&](int first, int set, std::uint32_t flags, int n7) {
        // Traced for n = 74 with first = 71: i is 3, so the file is 0x305 with the single layer
        // 0x306 and no blend.
        const int i = n7 - first;
        Row r = own(set, kSevens[i], 0.0f, flags);
        if (i == 1 || i == 3 || i == 5)
            r = withLayers(r, set, i == 1 ? 0x302 : i == 3 ? 0x306 : 0x30a, 0);
        // In set 3 only the last step, motions 77 and 101, carries a sequence; the same step in
        // set 2 (85 and 93) plays without one.
        if (i == 6 && set == 3)
            r = withSeq(r, 3, 0);
        return r;
    };
    // The aim sets 107-110 (and 111-114 with em0103) and 115-117 (118-120).
    const auto aim = [&](int set, int i, bool second) {
        constexpr int kFiles[2][4] = {{0x180, 0x180, 0x181, 0x182}, {0x18c, 0x18d, 0x18e, 0}};
        constexpr int kLayers[3][2] = {{0x186, 0x183}, {0x187, 0x184}, {0x188, 0x185}};
        const int file = kFiles[second ? 1 : 0][i];
        // In the first form, steps 0 and 1 share file 0x180 and the first layer pair, so later
        // steps move down by one. Motion 109 is step 2: file 0x181, layer index 1, layers 0x187
        // and 0x184.
        const int layer = second ? i : (i < 2 ? 0 : i - 1);
        Row r = own(set, file, 0.0f, 0x20);
        // Only the opening steps blend in and have a sequence. In the first form, steps 0 and 1
        // are told apart by sequence 0 or 1 alone. The others follow with a blend of 0.
        if (second ? i == 0 : i < 2) {
            r.blend = 20.0f;
            r = withSeq(r, set, second ? 0 : i);
        }
        return withLayers(r, set, kLayers[layer][0], kLayers[layer][1]);
    };

    // Past this check the tests below run in rising order and several rely on the earlier ones
    // having returned, so a new range must keep its place.
    if (n < 0 || n >= kMotions)
        return Row{};
    if (n <= 1)
        return own(2, n, 0.0f);
    // Even numbers use set 2 and odd ones set 3; 2 and 3 take sequence 0, 4 and 5 sequence 1. The
    // flags are a plain 0, so both heads play these alike.
    if (n <= 5)
        return withSeq(own(n % 2 == 0 ? 2 : 3, 0x061, 20.0f, 0), n % 2 == 0 ? 2 : 3, n <= 3 ? 0 : 1);
    if (n == 6 || n == 7)
        return n == 6 ? own(2, 0x150) : withSeq(own(2, 0x150), 2, 1);
    if (n == 8 || n == 13)
        return own(2, n == 8 ? 0x151 : 0x15d, 1.0f, kOwnHeld);
    if (n == 9 || n == 14)
        return own(2, n == 9 ? 0x152 : 0x15e, 1.0f);
    if (n == 10 || n == 11 || n == 15)
        return own(2, n == 10 ? 0x153 : n == 11 ? 0x15c : 0x15f);
    if (n == 12)
        return withSeq(own(2, 0x15c), 2, 1);
    if (n == 16 || n == 17)
        return withSeq(own(2, 0x18f), 2, n - 16);
    if (n == 18)
        return withSeq(own(2, 0x049), 2, 0);
    if (In(n, 19, 21))
        return own(2, n == 19 ? 0x049 : n == 20 ? 0x050 : 0x04f);
    if (In(n, 22, 25))
        return withSeq(own(2, n % 2 == 0 ? 0x04c : 0x04d, 20.0f, 0), n % 2 == 0 ? 2 : 3, n <= 23 ? 0 : 1);
    if (In(n, 26, 31))
        return own(2, 0x002 + (n - 26));
    if (n == 32 || n == 33)
        return withSeq(own(2, n == 32 ? 0x051 : 0x052), n == 32 ? 2 : 3, 0);
    if (n == 34 || n == 35)
        return own(3, 0x050, 20.0f, n == 34 ? 0x2 : 0);
    if (In(n, 36, 45))
        return own(2, 0x026 + (n - 36));
    if (In(n, 46, 48))
        return own(2, 0x059 + (n - 46), n == 47 ? 1.0f : 20.0f);
    if (In(n, 49, 54))
        return own(2, 0x053 + (n - 49));
    // Three files of four motions each: the set alternates and the last two of each four add
    // sequence 1. For n = 61, i is 2, which gives set 2, file 0x169 and sequence 1.
    if (In(n, 55, 66)) {
        const int file = n <= 58 ? 0x168 : n <= 62 ? 0x169 : 0x174;
        const int i = (n - 55) % 4;
        Row r = own(i % 2 == 0 ? 2 : 3, file, 20.0f, 0x20);
        return i >= 2 ? withSeq(r, r.set, 1) : r;
    }
    if (In(n, 67, 70))
        return own(n % 2 == 1 ? 2 : 3, n <= 68 ? 0x063 : 0x190, 20.0f, 0);
    if (In(n, 71, 77))
        return seven(71, 3, 0x22, n);
    // These four numbers fill the gaps after each seven-step set and share one file; only the
    // flags change.
    if (n == 78 || n == 86 || n == 94 || n == 102)
        return own(2, 0x102, 0.0f, n == 78 || n == 94 ? 0x20 : 0x22);
    if (In(n, 79, 85))
        return seven(79, 2, 0x22, n);
    if (In(n, 87, 93))
        return seven(87, 2, 0x20, n);
    if (In(n, 95, 101))
        return seven(95, 3, 0x20, n);
    if (In(n, 103, 106))
        return own(n == 103 || n == 106 ? 3 : 2, 0x103, 0.0f, n <= 104 ? 0x22 : 0x20);
    if (In(n, 107, 114))
        return aim(n <= 110 ? 2 : 3, (n - 107) % 4, false);
    if (In(n, 115, 120))
        return aim(n <= 117 ? 2 : 3, (n - 115) % 3, true);
    if (In(n, 121, 124))
        return withSeq(own(n % 2 == 1 ? 2 : 3, 0x200, 3.0f, 0x20), n % 2 == 1 ? 2 : 3, n <= 122 ? 0 : 1);
    // Four groups of three steps. For n = 132, i is 1 and the set is 2, giving file 0x332 with
    // flags 0x20 and no sequence, since only set 3 has sequences on steps 1 and 2.
    if (In(n, 125, 136)) {
        const int i = (n - 125) % 3;
        const int set = (n <= 127 || n >= 134) ? 3 : 2;
        const std::uint32_t flags = n <= 130 ? 0x22 : 0x20;
        Row r = own(set, i == 0 ? 0x330 : i == 1 ? 0x332 : 0x333, 0.0f, flags);
        if (i == 0) {
            r = withLayers(r, set, 0x331, 0);
            // Undoes what withLayers set for a lone layer, so PlayMotion keeps the current
            // layerValue when these start. LayerWeights therefore names 125, 128, 131 and 134
            // itself.
            r.singleLayer = false;
        } else if (set == 3) {
            r = withSeq(r, 3, 0);
        }
        return r;
    }
    if (In(n, 137, 146)) {
        if (n <= 142)
            return own(n <= 139 ? 2 : 3, 0x070 + (n - (n <= 139 ? 137 : 140)), 0.0f, 0x20);
        return own(n <= 144 ? 2 : 3, 0x073 + (n - (n <= 144 ? 143 : 145)), 0.0f, 0x20);
    }
    if (In(n, 147, 152)) {
        const int set = n <= 149 ? 2 : 3;
        const int i = n - (n <= 149 ? 147 : 150);
        return i == 0 ? withSeq(own(set, 0x80c, 20.0f, 0x20), set, 0) : own(set, 0x80c + i, 10.0f, 0x20);
    }
    // Here i / 2 is the sequence and the parity of i the set. Motion 156 has i = 3: set 3, file
    // 0x173, sequence 1.
    const int i = (n - 153) % 4;
    const int set = i % 2 == 0 ? 2 : 3;
    return withSeq(own(set, n <= 156 ? 0x173 : 0x191, 10.0f, 0x20), set, i / 2);
}

// Turns the two markers into real flags and passes other values through. The held marker swaps bit
// 0x20 for 0x40, so head A gets 0x40 and head B 0x42.
std::uint32_t em0102::FlagsOf(const cMotionRow& row, int side)
{
    const std::uint32_t own = side == 2 ? hd::kFlagsB : hd::kFlagsA;
    if (row.flags == kOwnFlags)
        return own;
    if (row.flags == kOwnHeld)
        return (own & ~0x20u) | 0x40u;
    return row.flags;
}

// Starts motion n from its row and returns 1, or 0 for an unknown id, a number out of range, or
// motion 0 or 1 when it is already the current one. Commands and the follow-up in Update both come
// through here.
int em0102::PlayMotion(int n)
{
    const int side = SideOf(objId);
    if (side == 0)
        return 0;
    // Only motions 125 to 136 keep a confirmed catch. This runs before the range check, so a
    // refused number clears it too.
    if (n < 125 || n > 136)
        catchConfirmed = 0;
    if (n < 0 || n >= kMotions)
        return 0;
    cMotionRow row = RowOf(n);
    // Asking again for the current 0 or 1 must not restart it. Going between 0 and 1 uses no
    // blend, as NextAfterEnd alternates them, while coming from another motion takes 5 in place of
    // the row's 0.
    if (n <= 1) {
        if (motionNumber == n)
            return 0;
        row.blend = motionNumber == 0 || motionNumber == 1 ? 0.0f : 5.0f;
    }
    // Head B plays head A's file of a row mirrored (its own flags).
    const std::uint32_t playFlags = FlagsOf(row, side);
    const MotionNames* set = row.set == 3 ? &MotionsB() : &MotionsA();
    const MotionNames* seqSet = row.seqSet == 3 ? &MotionsB() : row.seqSet == 2 ? &MotionsA() : nullptr;
    // Recorded before the file is asked for, so it holds the request whether or not a file comes
    // back.
    played = cPlayed{n, set == &MotionsB() ? 3 : 2, row.number, playFlags, row.blend};
    if (const MotFile m = set->NeedMotion(row.number)) {
        std::uint32_t seqSize = 0;
        // A row without a sequence, or one whose sequence is not found, falls through to a plain
        // Play of the same file.
        const void* seq = seqSet != nullptr && row.k >= 0 ? seqSet->FindSequence(row.number, row.k, &seqSize) : nullptr;
        if (seq != nullptr)
            motion.PlaySeq(m, seq, seqSize, row.blend, 0.0f, timeScale, playFlags, 0);
        else
            motion.Play(m, row.blend, 0.0f, timeScale, playFlags, 0);
        // The pointers must be cleared along with the layers, because Update writes weights
        // through them and would otherwise reach layers of the previous motion.
        motion.ResetLayers();
        layerA = layerB = nullptr;
        const MotionNames& layers = row.layerSet == 3 ? MotionsB() : MotionsA();
        if (row.layerA != 0)
            if (const MotFile a = layers.FindMotion(row.layerA))
                layerA = motion.AddLayer(a, 0.0f, 0);
        if (row.layerB != 0)
            if (const MotFile b = layers.FindMotion(row.layerB))
                layerB = motion.AddLayer(b, 0.0f, 0);
    }
    if (row.singleLayer)
        layerValue = 0.0f;
    if (n == 125 || n == 134) {
        PlaySe(103, static_cast<int>(em0100::kOwner), 1, 0);
        PlaySe(119, static_cast<int>(em0100::kOwner), 1, 0);
    }
    motionNumber = n;
    motionEnded = 0;
    return 1;
}

// Returns the number to play next, -1 to stay on the ended motion, or -2 to begin vanishing, which
// only a severed copy gets.
int em0102::NextAfterEnd(int side, int n, bool severedCopy)
{
    using hd::In;
    // 0 and 1 follow each other in turn, on either head.
    if (n == 0 || n == 1)
        return 1 - n;
    if (n == 32)
        return 27;
    if (n == 33)
        return 30;
    // Closing motions: an attached head holds the last one, while a severed copy that ends 77 or
    // 101, its starting motions, goes on to vanish.
    if (n == 77 || n == 85 || n == 93 || n == 101 || n == 147 || n == 148 || n == 150 || n == 151)
        return severedCopy ? -2 : -1;
    if (In(n, 6, 9) || In(n, 11, 14) || In(n, 26, 31) || In(n, 36, 39) || In(n, 41, 44) || n == 46 || n == 47 ||
        n == 49 || n == 50 || n == 52 || n == 53 || In(n, 71, 76) || In(n, 79, 84) || In(n, 87, 92) ||
        In(n, 95, 100) || n == 125 || n == 127 || n == 128 || n == 130 || n == 131 || n == 133 || n == 134 ||
        In(n, 136, 138) || n == 140 || n == 141 || In(n, 143, 146))
        return -1;
    // Whatever is not listed above goes back to the head's own starting motion. Motion 126, for
    // example, leads to 0 on head A and 1 on head B.
    return side == 2 ? 1 : 0;
}

// Splits layerValue into the weights of the two layers and returns 1; when the motion has no such
// layers it returns 0 and leaves both outputs untouched.
int em0102::LayerWeights(int n, float value, float* a, float* b)
{
    if (RowOf(n).singleLayer || n == 125 || n == 128 || n == 131 || n == 134) {
        *a = value;
        *b = 0.0f;
        return 1;
    }
    // The sign picks the layer: -0.4 gives a = 0.4 and b = 0, while 0.25 gives a = 0 and b = 0.25.
    if (n >= 107 && n <= 120) {
        *a = value > 0.0f ? 0.0f : -value;
        *b = value > 0.0f ? value : 0.0f;
        return 1;
    }
    return 0;
}

// Starts file 0 of set A directly with flags 0 on either head, bypassing PlayMotion and its side
// flags. The broken word set here makes Update strip the targetable and body push flags each
// frame.
void em0102::Break()
{
    broken = 1;
    motionNumber = 0;
    motionEnded = 0;
    if (const MotFile m = MotionsA().FindMotion(0x000))
        motion.Play(m, 20.0f, 0.0f, timeScale, 0, 0);
    ApplyMeshState();
}

void em0102::SetupMeshGroups()
{
    meshCtrl_ = static_cast<cMeshCtrl*>(Member(ObjMem::MeshCtrl, 0));
    if (meshCtrl_ != nullptr)
        for (int g = 0; g < 5; ++g)
            for (int m : hd::kGroupMeshes[g]) {
                // The stop at -1 is needed because the rest of a short row is filled with zeros,
                // which would add mesh 0. Group 2 begins with -1 and so gets no mesh.
                if (m < 0)
                    break;
                meshCtrl_->Add(*this, g, m);
            }
    woundA = woundB = broken = 0;
}

// Runs from Break and from each PostUpdate that is neither frozen nor vanishing, so a change of
// the wound words shows by the next such frame.
void em0102::ApplyMeshState()
{
    if (meshCtrl_ == nullptr)
        return;
    meshCtrl_->Select(MeshGroup());
    meshCtrl_->Apply();
}

// Volumes 0 and 1 are the weak ones. The lowest index wins when both are hit, so the sphere on
// bone 7 comes before the capsule.
cDmgWk* em0102::GetWeakHit()
{
    for (int i = 0; i < 2; ++i)
        if (damageVolume(i).IsHit() != 0)
            return &damageVolume(i);
    return nullptr;
}

// Same search over the volumes from 2 up, kept apart so that the caller can tell an armour hit
// from a weak one.
cDmgWk* em0102::GetArmourHit()
{
    for (int i = 2; i < kDamageVolumes; ++i)
        if (damageVolume(i).IsHit() != 0)
            return &damageVolume(i);
    return nullptr;
}

int em0102::WindowType(int kind)
{
    return hd::kWindowKinds.TypeOf(kind, nullptr);
}

float em0102::WindowExtra(int kind)
{
    return kind == 3 || kind == 4 ? 0.0f : hd::kWindowExtra;
}

// The window volumes: double damage while the boss that carries it runs its
// timed state; none at a time scale of 0.01 or less.
int em0102::BuildSeqAttacks()
{
    cGameObj* parent = link.Parent();
    // The id is compared before the cast because the parent link can hold another kind of object;
    // with no parent, or another one, the windows are not timed.
    const bool timed = parent != nullptr && parent->objId == em0100::kId &&
                       static_cast<cEnemyObj*>(parent)->timedStateActive != 0;
    const cSeqAttackFrame frame{0, hd::kWindowExtra, -1, timed, false};
    const int n = BuildSeqAttackVolumes(*this, seqWindows, kAttackVolumes, hd::kWindowKinds, frame,
                                        [this](int i) -> cAtHit& { return windowAttack(i); });
    // The frame gave the same extra value to every window, so it is replaced per kind once they
    // are built: kinds 3 and 4 drop to 0 and the rest keep 120.
    for (int i = 0; i < n; ++i) {
        windowAttack(i).attackValue = WindowExtra(seqWindows[i].kind);
        windowAttack(i).targetFilter = WindowFilter(seqWindows[i].kind);
    }
    return n;
}

// em0102::Init. In: one of its four ids, the pack of its side's model and
// "em0102.dat" for the motions. Out: 1000 hit points, the volumes, the
// first motion (a severed copy's 30b with 0 hit points); 0 for another id
// or when the model or its motion layers do not load.
int em0102::Init()
{
    const int side = SideOf(objId);
    if (side == 0)
        return 0;
    const char* name = side == 2 ? "em0103" : "em0102";
    char model[40], textures[40];
    // Side 2 gives em0103.dat\em0103.wmb: the model comes from the head's own pack, unlike the
    // motions.
    std::snprintf(model, sizeof model, "%s.dat\\%s.wmb", name, name);
    std::snprintf(textures, sizeof textures, "%s.dat\\%s.wtb", name, name);
    if (FamilyBody::LoadModelAndLayers(*this, name, model, textures) == 0)
        return 0;
    // Cloth B also takes its collision capsules from its own file.
    for (int i = 0; i < 2; ++i) {
        char path[40];
        std::uint32_t size = 0;
        std::snprintf(path, sizeof path, "%s.dat\\%s_0_%d.clp", name, name, i);
        // A cloth file that is not found is skipped and does not fail Init.
        if (const void* clp = FindFile(path, &size))
            cloths_[i]->LoadClp(clp, size, this, this, hd::kClothFactor);
    }
    {
        char path[40];
        std::uint32_t size = 0;
        std::snprintf(path, sizeof path, "%s.dat\\%s_0_1.clh", name, name);
        if (const void* clh = FindFile(path, &size))
            cloths_[1]->LoadClh(clh, size, this);
    }
    SetupMeshGroups();
    UpdateMatrices();
    // Flags are changed with atomic bit operations, here and in Update, so the other bits survive
    // a change made at the same moment elsewhere.
    flags.fetch_or(kFlagTargetable | kFlagAlwaysLockable);
    TargetManager::Add(this);
    lockOnBone = subAimBone = hd::kAimBone;
    lockOnOffset = D3DXVECTOR4(0.0f, 0.2f, 4.0f, 1.0f);
    aimFloatA = 999999.875f;
    aimFloatB = 0.3f;
    aimFloatC = 5.0f;
    SetHp(kHp, -1);
    SetAllBoneFlags(1);
    timeScale = timeScaleHandle.SetChannel(2);
    SetDrawLayer(8);
    SetSortKey(8);
    SetCenterBone(hd::kCentreBone);
    SetMeshFlag8(0);
    // Only the spawn word 1 makes a severed copy; any other value gives a head attached to the
    // body.
    severed = spawnWordA == 1 ? 1 : 0;
    if (severed != 0) {
        const int n = side == 2 ? hd::kSeveredMotionB : hd::kSeveredMotionA;
        if (const MotFile m = MotionsB().FindMotion(0x30b))
            motion.Play(m, 0.0f, 0.0f, timeScale, side == 2 ? 0x20u : 0x22u, 0);
        // Storing 77 or 101 is what later makes NextAfterEnd answer -2 and start the vanishing.
        // The hit points are zeroed after SetHp filled them, which also makes AcceptsCounter
        // refuse.
        motionNumber = n;
        hp = 0;
    } else {
        // Head A starts on motion 0 and head B on 1. The motion number serves as the file number
        // because rows 0 and 1 map to files 0 and 1.
        const int n = side == 2 ? 1 : 0;
        if (const MotFile m = MotionsA().NeedMotion(n))
            motion.Play(m, 0.0f, 0.0f, 1.0f, side == 2 ? 2u : 0u, 0);
        motionNumber = n;
        // Only an attached head gets its bone pair and copyBack; a severed copy leaves them alone.
        headBone[0].bodyBone = side == 2 ? em0100::kHeadBoneB : em0100::kHeadBoneA;
        copyBack = headBone;
    }
    motionEnded = 0;
    motion.Update();

    const auto at = [](float x, float y, float z) { return D3DXVECTOR4(x, y, z, 1.0f); };
    // Each row holds the forward offset on the aim bone and the capsule's size; kPushDrop gives
    // the height. The third capsule sits at (0, -0.2, 1.8) with 2.4.
    constexpr float kPush[4][2] = {{0.0f, 3.4f}, {1.0f, 3.4f}, {1.8f, 2.4f}, {3.2f, 2.2f}};
    constexpr float kPushDrop[4] = {0.0f, 0.0f, -0.2f, -0.4f};
    for (int i = 0; i < 4; ++i)
        push_[i]->SetUprightCapsule(at(0.0f, kPushDrop[i], kPush[i][0]), kPush[i][1], 0.0f, hd::kAimBone, &hitOwner,
                                    0, hd::kPushImmovable);
    for (cObjHit* p : push_) {
        p->weight = hd::kPushWeight;
        p->flags |= hd::kPushImmovable;
    }
    const D3DXVECTOR4 zero = at(0.0f, 0.0f, 0.0f), tip = at(0.0f, 0.0f, 2.0f);
    damageVolume(0).SetSphere(1, &hitOwner, 7, at(0.0f, 0.1f, 3.7f), 0.4f);
    damageVolume(1).SetCapsuleTwoBones(1, &hitOwner, 5, zero, 3.0f, 8, tip);
    damageVolume(2).SetCapsuleTwoBones(1, &hitOwner, 1, zero, 3.0f, 3, zero);
    damageVolume(3).SetCapsuleTwoBones(1, &hitOwner, 3, zero, 3.0f, 5, zero);
    // The same capsule as volume 1. Volume 1 also rejects types 0, 1 and 2, so those can register
    // here only as armour hits.
    damageVolume(4).SetCapsuleTwoBones(1, &hitOwner, 5, zero, 3.0f, 8, tip);
    for (int type : {0, 1, 2})
        damageVolume(1).AddRejectType(type);
    for (int i = 0; i < kDamageVolumes; ++i) {
        damageVolume(i).flags |= 2;
        // 404 and 401 are the types of window kinds 2 and 3, so a head's volumes turn down attacks
        // of the kinds the heads make themselves.
        for (int type : {404, 401, 267})
            damageVolume(i).AddRejectType(type);
    }
    // Off until the first Update, which sets it again on each frame while the head is not broken.
    flags.fetch_and(~kFlagBodyPush);
    SetMeshFlag2(1);
    SetBatchValue(1);
    catchConfirmed = 0;
    vanishTimer = 0.0f;
    return 1;
}

void em0102::UpdateCloth()
{
    if (em0100Shared::Frozen())
        return;
    for (cCloth* c : cloths_)
        c->Simulate(timeScale);
}

void em0102::OnEventBegin(int argument)
{
    BuildEventPalettes(argument, GetCurrentEventNumber());
}

int em0102::BuildEventPalettes(int argument, int event)
{
    return BuildListedEventPalettes(*this, argument, event, hd::kPaletteEvents, hd::kPaletteMeshes);
}

// Releases the same mesh list that OnEventBegin handed over, without looking at the event number.
// Keep both on one list.
void em0102::OnEventEnd(int argument)
{
    static_cast<void>(argument);
    ReleaseListedEventPalettes(*this, hd::kPaletteMeshes);
}

// A head with no hit points refuses, which covers severed copies, and so does a model without bone
// 8.
int em0102::AcceptsCounter() const
{
    return hp > 0 && HasBone(hd::kReferenceBone) != 0 ? 1 : 0;
}

// Runs on the head's own Update as the queue is drained. A command it does not know, or a wound
// value other than 1 or 2, changes nothing.
void em0102::ApplyCommand(std::int32_t command, std::int32_t value)
{
    if (command == kCommandMotion)
        PlayMotion(value);
    else if (command == kCommandLayerValue)
        layerValue = std::bit_cast<float>(value);
    else if (command == kCommandFadeEffect)
        EspManager::CallEffectOnHandle(&motionEffects.effectC, em0100::kOwner, value, &timeScaleHandle, this,
                                       static_cast<int>(0x80000000u), nullptr, 0);
    else if (command == kCommandCatchConfirmed)
        catchConfirmed = value != 0 ? 1 : 0;
    else if (command == kCommandWound && value == 1)
        SetWoundA();
    else if (command == kCommandWound && value == 2)
        SetWoundB();
    else if (command == kCommandBreak)
        Break();
}

// em0102::Update: the boss's queued motions, the vanish of a severed copy,
// the bone it hangs on, the layers' weights, the motion after an ended one,
// one motion frame and its bones (the boss copies bone 1 in its PostUpdate).
void em0102::Update()
{
    if (sh::Frozen())
        return;
    // Drained first, so a motion ordered for this frame clears motionEnded before the follow-up
    // below is considered, and its layers get weights before it advances.
    ObjCommandQueue::Drain(
        *this,
        [](cObj& target, const ObjCommandQueue::cCommand& c, void*) {
            static_cast<em0102&>(target).ApplyCommand(c.command, c.value);
        },
        nullptr);
    // The countdown uses the time scale left from the last normal frame, since this branch returns
    // before it is read again. The 120 last 120 frames at scale 1 and 240 at 0.5.
    if (vanishTimer > 0.0f) {
        SetMeshFlag10(0);
        Deactivate();
        vanishTimer -= timeScale;
        if (vanishTimer <= 0.0f)
            Retire();
        return;
    }
    timeScale = timeScaleHandle.GetScale();
    if (link.Parent() != nullptr)
        link.Follow(*this);
    timeScale = GetTimeScale();
    motion.SetSpeed(timeScale);
    if (broken != 0)
        flags.fetch_and(~kFlagTargetable);
    float a = 0.0f, b = 0.0f;
    if (LayerWeights(motionNumber, layerValue, &a, &b) != 0) {
        // A layer pointer stays null when its file was not found, so each is tested on its own.
        if (layerA != nullptr)
            layerA->weight = a;
        if (layerB != nullptr)
            layerB->weight = b;
    }
    // Starting one of these motions already cleared the word; this drops a confirmation that a
    // command set while it was playing.
    if (motionNumber >= 22 && motionNumber <= 25 && motion.seq.TestFlagA(6) != 0)
        catchConfirmed = 0;
    if ((motionNumber == 127 || motionNumber == 136) && motion.seq.TestFlagA(30) != 0)
        SetPadVibration(0, 1.0f, 1.0f, 15, 0);
    // Tests the end reported by the previous frame's motion.Update, so the next motion starts one
    // Update after the last one ended and advances at once below.
    if (motionEnded != 0) {
        const int next = NextAfterEnd(SideOf(objId), motionNumber, severed != 0);
        if (next == -2)
            vanishTimer = hd::kVanishFrames;
        else if (next >= 0)
            PlayMotion(next);
    }
    motionEnded = motion.Update() != 0 ? 1 : 0;
    // Has to follow motion.Update so that the events belong to the frame just reached.
    ObjFireSeqEvents(*this);
    if (broken != 0)
        flags.fetch_and(~kFlagBodyPush);
    else
        flags.fetch_or(kFlagBodyPush);
    // Recomputed each frame, so the aim motions 107 to 120 move the lock-on point onto the bone
    // itself and the offset from Init returns as soon as they are left.
    lockOnOffset = motionNumber >= 107 && motionNumber <= 120 ? D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f)
                                                               : D3DXVECTOR4(0.0f, 0.2f, 4.0f, 1.0f);
    UpdateMatrices();
}

void em0102::PostUpdate()
{
    if (sh::Frozen())
        return;
    // Returns before the parent's state is copied, otherwise an active boss would switch the
    // vanishing head back on.
    if (vanishTimer > 0.0f) {
        Deactivate();
        return;
    }
    ApplyMeshState();
    // An attached head takes its parent's active state each frame; without a parent the state is
    // left as it is.
    if (cGameObj* parent = link.Parent()) {
        if (parent->IsActive())
            Activate();
        else
            Deactivate();
    }
    BuildSeqAttacks();
}

// Null for a null object or an id that is not one of the four; the id is tested before the cast.
em0102* AsEm0102(cObj* object)
{
    return object != nullptr && em0102::SideOf(object->objId) != 0 ? ObjCastAs<em0102>(object) : nullptr;
}
