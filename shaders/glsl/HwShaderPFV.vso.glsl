// 16-byte vertices: position and a corner value (w), which selects between
// the fill and the outline colour.
layout(location = 0) in vec4 inPosition;
out float vCorner;
vec4 RowTimes(vec4 v, int b)
{
    return vec4(dot(v, vc[b]), dot(v, vc[b + 1]), dot(v, vc[b + 2]), dot(v, vc[b + 3]));
}
void main()
{
    gl_Position = RowTimes(RowTimes(vec4(inPosition.xyz, 1.0), 4), 0);
    vCorner = inPosition.w;
}
