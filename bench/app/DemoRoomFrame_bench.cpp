// One whole frame of the demo game folder's first room with the player
// standing in it (its floor, pillars and lights; the player and its weapon
// pieces), run in-process through the program's start-up, on headless GL
// (the offscreen driver's context on Mesa) and on the reference backend;
// beside it, in the same run, the empty frame of the real pass list
// (BM_EmptyFrame/1 of bench_render_glframe). A frame is its phases in turn,
// unpaced: the pre-draw phase, the update job, the draw job (recording the
// commands; the kicker takes the job itself, and on the GL context's thread
// each command replays as it is recorded, so on GL record_ms holds the
// replay and Mesa's waits), the frame end (replaying what a worker
// recorded), the sound job, the transfer (the draw preparation on the
// object workers), the present and, on GL, the wait for Mesa to finish
// drawing. Each phase's mean is a counter (ms); cpu_ms, on the reference
// backend, is the update, the recording and the draw preparation together.
// Times are wall-clock: the GL frame mostly waits.

#include "app/AppMainLoop.h"
#include "app/AppStartup.h"
#include "app/GameTask.h"
#include "demodata/DemoRooms.h"
#include "fixtures/DataDirBuilder.h"
#include "hw/app/FramePacer.h"
#include "hw/graphic/HwGraphicDevice.h"
#include "hw/graphic/HwScreen.h"
#include "hw/thread/JobManager.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/gl/GlApi.h"
#include "platform/gpu/gl/GlBackend.h"
#include "platform/gpu/gl/GlContext.h"
#include "render/FrameTargets.h"
#include "render/glframe/GlFrameRig.h"
#include "scene/SceneManager.h"
#include "support/BenchAtEnd.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFrameWidth = 1280;
constexpr int kPlayFrames = 60;
constexpr int kPassLimit = 2000;

// What runs: nothing, the pass-list rig alone, or the program (on GL with
// the held copies, on GL one command at a time, on the reference backend).
enum class eStage { kNone, kRig, kGl, kGlOneByOne, kReference };

class cStages {
public:
    ~cStages() { Enter(eStage::kNone); }

    // Takes down what runs and starts the stage; false (with the reason)
    // when it cannot.
    bool Enter(eStage stage, std::string* why = nullptr)
    {
        if (stage == stage_)
            return true;
        Leave();
        stage_ = stage;
        if (stage == eStage::kRig) {
            rig_ = std::make_unique<glframe::cGlFrameRig>();
            if (!rig_->Start(kFrameWidth))
                return Fail(why, "rig: " + rig_->failed);
            for (int i = 0; i < 3; ++i)
                rig_->Frame();
            glFinish();
        } else if (stage != eStage::kNone) {
            if (stage == eStage::kGlOneByOne)
                setenv("ZORVANE_GL_FUSE", "0", 1);
            else
                unsetenv("ZORVANE_GL_FUSE");
            if (!StartProgram(stage != eStage::kReference, why))
                return false;
        }
        return true;
    }
    glframe::cGlFrameRig& Rig() { return *rig_; }
    eStage Stage() const { return stage_; }

private:
    bool Fail(std::string* why, const std::string& text)
    {
        if (why != nullptr)
            *why = text;
        Leave();
        return false;
    }
    // The demo game folder with the player standing in area 0x100: no walk
    // and no tour, so every frame shows the same room.
    bool StartProgram(bool gl, std::string* why)
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("ZORVANE_GPU", gl ? "opengl" : "reference", 1);
        runtime_ = std::filesystem::temp_directory_path() / ("zv-bench-app-" + std::to_string(getpid()));
        std::filesystem::create_directories(runtime_);
        setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
        setenv("XDG_DATA_HOME", runtime_.c_str(), 1);
        game_ = std::make_unique<fixtures::DataDirBuilder>();
        for (const demodata::cGameFile& f : demodata::DemoGameFiles())
            if (f.path != demodata::kSettingsName && !game_->AddFile(f.path, f.bytes))
                return Fail(why, "cannot write the demo game folder");
        game_->AddFile(demodata::kSettingsName, std::string("[INIT_STAGE] 1\n[INIT_ROOM] 0\n"));
        if (getcwd(back_, sizeof back_) == nullptr || chdir(game_->Root().c_str()) != 0)
            return Fail(why, "cannot enter the demo game folder");
        setenv(kSettingsVariable, game_->PathOf(demodata::kSettingsName).c_str(), 1);
        if (AppInit() != 1)
            return Fail(why, std::string("start-up failed at ") + AppFailedStep());
        started_ = true;
        if (gl && dynamic_cast<cGlBackend*>(Hw::GetDevice()->Backend()) == nullptr)
            return Fail(why, "no OpenGL 4.5 context");
        int played = 0;
        for (int pass = 0; pass < kPassLimit && played < kPlayFrames; ++pass) {
            if (AppMainLoopPass() == 0)
                return Fail(why, "the program quit");
            played += SceneManager::GetState() == SceneManager::kStatePlay ? 1 : 0;
        }
        if (played < kPlayFrames)
            return Fail(why, "play did not begin");
        // A late start-up pass may have left a substitute pass pending, which
        // the measured frames (never paced) would never clear: every one draws.
        Hw::cFramePacer& pacer = Hw::AppFramePacer();
        const bool skips = pacer.IsSkipEnabled();
        pacer.SetSkipEnabled(false);
        pacer.AfterPresent();
        pacer.SetSkipEnabled(skips);
        return true;
    }
    void Leave()
    {
        if (rig_ != nullptr)
            rig_->Stop();
        rig_.reset();
        if (started_) {
            AppExit();
            GameTask::SetSceneEntry(0, 0);
            unsetenv(kSettingsVariable);
            if (back_[0] != 0 && chdir(back_) != 0)
                back_[0] = 0;
        }
        started_ = false;
        game_.reset();
        if (!runtime_.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(runtime_, ec);
            runtime_.clear();
        }
        stage_ = eStage::kNone;
    }

    eStage stage_ = eStage::kNone;
    std::unique_ptr<glframe::cGlFrameRig> rig_;
    std::unique_ptr<fixtures::DataDirBuilder> game_;
    std::filesystem::path runtime_;
    char back_[4096] = {};
    bool started_ = false;
};

cStages& Stages()
{
    static cStages* stages = nullptr;
    if (stages == nullptr) {
        stages = new cStages;
        // Taken down when the benchmarks have run, before any static goes.
        benchsupport::AtEnd([] { delete stages; });
    }
    return *stages;
}

void NoJob(void*, void*) {}
void UpdateJob(void*, void*) { SystemJobUpdate(); }
void DrawJob(void*, void*) { SystemJobDraw(); }
void SoundJob(void*, void*) { SystemJobSound(); }

// One system worker's job alone: the update on worker 0, the draw on 1
// (the program's own places), the sound on 2.
void RunJob(int worker, JobProcessFunc job)
{
    JobManager& jobs = SystemJob();
    jobs.SetFetch(nullptr, nullptr, -1);
    jobs.SetProcess(NoJob, nullptr, -1);
    jobs.SetProcess(job, nullptr, worker);
    jobs.Kick(worker + 1, 0);
}

struct cPhaseClock {
    Clock::time_point at = Clock::now();
    double Lap()
    {
        const Clock::time_point now = Clock::now();
        const double ms = std::chrono::duration<double, std::milli>(now - at).count();
        at = now;
        return ms;
    }
};

enum ePhase { kPre, kUpdate, kRecord, kReplay, kSound, kTransfer, kPresent, kFinish, kPhases };
constexpr const char* kPhaseNames[kPhases] = {"pre_ms",   "update_ms",    "record_ms",  "replay_ms",
                                              "sound_ms", "draw_prep_ms", "present_ms", "gpu_ms"};

void DemoRoomFrame(benchmark::State& state, eStage stage)
{
    std::string why;
    if (!Stages().Enter(stage, &why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    const bool gl = stage == eStage::kGl || stage == eStage::kGlOneByOne;
    cGlBackend* backend = gl ? dynamic_cast<cGlBackend*>(Hw::GetDevice()->Backend()) : nullptr;
    const cGlStats before = backend != nullptr ? backend->Stats() : cGlStats{};
    double sums[kPhases] = {};
    for (auto _ : state) {
        cPhaseClock clock;
        AppPreApp();
        sums[kPre] += clock.Lap();
        RunJob(0, UpdateJob);
        sums[kUpdate] += clock.Lap();
        RunJob(1, DrawJob);
        sums[kRecord] += clock.Lap();
        // The frame end's device call on the main thread replays what the
        // draw job recorded.
        EndFrameTargets();
        sums[kReplay] += clock.Lap();
        RunJob(2, SoundJob);
        sums[kSound] += clock.Lap();
        AppTrans();
        sums[kTransfer] += clock.Lap();
        Hw::PresentFrame();
        TrimDeviceLog();
        sums[kPresent] += clock.Lap();
        if (gl)
            glFinish();
        sums[kFinish] += clock.Lap();
    }
    const double n = static_cast<double>(state.iterations());
    for (int p = 0; p < kPhases; ++p)
        if (p != kFinish || gl)
            state.counters[kPhaseNames[p]] = sums[p] / n;
    if (!gl)
        state.counters["cpu_ms"] = (sums[kUpdate] + sums[kRecord] + sums[kTransfer]) / n;
    if (backend != nullptr) {
        // What GL did a frame.
        const cGlStats after = backend->Stats();
        state.counters["gl_draws"] = static_cast<double>(after.draws - before.draws) / n;
        state.counters["gl_uploads"] =
            static_cast<double>(after.textureUploads + after.bufferUploads - before.textureUploads - before.bufferUploads) / n;
        state.counters["gl_reads"] = static_cast<double>(after.surfaceReads - before.surfaceReads) / n;
        state.counters["gl_queries"] = static_cast<double>(after.queriesAnswered - before.queriesAnswered) / n;
        state.counters["gl_copies"] =
            static_cast<double>(after.copiesHeld - before.copiesHeld - (after.copiesMade - before.copiesMade)) / n;
        state.counters["gl_copies_made"] = static_cast<double>(after.copiesMade - before.copiesMade) / n;
        state.counters["gl_draws_as_blits"] = static_cast<double>(after.drawsAsBlits - before.drawsAsBlits) / n;
        state.counters["gl_clears_dropped"] =
            static_cast<double>(after.colourClearsDropped - before.colourClearsDropped) / n;
    }
}

// The empty frame of the real pass list on the rig, as bench_render_glframe
// measures it with the pass skips on.
void BM_EmptyFrameGl(benchmark::State& state)
{
    std::string why;
    if (!Stages().Enter(eStage::kRig, &why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    for (auto _ : state) {
        Stages().Rig().Frame();
        glFinish();
    }
}
BENCHMARK(BM_EmptyFrameGl)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_DemoRoomFrameGl(benchmark::State& state)
{
    DemoRoomFrame(state, eStage::kGl);
}
BENCHMARK(BM_DemoRoomFrameGl)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// The same frame with every command run as it comes (ZORVANE_GL_FUSE=0).
void BM_DemoRoomFrameGlOneByOne(benchmark::State& state)
{
    DemoRoomFrame(state, eStage::kGlOneByOne);
}
BENCHMARK(BM_DemoRoomFrameGlOneByOne)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// One triangle over the whole viewport; uv runs 0..1 across it.
constexpr const char* kScreenVertex = "#version 450 core\n"
                                      "layout(location = 0) out vec2 uv;\n"
                                      "void main() { vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1),"
                                      " float((gl_VertexID & 2) * 2 - 1)); uv = p * 0.5 + 0.5;"
                                      " gl_Position = vec4(p, 0.0, 1.0); }\n";

GLuint BuildProgram(const char* vertex, const char* pixel)
{
    const GLuint program = glCreateProgram();
    for (auto [kind, text] : {std::pair{GL_VERTEX_SHADER, vertex}, std::pair{GL_FRAGMENT_SHADER, pixel}}) {
        const GLuint stage = glCreateShader(kind);
        glShaderSource(stage, 1, &text, nullptr);
        glCompileShader(stage);
        glAttachShader(program, stage);
        glDeleteShader(stage);
    }
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked == 0) {
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// The floor of any full-screen pass: one 1280 x 720 RGBA8 picture moved into
// another on a headless GL context of its own (nothing else runs), by a
// framebuffer blit (arg 0) or by a draw whose program fetches one texel per
// pixel (arg 1).
void BM_FullScreenCopyGl(benchmark::State& state)
{
    Stages().Enter(eStage::kNone);
    const std::unique_ptr<cGlContext> context = GlCreateHeadlessContext();
    if (!context || !context->MakeCurrent()) {
        state.SkipWithError("no headless OpenGL 4.5 context");
        return;
    }
    constexpr GLsizei kHeight = kFrameWidth * 9 / 16;
    GLuint textures[2] = {}, fbos[2] = {}, vao = 0;
    glCreateTextures(GL_TEXTURE_2D, 2, textures);
    glCreateFramebuffers(2, fbos);
    for (int i = 0; i < 2; ++i) {
        glTextureStorage2D(textures[i], 1, GL_RGBA8, kFrameWidth, kHeight);
        glNamedFramebufferTexture(fbos[i], GL_COLOR_ATTACHMENT0, textures[i], 0);
        glNamedFramebufferDrawBuffer(fbos[i], GL_COLOR_ATTACHMENT0);
        glNamedFramebufferReadBuffer(fbos[i], GL_COLOR_ATTACHMENT0);
    }
    const float grey[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    glClearNamedFramebufferfv(fbos[0], GL_COLOR, 0, grey);
    static const char* const kPixel = "#version 450 core\n"
                                      "layout(binding = 0) uniform sampler2D picture;\n"
                                      "layout(location = 0) out vec4 colour;\n"
                                      "void main() { colour = texelFetch(picture, ivec2(gl_FragCoord.xy), 0); }\n";
    const GLuint program = BuildProgram(kScreenVertex, kPixel);
    glCreateVertexArrays(1, &vao);
    const bool draw = state.range(0) == 1;
    glFinish();
    for (auto _ : state) {
        if (draw) {
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbos[1]);
            glViewport(0, 0, kFrameWidth, kHeight);
            glDisable(GL_BLEND);
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_STENCIL_TEST);
            glDisable(GL_SCISSOR_TEST);
            glDisable(GL_CULL_FACE);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glUseProgram(program);
            glBindTextureUnit(0, textures[0]);
            glBindSampler(0, 0);
            glBindVertexArray(vao);
            glDrawArrays(GL_TRIANGLES, 0, 3);
        } else {
            glDisable(GL_SCISSOR_TEST);
            glBlitNamedFramebuffer(fbos[0], fbos[1], 0, 0, kFrameWidth, kHeight, 0, 0, kFrameWidth, kHeight,
                                   GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
        glFinish();
    }
    glDeleteProgram(program);
    glDeleteVertexArrays(1, &vao);
    glDeleteFramebuffers(2, fbos);
    glDeleteTextures(2, textures);
}
BENCHMARK(BM_FullScreenCopyGl)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

// The end of the frame's full-screen chain at 1280 x 720 on a headless GL
// context of its own, with the pack's arithmetic: the colour filter (the
// screen copy through a 256-entry tone table, saturation, material colour),
// the glow's half-size level added on top, the result moved to the back
// buffer. Arg 0: as replayed today, the filter drawn into the scene target,
// the glow composited onto it by a blended draw and the scene blitted to the
// back buffer; arg 1: one program writing the back buffer, the filter's
// output rounded to 8 bits where the scene target would store it. The floor
// is BM_FullScreenCopyGl/1.
void BM_ScreenChainGl(benchmark::State& state)
{
    Stages().Enter(eStage::kNone);
    const std::unique_ptr<cGlContext> context = GlCreateHeadlessContext();
    if (!context || !context->MakeCurrent()) {
        state.SkipWithError("no headless OpenGL 4.5 context");
        return;
    }
    constexpr GLsizei kHeight = kFrameWidth * 9 / 16;
    enum { kCopy, kScene, kBack, kGlow, kTone, kTextures };
    const GLsizei sizes[kTextures][2] = {{kFrameWidth, kHeight}, {kFrameWidth, kHeight}, {kFrameWidth, kHeight},
                                         {kFrameWidth / 2, kHeight / 2}, {256, 1}};
    GLuint textures[kTextures] = {}, fbos[3] = {}, vao = 0;
    glCreateTextures(GL_TEXTURE_2D, kTextures, textures);
    glCreateFramebuffers(3, fbos);
    std::vector<std::uint8_t> texels;
    for (int i = 0; i < kTextures; ++i) {
        const GLsizei w = sizes[i][0], h = sizes[i][1];
        glTextureStorage2D(textures[i], 1, GL_RGBA8, w, h);
        texels.resize(static_cast<std::size_t>(w) * h * 4);
        for (std::size_t t = 0; t < texels.size(); ++t)
            texels[t] = static_cast<std::uint8_t>(i == kTone ? (t / 4) * 7 / 8 + 16 : t * 131 + t / 4096);
        glTextureSubImage2D(textures[i], 0, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        glTextureParameteri(textures[i], GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTextureParameteri(textures[i], GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTextureParameteri(textures[i], GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTextureParameteri(textures[i], GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    for (int f = 0; f < 3; ++f) {
        glNamedFramebufferTexture(fbos[f], GL_COLOR_ATTACHMENT0, textures[f], 0);
        glNamedFramebufferDrawBuffer(fbos[f], GL_COLOR_ATTACHMENT0);
        glNamedFramebufferReadBuffer(fbos[f], GL_COLOR_ATTACHMENT0);
    }
    // The pack's colour filter arithmetic and the glow level times its
    // colour; every texture point-sampled, as the frame's sampler states say.
    const std::string head =
        "#version 450 core\n"
        "layout(binding = 0) uniform sampler2D s0;\n"
        "layout(binding = 1) uniform sampler2D s1;\n"
        "layout(binding = 2) uniform sampler2D s2;\n"
        "uniform vec4 pc[4];\n"
        "layout(location = 0) in vec2 uv;\n"
        "layout(location = 0) out vec4 colour;\n"
        "vec4 Filter() { vec4 c = texture(s0, uv);\n"
        " vec3 t = vec3(texture(s1, vec2(c.r, 0.5)).r, texture(s1, vec2(c.g, 0.5)).g, texture(s1, vec2(c.b, 0.5)).b);\n"
        " float grey = dot(t, vec3(0.299, 0.587, 0.114)); t = mix(vec3(grey), t, vec3(1.0) + pc[1].xyz);\n"
        " return vec4(clamp(t * pc[0].rgb + pc[2].rgb, 0.0, 1.0), c.a * pc[0].a); }\n"
        "vec4 Glow() { return texture(s2, uv) * pc[3]; }\n";
    const std::string filter = head + "void main() { colour = Filter(); }\n";
    const std::string composite = head + "void main() { colour = Glow(); }\n";
    const std::string fusedBody = head + "void main() { vec4 f = round(Filter() * 255.0) / 255.0; vec4 g = Glow();\n"
                                         " colour = vec4(min(f.rgb + g.rgb * g.a, vec3(1.0)), f.a); }\n";
    const GLuint programs[3] = {BuildProgram(kScreenVertex, filter.c_str()),
                                BuildProgram(kScreenVertex, composite.c_str()),
                                BuildProgram(kScreenVertex, fusedBody.c_str())};
    if (programs[0] == 0 || programs[1] == 0 || programs[2] == 0) {
        state.SkipWithError("a chain program did not build");
        return;
    }
    const float constants[4][4] = {{2.0f, 2.0f, 2.0f, 0.5f}, {0.1f, 0.1f, 0.1f, 0.0f}, {}, {1.0f, 1.0f, 1.0f, 0.6f}};
    for (GLuint program : programs)
        glProgramUniform4fv(program, glGetUniformLocation(program, "pc"), 4, &constants[0][0]);
    glCreateVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glBindTextureUnit(0, textures[kCopy]);
    glBindTextureUnit(1, textures[kTone]);
    glBindTextureUnit(2, textures[kGlow]);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    glViewport(0, 0, kFrameWidth, kHeight);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    const bool fused = state.range(0) == 1;
    glFinish();
    for (auto _ : state) {
        if (fused) {
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbos[kBack]);
            glUseProgram(programs[2]);
            glDrawArrays(GL_TRIANGLES, 0, 3);
        } else {
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbos[kScene]);
            glUseProgram(programs[0]);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            glEnable(GL_BLEND);
            glUseProgram(programs[1]);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            glDisable(GL_BLEND);
            glBlitNamedFramebuffer(fbos[kScene], fbos[kBack], 0, 0, kFrameWidth, kHeight, 0, 0, kFrameWidth, kHeight,
                                   GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
        glFinish();
    }
    for (GLuint program : programs)
        glDeleteProgram(program);
    glDeleteVertexArrays(1, &vao);
    glDeleteFramebuffers(3, fbos);
    glDeleteTextures(kTextures, textures);
}
BENCHMARK(BM_ScreenChainGl)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

void BM_DemoRoomFrameReference(benchmark::State& state)
{
    DemoRoomFrame(state, eStage::kReference);
}
BENCHMARK(BM_DemoRoomFrameReference)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

} // namespace
