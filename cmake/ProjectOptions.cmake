# Warnings as errors for every target of ours, and an opt-in sanitizer build.
option(KESTRILON_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

add_library(kestrilon_options INTERFACE)
target_compile_options(kestrilon_options INTERFACE
  -Wall -Wextra -Werror -Wno-unused-parameter)

if(KESTRILON_SANITIZE)
  target_compile_options(kestrilon_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(kestrilon_options INTERFACE -fsanitize=address,undefined)
endif()
