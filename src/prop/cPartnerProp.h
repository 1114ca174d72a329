#pragma once
// The scene props that follow a partner object (object flag 0x400000).
// Until their classes exist a prop finds its partner only while it is
// flagged to follow one; none of the demo's objects is.

class cGameObj;

class cPartnerProp {
public:
    static constexpr unsigned kFollowsPartner = 0x400000;
    // 1 when the prop found its partner again; 0 when it is missing.
    static int FindPartner(cGameObj* prop);
};
