# karvelo_warnings: warnings every target of ours is built with (linked PRIVATE).
add_library(karvelo_warnings INTERFACE)
target_compile_options(karvelo_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                                  -Wno-sign-conversion)

# karvelo_sanitizers: AddressSanitizer + UndefinedBehaviorSanitizer, any report fatal. Every
# library of ours links it, so in a libFuzzer build (KARVELO_FUZZ) it also carries the fuzzer's
# coverage instrumentation into everything a fuzz target reaches.
add_library(karvelo_sanitizers INTERFACE)
if(KARVELO_FUZZ)
    target_compile_options(karvelo_sanitizers INTERFACE -fsanitize=fuzzer-no-link)
endif()
if(KARVELO_SANITIZE OR KARVELO_FUZZ)
    target_compile_options(karvelo_sanitizers INTERFACE -fsanitize=address,undefined
                                                        -fno-sanitize-recover=all
                                                        -fno-omit-frame-pointer)
    target_link_options(karvelo_sanitizers INTERFACE -fsanitize=address,undefined)
endif()
