// As HwShaderPF; g_UVPos (c8) places the glyph: xy origin, zw extent.
layout(location = 0) in vec3 inPosition;
layout(location = 8) in vec2 inTexcoord0;
out vec2 vTexcoord0;
vec4 RowTimes(vec4 v, int b)
{
    return vec4(dot(v, vc[b]), dot(v, vc[b + 1]), dot(v, vc[b + 2]), dot(v, vc[b + 3]));
}
void main()
{
    gl_Position = RowTimes(RowTimes(vec4(inPosition, 1.0), 4), 0);
    vTexcoord0 = vc[8].xy + inTexcoord0 * vc[8].zw;
}
