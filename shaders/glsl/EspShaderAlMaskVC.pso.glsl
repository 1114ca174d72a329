// The texture's colour (s0), alpha from the mask's red (s1), times the
// vertex colour.
layout(binding = 0) uniform sampler2D s0;
layout(binding = 1) uniform sampler2D s1;
in vec2 vTexcoord0;
in vec4 vColour;
void main()
{
    vec4 t = texture(s0, vTexcoord0);
    oC0 = vec4(t.rgb, t.a * texture(s1, vTexcoord0).r) * vColour;
}
