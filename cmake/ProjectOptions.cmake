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

# GCC 12's middle-end warnings misfire on inlined std::string and std::vector code at -O2
# (GCC bugs 105329, 105651 and kin); they are not about our code.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(kestrilon_options INTERFACE
    -Wno-restrict -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
endif()
