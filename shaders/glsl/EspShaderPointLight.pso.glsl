// A soft particle: the texture (s0) times the mask's red (s2) times the
// colour at c184, faded where the scene depth (s1, view depth in red)
// comes within 1 / g_Rate.x (c0) of the particle.
layout(binding = 0) uniform sampler2D s0;
layout(binding = 1) uniform sampler2D s1;
layout(binding = 2) uniform sampler2D s2;
in vec2 vTexcoord0;
in vec4 vClip;
void main()
{
    vec2 screen = vClip.xy / vClip.w * vec2(0.5, -0.5) + 0.5;
    float soft = clamp((texture(s1, screen).r - vClip.w) * pc[0].x, 0.0, 1.0);
    vec4 c = texture(s0, vTexcoord0) * pc[184];
    c.a *= texture(s2, vTexcoord0).r * soft;
    oC0 = c;
}
