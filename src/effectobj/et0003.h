#pragma once
// The boss attack object (et0003): one scripted attack per instance, chosen
// by the spawn record's variant (a timed blast, a fire bomb, a mortar bomb
// with its landing marker, a vortex, a trap, a beam, the player's reach
// marks 58 and 59 ...). Init maps the variant to an action, a time-scale
// channel and a parameter; the action runs one step a frame and sets
// attackOn in the frames its volume exists; PostUpdate builds the volume
// for the variant; action 54 ends it after a linger. Children (markers,
// the beam) are held through object references: a child whose parent is
// gone ends through action 54 at its next update.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cObjRef.h"

#include <array>
#include <cstddef>
#include <cstdint>

class cAtHit;
class cColck;

class et0003 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x60003;
    static constexpr int kCatchKind = 58;
    static constexpr int kRepelKind = 59;
    static constexpr int kActions = 55;
    static constexpr int kEndAction = 54;
    static constexpr float kLinger = 121.0f;
    // The ground wave a bursting bomb leaves (its own class).
    static constexpr std::uint32_t kWaveId = 0x60013;
    // The banks (owner ids) of the creators' effects and sounds.
    static constexpr std::uint32_t kEm0100 = 0x20100, kEm0200 = 0x20200, kEm0300 = 0x20300, kEm0400 = 0x20400;
    static constexpr std::uint32_t kEm0500 = 0x20500, kEm0510 = 0x20510, kEm0600 = 0x20600, kEm00d0 = 0x200d0;
    static constexpr std::uint32_t kGm0507 = 0x50507, kEs010c = 0xb010c;
    static constexpr std::uint32_t kPl0000 = 0x10000, kPl0010 = 0x10010, kWp0032 = 0x30032;
    // The reach marks' frames (action 52/53) before their end.
    static constexpr float kMarkLife = 90.0f;
    // Updates from creation until a reach mark retires: its opening, its
    // life, the first frame of the end, then the linger.
    static constexpr float kMarkFrames = 1.0f + kMarkLife + 1.0f + kLinger;

    // One row of the variant table.
    struct cVariantRow {
        std::int16_t action = 0;
        std::int8_t channel = 1;
        std::int8_t parameter = 0;
    };
    // PlayerSphere: a sphere whose second owner is the player (it needs
    // one).
    enum class eShape : std::uint8_t { Sphere, Capsule, CapsuleDir, Pair, PillarBoxes, BeamBox, PlayerSphere };
    // One row of the volume table.
    struct cVolumeRow {
        eShape shape = eShape::Sphere;
        std::int16_t type = 357;
        std::int32_t power = 100;
        float third = 0.0f;
        float radius = 2.0f;
        std::int8_t filter = 0;
        // Capsule ends on the object's up axis.
        float a = 0.0f;
        float b = 0.0f;
        // Needs a player (variants 54 to 57).
        bool player = false;
    };
    static constexpr int kVariants = 60;
    // The row of a variant: anything outside 1..59 (or 42) runs action 0
    // on channel 1 (compared as signed: a negative variant is outside like
    // one above 59).
    static cVariantRow VariantRow(std::int32_t variant);
    static const cVolumeRow& VolumeRow(std::int32_t variant)
    {
        return kVolumes[variant >= 0 && variant < kVariants ? static_cast<std::size_t>(variant) : 0];
    }

    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    // The vortex's pull, published from the serial phase (the area force is
    // read by other objects' phases on the workers).
    void SerialUpdate() override;

    // The velocity or turn axis of the flying variants.
    void SetVector(const D3DXVECTOR4& vector);
    // The creators' launch: the direction it travels or aims along.
    void Launch(const D3DXVECTOR4& direction) { SetVector(direction); }
    // The creator that owns the object: once it is gone (its link reads
    // null) the object ends through its end action.
    void SetOwner(cObj* owner);
    // The variant's volume (or pair) at the object's world matrix.
    void BuildAttack();
    // One update of the action through the class's row of action tables.
    void RunActions();

    cAtHit* AttackVolume() const { return attackVolume; }
    cAtHit* AttackVolume2() const { return attackVolume2; }
    cGameObj* Child() const;
    cGameObj* Beam() const;

    // The steps (two action files).
    void ActBlast();
    void ActMortar();
    void ActHolder();
    void ActMarker();
    void ActTimedHolder();
    void ActVortex();
    void ActTrap();
    void ActHum();
    void ActReleaseHolder();
    void ActMark();
    void ActFireBomb();
    void ActGroundWave();
    void ActWanderingPillar();
    void ActFallingPillar();
    void ActRisingMine();
    void ActMeteor();
    void ActFadeHolder();
    void ActLobbedRock();
    void ActBurstingBomb();
    void ActFlyingShot();
    void ActStraightShot();
    void ActDelayedBurst();
    void ActFallingRock();
    void ActFirePillar();
    void ActBeam();
    void ActPlayerBlast();
    void ActGunBurst();
    // The beam's turn axis: across its heading and the way to the player,
    // kept while the player lies within 10 degrees of either end of it.
    void AimBeamAxis();
    // A hit effect where the line 50 ahead meets the background.
    void SpawnSpark();
    void ActEnd();

    D3DXVECTOR4 home{0.0f, 0.0f, 0.0f, 1.0f};
    std::int32_t attackOn = 0;
    float sizeA = 0.0f, sizeB = 0.0f;
    cObjRef child;
    cObjRef beam;
    // The owner of a child marker (set by its parent's CreateChildren).
    cObjRef parentLink;
    // Set on a child or an owner-ended holder: it ends once the link reads null.
    std::int32_t endsWithParent = 0;
    std::int32_t releaseRequest = 0;
    std::uint32_t heldSe = 0;
    std::int32_t soundPick = 0;
    float actionTimer = 0.0f, timer2 = 0.0f, timer3 = 0.0f, timer4 = 0.0f;
    std::int32_t attackLanded = 0;
    D3DXVECTOR4 drift{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 lastPos{0.0f, 0.0f, 0.0f, 1.0f};
    // The vortex's pull of this frame, waiting for the serial phase.
    std::int32_t pullPending = 0;
    D3DXVECTOR4 pullCentre{0.0f, 0.0f, 0.0f, 1.0f};
    float pullStrength = 0.0f;
    // The beam's far end of the last frame; the sparks spawned.
    D3DXVECTOR4 beamEnd{0.0f, 0.0f, 0.0f, 1.0f};
    std::int32_t sparks = 0;
    // The reach marks' kind and scale.
    std::int32_t markKind = 0;
    float markScale = 1.0f;

private:
    // Keyed effect of owner's bank on the object (key 0, key owner this).
    void Keyed(std::uint32_t owner, int effect);
    // Unkeyed effect on the object / at the world matrix / at the position.
    void Unkeyed(std::uint32_t owner, int effect);
    void UnkeyedAtMatrix(std::uint32_t owner, int effect);
    void UnkeyedAtPosition(std::uint32_t owner, int effect);
    // The sound's handle (0 for none).
    int Sound(int number, std::uint32_t owner);
    void NearVibration(int frames, float strength = 0.5f);
    void KillKeyed();
    // To the end action; true (so a step can return at once).
    bool End();
    // The event bits of GameFlags word 2: kill the keyed effects and end.
    bool EventStop();
    // A countdown by dt; true when it reached 0.
    bool Count(float& timer);
    // The background test of the own query; the hit point and normal.
    bool Background(const D3DXVECTOR4& a, const D3DXVECTOR4& b, D3DXVECTOR4* point, D3DXVECTOR4* normal);
    // The marker turned up onto the normal and set on the point, lifted 0.05
    // along its own up.
    static void SetOnGround(cGameObj& marker, const D3DXVECTOR4& at, const D3DXVECTOR4& normal);
    // The frame rotation's +Y turned toward the direction (the rate a share
    // of the angle, at most limit).
    void TurnUpOnto(const D3DXVECTOR4& direction, float rate, float limit);
    D3DXVECTOR4 FrameVector(float x, float y, float z);
    void ClearLandedOnHit();
    // One frame of flight: the last position kept, along drift by dt, the
    // volume on.
    void Fly();
    // The burst of a landed bomb or rock: its keyed effects killed, the
    // unkeyed burst at the position, the sound, a near vibration, the
    // marker retired, then 4 frames of LandedTail (step 3).
    void Burst(std::uint32_t bank, int effect, int sound, bool onObject = false);
    // Step 3 of a burst: the volume while it may still hit, then the end.
    void LandedTail();
    // The fade of the keyed effects over the frames, then the end after
    // `frames` (timer3 counts them; step `next`).
    void FadeThenEnd(float frames, int next);
    void RetireChild();
    void PlaceChildAlongDrift();
    // A warning marker (not kept) at the point, turned onto the normal.
    void SpawnMarker(int markerVariant, const D3DXVECTOR4& at, const D3DXVECTOR4* normal);

    // BuildAttack's rows that need a player, the pair, the boxes and the
    // directed capsule (out of its common path).
    void BuildSpecialAttack(const cVolumeRow& row);

    // The volume table (the table file).
    static const std::array<cVolumeRow, kVariants> kVolumes;

    // The volume and a copy of the volume row of volumeVariant side by side:
    // BuildAttack reads them together and looks the row up again only when
    // the variant changed (a default row is variant 0's).
    std::int32_t volumeVariant = 0;
    cVolumeRow volumeRow{};
    cAtHit* attackVolume = nullptr;
    cAtHit* attackVolume2 = nullptr;
    cColck* query = nullptr;
};

// The object as an et0003, or null when it is none.
et0003* AsEt0003(cObj* object);
