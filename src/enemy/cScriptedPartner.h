#pragma once
// A partner for the enemy-linked actions that follows a script instead of
// an enemy's own code: it plays one motion, writes the player's link
// fields at given frames, answers IsLinkedWith from a table, records what
// the player asks of it and retires on a frame. Tests register it; the
// factory table never holds it.

#include "enemy/LinkedPartnerRules.h"
#include "model/MotFile.h"
#include "obj/cEnemyObj.h"
#include "obj/cObjRef.h"

#include <cstdint>
#include <utility>
#include <string>
#include <vector>

class cScriptedPartner : public cEnemyObj, public cLinkedPartnerOps {
public:
    // SlotLevel: the level of the player's struggle prompt (the slot in
    // its actInt[0]), as the prompt would answer it. PropPhase: the phase
    // of the paired prop it holds (`prop`), queued to it as its step
    // command, as an enemy partner drives the prop it made.
    enum class eField : std::uint8_t { LinkState, LinkSignal, SlotLevel, PropPhase };
    struct cWrite {
        int frame;
        eField field;
        std::int32_t value;
    };
    // From its frame on (until the next row), IsLinkedWith answers this.
    struct cAnswer {
        int frame;
        int linked;
    };
    struct cScript {
        std::vector<cWrite> writes;
        std::vector<cAnswer> answers;
        int retireFrame = -1; // -1: never
    };

    cScriptedPartner();

    void SetScript(cScript script) { script_ = std::move(script); }
    // The motion it plays from its first step on (none: an empty file).
    void SetMotion(const MotFile& m) { motionFile_ = m; }

    // One frame of the partner: its writes, its motion, its retirement;
    // the player's linkState is kept in the trace.
    void Step();
    int Frame() const { return frame_; }

    void EnterLinkedAction() override { calls.push_back("EnterLinkedAction"); }
    void OnPickedUp(cObj* prop) override
    {
        pickedUpBy = prop;
        calls.push_back("OnPickedUp");
    }
    cObj* pickedUpBy = nullptr;
    void EnterPairedAction(int action, int step) override;
    int IsLinkedWith(const cObj* object) const override;
    // The partner operations, recorded in calls; the weapon it holds.
    void BreakRide() override { calls.push_back("BreakRide"); }
    void ReleaseRide(int level) override { calls.push_back("ReleaseRide " + std::to_string(level)); }
    cGameObj* HeldWeapon() override;
    // The bosses' operations (bossLink is its table of side, variant,
    // platform and grab nodes).
    void StartAction35() override { calls.push_back("StartAction35"); }
    cGameObj* SpawnEm0612() override
    {
        calls.push_back("SpawnEm0612");
        return nullptr;
    }
    cObjRef heldWeapon;
    // The paired prop it made: its phases go there, and it retires with
    // the partner.
    cObjRef prop;

    std::vector<std::string> calls;
    std::vector<std::int32_t> linkStateTrace;
    std::vector<float> speedTrace;

private:
    cScript script_;
    MotFile motionFile_{};
    int frame_ = 0;
    bool playing_ = false;
};
