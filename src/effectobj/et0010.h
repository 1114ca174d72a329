#pragma once
// The player's delayed clone (et0010; the player holds two, accessoryPropA
// 15 frames and accessoryPropB 30 frames behind): it takes the player's
// pose of `delay` frames ago, carried along by what the player moved since,
// and, while on (strength 600), replays the attack volumes the player
// recorded that many frames before, which never hit the player. Every
// record call writes the slot the last PostUpdate emptied; a slot holds at
// most five records of each kind, further ones are dropped.

#include "model/cSeqPlayer.h"
#include "obj/cGameObj.h"
#include "obj/cObjRef.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cAtHit;
class cMotion;

class et0010 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x60010;
    static constexpr float kOnStrength = 600.0f;
    static constexpr int kMaxDelay = 60;
    static constexpr int kSlots = kMaxDelay + 1;
    static constexpr int kRecords = 5;
    static constexpr std::uint32_t kPlayerEffects = 0x10000;
    static constexpr int kPlayerSounds = 0x10010;
    static constexpr int kShownEffect = 210, kGoneEffect = 211, kGoneSound = 248;
    // Word 2: script control and event playback hide the clone.
    static constexpr std::uint32_t kHideBits = 0xc2000000u;

    struct cShapeRecord {
        std::int32_t used = 0;
        std::int32_t part = 0;
        std::int32_t attackType = 0;
        float powerFactor = 0.0f;
        SeqWindow definition{};
    };
    struct cSphereRecord {
        D3DXVECTOR4 centre{0.0f, 0.0f, 0.0f, 1.0f};
        D3DXVECTOR4 direction{0.0f, 0.0f, 1.0f, 0.0f};
        std::int32_t used = 0;
        float radius = 0.0f;
        std::int32_t attackType = 0;
        std::int32_t value = 0;
    };

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void UpdateFade() override;

    void SetDelay(int n);
    // Links the clone to the holder and loads its model; a failed load
    // retires the clone and clears the holder (0).
    int Setup(cGameObj* holder, void* wmb, std::uint32_t wmbSize, void* wtb, std::uint32_t wtbSize);
    void MarkA();
    void MarkB();
    void StoreOffset(const D3DXVECTOR4& v);
    // 1 when recorded (a sixth of a slot is dropped).
    int RecordSphere(const D3DXVECTOR4& centre, const D3DXVECTOR4& direction, float radius, int type, int value);
    // slot x 5 + record, or -1 when dropped.
    int RecordShape(const SeqWindow& definition, int part, int attackType, float powerFactor);

    // On (600) and off; nothing for an object of another class.
    static void Start(cObj* clone);
    static void Stop(cObj* clone);
    // 1 while the clone's strength is above 0.
    static int IsActive(const cObj* clone);

    cGameObj* Holder() const { return dynamic_cast<cGameObj*>(holder.Get()); }
    cAtHit* ShapeVolume(int n) const { return n >= 0 && n < kRecords ? shapeVolumes[n] : nullptr; }
    cAtHit* SphereVolume(int n) const { return n >= 0 && n < kRecords ? sphereVolumes[n] : nullptr; }
    int RecordSlot() const { return ringIndex == 0 ? delay : ringIndex - 1; }

    cObjRef holder;
    std::int32_t delay = kMaxDelay;
    float strength = 0.0f;
    std::int32_t ringIndex = 0;
    std::int32_t shapeCount = 0;
    std::int32_t sphereCount = 0;
    // The class's ten volumes, found once by Init.
    cAtHit* shapeVolumes[kRecords] = {};
    cAtHit* sphereVolumes[kRecords] = {};
    cShapeRecord shapeRecords[kSlots][kRecords];
    cSphereRecord sphereRecords[kSlots][kRecords];
    D3DXVECTOR4 offsets[kSlots];
    std::int32_t markA[kSlots] = {};
    std::int32_t markB[kSlots] = {};
    float markAlpha = 0.0f;
    std::int32_t effectOn = 0;
    float drawAlpha = 0.5f;
    // Volumes replayed so far (tests).
    std::int32_t replayed = 0;

private:
    void AdvanceRing();
    void ClearSlot(int slot);
    void Replay(int slot);
};

// The object as an et0010, or null when it is none.
et0010* AsEt0010(cObj* object);
