/*
 * Answers a gimmick's queries from public fields and records its offers, so a test can drive both
 * sides of the exchange. A test sets the answer fields, runs the gimmick's update, then reads the
 * counters. Offers change nothing but these records, so an offer never starts an action or alters
 * a later answer. No method sets a counter back, so counts add up for as long as the player object
 * lives.
 */
#pragma once
// A player for the gimmick tests: a game object with the player view that
// answers the held object and the trigger state it is given and the door
// offer it is told to, counting the offers.

#include "obj/cGameObj.h"
#include "obj/cPlayerView.h"

#include <cstdint>

class cGimmickTestPlayer : public cGameObj, public cPlayerView {
public:
    // Takes the position alone. The centre is not refreshed here, so a caller that needs it calls
    // UpdateCenter afterwards.
    void WarpToIdle(const D3DXVECTOR4& position, const D3DXVECTOR4&, int, int, int, int, int) override
    {
        Position() = position;
    }
    void StopCommand(int) override {}
    using cGameObj::ApplyDamage;
    // Hands the damage back unchanged and touches no state. The using line above keeps the base's
    // other overloads visible, which this declaration would otherwise hide.
    std::int32_t ApplyDamage(std::int32_t damage, int) override { return damage; }
    void SnapshotWorld() override {}
    void ForgetObject(const cObj*) override {}
    void OfferLiftable(cGameObj*) override {}
    void StartPropHold() override {}
    int IsSettled() const override { return 1; }
    int IsGrounded() const override { return 1; }
    cObj* EnemyLink(int) const override { return nullptr; }
    // Both points are the world origin, wherever the player has been placed.
    void GetTriggerPoints(D3DXVECTOR3 out[2]) override { out[0] = out[1] = D3DXVECTOR3(0, 0, 0); }
    int CanTrigger() const override { return alive; }
    int ActiveEchoes() const override { return 0; }
    cObj* PeekHeldObject() const override { return held; }
    int OfferDoorAction(cGameObj*, float, float, float) override
    {
        ++doorOffers;
        return doorOffered;
    }

    void OfferPickUpPrompt(cGameObj*) override { ++pickUpOffers; }
    void OfferOperatePrompt(cGameObj*, cGameObj*) override { ++operateOffers; }
    void OfferSocketPrompt(cGameObj*, cGameObj*) override { ++socketOffers; }
    void OfferFieldAction(cGameObj*, int action) override
    {
        ++fieldOffers;
        lastFieldAction = action;
    }
    void OfferMachinePrompt(cGameObj*) override { ++machineOffers; }
    // The null test matters because usedObject starts as null: without it, asking about a null
    // object would answer 1.
    int UsesObject(const cObj* object) const override { return object != nullptr && object == usedObject ? 1 : 0; }
    int RidesObject(const cObj* object) const override { return object != nullptr && object == riddenObject ? 1 : 0; }
    // The arena pieces' prompts.
    void OfferBreakPrompt(cGameObj* wall) override
    {
        ++breakOffers;
        lastOffered = wall;
    }
    void OfferCatchPrompt(cGameObj* object, cGameObj*) override
    {
        ++catchOffers;
        lastOffered = object;
    }
    float GetVelocityLength() const override { return velocityLength; }
    int breakOffers = 0;
    int catchOffers = 0;
    float velocityLength = 0.0f;
    // Shared by the break and catch offers, so the later of the two overwrites the earlier.
    const cObj* lastOffered = nullptr;
    int OperateHold() const override { return operateHold; }
    const cObj* SpinningPole() const override { return spinningPole; }
    // The handle spin on a crank: the gimmick and its turn input.
    int OperatesGimmick(const cObj* g) const override { return g != nullptr && g == operatedGimmick ? 1 : 0; }
    float GimmickTurnInput() const override { return turnInput; }
    const cObj* operatedGimmick = nullptr;
    float turnInput = 2.0f;
    const cObj* spinningPole = nullptr;
    int IsProtected() const override { return protectedWord; }
    int InHitReaction() const override { return hitReaction; }
    int protectedWord = 0;
    int hitReaction = 0;

    cObj* held = nullptr;
    int pickUpOffers = 0;
    int operateOffers = 0;
    int socketOffers = 0;
    int fieldOffers = 0;
    int lastFieldAction = 0;
    int machineOffers = 0;
    const cObj* usedObject = nullptr;
    const cObj* riddenObject = nullptr;
    int operateHold = 0;
    int alive = 1;
    // The answer given to a door offer; doorOffers below is the count, which rises even when this
    // answer is 0.
    int doorOffered = 0;
    int doorOffers = 0;
};
