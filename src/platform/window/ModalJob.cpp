/*
 * Keeps one borrowed job pointer, which must stay valid until the job has run or been cleared with
 * null.
 */
#include "platform/window/ModalJob.h"

namespace Platform {

namespace {

cModalJob* gPendingJob = nullptr;

} // namespace

bool SetPendingModalJob(cModalJob* job)
{
    if (gPendingJob != nullptr && job != nullptr)
        return false;
    gPendingJob = job;
    return true;
}

bool HasPendingModalJob()
{
    return gPendingJob != nullptr;
}

int RunPendingModalJob()
{
    cModalJob* job = gPendingJob;
    // Cleared before Run, so that the job itself may hand over a successor.
    gPendingJob = nullptr;
    return job != nullptr ? job->Run() : 0;
}

} // namespace Platform
