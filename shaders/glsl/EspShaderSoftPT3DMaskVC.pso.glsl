// The masked soft particle times the vertex colour and the colour at c184.
layout(binding = 0) uniform sampler2D s0;
layout(binding = 1) uniform sampler2D s1;
layout(binding = 2) uniform sampler2D s2;
in vec2 vTexcoord0;
in vec4 vColour;
in vec4 vClip;
void main()
{
    vec2 screen = vClip.xy / vClip.w * vec2(0.5, -0.5) + 0.5;
    float soft = clamp((texture(s2, screen).r - vClip.w) * pc[0].x, 0.0, 1.0);
    vec4 c = texture(s0, vTexcoord0) * vColour * pc[184];
    c.a *= texture(s1, vTexcoord0).r * soft;
    oC0 = c;
}
