// The dissolve with its edge band multiplied by g_Color2 (c1).
layout(binding = 0) uniform sampler2D s0;
layout(binding = 1) uniform sampler2D s1;
in vec2 vTexcoord0;
void main()
{
    float m = texture(s1, vTexcoord0).r;
    vec4 c = texture(s0, vTexcoord0) * pc[184];
    float edge = 1.0 - step(pc[0].x + pc[0].y, m);
    c.rgb *= mix(vec3(1.0), pc[1].rgb, edge);
    c.a *= step(pc[0].x, m);
    oC0 = c;
}
