// The one source of a layer left out of this build (COLONY_PLATFORM=OFF); it is never compiled.
