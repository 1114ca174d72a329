// A dissolve: the texture (s0) times the colour at c184 where the mask's
// red (s1) reaches g_Rate.x (c0).
layout(binding = 0) uniform sampler2D s0;
layout(binding = 1) uniform sampler2D s1;
in vec2 vTexcoord0;
void main()
{
    vec4 c = texture(s0, vTexcoord0) * pc[184];
    c.a *= step(pc[0].x, texture(s1, vTexcoord0).r);
    oC0 = c;
}
