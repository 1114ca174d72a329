#pragma once
// The props of em0500's fight that play their sequences with the player
// and the boss: gm050b (the push-back's prop) and gm050e (the throw's).
// Both run one action a frame; their sequences offer the player its
// counter (gm050b action 3: 354; gm050e action 0: 358) under sequence flag
// A bit 2, slow the world under bit 6, hand over to the player's actions
// (353, 355, 359) and play a linked sequence (gm050b action 4, gm050e
// action 1) whose branches follow the player's link result. `partner` is
// the em0500 that made the prop (null after Init). Motions are the props'
// own "gm050b.dat\\gm050b_0NN.mot"; a missing one counts as ended, so a
// sequence never stalls on it. They reach the player through its view
// (offers and hand-overs), its paired hold (the link result and motion
// rate) and its command queue (the slow world, kPlayerRideSlow's 0.05);
// the camera through its requests (sequenceBegin as gm050b starts the
// sequence of actions 1 and 2, sequenceHold every frame a sequence runs).
// gm050b runs at time channel 1 and pulses the pad by its sequence flags;
// gm050e plays em0500's effects.

#include "obj/ObjActionTable.h"
#include "obj/cRoomObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

// What both props share: the sequence motion of their own pack and the
// retirement.
class cLinkedProp : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr int kLifetime = 120;
    static constexpr int kOfferFlag = 2, kSlowFlag = 6;
    // The slow world under bit 6: kPlayerRideSlowScale for this many frames.
    static constexpr int kSlowFrames = 20;

    void PreUpdate() override {}
    void PostUpdate() override {}

    // Plays motion n of the own pack (with its sequence "_0.seq" when
    // withSeq) at the time scale times `rate`; 0 when it is missing.
    int PlayOwn(int n, bool withSeq, float rate = 1.0f);
    // One frame of the motion: 1 at its end (and at once for a missing one).
    int StepOwn();
    // The retirement: inactive every frame, retired `kLifetime` frames on.
    void ActRetire();
    // The offer under flag A bit 2 and the slow state under bit 6.
    void SequenceCalls(int offerAction);
    static bool PlayerExists();
    static int PlayerLinkResult();
    static float PlayerLinkRate();
    // The player's hand-over (353, 355, 359) with the prop as partner.
    void HandOver(int playerAction);

    float lifetime = 0.0f;
    std::int32_t missing = 0;
    std::int32_t offers = 0;
};

class gm050b : public cLinkedProp {
public:
    using cLinkedProp::cLinkedProp;
    static constexpr std::uint32_t kId = 0x5050b;
    static constexpr int kLayer = 8;
    // The pad pulses of the sequences of actions 1 and 2 by flag A bit.
    static constexpr ObjSeqRumble kPadPulses[] = {{30, 0.5f}, {31, 1.0f}, {20, 0.2f}};
    enum eAction : std::int32_t { kIdle, kSequenceA, kSequenceB, kCounter, kLinked, kFinish, kRetire, kActionCount };

    int Init() override;
    void Update() override;

    // The player's counter (354) and its failure (355).
    void StartLinked() { EnterPairedAction(kLinked, 0); }
    void StartFinish() { EnterPairedAction(kFinish, 0); }

private:
    void ActIdle() {}
    void ActSequenceA();
    void ActSequenceB();
    void ActCounter();
    void ActLinked();
    void ActFinish();
    void ActRetireB() { ActRetire(); }
    void CheckLinked();
};

class gm050e : public cLinkedProp {
public:
    using cLinkedProp::cLinkedProp;
    static constexpr std::uint32_t kId = 0x5050e;
    enum eAction : std::int32_t { kThrow, kLinked, kFinish, kRetire, kActionCount };

    int Init() override;
    void Update() override;

    // The player's counter (358) and the throw (359).
    void StartLinked() { EnterPairedAction(kLinked, 0); }
    void StartFinish() { EnterPairedAction(kFinish, 0); }

    // The frames it held the camera once its counter was offered.
    std::int32_t holdsUnderOffer = 0;

private:
    void ActThrow();
    void ActLinked();
    void ActFinish();
    void ActRetireE() { ActRetire(); }
    void CheckLinked();
    // Copies the partner's place and turn (when it has one).
    void SnapToPartner();
};
