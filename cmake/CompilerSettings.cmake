# Compiler launcher, warnings and the flags every target of the project shares.

find_program(OMBRIX_CCACHE ccache)
if(OMBRIX_CCACHE)
    set(CMAKE_C_COMPILER_LAUNCHER "${OMBRIX_CCACHE}")
    set(CMAKE_CXX_COMPILER_LAUNCHER "${OMBRIX_CCACHE}")
endif()

# Fast-math is never wanted: the voice relies on non-finite checks.
foreach(flag_var CMAKE_CXX_FLAGS CMAKE_C_FLAGS)
    if("${${flag_var}}" MATCHES "fast-math|Ofast")
        message(FATAL_ERROR "Fast-math flags break the non-finite checks of this project")
    endif()
endforeach()

add_library(ombrix_warnings INTERFACE)
target_compile_options(ombrix_warnings INTERFACE
    $<$<CXX_COMPILER_ID:GNU,Clang>:-Wall -Wextra -Wshadow -Wconversion -Wno-sign-conversion>)
