// The dissolve with an edge band of g_Rate.y above g_Rate.x (c0) drawn in
// g_Color2 (c1).
layout(binding = 0) uniform sampler2D s0;
layout(binding = 1) uniform sampler2D s1;
in vec2 vTexcoord0;
void main()
{
    float m = texture(s1, vTexcoord0).r;
    vec4 c = texture(s0, vTexcoord0) * pc[184];
    float edge = 1.0 - step(pc[0].x + pc[0].y, m);
    c.rgb = mix(c.rgb, pc[1].rgb, edge);
    c.a *= step(pc[0].x, m);
    oC0 = c;
}
