// Luminance of Texture[0] (s0), in every channel.
layout(binding = 0) uniform sampler2D s0;
in vec2 vTexcoord0;
void main()
{
    vec4 c = texture(s0, vTexcoord0);
    float l = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    oC0 = vec4(l, l, l, 1.0);
}
