// The texture (s0) times the colour at c184 on the side of the floor plane
// g_FloorData[0] (c0) that g_FloorOffset.x (c4) moves it to.
layout(binding = 0) uniform sampler2D s0;
in vec2 vTexcoord0;
in vec4 vWorld;
void main()
{
    float d = dot(vWorld.xyz, pc[0].xyz) + pc[0].w + pc[4].x;
    oC0 = texture(s0, vTexcoord0) * pc[184] * step(0.0, d);
}
