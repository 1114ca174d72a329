// The camera-facing form (g_RotMatrix, c16) whose quads turn about their
// centre by g_z_rot_param.x (c11) per unit of time, sway by
// g_sin_dist_param.xyz (c12) at the rate g_sin_time_param.x (c13) and fade
// in and out over the parts g_alpha_param.xy (c10) of their life.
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
    float t = age * life;
    vec3 p = vc[5].xyz + (vc[6].xyz + inRandom0.xyz * vc[7].xyz) * t;
    p += vc[12].xyz * sin(t * vc[13].x + inRandom2.y * 6.2831853);
    float a = t * vc[11].x + inRandom1.y * 6.2831853;
    vec2 c = (corner - 0.5) * vc[4].y;
    c = vec2(c.x * cos(a) - c.y * sin(a), c.x * sin(a) + c.y * cos(a));
    p += RowTimes(vec4(c, 0.0, 0.0), 16).xyz;
    vClip = RowTimes(vec4(p, 1.0), 0);
    gl_Position = vClip;
    vTexcoord0 = corner;
    float fadeIn = clamp(age / max(vc[10].x, 1e-4), 0.0, 1.0);
    float fadeOut = clamp((1.0 - age) / max(vc[10].y, 1e-4), 0.0, 1.0);
    vColour = vec4(1.0, 1.0, 1.0, fadeIn * fadeOut);
}
