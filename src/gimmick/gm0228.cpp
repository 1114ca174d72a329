/*
 * Joins two gate halves by mutual references and turns the link prop's calls into actions. Update
 * runs the base update first and then drains the object's command queue into ApplyCommand, which
 * passes pose commands to PropCommands and sends link calls to the methods that keep propStage in
 * step with the prop.
 */
#include "gimmick/gm0228.h"

#include "hw/debug/HwDebug.h"
#include "obj/ObjCommandQueue.h"
#include "obj/PropCommands.h"

void gm0228::LinkTo(cObj* other)
{
    linked.Set(other);
    if (other != nullptr)
        HwDebugPrint("[gm0228] %05x linked to %05x\n", objId, other->objId);
}

void gm0228::Update()
{
    cCatalogueObj<cGimmickObj>::Update();
    ObjCommandQueue::Drain(
        *this,
        [](cObj& target, const ObjCommandQueue::cCommand& c, void*) {
            static_cast<gm0228&>(target).ApplyCommand(c.command, c.value);
        },
        nullptr);
}

void gm0228::ApplyCommand(std::int32_t command, std::int32_t value)
{
    if (command != PropCommands::kLinkCall) {
        PropCommands::ApplyPose(*this, command, value);
        return;
    }
    switch (value) {
    case PropCommands::kLinkTurn: BeginPropTurn(); break;
    case PropCommands::kLinkStage2: PropStage2(); break;
    case PropCommands::kLinkStage3: PropStage3(); break;
    case PropCommands::kLinkEnd: EndPropLink(); break;
    case PropCommands::kLinkCancel: CancelPropLink(); break;
    default: break;
    }
}

void gm0228::BeginPropTurn()
{
    SetAction(mode, 2, 0, 0);
    propStage = 1;
}

void gm0228::EndPropLink()
{
    SetAction(mode, 3, 0, 0);
    propStage = 0;
}

void gm0228::CancelPropLink()
{
    SetAction(mode, 0, 0, 0);
    // Clears the bit of value 2 and leaves the other flags as they are; the turn and the end don't
    // touch it.
    flags.fetch_and(~2u);
    propStage = 0;
}

gm0228* AsGateHalf(cObj* object)
{
    // The id test lets an object of either half's id through, and the cast then gives null if its
    // class isn't gm0228 or derived from it.
    if (object == nullptr || (object->objId != gm0228::kId && object->objId != gm0228::kPairId))
        return nullptr;
    return dynamic_cast<gm0228*>(object);
}

void LinkGatePair(cObj* a, cObj* b)
{
    gm0228* first = AsGateHalf(a);
    gm0228* second = AsGateHalf(b);
    if (first == nullptr || second == nullptr)
        return;
    first->LinkTo(second);
    second->LinkTo(first);
}
