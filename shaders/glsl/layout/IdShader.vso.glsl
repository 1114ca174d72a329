// The layout programs' vertex body, after the #define lines of the program:
// ZV_ID_VS 0 reads position, uvA and colour (the mask coordinates are uvA),
// 1 also uvB (TEXCOORD1). The position goes through g_WorldMatrix (c0-c3)
// and the 1280 x 720 orthographic projection, depth 0 to 65535 in front
// (right-handed), which is baked in: x / 640 - 1, 1 - y / 360, -z / 65535.
layout(location = 0) in vec3 inPosition;
layout(location = 4) in vec4 inColour;
layout(location = 8) in vec2 inTexcoord0;
#if ZV_ID_VS == 1
layout(location = 9) in vec2 inTexcoord1;
#endif
out vec2 vTexcoord0;
out vec2 vTexcoord1;
out vec4 vColour;
out vec4 vClip;
void main()
{
    vec4 p = vec4(inPosition, 1.0);
    vec4 w = vec4(dot(p, vc[0]), dot(p, vc[1]), dot(p, vc[2]), dot(p, vc[3]));
    vClip = vec4(w.x / 640.0 - w.w, w.w - w.y / 360.0, -w.z / 65535.0, w.w);
    gl_Position = vClip;
    vTexcoord0 = inTexcoord0;
#if ZV_ID_VS == 1
    vTexcoord1 = inTexcoord1;
#else
    vTexcoord1 = inTexcoord0;
#endif
    vColour = inColour;
}
