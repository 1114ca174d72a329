#pragma once
// The in-use words of the two model-shader records the worn weapon props
// need: set in each frame a prop shows, cleared by the frame's reset. Read
// by nothing yet but the queries.

#include <cstdint>

// The first record's word for this frame, and its twin's.
void ModelShaderMarkUsed();
void ModelShaderMarkUsedTwin();
// 1 when the record (0 first, 1 twin) was marked since the last reset.
int ModelShaderIsMarkedUsed(int record);
// Clears both words (the start of a frame).
void ModelShaderResetUsed();

namespace ModelShaderState {
// 1 when either record's word is set.
inline int IsActive()
{
    return ModelShaderIsMarkedUsed(0) != 0 || ModelShaderIsMarkedUsed(1) != 0 ? 1 : 0;
}
} // namespace ModelShaderState

namespace ShaderSubstitution {
// No mesh swaps its shader afterwards: both words cleared.
inline void Reset() { ModelShaderResetUsed(); }
} // namespace ShaderSubstitution
