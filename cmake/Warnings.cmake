# karvelo_warnings: warnings every target of ours is built with (linked PRIVATE).
add_library(karvelo_warnings INTERFACE)
if(MSVC)
    target_compile_options(karvelo_warnings INTERFACE /W4 /permissive-)
else()
    target_compile_options(karvelo_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow
                                                      -Wconversion -Wno-sign-conversion)
endif()

# karvelo_sanitizers: AddressSanitizer + UndefinedBehaviorSanitizer, any report fatal.
add_library(karvelo_sanitizers INTERFACE)
if(KARVELO_SANITIZE)
    target_compile_options(karvelo_sanitizers INTERFACE -fsanitize=address,undefined
                                                        -fno-sanitize-recover=all
                                                        -fno-omit-frame-pointer)
    target_link_options(karvelo_sanitizers INTERFACE -fsanitize=address,undefined)
endif()
