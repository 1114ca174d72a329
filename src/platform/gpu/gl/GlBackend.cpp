/*
 * Runs a stream of GPU commands on an OpenGL renderer that belongs to one thread. Submit queues
 * commands from other threads; on the owner thread it makes the context current, drains the queue
 * and then runs the new command, which keeps the queued ones ahead of it. Run passes a command to
 * the renderer and, if a mirror is set, also to the mirror's queue, which is replayed at each
 * present. The queue is guarded by `queueLock_`, while the renderer is driven from the owner
 * thread.
 */
#include "platform/gpu/gl/GlBackend.h"

#include "platform/gpu/gl/GlShaderTranslation.h"
#include "platform/os/DriverLibraries.h"
#include "platform/os/Log.h"

#include <cstdlib>

namespace {

// The backend whose context is current on this thread (several may live on one thread).
thread_local const cGlBackend* tCurrent = nullptr;

} // namespace

cGlBackend::cGlBackend(std::unique_ptr<cGlContext> context, cGlBackendOptions options)
    : context_(std::move(context)), owner_(std::this_thread::get_id())
{
    // Uses the member, since the parameter `context` has been moved from by now.
    renderer_ = std::make_unique<cGlRenderer>(context_.get(), options);
}

std::shared_ptr<cGlBackend> cGlBackend::Create(std::unique_ptr<cGlContext> context, cGlBackendOptions options)
{
    if (!context || !context->MakeCurrent()) {
        Platform::LogPrint("[gl] no current GL context for the backend\n");
        return nullptr;
    }
    // ZORVANE_GL_FUSE=0 runs every command as it comes (for comparisons);
    // unset or empty leaves the options' choice.
    const char* fuse = std::getenv("ZORVANE_GL_FUSE");
    // The variable can only turn fusing off; a value that counts as on leaves options.fuse as the
    // caller set it.
    if (fuse != nullptr && fuse[0] != '\0' && !Platform::SwitchValueOn(fuse)) {
        options.fuse = false;
    }
    // The constructor is private, out of reach for std::make_shared.
    std::shared_ptr<cGlBackend> backend(new cGlBackend(std::move(context), options));
    // The context was made current directly, before there was a backend to record, so the record
    // is made here.
    tCurrent = backend.get();
    if (!backend->renderer_->Init()) {
        Platform::LogPrint("[gl] the context cannot run the backend\n");
        return nullptr;
    }
    Platform::PinDriverLibraries();
    return backend;
}

cGlBackend::~cGlBackend()
{
    // GL objects can only go on the owner thread; elsewhere they go with the context.
    if (OnOwnerThread() && context_->MakeCurrent()) {
        renderer_.reset();
    } else {
        renderer_.release();
    }
    if (tCurrent == this) {
        tCurrent = nullptr;
    }
}

// `tCurrent` saves a context call when this backend is already current. Code that makes another
// backend current must go through this method, or the record no longer matches the thread's
// context.
bool cGlBackend::MakeCurrent()
{
    if (tCurrent == this) {
        return true;
    }
    if (!context_->MakeCurrent()) {
        return false;
    }
    tCurrent = this;
    return true;
}

void cGlBackend::Drain()
{
    std::vector<cGpuCommand> waiting;
    {
        // The lock is held only for the swap, so other threads can go on queuing while the
        // commands run. What they add meanwhile waits for the next drain.
        std::lock_guard<std::mutex> guard(queueLock_);
        waiting.swap(queue_);
    }
    for (const cGpuCommand& command : waiting) {
        Run(command);
    }
}

void cGlBackend::Run(const cGpuCommand& command)
{
    renderer_->Execute(command);
    // Read-backs land once, from this backend.
    if (!mirror_ || command.type == eGpuCommand::GetRenderTargetData) {
        return;
    }
    {
        std::lock_guard<std::mutex> guard(mirror_->queueLock_);
        mirror_->queue_.push_back(command);
    }
    if (command.type == eGpuCommand::Present) {
        mirror_->Replay();
        // The replay has made the mirror's context current on this thread; the renderer's next
        // calls need this one back.
        MakeCurrent();
    }
}

bool cGlBackend::SetDrawsOff(bool off)
{
    // Only switching draws off is refused while mirroring; switching them on is allowed.
    if (!OnOwnerThread() || (off && mirror_)) {
        return false;
    }
    if (renderer_->DrawsOff() == off) {
        return true;
    }
    // Commands already queued run under the old setting, so the switch affects later ones only.
    Replay();
    renderer_->SetDrawsOff(off);
    return true;
}

void cGlBackend::MirrorTo(std::shared_ptr<cGlBackend> other)
{
    // Lets the old mirror finish the commands it still holds before it is replaced.
    if (mirror_ && OnOwnerThread()) {
        mirror_->Replay();
        MakeCurrent();
    }
    // A backend given itself gets no mirror: Run would put every command back into its own queue.
    mirror_ = other.get() != this ? std::move(other) : nullptr;
    if (mirror_) {
        renderer_->SetDrawsOff(false);
    }
    // The mirror starts from the stream's state so far (the pictures GL
    // holds in targets it has yet to draw).
    if (mirror_ && OnOwnerThread() && MakeCurrent()) {
        Drain();
        if (mirror_->MakeCurrent()) {
            mirror_->renderer_->TakeStreamState(*renderer_);
        }
        MakeCurrent();
    }
}

void cGlBackend::Submit(const cGpuCommand& command)
{
    if (!OnOwnerThread()) {
        std::lock_guard<std::mutex> guard(queueLock_);
        queue_.push_back(command);
        return;
    }
    if (!MakeCurrent()) {
        return;
    }
    Drain();
    Run(command);
}

void cGlBackend::Replay()
{
    if (OnOwnerThread() && MakeCurrent()) {
        Drain();
        renderer_->PollQueries(false);
    }
}

void cGlBackend::PollQueries(bool flush)
{
    if (OnOwnerThread() && MakeCurrent()) {
        Drain();
        renderer_->PollQueries(flush);
    }
}

bool cGlBackend::ReadSurface(IDirect3DSurface9* surface)
{
    if (!OnOwnerThread() || !MakeCurrent()) {
        // A system-memory copy holds what reached it so far.
        return (surface->Usage() & D3DUSAGE_RENDERTARGET) == 0;
    }
    // Queued commands may still draw to this surface, so they run before the read.
    Drain();
    return renderer_->ReadSurface(surface);
}

bool cGlBackend::AcceptsShader(eGpuShaderKind kind, const std::vector<DWORD>& tokens, std::string* why)
{
    std::string body;
    // A blob with a usable GLSL comment is accepted as it is; only without one is the byte code
    // translated, and `why` is filled only when that fails.
    if (GpuReadShaderGlsl(tokens.data(), tokens.size() * sizeof(DWORD), &body)) {
        return true;
    }
    const std::shared_ptr<const cGlTranslation> translation = GlTranslateProgram(kind, tokens);
    if (!translation->ok && why != nullptr) {
        *why = translation->error;
    }
    return translation->ok;
}

bool cGlBackend::MultisampleTypes(std::vector<D3DMULTISAMPLE_TYPE>* types) const
{
    *types = renderer_->MultisampleTypes();
    return true;
}

cGlStats cGlBackend::Stats() const
{
    return renderer_->Stats();
}

void cGlBackend::ResetStats()
{
    renderer_->ResetStats();
}

bool cGlBackend::ReadPresented(std::vector<std::uint32_t>* pixels, UINT* width, UINT* height)
{
    // The tests run in order, so the renderer is reached only on the owner thread with its context
    // current. Queued commands are not drained first, unlike in ReadSurface.
    return OnOwnerThread() && MakeCurrent() && renderer_->ReadPresented(pixels, width, height);
}

std::shared_ptr<cGpuBackend> GlMakeHeadlessBackend()
{
    // When no headless context can be made, Create receives null and answers null in turn.
    return cGlBackend::Create(GlCreateHeadlessContext());
}
