#pragma once
// The reference backend: keeps every state the stream sets, executes clears,
// colour fills and copies on the surfaces' CPU storage, and records draws
// with their full state instead of rasterising them. Its log is plain text,
// one line per target, viewport, clear, copy, draw, present and marker.
// Without pixel work (SetPixelWork) copies and uploads are only logged.

#include "platform/gpu/GpuCommand.h"
#include "platform/gpu/GpuStreamState.h"

#include <mutex>
#include <string>
#include <vector>

struct cRefDraw {
    D3DPRIMITIVETYPE primitive;
    bool indexed;
    UINT start, primitives;
    std::int32_t baseVertex;
    std::string vertexShader, pixelShader, declaration;
    std::string targets[4];
    std::string depth;
    std::string textures[kGpuSamplerSlots];
    std::string streams[16];
    D3DVIEWPORT9 viewport;
    DWORD renderStates[kGpuRenderStateCount];
    DWORD samplerStates[kGpuSamplerSlots][kGpuSamplerStateCount];
};

class cRefBackend final : public cGpuBackend {
public:
    const char* Name() const override { return "reference"; }
    void Submit(const cGpuCommand& command) override;

    std::vector<std::string> Log() const;
    std::vector<cRefDraw> Draws() const;
    void ClearLog();
    // Drops the recorded draws only; the text log stays.
    void ClearDraws();
    std::size_t Presents() const;
    // Off: draws go neither to the draw list nor to the text log (the rest
    // of the log stays). Building a draw's record costs more than the frame's
    // clears and copies; a program that reads no draws turns it off.
    void SetDrawRecording(bool on);
    // Off: surface copies (stretch) and texture uploads (update-surface,
    // update-texture) leave their destinations as they were; the log and the
    // draws are the same. Clears, fills and read-backs still write: they
    // are cheap (a whole clear is one held texel) and the program reads
    // some targets back. For runs that read no picture.
    void SetPixelWork(bool on);
    bool PixelWork() const;

private:
    void Record(std::string line);
    void ExecuteClear(const cGpuCommand& command);
    void RecordReset(const cGpuCommand& command);
    void RecordDraw(const cGpuCommand& command);

    mutable std::mutex lock_;
    std::vector<std::string> log_;
    std::vector<cRefDraw> draws_;
    std::size_t presents_ = 0;
    bool recordDraws_ = true;
    bool pixelWork_ = true;

    cGpuStreamState state_;
};

// Writes one ARGB colour in a surface format; false for a format it cannot write.
bool RefEncodeColour(D3DFORMAT format, D3DCOLOR colour, std::uint8_t* out);
