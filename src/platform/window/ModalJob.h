#pragma once
// A job that runs modally on the main thread: handed to the window layer,
// it runs at the start of the next event pump (PumpEvents), and the frame
// waits until it returns. One job at a time.

namespace Platform {

class cModalJob {
public:
    virtual ~cModalJob() = default;
    // The job's result.
    virtual int Run() = 0;
};

// False (nothing changed) while another job is pending.
bool SetPendingModalJob(cModalJob* job);
bool HasPendingModalJob();
// Runs the pending job, if any, and forgets it; its result, or 0.
int RunPendingModalJob();

} // namespace Platform
