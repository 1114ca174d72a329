#pragma once
// Executes the device's commands with GL on the context's thread. Keeps the
// Direct3D state the stream set, GL objects for every resource it has seen
// (holding a reference until only it holds one), and the register files.

#include "platform/gpu/GpuCommand.h"
#include "platform/gpu/GpuStreamState.h"
#include "platform/gpu/gl/GlApi.h"
#include "platform/gpu/gl/GlContext.h"
#include "platform/gpu/gl/GlShaderLayout.h"

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

struct cGlBackendOptions {
    // Upload only the registers written since the last draw (otherwise the
    // whole file whenever any register changed).
    bool dirtyRanges = true;
    // Offer multisampling on a software rasteriser too (tests of the
    // multisample paths).
    bool softwareMultisample = false;
    // Whole same-size copies of a target into a texture wait until
    // something needs them: a draw sampling the copy samples the target
    // itself, a copy overwritten unread is never made, and a whole clear of
    // the target hands its picture to the copy instead of copying it. A
    // whole colour clear of a target surface of its own waits until the
    // surface is used, and is never sent when a copy or a copying draw then
    // replaces all of it. Off (ZORVANE_GL_FUSE=0): every command runs as it
    // comes.
    bool fuse = true;
};

struct cGlStats {
    std::uint64_t commands = 0;
    std::uint64_t draws = 0;
    std::uint64_t skippedDraws = 0;
    std::uint64_t constantBytes = 0;
    std::uint64_t textureUploads = 0;
    std::uint64_t bufferUploads = 0;
    std::uint64_t programsBuilt = 0;
    std::uint64_t queriesAnswered = 0;
    std::uint64_t surfaceReads = 0;
    // Whole clears of a depth-stencil surface kept until it is next read,
    // and those GL then carried out (one for any number of clears before).
    std::uint64_t depthClearsKept = 0;
    std::uint64_t depthClearsDone = 0;
    // Copies held back (fuse), then: made after all, never made (overwritten
    // or no longer readable), or made by handing over the target's picture
    // at its whole clear; and texture bindings that sampled the copy's
    // source in its place.
    std::uint64_t copiesHeld = 0;
    std::uint64_t copiesMade = 0;
    std::uint64_t copiesDropped = 0;
    std::uint64_t copiesHandedOver = 0;
    std::uint64_t sourcesSampled = 0;
    // Draws that copy one target texture into a target of its size texel
    // for texel, run as framebuffer blits (fuse); the probes that decided.
    std::uint64_t drawsAsBlits = 0;
    std::uint64_t copyProbes = 0;
    // Whole colour clears kept (fuse), and of those the ones never sent:
    // a copy, a copying draw or another clear replaced the whole surface.
    std::uint64_t colourClearsKept = 0;
    std::uint64_t colourClearsDropped = 0;
    // Draws left out while draws were off (SetDrawsOff).
    std::uint64_t drawsOff = 0;
};

// Whether a GL_RENDERER string names a software rasteriser (Mesa's
// llvmpipe, softpipe or swrast): it multisamples at a cost no card has, so it
// offers no multisampling, as a card without it would.
bool GlIsSoftwareRenderer(const char* renderer);

class cGlRenderer {
public:
    cGlRenderer(cGlContext* context, cGlBackendOptions options);
    // Deletes every GL object: the context must be current.
    ~cGlRenderer();
    cGlRenderer(const cGlRenderer&) = delete;
    cGlRenderer& operator=(const cGlRenderer&) = delete;

    // Checks the context and makes the objects every frame uses.
    bool Init();
    void Execute(const cGpuCommand& command);
    const cGlStats& Stats() const { return stats_; }
    // The multisample types both colour and depth targets can have (none on
    // a software rasteriser); known after Init.
    const std::vector<D3DMULTISAMPLE_TYPE>& MultisampleTypes() const { return multisampleTypes_; }
    void ResetStats() { stats_ = {}; }
    // While off, draws are dropped; every other command (targets, clears,
    // copies, uploads, queries, presents) runs as before. For a picture test
    // that reads only some frames: the frames it does not read cost no
    // rasterising.
    void SetDrawsOff(bool off) { drawsOff_ = off; }
    bool DrawsOff() const { return drawsOff_; }
    // The last presented picture (after the gamma ramp) as A8R8G8B8 dwords,
    // rows top first. A picture that went to the window without a ramp is
    // read from the back buffer: call before the next frame draws.
    bool ReadPresented(std::vector<std::uint32_t>* pixels, UINT* width, UINT* height);
    // Takes another renderer's stream state (bindings, states, registers,
    // gamma ramp) as if this one had run its commands: a replay that
    // starts in the middle of a stream.
    void TakeStreamState(const cGlRenderer& from);
    // Drops the GL objects of resources nothing but this renderer holds.
    void CollectUnused();
    // Answers the queries whose measurement has finished; `flush` first
    // sends the commands GL still holds.
    void PollQueries(bool flush);
    bool HasPendingQueries() const { return pendingQueries_ != 0; }
    // Copies what the GPU holds of a render target into its CPU storage;
    // false when it cannot be read.
    bool ReadSurface(IDirect3DSurface9* surface);

private:
    struct cTextureRecord {
        cGpuRef<IDirect3DBaseTexture9> ref;
        GLuint name = 0;
        GLenum target = GL_TEXTURE_2D;
        std::vector<std::uint32_t> revisions; // per face and level, of the CPU copy uploaded
        bool gpuOwned = false;
    };
    struct cSurfaceRecord {
        cGpuRef<IDirect3DSurface9> ref;
        GLuint texture = 0;
        GLuint renderbuffer = 0;
        std::uint32_t revision = 0;
        bool uploaded = false;
        bool gpuOwned = false;
        // A whole clear not yet sent (depth-stencil surfaces only).
        bool clearDepth = false, clearStencil = false;
        GLfloat clearZ = 0.0f;
        GLint clearS = 0;
        // A whole colour clear not yet sent (colour surfaces of their own).
        bool clearColour = false;
        GLfloat clearRgba[4] = {};
    };
    struct cBufferRecord {
        cGpuRef<cGpuBuffer> ref;
        GLuint name = 0;
        std::uint32_t revision = 0;
        bool uploaded = false;
    };
    // A program's stage in two forms: with the wrapper's render-state
    // tests (user clip distances, alpha test) and without them.
    struct cStageRecord {
        cGpuRef<cGpuShader> ref;
        std::string body;
        bool haveBody = false; // GLSL text, or byte code that translates
        GLuint names[2] = {}; // [tested]
        bool compiled[2] = {};
    };
    // Vertex and pixel program, clip distances written, alpha test done.
    using cProgramKey = std::tuple<const cGpuShader*, const cGpuShader*, bool, bool>;
    struct cQueryRecord {
        cGpuRef<IDirect3DQuery9> ref;
        GLuint name = 0;        // occlusion: a samples-passed query
        GLsync fence = nullptr; // event: the fence of the last end
        std::uint32_t issue = 0; // the end being measured
        bool active = false;    // between begin and end in GL
        bool measured = false;  // GL holds a measurement since the last end
        bool pending = false;   // waiting for GL's answer to `issue`
    };
    struct cAttachment {
        GLuint name = 0;
        bool renderbuffer = false;
        GLint level = 0;
        GLint layer = -1; // cube face
        UINT width = 0, height = 0;
        bool multisampled = false;
    };
    struct cRegisterFile {
        GLuint buffer = 0;
        std::vector<std::uint8_t> bytes;
        std::size_t dirtyLow = 0, dirtyHigh = 0; // byte range
        void Mark(std::size_t low, std::size_t high)
        {
            if (dirtyLow == dirtyHigh) {
                dirtyLow = low;
                dirtyHigh = high;
            } else {
                dirtyLow = std::min(dirtyLow, low);
                dirtyHigh = std::max(dirtyHigh, high);
            }
        }
    };

    void ResetGlState();
    void DropAll();
    cTextureRecord* Texture(IDirect3DBaseTexture9* texture);
    void UploadTexture(cTextureRecord* record, bool force);
    cSurfaceRecord* Surface(IDirect3DSurface9* surface);
    bool Attachment(IDirect3DSurface9* surface, cAttachment* out);
    void Attach(GLuint fbo, GLenum point, const cAttachment& a);
    GLuint BufferName(cGpuBuffer* buffer);
    GLuint Stage(cGpuShader* shader, eGpuShaderKind kind, bool tested);
    GLuint Program();

    void PrepareFramebuffer(bool depthUsed);
    void ApplyStates();
    void ApplyBlend();
    void ApplyStencil();
    void ApplySampler(DWORD slot);
    void ApplyFixedBlock();
    void UploadConstants();
    void BindTextures();
    bool PrepareVertices();
    void Draw(const cGpuCommand& c);
    // A draw whose output is a texel-for-texel copy of the one texture its
    // pixel program samples runs as a blit (fuse); false: it draws.
    bool DrawAsBlit(const cGpuCommand& c, GLuint program);
    bool ProbeCopy(const cGpuCommand& c, GLuint program, DWORD slot, IDirect3DSurface9* target);
    void Clear(const cGpuCommand& c);
    // Keeps a clear of the bound depth-stencil surface when it covers all
    // of it (true: nothing left to clear now).
    bool KeepDepthClear(const cGpuCommand& c, const std::vector<RECT>& areas);
    // Sends the clear a depth-stencil surface still holds, before a read.
    void SendDepthClear(IDirect3DSurface9* surface);
    // Keeps a whole colour clear of every bound target when each is a
    // surface of its own (true: no colour left to clear now); sends the one
    // a surface holds before it is read or partly written.
    bool KeepColourClear(D3DCOLOR colour);
    void SendColourClear(IDirect3DSurface9* surface);
    void ColorFill(const cGpuCommand& c);
    void StretchRect(const cGpuCommand& c);
    void Blit(const cAttachment& from, const cAttachment& to, const RECT& s, const RECT& d, GLenum filter,
              bool depth);
    // Held copies (fuse): taking one for a StretchRect (false: it runs now);
    // making one; the work each command does first: before `surface` is
    // written, the copies it is the source of are made and those into it
    // made (or dropped when `whole`); before it is read, those into it made.
    // A colour clear the surface holds is sent first (dropped when `whole`).
    bool HoldCopy(const cGpuCommand& c);
    void MakeCopy(std::size_t index);
    // A held copy's source as GL holds it: a CPU write not sent yet (the
    // unlock of a lockable target) is sent only once its copies are made.
    bool HeldSource(IDirect3DSurface9* source, cAttachment* out);
    void BeforeWrite(IDirect3DSurface9* surface, bool whole = false);
    void BeforeRead(IDirect3DSurface9* surface);
    // A whole colour clear of `target`: a held copy of it takes its picture
    // (the two GL textures change places); true when one did.
    bool HandOverOnClear(IDirect3DSurface9* target);
    // The GL texture a draw samples for `texture`: a held copy's source.
    GLuint HeldCopySource(const IDirect3DBaseTexture9* texture);
    // Into dest's storage, or (packBuffer nonzero) into that buffer laid
    // out as dest's storage.
    bool ReadTarget(IDirect3DSurface9* source, IDirect3DSurface9* dest, GLuint packBuffer = 0);
    void ReadBack(const cGpuCommand& c);
    // Read-backs waiting in pixel buffers: those whose fence has passed (all
    // of `only` when given, waiting for it) are copied into their surfaces.
    void FinishReads(const IDirect3DSurface9* only);
    void CopyCpu(const cGpuCommand& c);
    void UploadRect(IDirect3DSurface9* to, const RECT& rect);
    cQueryRecord& Query(IDirect3DQuery9* query);
    void BeginQuery(const cGpuCommand& c);
    void EndQuery(const cGpuCommand& c);
    void StopOcclusion();
    void SetPending(cQueryRecord* record, bool pending);
    void DropQuery(cQueryRecord* record);
    void Present();
    bool BuildPresentProgram();
    void SetConstants(cRegisterFile* file, DWORD first, const void* data, std::size_t registers, std::size_t stride,
                      std::size_t width);

    cGlContext* context_;
    cGlBackendOptions options_;
    cGlStats stats_;
    GLint maxSamples_ = 1;
    std::vector<D3DMULTISAMPLE_TYPE> multisampleTypes_;

    std::unordered_map<const IDirect3DBaseTexture9*, cTextureRecord> textureRecords_;
    std::unordered_map<const IDirect3DSurface9*, cSurfaceRecord> surfaceRecords_;
    std::unordered_map<const cGpuBuffer*, cBufferRecord> bufferRecords_;
    std::unordered_map<const cGpuShader*, cStageRecord> stageRecords_;
    std::map<cProgramKey, GLuint> programs_; // 0: failed to build
    std::unordered_map<const IDirect3DQuery9*, cQueryRecord> queryRecords_;
    // A read-back on its way through a pixel buffer, so that it never
    // stalls the pipeline: its surface gets the pixels at the first present
    // after the fence, or when the CPU locks it.
    struct cPendingRead {
        cGpuRef<IDirect3DSurface9> surface;
        GLuint buffer = 0;
        GLsync fence = nullptr;
        std::size_t bytes = 0;
    };
    std::vector<cPendingRead> pendingReads_;
    // A whole copy of `source` (a target of its own) into the one level of
    // `dest`, not made yet; the source is unchanged since.
    struct cHeldCopy {
        cGpuRef<IDirect3DSurface9> source;
        cGpuRef<IDirect3DBaseTexture9> dest;
        IDirect3DSurface9* destLevel = nullptr;
    };
    std::vector<cHeldCopy> heldCopies_;
    // What a probed draw read (programs, vertices, registers, states and
    // sizes) and whether it copied; a draw that reads the same is decided
    // without a probe.
    struct cCopyProbe {
        std::vector<std::uint8_t> inputs;
        bool copies = false;
    };
    std::vector<cCopyProbe> copyProbes_;
    std::uint64_t copyProbesMade_ = 0;
    cQueryRecord* activeOcclusion_ = nullptr; // GL measures one occlusion query at a time
    int pendingQueries_ = 0;

    // Direct3D state from the stream.
    cGpuStreamState state_;
    D3DGAMMARAMP gamma_{};
    bool gammaIdentity_ = true;
    int eventDepth_ = 0;

    // What has to be sent to GL before the next draw.
    bool framebufferDirty_ = true;
    // The draw framebuffer holds the depth-stencil surface; that surface is
    // at least as large as every bound colour target.
    bool depthAttached_ = false;
    bool depthCovers_ = true;
    // GL's fixed state is unknown (a path set it directly): all of it is
    // sent again; otherwise only the groups whose render states changed.
    bool statesDirty_ = true;
    bool renderStatesChanged_ = true;
    DWORD appliedStates_[kGpuRenderStateCount] = {};
    bool appliedValid_ = false;
    // The vertex array's bindings are unknown (a buffer went away): all of
    // them are sent again.
    bool verticesDirty_ = true;
    struct cStreamBinding {
        GLuint name = 0;
        UINT offset = 0, stride = 0;
        bool valid = false;
    };
    cGpuRef<IDirect3DVertexDeclaration9> boundDeclaration_;
    cStreamBinding boundStreams_[16];
    GLuint boundIndices_ = 0;
    bool indicesValid_ = false;
    std::uint32_t samplersDirty_ = 0x1FFFFF;
    GLuint boundTextures_[kGpuSamplerSlots] = {};
    GLuint boundProgram_ = 0;
    cGlFixedBlock fixed_{};
    cGlFixedBlock fixedUploaded_{};
    bool fixedValid_ = false;

    // GL objects of the renderer itself.
    GLuint vao_ = 0;
    GLuint drawFbo_ = 0, readFbo_ = 0, copyFbo_ = 0, presentFbo_ = 0;
    GLuint samplers_[kGpuSamplerSlots] = {};
    cRegisterFile files_[6]; // vertex float, pixel float, vertex bool, pixel bool, vertex int, pixel int
    GLuint fixedBuffer_ = 0;
    GLuint presentProgram_ = 0, presentVao_ = 0, gammaTexture_ = 0;
    GLuint presentTexture_ = 0, resolveTexture_ = 0;
    // The picture the gamma ramp pass reads when it cannot read the back buffer.
    GLuint presentCopy_ = 0;
    UINT presentWidth_ = 0, presentHeight_ = 0, resolveWidth_ = 0, resolveHeight_ = 0;
    bool presented_ = false;
    // The last present blitted the back buffer to the window directly.
    bool presentedDirect_ = false;
    bool warnedFixedFunction_ = false, warnedFramebuffer_ = false;
    bool drawsOff_ = false;
};
