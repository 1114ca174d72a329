#pragma once
// em1000's companion body em100c (em100d for the kinds other than em1003):
// kept inactive by its em1000, which shows it in its own place during the
// companion form and runs its three actions itself (appear and follow,
// strike, rest) through Step with em1000's time scale; its own Update
// never steps them. The cloth, lean layers, aura and ground pitch come
// later.
//
// Threads: category 4; only its em1000 (category 3, which runs before it)
// calls Step and the entry points.

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cGameObj.h"

#include <cstdint>

class em100c : public cCatalogueObj<cGameObj> {
public:
    using Handler = void (em100c::*)();
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x2100c, kIdD = 0x2100d;
    static constexpr int kActionCount = 3;
    enum eAction : std::int32_t { kActAppear = 0, kActStrike = 1, kActRest = 2 };

    // The id's model; 0 for another id or a model that does not load.
    int Init() override;
    void PreUpdate() override {}
    void Update() override {}
    void PostUpdate() override { activeRequest = 0; }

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

    std::int32_t activeRequest = 0, motionEnded = 0, seqFlagSeen = 0;
    // The dispatcher passes em1000 made (tests read it).
    std::int32_t steps = 0;

private:
    void Rescale();
    int PlayOwn(const char* motion, const char* seq, float blend, float start);
};

// The object as an em100c/em100d, or null.
em100c* AsEm100c(cObj* object);
