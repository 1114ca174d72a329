// Two cube faces (s0, s1, drawn as 2D views of their faces) mixed by g_Rate.x (c0), times c184.
layout(binding = 0) uniform sampler2D s0;
layout(binding = 1) uniform sampler2D s1;
in vec2 vTexcoord0;
void main()
{
    oC0 = mix(texture(s0, vTexcoord0), texture(s1, vTexcoord0), clamp(pc[0].x, 0.0, 1.0)) * pc[184];
}
