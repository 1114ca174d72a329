#include "platform/gpu/gl/GlBackend.h"

#include "hw/debug/HwDebug.h"
#include "platform/os/DriverLibraries.h"

namespace {

// The backend whose context is current on this thread (several may live on one thread).
thread_local const cGlBackend* tCurrent = nullptr;

} // namespace

cGlBackend::cGlBackend(std::unique_ptr<cGlContext> context, cGlBackendOptions options)
    : context_(std::move(context)), owner_(std::this_thread::get_id())
{
    renderer_ = std::make_unique<cGlRenderer>(context_.get(), options);
}

std::shared_ptr<cGlBackend> cGlBackend::Create(std::unique_ptr<cGlContext> context, cGlBackendOptions options)
{
    if (!context || !context->MakeCurrent()) {
        HwDebugPrint("[gl] no current GL context for the backend\n");
        return nullptr;
    }
    std::shared_ptr<cGlBackend> backend(new cGlBackend(std::move(context), options));
    tCurrent = backend.get();
    if (!backend->renderer_->Init()) {
        HwDebugPrint("[gl] the context cannot run the backend\n");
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
        std::lock_guard<std::mutex> guard(queueLock_);
        waiting.swap(queue_);
    }
    for (const cGpuCommand& command : waiting) {
        renderer_->Execute(command);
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
    renderer_->Execute(command);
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
        return false;
    }
    Drain();
    return renderer_->ReadSurface(surface);
}

bool cGlBackend::AcceptsShader(eGpuShaderKind, const std::vector<DWORD>& tokens, std::string* why)
{
    std::string body;
    if (GpuReadShaderGlsl(tokens.data(), tokens.size() * sizeof(DWORD), &body)) {
        return true;
    }
    if (why != nullptr) {
        *why = "it carries no GLSL body (compiled byte code is not translated)";
    }
    return false;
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
    return OnOwnerThread() && MakeCurrent() && renderer_->ReadPresented(pixels, width, height);
}

std::shared_ptr<cGpuBackend> GlMakeHeadlessBackend()
{
    return cGlBackend::Create(GlCreateHeadlessContext());
}
