// The moving form: particles start spread by g_r_pos (c9) around the
// origin, move by g_spd (c6) plus the random part times g_r_spd (c7) and
// turn towards the colour g_ColParam (c8) over their life; g_Param (c4)
// as for the plain form.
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
    vec3 p = inRandom1.xyz * vc[9].xyz + (vc[6].xyz + inRandom0.xyz * vc[7].xyz) * age * life;
    p.xy += (corner - 0.5) * vc[4].y;
    vClip = RowTimes(vec4(p, 1.0), 0);
    gl_Position = vClip;
    vTexcoord0 = corner;
    vColour = mix(vec4(1.0), vc[8], age);
}
