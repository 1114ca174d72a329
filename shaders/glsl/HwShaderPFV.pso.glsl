// g_MatrialColor (c0) inside, g_OutLineColor (c1) towards the corners.
in float vCorner;
void main()
{
    oC0 = mix(pc[0], pc[1], clamp(vCorner, 0.0, 1.0));
}
