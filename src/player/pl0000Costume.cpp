// The player's costumes: one loader walking a table of the 33 costumes
// (model, expression, cloth parts and options, effect banks, texA and mesh
// particulars), the mesh rules, and the companion-model loaders.

#include "player/pl0000.h"

#include "effectobj/et000a.h"
#include "effectobj/et0010.h"
#include "player/BaseCostume.h"
#include "player/pl0021.h"

#include "esp/EspBankTable.h"
#include "file/FileRegistry.h"
#include "hw/app/GameFlags.h"
#include "hw/memory/HwHeapLayout.h"
#include "model/ExpFile.h"
#include "model/cModelMesh.h"
#include "model/node/cModelNode.h"
#include "state/GameProgress.h"

#include <cstdio>
#include <span>

namespace {

// One cloth file load: part, kinds in order ('p' clp, 'w' clw, 'h' clh), stem.
struct cClothStep {
    // Index into the wearer's mCloth. A table may name a part twice, as kClothE does with part 3,
    // to feed one cloth from files of two stems.
    std::int8_t part;
    // Each letter is one file load, done left to right. The loader tests for 'p' and 'w' and takes
    // whatever else it meets as 'h'.
    const char* kinds;
    const char* stem;
};

// The position of a stem in mCloth differs from table to table: pl0010_0_3 is part 3 here, part 2
// in kClothC and part 5 in kClothO. A row's groundParts has to follow its table, so changing a
// part number means changing that mask too.
constexpr cClothStep kClothA[] = {{0, "p", "pl0010_0_0"},   {1, "pwh", "pl0010_0_1"}, {2, "pw", "pl0010_0_2"},
                                  {3, "phw", "pl0010_0_3"}, {4, "p", "pl0010_0_4"},   {5, "ph", "pl0010_0_5"}};
constexpr cClothStep kClothB[] = {
    {0, "ph", "em1000_0_0"}, {1, "p", "em1000_0_1"}, {2, "ph", "em1000_0_2"}, {3, "p", "em1000_0_3"}};
constexpr cClothStep kClothC[] = {{0, "pwh", "pl0010_0_1"}, {1, "pw", "pl0010_0_2"}, {2, "phw", "pl0010_0_3"}};
constexpr cClothStep kClothD[] = {{1, "pwh", "pl002a_0_1"}, {2, "pw", "pl002a_0_2"}, {3, "ph", "pl002a_0_3"},
                                  {4, "ph", "pl002a_0_4"},  {5, "ph", "pl002a_0_5"}};
// The stems are member names inside the wearer's own pack, so the pl0010_0_3 entry here is looked
// up in pl002c.dat and not in the pack of costume 0x10000.
constexpr cClothStep kClothE[] = {{1, "pwh", "pl002c_0_1"}, {2, "pw", "pl002c_0_2"}, {3, "ph", "pl002c_0_3"},
                                  {3, "w", "pl0010_0_3"},   {4, "p", "pl002c_0_4"},  {5, "ph", "pl002c_0_5"}};
constexpr cClothStep kClothF[] = {{0, "ph", "pl002f_0_0"}, {1, "ph", "pl002f_0_1"}, {2, "pwh", "pl0010_0_1"},
                                  {3, "pw", "pl0010_0_2"}, {4, "phw", "pl0010_0_3"}};
constexpr cClothStep kClothG[] = {
    {0, "p", "pl0030_0_0"}, {2, "p", "pl0030_0_2"}, {3, "p", "pl0030_0_3"}, {4, "p", "pl0030_0_4"}};
constexpr cClothStep kClothH[] = {{0, "pw", "pl0010_0_2"}};
// The clp of parts 0 to 3 is loaded for all four before the first clh or clw, which is why each
// part appears twice.
constexpr cClothStep kClothI[] = {{0, "p", "pl0041_0_0"},  {1, "p", "pl0041_0_1"},  {2, "p", "pl0041_0_2"},
                                  {3, "p", "pl0041_0_3"},  {0, "hw", "pl0041_0_0"}, {1, "hw", "pl0041_0_1"},
                                  {2, "w", "pl0041_0_2"},  {3, "w", "pl0041_0_3"}};
constexpr cClothStep kClothJ[] = {
    {0, "p", "pl0067_0_0"}, {1, "p", "pl0067_0_1"}, {2, "p", "pl0067_0_4"}, {3, "p", "pl0067_0_5"}};
constexpr cClothStep kClothK[] = {{0, "ph", "pl002f_0_0"}, {1, "ph", "pl002f_0_1"}, {2, "pw", "pl0010_0_2"}};
constexpr cClothStep kClothL[] = {
    {0, "ph", "pl0083_0_0"}, {1, "ph", "pl0083_0_1"}, {2, "ph", "pl0083_0_2"}, {3, "p", "pl006e_0_6"}};
constexpr cClothStep kClothM[] = {{0, "pwh", "pl0034_0_0"}, {1, "p", "pl0034_0_1"}, {2, "p", "pl0034_0_2"},
                                  {3, "p", "pl0034_0_3"},   {4, "p", "pl0034_0_4"}};
constexpr cClothStep kClothN[] = {{0, "ph", "pl008a_0_0"}, {1, "pw", "pl0010_0_2"}};
constexpr cClothStep kClothO[] = {{0, "ph", "pl0083_0_0"},  {1, "ph", "pl0083_0_1"}, {2, "ph", "pl0083_0_2"},
                                  {3, "pwh", "pl0010_0_1"}, {4, "pw", "pl0010_0_2"}, {5, "phw", "pl0010_0_3"}};
constexpr cClothStep kClothP[] = {
    {0, "ph", "pl008a_0_0"}, {1, "pwh", "pl0010_0_1"}, {2, "pw", "pl0010_0_2"}, {3, "phw", "pl0010_0_3"}};

// One bit per cloth part in an 8-bit mask: Part(0) | Part(5) is 1 + 32 = 33. A part above 7 would
// be cut to 0 by the cast.
constexpr std::uint8_t Part(int p) { return static_cast<std::uint8_t>(1u << p); }
constexpr std::int8_t kNoMesh = -1;

// The first two values pick a row of kBankNames; kBanksNone leaves effect slots 0 and 1 at
// kNoEffectBank.
enum eBanks : std::uint8_t { kBanksFirst, kBanksSecond, kBanksNone };

// The table rows fill these fields by position, so a field added or moved here needs the same
// change in each row of kCostumes.
struct cCostumeRow {
    // Search key of FindRow. Its low 16 bits also name the pack and the third effect bank in hex,
    // so 0x1002a gives pl002a.
    std::uint32_t id;
    const char* model;   // .wmb/.wtb stem (and .exp stem when expression)
    const char* pack;    // null: named after the id
    bool expression;
    std::span<const cClothStep> cloth;
    // Mask built with Part(); each set bit turns on groundOn for that cloth after loading.
    std::uint8_t groundParts;
    // Gives cloth part 5 its followStrength, so it is set just on rows whose cloth table fills
    // part 5 (kClothA, kClothD, kClothE).
    bool pull;
    bool hide27;
    bool batch10;
    std::int8_t layer19Mesh;
    // Full member name including its extension. The rows that have one are the same four costumes
    // as in kCarrierCostumes, where UpdateCostumeMeshes swaps this texture onto mesh 0.
    const char* texA;
    eBanks banks;
    // Index into the four-entry bank array. Slots 0 and 1 are taken by the shared banks, so the
    // rows that use this choose 2 or 3.
    std::int8_t thirdBankSlot;  // -1: none
};

// clang-format off
constexpr cCostumeRow kCostumes[] = {
    {0x10000, "pl0010", nullptr, true, kClothA, Part(3), true, true, true, kNoMesh, "pl0010texA.wtb", kBanksFirst, -1},
    {0x10020, "pl0020", nullptr, true, kClothB, 0, false, false, false, kNoMesh, nullptr, kBanksSecond, -1},
    {0x10023, "pl0023", nullptr, false, {}, 0, false, false, false, kNoMesh, nullptr, kBanksFirst, -1},
    {0x10025, "pl0025", nullptr, true, kClothC, Part(2), false, true, false, kNoMesh, nullptr, kBanksFirst, -1},
    {0x10026, "pl0026", nullptr, true, kClothC, Part(2), false, true, false, kNoMesh, nullptr, kBanksFirst, -1},
    {0x10027, "pl0027", nullptr, true, kClothC, Part(2), false, true, false, kNoMesh, nullptr, kBanksFirst, -1},
    {0x1002a, "pl002a", nullptr, true, kClothD, 0, true, true, false, kNoMesh, nullptr, kBanksFirst, -1},
    {0x1002c, "pl002c", nullptr, true, kClothE, 0, true, true, false, kNoMesh, nullptr, kBanksFirst, -1},
    {0x1002d, "pl002d", nullptr, true, kClothC, Part(2), false, true, false, kNoMesh, nullptr, kBanksFirst, -1},
    {0x1002e, "pl002e", nullptr, true, kClothC, Part(2), false, true, false, kNoMesh, nullptr, kBanksFirst, -1},
    {0x1002f, "pl002f", nullptr, true, kClothF, Part(4), false, true, false, kNoMesh, nullptr, kBanksFirst, -1},
    {0x10030, "pl0030", nullptr, true, kClothG, 0, false, false, false, kNoMesh, nullptr, kBanksFirst, -1},
    {0x1004b, "pl004b", nullptr, true, kClothA, Part(3), true, false, false, 13, "pl004btexA.wtb", kBanksSecond, -1},
    {0x10052, "pl004b", "pl0052.dat", true, kClothA, Part(3), true, false, false, kNoMesh, "pl004btexA.wtb", kBanksNone, -1},
    {0x10060, "pl0060", nullptr, true, kClothH, 0, false, false, false, kNoMesh, nullptr, kBanksSecond, -1},
    {0x10061, "pl0061", nullptr, true, kClothH, 0, false, false, false, kNoMesh, nullptr, kBanksSecond, -1},
    {0x10062, "pl0062", nullptr, true, kClothH, 0, false, false, false, kNoMesh, nullptr, kBanksSecond, -1},
    {0x10064, "pl0064", nullptr, true, kClothA, Part(3), true, false, false, kNoMesh, "pl004btexA.wtb", kBanksSecond, -1},
    {0x10066, "pl0066", nullptr, true, kClothI, 0, false, false, false, kNoMesh, nullptr, kBanksSecond, -1},
    {0x10067, "pl0067", nullptr, true, kClothJ, 0, false, false, false, kNoMesh, nullptr, kBanksSecond, -1},
    {0x10068, "pl0068", nullptr, true, kClothH, 0, false, false, false, kNoMesh, nullptr, kBanksSecond, -1},
    {0x10069, "pl0069", nullptr, true, kClothH, 0, false, false, false, kNoMesh, nullptr, kBanksSecond, -1},
    {0x1006a, "pl006a", nullptr, true, kClothK, 0, false, false, false, kNoMesh, nullptr, kBanksSecond, -1},
    {0x1006e, "pl006e", nullptr, true, kClothL, Part(0), false, false, false, kNoMesh, nullptr, kBanksSecond, -1},
    {0x10070, "pl0070", nullptr, true, kClothL, Part(0), false, false, false, kNoMesh, nullptr, kBanksSecond, -1},
    {0x10072, "pl0072", nullptr, true, kClothL, Part(0), false, false, false, kNoMesh, nullptr, kBanksSecond, 3},
    {0x10074, "pl0074", nullptr, true, kClothM, 0, false, false, false, kNoMesh, nullptr, kBanksSecond, -1},
    {0x10075, "pl0075", nullptr, true, kClothN, 0, false, false, false, 5, nullptr, kBanksSecond, -1},
    {0x10083, "pl0083", nullptr, true, kClothO, Part(0) | Part(5), false, true, false, kNoMesh, nullptr, kBanksFirst, -1},
    {0x10085, "pl0085", nullptr, true, kClothO, Part(0) | Part(5), false, true, false, kNoMesh, nullptr, kBanksFirst, -1},
    {0x10087, "pl0087", nullptr, true, kClothO, Part(0) | Part(5), false, true, false, kNoMesh, nullptr, kBanksFirst, 2},
    {0x10089, "pl0089", nullptr, true, kClothM, 0, false, true, false, kNoMesh, nullptr, kBanksFirst, -1},
    {0x1008a, "pl008a", nullptr, true, kClothP, Part(3), false, true, false, 4, nullptr, kBanksFirst, -1},
};
// clang-format on
static_assert(std::size(kCostumes) == 33);

// Kept by hand beside the table: these are the rows with kBanksSecond plus 0x10052, which has
// kBanksNone. A new costume of this group must be entered here as well, since the mesh 27 rule and
// the companion stems ask this list and not the row.
constexpr std::uint32_t kSecondGroup[] = {0x10020, 0x1004b, 0x10052, 0x10060, 0x10061, 0x10062,
                                          0x10064, 0x10066, 0x10067, 0x10068, 0x10069, 0x1006a,
                                          0x1006e, 0x10070, 0x10072, 0x10074, 0x10075};
// Costumes whose meshes join the separate ordering group.
constexpr std::uint32_t kMarkedGroup[] = {0x10000, 0x10025, 0x10026, 0x10027, 0x1002a, 0x1002c, 0x1002d, 0x1002e,
                                          0x1002f, 0x10030, 0x10083, 0x10085, 0x10087, 0x10089, 0x1008a};
// In a costume of kMarkedGroup these meshes go to draw layer 19; in a costume outside it, a row's
// layer19Mesh can still move a single mesh there.
constexpr int kMarkedMeshes[] = {3, 4, 5, 6, 7, 12, 13};

// The effect bank ids stay the same for both costume groups; only the file registered under them
// changes, so banks[0] is 0x10000 for pl0000 and for pl0020 alike.
constexpr std::uint32_t kCostumeBankOwner = 0x10000;
constexpr std::uint32_t kWeaponBankOwner = 0x30080;
// First index is the costume group, second the bank slot: [1][0] is pl0020, registered under
// kCostumeBankOwner.
constexpr const char* kBankNames[2][2] = {{"pl0000", "wp0080"}, {"pl0020", "wp0081"}};
constexpr std::uint32_t kDrawFlagMesh1 = 0x2000000;
constexpr std::uint32_t kDrawFlagLayer19 = 0x2000;
constexpr int kLayer19 = 19;
constexpr int kHiddenMesh = 27;
constexpr int kBatchMesh = 10;
constexpr float kClothWeight = 0.5f;
constexpr float kPull = 0.02f;
constexpr int kPullPart = 5;
// Bones 145 to 149 get kKeepValuesFlag at load. UpdateCostumeMeshes reads 145, 146 and 147 through
// kCarrierEntries, and ResetCostumeForEvent zeroes 149.
constexpr int kControlBoneFirst = 145;
constexpr int kControlBoneLast = 149;
constexpr std::uint32_t kKeepValuesFlag = 0x10000;
constexpr std::size_t kPathSize = 64;

// Null for an id without a row. The result points into the constant table, so it stays valid and
// is never freed.
const cCostumeRow* FindRow(std::uint32_t id)
{
    for (const cCostumeRow& r : kCostumes)
        if (r.id == id)
            return &r;
    return nullptr;
}

bool InList(std::span<const std::uint32_t> list, std::uint32_t id)
{
    for (std::uint32_t v : list)
        if (v == id)
            return true;
    return false;
}

// "pack\\member" of the row's pack; null (no file) when missing.
void* CostumeFile(const cCostumeRow& row, const char* member, const char* ext, std::uint32_t* size)
{
    // A row without a pack name gets one from its id: 0x1002a & 0xffff is 0x2a, printed as
    // pl002a.dat.
    char pack[kPathSize];
    if (row.pack != nullptr)
        std::snprintf(pack, sizeof pack, "%s", row.pack);
    else
        std::snprintf(pack, sizeof pack, "pl%04x.dat", static_cast<unsigned>(row.id & 0xffffu));
    char path[kPathSize * 2];
    // snprintf returns the length the whole name needs, even when it had to cut it, so a result of
    // sizeof path or more means a truncated name. The size is zeroed first so that the early
    // return also leaves it defined.
    const int length = std::snprintf(path, sizeof path, "%s\\%s%s", pack, member, ext);
    *size = 0;
    // A name that does not fit names no file.
    if (length < 0 || static_cast<std::size_t>(length) >= sizeof path)
        return nullptr;
    return FindFile(path, size);
}

// Raises the bits on one mesh and does nothing when the model lacks that mesh, so callers can
// apply one rule to differing models.
void RaiseMeshFlag(cModel& m, int mesh, std::uint32_t bits)
{
    if (cModelMesh* p = m.GetMesh(mesh))
        p->SetFlags(bits, 1);
}

// The flag and the layer number are set as a pair; a mesh the model lacks is skipped.
void PutInLayer19(cModel& m, int mesh)
{
    if (cModelMesh* p = m.GetMesh(mesh)) {
        p->SetFlags(kDrawFlagLayer19, 1);
        p->SetDrawLayer(kLayer19);
    }
}

} // namespace

bool pl0000::IsSecondCostumeGroup(std::uint32_t id)
{
    return InList(kSecondGroup, id);
}

// Only an unknown id, a missing .wmb or a failed LoadModel makes this return 0. Expression, cloth
// and texA files are optional, and a missing one is passed over. The model has to be loaded first
// because the later steps look up its meshes and bones.
int pl0000::LoadCostumeModel(pl0000base& object, int id)
{
    const cCostumeRow* row = FindRow(static_cast<std::uint32_t>(id));
    if (row == nullptr)
        return 0;
    std::uint32_t wmbSize = 0, wtbSize = 0;
    void* wmb = CostumeFile(*row, row->model, ".wmb", &wmbSize);
    void* wtb = CostumeFile(*row, row->model, ".wtb", &wtbSize);
    if (wmb == nullptr || object.LoadModel(wmb, wmbSize, wtb, wtbSize) == 0)
        return 0;
    std::uint32_t size = 0;
    // Three conditions in a row: the row wants an expression, the pack holds the .exp, and ExpFile
    // accepts it. If one fails, the expression is left unbound and the load goes on.
    if (row->expression)
        if (void* exp = CostumeFile(*row, row->model, ".exp", &size))
            if (const ExpFile file = ExpFile::Make(exp, size))
                object.expression.Bind(&object, file);
    // Walks the row's table in order; an empty table, as for 0x10023, loads nothing. A part the
    // table leaves out, such as part 1 in kClothG, is not touched here.
    for (const cClothStep& s : row->cloth) {
        cCloth& c = object.mCloth[s.part];
        for (const char* k = s.kinds; *k != '\0'; ++k) {
            // For the kinds "pwh" this yields .clp, .clw and .clh in turn, each read with the same
            // stem into the same cloth.
            const char* ext = *k == 'p' ? ".clp" : *k == 'w' ? ".clw" : ".clh";
            void* data = CostumeFile(*row, s.stem, ext, &size);
            // Skips just this kind; the remaining kinds of the part are still tried.
            if (data == nullptr)
                continue;
            if (*k == 'p')
                c.LoadClp(data, size, &object, &object, kClothWeight);
            else if (*k == 'w')
                c.LoadClw(data, size, &object);
            else
                c.LoadClh(data, size, &object);
        }
    }
    // Turns the mask back into part numbers: 33 sets groundOn for parts 0 and 5. Clear bits leave
    // groundOn as it was.
    for (int p = 0; p < kCloths; ++p)
        if ((row->groundParts & Part(p)) != 0)
            object.mCloth[p].groundOn = 1;
    if (row->pull)
        object.mCloth[kPullPart].followStrength = kPull;
    // The rows of the first group without this flag, 0x10023 and 0x10030, still lose mesh 27 later
    // in UpdateOutfitMeshes, which goes by group.
    if (row->hide27)
        object.HideMesh(kHiddenMesh);
    if (row->batch10)
        if (cModelMesh* m = object.GetMesh(kBatchMesh))
            m->SetBatchValue(1);
    if (row->layer19Mesh != kNoMesh)
        PutInLayer19(object, row->layer19Mesh);
    // Rules for this one id that have no column in the table: a draw flag on mesh 0 and flag 8 on
    // bone 78.
    if (row->id == 0x10020) {
        RaiseMeshFlag(object, 0, kDrawFlagMesh1);
        if (cModelNode* bone = object.GetBone(78))
            bone->flags |= 8;
    }
    // Only binds the texture to the wearer. UpdateCostumeMeshes puts it on mesh 0 when the first
    // carrier has faded out.
    if (row->texA != nullptr)
        if (void* tex = CostumeFile(*row, row->texA, "", &size))
            object.mTexBankA.Bind(tex, size);
    return 1;
}

// Loads the model, then registers the effect banks and reports their ids by slot: 0 and 1 for the
// shared pair, 2 or 3 for a costume's own bank.
int pl0000::LoadCostumeBody(pl0000base& object, int id, std::uint32_t (&banks)[4])
{
    // Cleared before anything can fail, so a caller that gets 0 back sees kNoEffectBank in each
    // slot and no ids of an earlier costume.
    for (std::uint32_t& b : banks)
        b = kNoEffectBank;
    if (LoadCostumeModel(object, id) == 0)
        return 0;
    // Not null here: LoadCostumeModel has just found the same id.
    const cCostumeRow* row = FindRow(static_cast<std::uint32_t>(id));
    std::uint32_t size = 0;
    if (row->banks != kBanksNone) {
        const int g = row->banks == kBanksSecond ? 1 : 0;
        const std::uint32_t owners[2] = {kCostumeBankOwner, kWeaponBankOwner};
        // Slot 0 is the costume bank and slot 1 the weapon bank. The slot takes the owner id
        // whether or not the pack holds the .eff; only the registration depends on the file.
        for (int b = 0; b < 2; ++b) {
            if (void* eff = CostumeFile(*row, kBankNames[g][b], ".eff", &size))
                EspManager::RegisterBank(owners[b], kBankNames[g][b], eff, size);
            banks[b] = owners[b];
        }
    }
    // A bank under the costume's own id and name: 0x10087 registers pl0087 and puts 0x10087 in
    // slot 2, while 0x10072 uses slot 3.
    if (row->thirdBankSlot >= 0) {
        char name[kPathSize];
        std::snprintf(name, sizeof name, "pl%04x", static_cast<unsigned>(row->id & 0xffffu));
        if (void* eff = CostumeFile(*row, name, ".eff", &size))
            EspManager::RegisterBank(row->id, name, eff, size);
        banks[row->thirdBankSlot] = row->id;
    }
    return 1;
}

// Builds a wearer in a fixed order: model and banks, motion layers, mesh groups, then draw flags
// and bone flags. It works on any pl0000base and leaves the player's own fields, such as
// mCostumeId, to pl0000::LoadCostume.
int BaseCostume::LoadCostume(pl0000base& wearer, int id, std::uint32_t (&banks)[4])
{
    if (pl0000::LoadCostumeBody(wearer, id, banks) == 0)
        return 0;
    const cCostumeRow* row = FindRow(static_cast<std::uint32_t>(id));
    // This costume binds a motion of its own on the scene heap and, in turn, gets none of the mesh
    // groups set up below.
    if (row->id == pl0000::kCostumeWithOwnMotion)
        wearer.mCostumeMotion.Bind(&wearer, Hw::GetGameHeap(Hw::kHeapScene));
    // A zero here ends the load with the model, cloths and banks already in place; the caller gets
    // 0 and stops too.
    if (wearer.motion.AllocLayers() == 0)
        return 0;
    if (row->id != pl0000::kCostumeWithOwnMotion) {
        // Control 0 takes the even meshes and control 1 the odd ones, one mesh per group.
        // Select(2) therefore picks mesh 20 for control 0 and mesh 21 for control 1.
        static constexpr int kHands[2][4] = {{16, 18, 20, 22}, {17, 19, 21, 23}};
        for (int s = 0; s < 2; ++s) {
            for (int g = 0; g < 4; ++g)
                wearer.mMeshCtrl[s].Add(wearer, g, kHands[s][g]);
            wearer.mMeshCtrl[s].Select(2);
        }
        // Here a group holds two meshes: group 0 is 8 and 9, group 1 is 10 and 11, and group 0 is
        // the starting choice.
        wearer.mMeshCtrl[2].Add(wearer, 0, 8);
        wearer.mMeshCtrl[2].Add(wearer, 0, 9);
        wearer.mMeshCtrl[2].Add(wearer, 1, 10);
        wearer.mMeshCtrl[2].Add(wearer, 1, 11);
        wearer.mMeshCtrl[2].Select(0);
        // A single group with one mesh, so 0 is its only valid selection among the groups added
        // here.
        wearer.mMeshCtrl[3].Add(wearer, 0, 24);
        wearer.mMeshCtrl[3].Select(0);
    }
    if (row->id != pl0000::kCostumeWithOwnMotion && row->id != 0x10030)
        RaiseMeshFlag(wearer, 1, kDrawFlagMesh1);
    if (InList(kMarkedGroup, row->id))
        for (int mesh : kMarkedMeshes)
            PutInLayer19(wearer, mesh);
    // The end is inclusive, so five bones are visited; a model without one of them is skipped for
    // that number.
    for (int b = kControlBoneFirst; b <= kControlBoneLast; ++b)
        if (cModelNode* bone = wearer.GetBone(b))
            bone->flags |= kKeepValuesFlag;
    return 1;
}

// Moves the cloths by the distance the wearer covered since the last call, then simulates them at
// the wearer's time scale. The caller owns lastPosition and positionSet and must pass the same
// pair each time; setting positionSet to 0 makes the next call start afresh.
void BaseCostume::StepCloths(pl0000base& wearer, D3DXVECTOR4& lastPosition, std::int32_t& positionSet, bool stopped)
{
    const D3DXVECTOR4& p = wearer.Position();
    // Without this the first step would carry the cloths by the whole distance from a stale
    // position. With it, a first call at x = 100 moves them by 0 and a second at x = 103 by 3.
    if (positionSet == 0)
        lastPosition = p;
    positionSet = 1;
    const D3DXVECTOR4 moved(p.x - lastPosition.x, p.y - lastPosition.y, p.z - lastPosition.z, 0.0f);
    // Stored before the stop test, so distance covered while stopped is dropped and does not
    // arrive as one large jump when the cloths run again.
    lastPosition = p;
    if (stopped)
        return;
    for (cCloth& c : wearer.mCloth) {
        c.Translate(moved);
        c.Simulate(wearer.timeScale);
    }
}

// The player's version: on top of the shared loading it resets the tint, records the id, applies
// the mesh rules and forgets the attached objects.
int pl0000::LoadCostume(int id)
{
    // On failure the tint, mCostumeId and object pointers keep their values, but mBaseEffectId has
    // already been rewritten by the load.
    if (BaseCostume::LoadCostume(*this, id, mBaseEffectId) == 0)
        return 0;
    mCostumeTint[0] = mCostumeTint[1] = mCostumeTint[2] = mCostumeTint[3] = 1.0f;
    // Must come before ApplyCostumeMeshRules, which reads mCostumeId to choose its rules.
    mCostumeId = id;
    ApplyCostumeMeshRules();
    // Only the pointers are cleared here; the objects they named are not deleted by this loop.
    for (auto& set : mWeaponObj)
        for (cObj*& o : set)
            o = nullptr;
    for (cObj*& o : mSetObj)
        o = nullptr;
    return 1;
}

// The shared outfit rules run first and the companion rules second, so on a mesh touched by both
// the companion rule has the last word.
void pl0000::ApplyCostumeMeshRules()
{
    UpdateOutfitMeshes(*this, mCostumeId, mCompanionMode);
    ApplyCompanionMeshes();
}

// Static and driven by its arguments, so it can serve a wearer other than the player, though the
// accessory is still read from the global game progress.
void pl0000::UpdateOutfitMeshes(pl0000base& wearer, std::int32_t costume, int form)
{
    if (!IsSecondCostumeGroup(static_cast<std::uint32_t>(costume)))
        wearer.HideMesh(kHiddenMesh);
    for (const cMeshCtrl& c : wearer.mMeshCtrl)
        c.Apply();
    // Either form 1 or equipped accessory 11 is enough to choose the alternative mesh.
    const bool alternative = form == 1 || gGameProgress.weaponSets.IsAccessoryEquipped(11) != 0;
    // This test and the one on 0x1004b use the wearer's objId, while the mesh 27 rule above uses
    // the costume argument. Meshes 30 and 31 are switched as a pair so that exactly one is asked
    // to show.
    if (wearer.objId == 0x10020 || wearer.objId == 0x1002a) {
        if (alternative) {
            wearer.HideMesh(30);
            wearer.ShowMesh(31);
        } else {
            wearer.ShowMesh(30);
            wearer.HideMesh(31);
        }
    }
    // Copies flag 0x20 of each mesh into its flag 0x800000: set when 0x20 is set, cleared when it
    // is not. Repeated calls therefore follow a change in 0x20.
    if (GameFlags::Test(2, 0x40000000u) && (wearer.objId == 0x1004b || wearer.objId == 0x10052))
        for (int mesh : {12, 13})
            if (cModelMesh* m = wearer.GetMesh(mesh))
                m->SetFlags(0x800000, (m->GetFlags() & 0x20) != 0 ? 1 : 0);
}

namespace {

// The costumes whose control bones carry their meshes' scroll and fade.
constexpr std::uint32_t kCarrierCostumes[] = {0x10000, 0x1004b, 0x10052, 0x10064};
// Ties a mesh to the bone whose local position drives it. Two entries may share a mesh, as bones
// 145 and 146 do for mesh 0.
struct cCarrierEntry {
    int mesh;
    int bone;
    // While an event hides things, the mesh is hidden and the bone is not read.
    bool hideInEvent;
};
// The second entry runs only once the first has swapped mesh 0's texture.
constexpr cCarrierEntry kCarrierEntries[] = {{0, 145, false}, {0, 146, true}, {3, 147, false}};
// Shown while mesh 0 has its first look and hidden once it is swapped; outside events, mesh 5 does
// the opposite.
constexpr int kSwapMeshes[] = {4, 7, 12, 14};
constexpr int kEventHiddenMesh = 5;
// Both are also in kSwapMeshes, so they have to be shown after that list is applied or the swap
// could hide them again.
constexpr int kEventShownMeshes[] = {14, 4};
constexpr int kScrolledMesh = 1;
// Added once per call, so a full turn of the scroll takes about 500 calls whatever the time scale.
constexpr float kScrollStep = -0.002f;

void ShowMeshIf(pl0000base& wearer, int mesh, bool shown)
{
    if (shown)
        wearer.ShowMesh(mesh);
    else
        wearer.HideMesh(mesh);
}

} // namespace

// pl0000::UpdateCostumeMeshes. In: the wearer's control bones' local
// positions (x, y scroll, z fade), its fade, the event word. Out: the
// carrier meshes' scroll, alpha, visibility and mesh 0's texture bank.
void pl0000::UpdateCostumeMeshes(pl0000base& wearer, std::int32_t costume, int hideForEvent, float fade)
{
    const auto id = static_cast<std::uint32_t>(costume);
    // This costume has no carriers: it only scrolls mesh 1 and leaves the function, ignoring the
    // event and the fade.
    if (id == kCostumeWithOwnMotion) {
        if (cModelMesh* m = wearer.GetMesh(kScrolledMesh); m != nullptr && m->GetUvScroll() != nullptr) {
            // Only u moves. It wraps at zero to stay within one texture turn: 0.001 - 0.002 gives
            // -0.001, which becomes 0.999.
            float u = m->GetUvScroll()[0] + kScrollStep;
            if (u < 0.0f)
                u += 1.0f;
            m->SetUvScroll(u, m->GetUvScroll()[1]);
        }
        return;
    }
    if (!InList(kCarrierCostumes, id))
        return;
    // Set by the first entry and read by the second and by the mesh rules after the loop, so the
    // entry order matters. It stays false when mesh 0 or bone 145 is absent.
    bool swapped = false;
    for (std::size_t i = 0; i < std::size(kCarrierEntries); ++i) {
        const cCarrierEntry& e = kCarrierEntries[i];
        // Entry 1 drives mesh 0 again from bone 146. Running it before the swap would overwrite
        // the alpha that bone 145 has just given.
        if (i == 1 && !swapped)
            continue;
        cModelMesh* mesh = wearer.GetMesh(e.mesh);
        cModelNode* bone = wearer.GetBone(e.bone);
        if (mesh == nullptr || bone == nullptr)
            continue;
        if (hideForEvent != 0 && e.hideInEvent) {
            wearer.HideMesh(e.mesh);
            continue;
        }
        bone->flags |= companion_carrier::kCarrierBoneFlag;
        const D3DXVECTOR4& at = bone->translation;
        // Mesh 0 keeps its scroll; in the present entries that leaves mesh 3. The position is
        // mirrored, so a bone at x = 0.25 gives u = 0.75.
        if (e.mesh != 0)
            mesh->SetUvScroll(1.0f - at.x, 1.0f - at.y);
        // The bone's z and the wearer's fade multiply, so either one at zero brings the product to
        // zero.
        const float f = companion_carrier::Alpha(fade * at.z);
        mesh->SetAlpha(f);
        ShowMeshIf(wearer, e.mesh, f > 0.0f);
        if (i == 0) {
            swapped = f <= 0.0f;
            // Set on each pass, so mesh 0 also leaves the swapped texture when the first carrier
            // comes back. An unbound bank passes null even while swapped.
            mesh->SetTextureBank(swapped && wearer.mTexBankA.IsBound() ? &wearer.mTexBankA : nullptr);
        }
    }
    // Has to wait for the loop's end, when the swap is decided.
    for (int m : kSwapMeshes)
        ShowMeshIf(wearer, m, !swapped);
    // In an event this overrides the swap for some meshes. If swapped, 4, 7, 12 and 14 were just
    // hidden; 14 and 4 are shown again here, leaving 7 and 12 hidden.
    if (hideForEvent != 0) {
        wearer.HideMesh(kEventHiddenMesh);
        for (int m : kEventShownMeshes)
            wearer.ShowMesh(m);
    } else {
        ShowMeshIf(wearer, kEventHiddenMesh, swapped);
    }
}

// Hides meshes 3 and 5 on three of the carrier costumes, 0x10052 not being among them, and puts
// bone 149 back at its origin for any costume that has it.
void pl0000::ResetCostumeForEvent(pl0000base& wearer, std::int32_t costume)
{
    const auto id = static_cast<std::uint32_t>(costume);
    if (id == 0x10000 || id == 0x1004b || id == 0x10064) {
        wearer.HideMesh(3);
        wearer.HideMesh(kEventHiddenMesh);
    }
    if (cModelNode* bone = wearer.GetBone(kControlBoneLast))
        bone->translation = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
}

// Feeds the player's own costume and alpha to the static version, then tints, so the tint comes
// after any texture swap of this call.
void pl0000::UpdateCostumeMeshes(int hideForEvent)
{
    UpdateCostumeMeshes(*this, mCostumeId, hideForEvent, playerAlpha);
    TintCostumeMeshes();
}

namespace {

// The companion model of the costume: orb, echo or afterimage stem.
const char* CompanionModel(std::int32_t costume, int kind)
{
    // Null for an unknown costume and for 0x10052, which has a row but no companion. A stem that
    // is not null thus guarantees that FindRow succeeds, and the callers rely on it.
    if (costume == 0x10052 || FindRow(static_cast<std::uint32_t>(costume)) == nullptr)
        return nullptr;
    const bool own = costume == static_cast<std::int32_t>(pl0000::kCostumeWithOwnMotion);
    const bool second = pl0000::IsSecondCostumeGroup(static_cast<std::uint32_t>(costume));
    // The orb depends on the group alone. Any other kind counts as an echo, where the costume with
    // its own motion is tested before the group.
    if (kind == 0)
        return second ? "et0043" : "et0042";
    return own ? "pl0024" : second ? "pl0015" : "pl0014";
}

} // namespace

// The companion model (0 orb, 1 echo) of the costume into the object.
int pl0000::LoadCompanionModel(cObj* object, int kind)
{
    const char* stem = CompanionModel(mCostumeId, kind);
    if (object == nullptr || stem == nullptr)
        return 0;
    // Dereferenced without a test because a stem exists only for a costume with a row.
    const cCostumeRow& row = *FindRow(static_cast<std::uint32_t>(mCostumeId));
    std::uint32_t wmbSize = 0, wtbSize = 0;
    // The companion's files sit in the costume's pack: for 0x1002a the echo is
    // pl002a.dat\pl0014.wmb.
    void* wmb = CostumeFile(row, stem, ".wmb", &wmbSize);
    void* wtb = CostumeFile(row, stem, ".wtb", &wtbSize);
    return object->LoadModel(wmb, wmbSize, wtb, wtbSize);
}

int pl0000::LoadOrbModel(cObj* object)
{
    return LoadCompanionModel(object, 0);
}

int pl0000::LoadEchoModel(cObj* object)
{
    const int ok = LoadCompanionModel(object, 1);
    // The costume with its own motion uses another echo model, pl0024, and keeps its mesh 1
    // visible.
    if (ok != 0 && mCostumeId != static_cast<std::int32_t>(kCostumeWithOwnMotion))
        object->HideMesh(1);
    return ok;
}

namespace {

// The costume's echo model files (null when it has none).
struct cEchoFiles {
    // Null pointers and zero sizes by default, so a costume without an echo returns a fully
    // defined set.
    void* wmb = nullptr;
    void* wtb = nullptr;
    std::uint32_t wmbSize = 0, wtbSize = 0;
};

cEchoFiles EchoFiles(std::int32_t costume)
{
    cEchoFiles f;
    const char* stem = CompanionModel(costume, 1);
    // FindRow is asked only when there is a stem; otherwise the row is null and the defaults are
    // returned.
    if (const cCostumeRow* row = stem != nullptr ? FindRow(static_cast<std::uint32_t>(costume)) : nullptr) {
        f.wmb = CostumeFile(*row, stem, ".wmb", &f.wmbSize);
        f.wtb = CostumeFile(*row, stem, ".wtb", &f.wtbSize);
    }
    return f;
}

} // namespace

// The delayed clones: linked to the player and loaded with the costume's
// clone model (a clone that gets none is retired by its Setup).
int pl0000::SetupEchoDouble(cObj* object)
{
    // An object that is not an et0010 gets the plain echo model and no link to the player.
    et0010* clone = AsEt0010(object);
    if (clone == nullptr)
        return LoadEchoModel(object);
    const cEchoFiles f = EchoFiles(mCostumeId);
    const int ok = clone->Setup(this, f.wmb, f.wmbSize, f.wtb, f.wtbSize);
    if (ok != 0 && mCostumeId != static_cast<std::int32_t>(kCostumeWithOwnMotion))
        object->HideMesh(1);
    return ok;
}

// Takes either kind of object: an et000a gets the files and the fade value through SetupFade,
// anything else the plain echo load, where the value is not used.
int pl0000::LoadAfterimageModel(cObj* object, float value)
{
    // An afterimage takes the echo's files as a snapshot fading over the
    // value's frames.
    int ok = 0;
    // The cast gives null for a null object as well; LoadEchoModel then returns 0, so the mesh
    // calls below are not reached with a null pointer.
    if (et000a* image = dynamic_cast<et000a*>(object)) {
        const cEchoFiles f = EchoFiles(mCostumeId);
        ok = image->SetupFade(this, f.wmb, f.wmbSize, f.wtb, f.wtbSize, static_cast<std::uint32_t>(mCostumeId), value);
    } else {
        ok = LoadEchoModel(object);
    }
    // Runs after both ways of loading, because LoadEchoModel has hidden mesh 1 and an afterimage
    // shows it. Meshes 2 and 3 are hidden instead.
    if (ok != 0 && mCostumeId != static_cast<std::int32_t>(kCostumeWithOwnMotion)) {
        object->ShowMesh(1);
        object->HideMesh(2);
        object->HideMesh(3);
    }
    return ok;
}
