#pragma once
// em1000's companion body em100c (em100d for the kinds other than em1003):
// kept inactive by its em1000, which shows it in its own place during the
// companion form and runs its three actions itself (appear and follow,
// strike, rest) through Step with em1000's time scale; its own Update
// never steps them, it runs the aura; PostUpdate lays it along the ground
// and puts the cloth on its bones while it is shown (or asked for by its
// actions), and stops its effects and sounds once it is hidden.
//
// Threads: category 4; only its em1000 (category 3, which runs before it)
// calls Step and the entry points.

#include "obj/catalogue/cCatalogueObj.h"
#include "model/cMotion.h"
#include "obj/cGameObj.h"

#include <cstdint>

class cCloth;

class em100c : public cCatalogueObj<cGameObj> {
public:
    using Handler = void (em100c::*)();
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x2100c, kIdD = 0x2100d;
    static constexpr int kActionCount = 3;
    static constexpr int kCloths = 5;
    enum eAction : std::int32_t { kActAppear = 0, kActStrike = 1, kActRest = 2 };

    em100c(const ObjClass& cls, std::byte* storage);

    // The id's model and cloth; 0 for another id or a model that does not
    // load.
    int Init() override;
    void PreUpdate() override {}
    // The aura while asked for (effect 18), killed once no longer asked.
    void Update() override;
    void PostUpdate() override;
    void UpdateCloth() override;
    // The pitch that follows the ground, added to the pending pitch.
    void GroundPitch();

    // Entry points of its em1000 (each sets the scale 1.6 first).
    void Appear();
    void AppearLooping();
    void Strike(int flag);
    // The dispatcher, once a frame from em1000.
    void Step(float scale);

    static const Handler ActionCheckTable[kActionCount];
    static const Handler ActionExecTable[kActionCount];
    void CheckNone() {}
    void ActAppear();
    void ActStrike();
    void ActRest();

    cCloth* cloth(int i) const { return cloths_[i]; }

    std::int32_t clothReady = 0, activeRequest = 0, wasActive = 0, motionEnded = 0, seqFlagSeen = 0;
    std::int32_t auraWanted = 0, auraOn = 0;
    cMotion::Layer* leanLayerA = nullptr;
    cMotion::Layer* leanLayerB = nullptr;
    D3DXVECTOR4 prevAngles{0.0f, 0.0f, 0.0f, 0.0f};
    float lean = 0.0f, groundPitch = 0.0f;
    float soundTimer = 0.0f, effectTimer = 0.0f;
    // The dispatcher passes em1000 made (tests read it).
    std::int32_t steps = 0;

private:
    cCloth* cloths_[kCloths] = {};
    void Rescale();
    int PlayOwn(const char* motion, const char* seq, float blend, float start);
};

// The object as an em100c/em100d, or null.
em100c* AsEm100c(cObj* object);
