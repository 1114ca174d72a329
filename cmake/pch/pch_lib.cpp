// The object of the libraries' precompiled header's own target: nothing.
