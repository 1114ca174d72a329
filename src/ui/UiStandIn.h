#pragma once
// The front end's screens and elements that the title and viewer rooms open
// by id (start-variant, difficulty, ranking, staff roll, caption, combo
// list, pause menu, message players). Stand-in
// until those elements exist: nothing is drawn; each open and close is
// logged; what an element answers comes from a script set per id (tests,
// developer settings): missing (it cannot be made), the steps before it
// finishes, cancelled, its result. Unscripted, an element exists and
// reports finished, not cancelled, at its first step, with result -1.

#include <cstdint>
#include <string>
#include <vector>

struct cUiStandInScript {
    int missing = 0;
    int steps = 0;
    int cancelled = 0;
    int result = -1;
};

class cUiStandIn {
public:
    unsigned Id() const { return id_; }
    int Priority() const { return priority_; }
    int IsReady() const { return 1; }
    // One step of the element: nonzero once finished.
    int Step();
    int IsFinished() const { return finished_; }
    // The element's animation group has played out: a step of the element.
    int IsGroupFinished(std::uint32_t) { return Step(); }
    int IsCancelled() const { return finished_ && script_.cancelled != 0; }
    int Result() const { return script_.result; }
    int StepCount() const { return stepCount_; }
    // The second layout group's alpha and the value handed in last.
    float SubAlpha() const { return subAlpha_; }
    void SetSubAlpha(float alpha) { subAlpha_ = alpha; }
    int Value() const { return value_; }
    void SetValue(int value) { value_ = value; }

private:
    friend struct cUiStandInPool;
    unsigned id_ = 0;
    int priority_ = 0;
    cUiStandInScript script_;
    int stepCount_ = 0;
    int finished_ = 0;
    float subAlpha_ = 1.0f;
    int value_ = 0;
    bool open_ = false;
};

namespace UiStandIn {

constexpr int kSlots = 16;

// The answer of every element of the id opened after this call.
void Script(unsigned id, const cUiStandInScript& script);
void ClearScripts();
// A new element, or null when scripted missing or every slot is open.
cUiStandIn* Open(unsigned id, int priority);
// Nothing for null or an element that is not open.
void Close(cUiStandIn* element);
// The first open element of the id, or null.
cUiStandIn* Find(unsigned id);
int OpenCount();
// Every element closed, the scripts and the log cleared (tests).
void Reset();
// "open 0x..." and "close 0x..." since the last Reset, with what the
// named services add (tests).
const std::vector<std::string>& Log();
void Note(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace UiStandIn
