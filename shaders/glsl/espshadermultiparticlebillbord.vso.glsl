// A camera field: each random quad is one particle (corner 0 its start in
// the unit ball, corner 1 its velocity spread, corner 3.x its phase). It
// moves by g_spd (c6) + g_r_spd (c7) x corner 1 over the time g_Param.x
// (c4), is offset by g_ofs_pos (c5, the field's place in cell units) and
// wraps into the unit cell, which the world matrix stretches (2, 2, 1)
// around the field; alpha fades within a tenth of the cell's border.
// Quads facing the camera: each corner expands by (corner - 0.5) x
// g_Param.zw, turned by the angle g_z_rot_param.x + (y + z x corner 2.x)
// x time (plus a random start with w), then by g_RotMatrix (c16). The
// cell position sways by g_sin_dist_param (c12) x sin(time x
// g_sin_time_param (c13) + a random phase); the border fade is
// g_alpha_param.x (c10) wide, and with its w the alpha twinkles at the
// rate g_alpha_param.y.
// The four corners of a random quad arrive as the position and texture
// coordinates 0-2 of the half-float declaration.
layout(location = 0) in vec4 inRandom0;
layout(location = 8) in vec4 inRandom1;
layout(location = 9) in vec4 inRandom2;
layout(location = 10) in vec4 inRandom3;
out vec2 vTexcoord0;
out vec4 vColour;
out vec4 vClip;
vec4 RowTimes(vec4 v, int b)
{
    return vec4(dot(v, vc[b]), dot(v, vc[b + 1]), dot(v, vc[b + 2]), dot(v, vc[b + 3]));
}
vec2 Corner()
{
    int k = int(inRandom3.w + 0.5);
    return vec2(k == 1 || k == 2 ? 1.0 : 0.0, k >= 2 ? 1.0 : 0.0);
}
vec3 Cell(vec3 extra)
{
    vec3 v = vc[6].xyz + vc[7].xyz * inRandom1.xyz;
    return fract(0.5 + 0.5 * inRandom0.xyz + v * vc[4].x + vc[5].xyz + extra);
}
float BorderFade(vec3 c, float width)
{
    vec3 e = min(c, 1.0 - c);
    return clamp(min(e.x, min(e.y, e.z)) / max(width, 1e-4), 0.0, 1.0);
}
void main()
{
    const float kTurn = 6.2831853;
    vec2 corner = Corner();
    float t = vc[4].x;
    vec3 phase = vec3(inRandom3.x, inRandom2.y, inRandom2.z) * kTurn;
    vec3 sway = sin(t * vc[13].xyz + phase) * vc[12].xyz;
    vec3 c = Cell(sway);
    float angle = vc[11].x + (vc[11].y + vc[11].z * inRandom2.x) * t + vc[11].w * inRandom3.x * kTurn;
    vec2 o = (corner - 0.5) * vc[4].zw;
    o = vec2(o.x * cos(angle) - o.y * sin(angle), o.x * sin(angle) + o.y * cos(angle));
    vec3 p = c * vec3(2.0, 2.0, 1.0) + RowTimes(vec4(o, 0.0, 0.0), 16).xyz;
    vClip = RowTimes(vec4(p, 1.0), 0);
    gl_Position = vClip;
    vTexcoord0 = corner;
    float a = BorderFade(c, vc[10].x);
    a *= 1.0 - vc[10].w * (0.5 - 0.5 * sin(t * vc[10].y + inRandom3.x * kTurn));
    vColour = vec4(1.0, 1.0, 1.0, a);
}
