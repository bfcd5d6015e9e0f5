# Brings in the JUCE modules fetched by tools/fetch-juce.sh from Debian's packages. The
# package's own JUCEConfig.cmake assumes it lives under /usr, so its two helper files are
# included directly and the modules are added one by one.

set(OMBRIX_JUCE_PREFIX "${PROJECT_SOURCE_DIR}/.deps/juce" CACHE PATH "Where tools/fetch-juce.sh put JUCE")

file(GLOB ombrix_juce_cmake_dirs "${OMBRIX_JUCE_PREFIX}/usr/lib/*/cmake/JUCE-9.0.*")
list(SORT ombrix_juce_cmake_dirs)
list(POP_BACK ombrix_juce_cmake_dirs ombrix_juce_cmake_dir)
set(ombrix_juce_modules_dir "${OMBRIX_JUCE_PREFIX}/usr/share/juce/modules")

if(NOT ombrix_juce_cmake_dir OR NOT EXISTS "${ombrix_juce_modules_dir}/juce_core")
    message(FATAL_ERROR "JUCE 9.0 was not found in ${OMBRIX_JUCE_PREFIX}; run tools/fetch-juce.sh first")
endif()

set(JUCE_MODULES_DIR "${ombrix_juce_modules_dir}" CACHE INTERNAL "The path to JUCE modules")
include("${ombrix_juce_cmake_dir}/JUCEModuleSupport.cmake")
include("${ombrix_juce_cmake_dir}/JUCEUtils.cmake")

foreach(module IN ITEMS
        juce_core juce_events juce_data_structures juce_graphics juce_gui_basics juce_gui_extra
        juce_audio_basics juce_audio_devices juce_audio_formats juce_audio_processors_headless
        juce_audio_processors juce_audio_plugin_client juce_audio_utils)
    juce_add_module("${ombrix_juce_modules_dir}/${module}" ALIAS_NAMESPACE juce)
endforeach()
