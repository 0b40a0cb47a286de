// The empty unit that the shared precompiled headers are built beside.
