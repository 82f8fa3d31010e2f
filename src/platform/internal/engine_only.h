// Keeps the engine's workings out of game code: every header in this folder includes this one, and only the
// engine layer, its tests, fuzzers and benchmarks are built with SJ_ENGINE_INTERNAL. Game code sees src/platform/*.h.
#pragma once
#ifndef SJ_ENGINE_INTERNAL
#error "game code includes an engine-internal header: use the engine's public headers in src/platform/ instead"
#endif
