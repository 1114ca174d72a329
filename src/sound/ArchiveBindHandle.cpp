/*
 * Wraps one binder pointer whose null value stands for idle, failed and released alike. Both
 * public bind calls go through Bind; after BindStart the owner keeps calling Update until
 * IsSettled gives 1, and IsBound then tells success from failure.
 */
#include "sound/ArchiveBindHandle.h"

#include "file/ArchiveBinder.h"

int ArchiveBindHandle::Bind(const char* name, int minimumWork, bool wait)
{
    // A held binder refuses another bind even when its own has finished; Release has to come
    // first.
    if (binder_ != nullptr)
        return 0;
    binder_ = Hw::ArchiveBinder::Create();
    if (binder_ == nullptr)
        return 0;
    const int started = wait ? binder_->BindCpkAndWait(name, minimumWork) : binder_->BindCpk(name, minimumWork);
    if (!started) {
        Release();
        return 0;
    }
    return 1;
}

int ArchiveBindHandle::BindAndWait(const char* name, int minimumWork)
{
    return Bind(name, minimumWork, true);
}

int ArchiveBindHandle::BindStart(const char* name, int minimumWork)
{
    return Bind(name, minimumWork, false);
}

void ArchiveBindHandle::Update()
{
    if (binder_ == nullptr)
        return;
    binder_->Poll();
    // Dropping the failed binder leaves the handle empty, so it can bind again.
    if (binder_->IsSettled() && !binder_->IsBound())
        Release();
}

int ArchiveBindHandle::IsSettled() const
{
    return binder_ == nullptr || binder_->IsSettled() ? 1 : 0;
}

int ArchiveBindHandle::IsBound() const
{
    return binder_ != nullptr && binder_->IsBound() ? 1 : 0;
}

void ArchiveBindHandle::Release()
{
    if (binder_ == nullptr)
        return;
    Hw::ArchiveBinder::Destroy(binder_);
    binder_ = nullptr;
}
