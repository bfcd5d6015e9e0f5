# Instrumented builds: memory errors and undefined behaviour, data races, and fuzzing. The
# choice is made when configuring and applies to every target, the framework's modules
# included, so nothing but system libraries runs uninstrumented.
#
#   -DOMBRIX_SANITIZE="address;undefined"   Clang or GCC; the whole suite runs under it
#   -DOMBRIX_SANITIZE=thread                Clang or GCC; for the stress test
#   -DOMBRIX_FUZZ=ON                        Clang only, with address and/or undefined:
#                                           coverage for libFuzzer and the fuzz targets

set(OMBRIX_SANITIZE "" CACHE STRING "Sanitizers for every target: address;undefined, or thread")
option(OMBRIX_FUZZ "Instrument for libFuzzer and build the fuzz targets (Clang only)" OFF)

foreach(sanitizer IN LISTS OMBRIX_SANITIZE)
    if(NOT sanitizer MATCHES "^(address|undefined|thread)$")
        message(FATAL_ERROR "OMBRIX_SANITIZE: unknown sanitizer '${sanitizer}'")
    endif()
endforeach()
if("thread" IN_LIST OMBRIX_SANITIZE AND "address" IN_LIST OMBRIX_SANITIZE)
    message(FATAL_ERROR "OMBRIX_SANITIZE: thread and address cannot be combined")
endif()
if(OMBRIX_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "OMBRIX_FUZZ needs Clang (libFuzzer); configure with CXX=clang++")
    endif()
    if("thread" IN_LIST OMBRIX_SANITIZE OR NOT OMBRIX_SANITIZE)
        message(FATAL_ERROR "OMBRIX_FUZZ needs OMBRIX_SANITIZE=\"address;undefined\"")
    endif()
endif()

if(OMBRIX_SANITIZE)
    list(JOIN OMBRIX_SANITIZE "," ombrix_sanitizers)
    set(ombrix_sanitizer_flags -fsanitize=${ombrix_sanitizers} -fno-omit-frame-pointer)
    if("undefined" IN_LIST OMBRIX_SANITIZE)
        # A finding stops the program, so a test or a fuzz run cannot pass over it.
        list(APPEND ombrix_sanitizer_flags -fno-sanitize-recover=undefined)
        if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
            # The framework's faults that cannot be fixed here, each with its reason.
            list(APPEND ombrix_sanitizer_flags
                 -fsanitize-ignorelist=${CMAKE_CURRENT_LIST_DIR}/SanitizerIgnore.txt)
        endif()
    endif()
    add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX>:${ombrix_sanitizer_flags}>")
    add_link_options(-fsanitize=${ombrix_sanitizers})
endif()
if(OMBRIX_FUZZ)
    # Coverage for the code the fuzz inputs reach, the framework's parsers included; only
    # the fuzz targets link libFuzzer's main.
    set(ombrix_coverage_flags -fsanitize=fuzzer-no-link
        -fsanitize-coverage-allowlist=${CMAKE_CURRENT_LIST_DIR}/FuzzCoverage.txt
        -fsanitize-coverage-ignorelist=${CMAKE_CURRENT_LIST_DIR}/FuzzCoverageIgnore.txt)
    add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX>:${ombrix_coverage_flags}>")
endif()

# Called once the plug-in targets exist. With Clang the sanitizer runtime lives in the
# executable that loads a bundle (a test or a tool of this build), so the bundles keep the
# runtime's symbols undefined; the framework links them with --no-undefined otherwise.
function(ombrix_instrument_plugin_targets)
    if(NOT OMBRIX_SANITIZE)
        return()
    endif()
    foreach(format IN ITEMS VST3 LV2)
        if(TARGET VelloqOmbrix_${format})
            target_link_options(VelloqOmbrix_${format} PRIVATE "-Wl,-z,undefs")
        endif()
    endforeach()
endfunction()
