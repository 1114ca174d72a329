#pragma once
// pl0101: the small ambient creatures rooms place (14 ids in four motion
// families). They wander, stroll, run from disturbances (markers in
// cMarkerTable), follow the room's creature paths and fade in only while the
// camera can see them; they take no damage. Each creature makes its own
// pl0100, the hidden holder of the family's effect and sound banks.
//
// The spawn parameter word: bit 31 clear gives a free creature (action 0);
// set, a path creature of table key bits 8-23 and path number bits 0-7,
// starting in action 16. The word is read unsigned.
//
// Threads: creatures update on the object workers; markers are read and
// added under the marker table's lock; the path's points are the creature's
// own copy, taken from the room store at load.

#include "obj/ObjActionTable.h"
#include "obj/cBankHolderObj.h"
#include "obj/cEnemyObj.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cObjRef.h"

#include <cstdint>
#include <vector>

class cColck;

// The family's bank holder (owner 0x10100, "pl0100.dat\pl0100.eff").
class pl0100 : public cCatalogueObj<cBankHolderObj> {
public:
    using cCatalogueObj<cBankHolderObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x10100;
    static constexpr std::uint32_t kBankOwner = 0x10100;
    // The class's holder record (its once-only reports; tests reset them).
    static const cBankHolderSpec& Spec();

protected:
    const cBankHolderSpec& HolderSpec() const override;
};

class alignas(32) pl0101 : public cCatalogueObj<cEnemyObj> {
public:
    static constexpr std::uint32_t kId = 0x10101;
    static constexpr int kActions = 19;
    static constexpr int kKinds = 27;
    static constexpr int kFamilies = 4;
    static constexpr float kGravity = 0.01f;
    static constexpr float kHomeRange = 30.0f;
    static constexpr float kArrive = 1.5f, kJitter = 0.7f;
    static constexpr float kCryCooldown = 300.0f;

    enum : std::int32_t {
        kWander, kStroll, kFlee, kStartle, kGoTo, kPerform, kLoiter = 6, kPathWalk = 14, kPathIdle, kPathRun,
        kPathAlarm, kFadeAway,
    };
    // Motion families; kNoFamily plays nothing.
    enum eFamily : int { kFamilyA, kFamilyB, kFamilyC, kFamilyD, kNoFamily = -1 };

    struct cMotionEntry {
        const char* motion;
        const char* seq; // null: no sequence
    };
    // The motion of a kind for a family; null motion outside the table.
    static cMotionEntry MotionOf(int family, int kind);
    static int FamilyOf(std::uint32_t id);
    // The spawn parameter's table key and path number (path 0 for a free
    // creature).
    struct cPathWord {
        bool path;
        std::uint32_t key, number;
    };
    static cPathWord ReadPathWord(std::uint32_t word);
    // The visibility rule: wanted when forced, within 10 of the eye, or in
    // the view cone (c at least 0.8) within 45 (hidden) or 50 (shown).
    static bool Wanted(bool forced, float distSq, float cosine, float alpha);
    static bool WantedInCone(bool forced, float distSq, bool inCone, float alpha);
    // c = normalize(P - E) . normalize(T - E); 0 with the eye on P.
    static float ViewCosine(const D3DXVECTOR4& p, const D3DXVECTOR4& eye, const D3DXVECTOR4& target);
    // ViewCosine(p, eye, target) >= 0.8 without a square root, with
    // distSq = |P - E|^2 known: false with the eye on P.
    static bool InViewCone(const D3DXVECTOR4& p, float distSq, const D3DXVECTOR4& eye, const D3DXVECTOR4& target);

    pl0101(const ObjClass& cls, std::byte* storage);

    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void UpdateFade() override;
    void OnEventBegin(int value) override;
    void OnEventEnd(int value) override;
    int MapSoundIndex(const ObjectSoundTable* table, int index) override;
    int IsDefeated() override { return vanishing; }
    // Remembers the state, so the frame sets the meshes only on a change.
    void SetMeshFlag10(int on) override;

    // ---- one frame's parts (tests run them alone)
    void UpdateVisibility();
    void Step();
    void Fall();
    int SnapToGround();
    void SelectMotion(int kind);
    void ChooseMeshVariant();
    // The model of "<pack>.dat\<pack>.wmb"; pl0103 and pl0104 load theirs
    // by name. 0 when it does not load.
    int LoadPackModel(const char* pack);
    int LoadModelPl0103() { return LoadPackModel("pl0103"); }
    int LoadModelPl0104() { return LoadPackModel("pl0104"); }

    // ---- paths and movement
    void LoadPath();
    void StartPath();
    int NextPathPoint(D3DXVECTOR4* out);
    void ChoosePathDirection(const D3DXVECTOR4& threat);
    D3DXVECTOR4 ProbeAhead(float heading);
    void PickRunTarget(float base, float spread);
    void ReactToMarker();
    void MoveTo(int kind, const D3DXVECTOR4& point, std::int32_t exitAction, std::int32_t exitStep,
                std::int32_t exitParameter);
    // The creature's own cry table (0 for ids without one).
    std::uint32_t OwnSoundTable() const;

    D3DXVECTOR4 home{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 moveTarget{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 markerPoint{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 pathJitter{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 velocity{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 targetPos{0.0f, 0.0f, 0.0f, 1.0f};
    float gravity = kGravity;
    float visibilityAlpha = 0.0f;
    float lifeAlpha = 1.0f;
    float objectFade = 1.0f;
    std::int32_t effectOn = 0;
    std::int32_t forceVisible = 0;
    std::int32_t snapRequest = 0;
    std::int32_t vanishing = 0;
    std::int32_t key3Count = 0, otherCount = 0;
    std::uint32_t pathKey = 0, pathNumber = 0;
    std::vector<D3DXVECTOR4> pathPoints;
    std::int32_t pathIndex = 0, pathDirection = 0;
    std::int32_t moveKind = 0;
    cObjRef holder;
    std::int32_t exitAction = 0, exitStep = 0, exitParameter = 0;
    std::int32_t voiceVariant = 0;
    float cryCooldown = 0.0f;
    float timer = 0.0f, timer2 = 0.0f;
    std::int32_t performFlag = 0;
    std::int32_t motionEnded = 0;
    std::int32_t meshFlag10 = -1;
    // The creature's bone 0 (or position) this frame.
    D3DXVECTOR4 bone0{0.0f, 0.0f, 0.0f, 1.0f};
    std::uint32_t firstEntries[1] = {0};

private:
    friend class ObjActionTable<pl0101, kActions>;
    using Actions = ObjActionTable<pl0101, kActions>;
    static const Actions::Handler kCheck[kActions];
    static const Actions::Handler kExec[kActions];

    int PointCount() const { return static_cast<int>(pathPoints.size()); }
    bool Blocked(const D3DXVECTOR4& a, const D3DXVECTOR4& b);
    void Update1();
    void RootMotion(float scale = 1.0f);
    void TurnTo(const D3DXVECTOR4& point, float rate, float maxDegrees);
    bool Within(const D3DXVECTOR4& point, float range) const;
    void WaitVisible();
    void PlayCry(int entry, std::uint32_t table);
    void ClearFlag4();

    void CheckNone() {}
    void CheckMarker() { ReactToMarker(); }
    void CheckFlee();
    void CheckPerform();
    void CheckPathWalk();
    void CheckPathIdle();
    void CheckPathRun();
    void Wander();
    void Stroll();
    void Flee();
    void Startle();
    void GoTo();
    void Perform();
    void Loiter();
    void PathWalk();
    void PathIdle();
    void PathRun();
    void PathAlarm();
    void FadeAway();

    cColck* sweep_ = nullptr;
    cColck* ground_ = nullptr;
    cColck* probe_ = nullptr;
};
