// The program of the test programs' precompiled header's own target.
int main() { return 0; }
