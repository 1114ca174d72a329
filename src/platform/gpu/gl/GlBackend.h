#pragma once
// The backend that renders with OpenGL. The thread that creates it owns the
// context; commands submitted on that thread run at once (after any queued
// ones), commands from other threads wait in a queue for the owner's next
// submission or Replay.

#include "platform/gpu/gl/GlRenderer.h"

#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class cGlBackend final : public cGpuBackend {
public:
    // Takes a current context; null (with a message) when GL cannot serve.
    static std::shared_ptr<cGlBackend> Create(std::unique_ptr<cGlContext> context, cGlBackendOptions options = {});
    ~cGlBackend() override;

    const char* Name() const override { return "opengl"; }
    void Submit(const cGpuCommand& command) override;
    // Takes a program's GLSL body, or else translates its byte code (once per
    // blob); refuses a program that cannot be translated.
    bool AcceptsShader(eGpuShaderKind kind, const std::vector<DWORD>& tokens, std::string* why) override;
    // Queries are measured by GL and answered on the owner thread: at a
    // present, a replay, or a poll made there.
    bool MeasuresQueries() const override { return true; }
    void PollQueries(bool flush) override;
    // Reads on the owner thread only (after the queued commands).
    bool ReadSurface(IDirect3DSurface9* surface) override;
    // Those GL renders (none on a software rasteriser).
    bool MultisampleTypes(std::vector<D3DMULTISAMPLE_TYPE>* types) const override;

    // Runs the queued commands; owner thread only, with the device's lock
    // held or no other thread using the device.
    void Replay();
    bool OnOwnerThread() const { return std::this_thread::get_id() == owner_; }
    cGlStats Stats() const;
    void ResetStats();
    bool ReadPresented(std::vector<std::uint32_t>* pixels, UINT* width, UINT* height);
    const char* ContextName() const { return context_->Name(); }
    // Every command this backend runs also goes to `other` (a backend of
    // its own context, owned by this thread), which runs them at each
    // present: one stream replayed twice, for comparisons. Null stops it.
    void MirrorTo(std::shared_ptr<cGlBackend> other);
    // Drops the draws of the commands run from now on (cGlRenderer::
    // SetDrawsOff); owner thread. Refused (false) while mirroring: the two
    // pictures would differ.
    bool SetDrawsOff(bool off);

private:
    cGlBackend(std::unique_ptr<cGlContext> context, cGlBackendOptions options);
    void Drain();
    bool MakeCurrent();
    void Run(const cGpuCommand& command);

    std::unique_ptr<cGlContext> context_;
    std::unique_ptr<cGlRenderer> renderer_;
    std::thread::id owner_;
    mutable std::mutex queueLock_;
    std::vector<cGpuCommand> queue_;
    std::shared_ptr<cGlBackend> mirror_;
};

// A backend maker for the device factory: GL on a headless context when one
// can be made, else null.
std::shared_ptr<cGpuBackend> GlMakeHeadlessBackend();
