#pragma once

#include <cstdio>

// A broken promise must end the run as a crash, so that libFuzzer keeps the input as an
// artefact; assert would vanish under NDEBUG.
#define KLIKZO_FUZZ_CHECK(condition)                                                           \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            __builtin_trap();                                                                  \
        }                                                                                      \
    } while (false)
