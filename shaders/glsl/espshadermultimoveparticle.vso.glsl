// A moving field: each random quad is one particle living a cycle of
// g_ColParam.w frames (c8, at least 1), its age the time g_Param.x (c4)
// over the life plus its phase (corner 3.x). It starts at corner 0 x g_r_pos (c9)
// and moves by v = g_spd (c6) + g_r_spd (c7) x corner 1, damped by
// g_r_spd.w per frame (0 or 1: no damping), lifted by g_spd.w; alpha
// fades in and out over a tenth of the life at both ends. Drawn as points
// of g_Param.y pixels.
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
void main()
{
    float life = max(vc[8].w, 1.0);
    float u = fract(vc[4].x / life + inRandom3.x);
    float tau = u * life;
    vec3 v = vc[6].xyz + vc[7].xyz * inRandom1.xyz;
    float d = vc[7].w;
    float travel = d > 0.0 && d < 1.0 ? (1.0 - pow(d, tau)) / (1.0 - d) : tau;
    vec3 p = inRandom0.xyz * vc[9].xyz + v * travel;
    p.y += 0.5 * vc[6].w * tau * tau;
    vClip = RowTimes(vec4(p, 1.0), 0);
    gl_Position = vClip;
    gl_PointSize = vc[4].y;
    vTexcoord0 = vec2(0.5);
    vColour = vec4(1.0, 1.0, 1.0, clamp(min(u, 1.0 - u) * 10.0, 0.0, 1.0));
}
