# Drives ombrix-render from the outside: a good render in each format and every documented error.
# Run as: cmake -DRENDER=<exe> -DWORK=<dir> -P RenderCli.cmake

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

function(expect_failure name)
    execute_process(COMMAND "${RENDER}" ${ARGN} RESULT_VARIABLE code ERROR_VARIABLE err OUTPUT_QUIET)
    if(code EQUAL 0)
        message(FATAL_ERROR "${name}: exit code 0, expected a failure")
    endif()
    if(NOT err MATCHES "ombrix-render: ")
        message(FATAL_ERROR "${name}: no error message on stderr: ${err}")
    endif()
    file(GLOB leftovers "${WORK}/*")
    if(leftovers)
        message(FATAL_ERROR "${name}: left files behind: ${leftovers}")
    endif()
endfunction()

expect_failure("unknown parameter" --set wingspan=3 --out "${WORK}/a.wav")
expect_failure("value not a number" --set insect=ten --out "${WORK}/a.wav")
expect_failure("missing bundle" --plugin "${WORK}/none.vst3" --out "${WORK}/a.wav")
expect_failure("missing LV2 bundle" --plugin "${WORK}/none.lv2" --out "${WORK}/a.wav")
expect_failure("not a plug-in bundle" --plugin "${WORK}/none.so" --out "${WORK}/a.wav")
expect_failure("unknown format" --format au --out "${WORK}/a.wav")
expect_failure("format and bundle disagree" --format lv2 --plugin "${WORK}/none.vst3" --out "${WORK}/a.wav")
expect_failure("unreadable MIDI file" --midi "${WORK}/none.mid" --out "${WORK}/a.wav")
file(WRITE "${WORK}-junk.mid" "this is not a MIDI file")
expect_failure("foreign MIDI file" --midi "${WORK}-junk.mid" --out "${WORK}/b.wav")
expect_failure("unwritable output" --out "/proc/ombrix.wav")
expect_failure("unknown option" --loud)

execute_process(COMMAND "${RENDER}" --set insect=10 --set glide=0 --tail 0.5 --out "${WORK}/cricket.wav"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
    message(FATAL_ERROR "render failed: ${err}")
endif()
file(GLOB written "${WORK}/*")
if(NOT written STREQUAL "${WORK}/cricket.wav")
    message(FATAL_ERROR "expected exactly cricket.wav, found: ${written}")
endif()
file(READ "${WORK}/cricket.wav" header LIMIT 4 HEX)
file(SIZE "${WORK}/cricket.wav" size)
# 24-bit stereo at 48 kHz: about 144 kB per second of the ~5 s demo and its tail.
if(NOT header STREQUAL "52494646" OR size LESS 500000) # "RIFF"
    message(FATAL_ERROR "cricket.wav is not a plausible WAV file (${size} bytes)")
endif()
if(NOT err MATCHES "100%")
    message(FATAL_ERROR "no progress line on stderr")
endif()

# The same through this build's LV2 bundle.
execute_process(COMMAND "${RENDER}" --format lv2 --set insect=10 --tail 0.5 --out "${WORK}/lv2/cricket.wav"
                RESULT_VARIABLE code ERROR_VARIABLE err OUTPUT_QUIET)
file(SIZE "${WORK}/lv2/cricket.wav" lv2_size)
if(NOT code EQUAL 0 OR NOT lv2_size EQUAL size)
    message(FATAL_ERROR "LV2 render failed or differs in length (${lv2_size} bytes): ${err}")
endif()
