#pragma once
// A gimmick partner for the field actions that records what the player
// sends it instead of acting on it: every command with the frame it came
// in (its own Step counts the frames). Tests make it; the factory table
// never holds it.

#include "obj/cFieldGimmick.h"
#include "obj/cGameObj.h"

#include <string>
#include <vector>

class cScriptedGimmick : public cGameObj, public cFieldGimmick {
public:
    struct cCommand {
        int frame;
        std::string what;
    };

    cScriptedGimmick();

    cFieldGimmick* FieldGimmick() override { return this; }
    void EnterPairedAction(int action, int step) override;
    void FieldStart() override { Note("start"); }
    void FieldFinish() override { Note("finish"); }
    void SetFinishedWord() override { Note("finished"); }
    void SetMoveRequest() override { Note("move"); }
    void SetDriveInput(float speed) override;
    void SetPoleHighlight() override { Note("highlight"); }
    void SetSubCollisionOff() override { Note("subcollision off"); }
    void TakenByProp(cObj* prop) override
    {
        takenBy = prop;
        Note("taken");
    }
    cObj* takenBy = nullptr;
    int ApplyDamage(int n, int keepAlive, int noDouble) override;

    // One frame passed; it retires on its retire frame (-1: never).
    void Step();
    // The commands whose text starts with the prefix.
    int Count(const std::string& prefix) const;

    std::vector<cCommand> commands;
    std::vector<float> drive;
    int retireFrame = -1;
    int frameNumber = 0;

private:
    void Note(std::string what) { commands.push_back({frameNumber, std::move(what)}); }
};
