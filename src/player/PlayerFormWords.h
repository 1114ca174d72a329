#pragma once
// The words of the player's summoned forms: the curse's time left and the
// pull's pending double press, which outlive a frame, and the per-frame
// words the form actions raise (cleared with the frame words).

#include <cstdint>

// What the body form reported of its last step.
struct cBodyReport {
    // Its motion ended in this frame.
    std::int32_t bodyMotionDone = 0;
    // Its motion's cancel window (sequence flag A 2) is open.
    std::int32_t bodyEndWindow = 0;
};

struct cPlayerFormWords {
    // Frames left in the curse form (600 at the curse's hit).
    float curseTime = 0.0f;
    // Frames the pull toward a target stays asked for (10 at a second lock
    // press within 15 frames), and the frames left for that second press.
    std::int32_t pullRequest = 0;
    float lockTapTimer = 0.0f;
    // Set by room scripts: the body form's jump ends in the plain fall.
    std::int32_t roomNoForm = 0;
    // Raised when the body form has to end: its run turns back (taken).
    std::int32_t leaveFormRequest = 0;
    // While positive the gauge-ready alert may flash (counted down).
    float gaugeAlertTimer = 0.0f;
    // The forward speed a body-form rush moves by each frame.
    float moveSpeed = 0.0f;
    // How far the body form is faded in (0-1).
    float bodyFade = 0.0f;
    // What the body form and the curse creature reported of their frame.
    cBodyReport body;
    std::int32_t curseMotionDone = 0;
};

struct cPlayerFormFrame {
    // The interaction entry points refuse while it is raised.
    std::int32_t interactionBlock = 0;
    // For the camera: a form action runs.
    std::int32_t cameraHint = 0;
    // The body form charges (the collision response, an enemy class and
    // room scripts read it) or jumps (the camera and a room script).
    std::int32_t frameBodyCharge = 0;
    std::int32_t frameBodyJump = 0;
    // The flight form runs; its take-off, the pull and the swarm evade start
    // (room scripts read the starts).
    std::int32_t frameFlight = 0;
    std::int32_t frameFlightStart = 0;
    std::int32_t framePullStart = 0;
    std::int32_t frameSwarmEvadeStart = 0;
};
