// The plain form with the quad's corners turned by g_RotMatrix (c16), so
// the quads face the camera.
layout(location = 8) in vec4 inRandom0;
layout(location = 9) in vec4 inRandom1;
layout(location = 10) in vec4 inRandom2;
layout(location = 11) in vec4 inRandom3;
out vec2 vTexcoord0;
out vec4 vColour;
out vec4 vClip;
vec4 RowTimes(vec4 v, int b)
{
    return vec4(dot(v, vc[b]), dot(v, vc[b + 1]), dot(v, vc[b + 2]), dot(v, vc[b + 3]));
}
void main()
{
    int k = int(inRandom3.w + 0.5);
    vec2 corner = vec2(k == 1 || k == 2 ? 1.0 : 0.0, k >= 2 ? 1.0 : 0.0);
    float life = max(vc[4].z, 1e-4);
    float age = fract(vc[4].x / life + inRandom2.x);
    vec3 p = vc[5].xyz + (vc[6].xyz + inRandom0.xyz * vc[7].xyz) * age * life;
    p += RowTimes(vec4((corner - 0.5) * vc[4].y, 0.0, 0.0), 16).xyz;
    vClip = RowTimes(vec4(p, 1.0), 0);
    gl_Position = vClip;
    vTexcoord0 = corner;
    vColour = vec4(1.0, 1.0, 1.0, 1.0 - age);
}
