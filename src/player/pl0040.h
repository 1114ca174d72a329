#pragma once
// pl0040, the captured character of the prologue. Stand-in until its class
// exists: the follow actions room scripts start on its object.

class cGameObj;

struct pl0040 {
    static constexpr unsigned kId = 0x10040;
    // Takes the target and starts action 1 with parameter 0 (Alt: 1);
    // nothing for a null object.
    static void FollowTarget(cGameObj* self, cGameObj* target);
    static void FollowTargetAlt(cGameObj* self, cGameObj* target);
};
