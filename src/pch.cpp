// The translation unit that builds the precompiled header every library and
// test program reuses.
