# Writes the embedded-resource table OmbrixData: an assembler file that pulls each file's
# bytes in with .incbin (so the compiler never parses the data as tokens), and a C++
# header and source with the symbols, sizes, name lists and the two lookups.
#
# Run as: cmake -DRESOURCE_DIR=<dir> -DOUTPUT_DIR=<dir> -DRESOURCE_FILES=<a|b|c> -P GenerateResourceTable.cmake

if(NOT RESOURCE_DIR OR NOT OUTPUT_DIR OR NOT RESOURCE_FILES)
    message(FATAL_ERROR "GenerateResourceTable.cmake needs RESOURCE_DIR, OUTPUT_DIR and RESOURCE_FILES")
endif()
string(REPLACE "|" ";" files "${RESOURCE_FILES}")

set(asm "// Generated from the files in resources/ by cmake/GenerateResourceTable.cmake.\n")
string(APPEND asm "    .section .rodata.ombrix_resources,\"a\",@progbits\n")
set(header "// Generated from the files in resources/ by cmake/GenerateResourceTable.cmake.\n#pragma once\n\nnamespace OmbrixData\n{\n")
set(source "// Generated from the files in resources/ by cmake/GenerateResourceTable.cmake.\n#include \"resources/OmbrixData.h\"\n\n")
set(externs "extern \"C\"\n{\n")
set(symbols "")
set(names "")
set(filenames "")
set(lookups "")

set(index 0)
foreach(file IN LISTS files)
    set(path "${RESOURCE_DIR}/${file}")
    if(NOT EXISTS "${path}" OR IS_DIRECTORY "${path}")
        message(FATAL_ERROR "Embedded resource missing: ${path}")
    endif()
    # Reading one byte proves the file is readable, not just present.
    file(READ "${path}" probe LIMIT 1 HEX)
    file(SIZE "${path}" size)
    if(size GREATER 0 AND probe STREQUAL "")
        message(FATAL_ERROR "Embedded resource unreadable: ${path}")
    endif()

    get_filename_component(base "${file}" NAME_WLE)
    get_filename_component(extension "${file}" LAST_EXT)
    string(SUBSTRING "${extension}" 1 -1 extension)
    string(REGEX REPLACE "[^A-Za-z0-9]" "" stem "${base}")
    set(symbol "${stem}_${extension}")
    set(label "ombrix_resource_${index}")

    # Every resource is followed by one zero byte that its size does not count.
    string(APPEND asm "    .balign 16\n    .globl ${label}\n    .hidden ${label}\n    .type ${label}, @object\n")
    string(APPEND asm "${label}:\n    .incbin \"${path}\"\n    .byte 0\n    .size ${label}, ${size} + 1\n")
    string(APPEND header "extern const char* ${symbol};\nconstexpr int ${symbol}Size = ${size};\n\n")
    string(APPEND externs "extern const char ${label}[];\n")
    string(APPEND symbols "const char* ${symbol} = ${label};\n")
    string(APPEND names "    \"${symbol}\",\n")
    string(APPEND filenames "    \"${file}\",\n")
    string(APPEND lookups "        {\"${symbol}\", ${label}, ${symbol}Size},\n")
    math(EXPR index "${index} + 1")
endforeach()

string(APPEND asm "    .section .note.GNU-stack,\"\",@progbits\n")
string(APPEND header "constexpr int namedResourceListSize = ${index};\n\n")
string(APPEND header "// Resource names (data symbols) and the file names they were built from, in the same order.\n")
string(APPEND header "extern const char* namedResourceList[];\nextern const char* originalFilenames[];\n\n")
string(APPEND header "// The bytes of the resource with this name and their count, or null and 0.\n")
string(APPEND header "const char* getNamedResource(const char* resourceNameUTF8, int& dataSizeInBytes);\n\n")
string(APPEND header "// The file name a resource was built from, or null.\n")
string(APPEND header "const char* getNamedResourceOriginalFilename(const char* resourceNameUTF8);\n\n} // namespace OmbrixData\n")

string(APPEND source "${externs}}\n\nnamespace OmbrixData\n{\n\n${symbols}\n")
string(APPEND source "const char* namedResourceList[] = {\n${names}};\n\nconst char* originalFilenames[] = {\n${filenames}};\n\n")
string(APPEND source "namespace\n{\nstruct Entry\n{\n    const char* name;\n    const char* data;\n    int size;\n};\n\n")
string(APPEND source "constexpr Entry entries[] = {\n${lookups}};\n} // namespace\n\n")
string(APPEND source "#include \"resources/ResourceLookup.inc\"\n\n} // namespace OmbrixData\n")

# Only touch outputs whose text changed, so an unchanged table does not recompile.
foreach(pair "OmbrixData.S;asm" "resources/OmbrixData.h;header" "OmbrixData.cpp;source")
    list(GET pair 0 name)
    list(GET pair 1 variable)
    set(target "${OUTPUT_DIR}/${name}")
    set(old "")
    if(EXISTS "${target}")
        file(READ "${target}" old)
    endif()
    if(NOT old STREQUAL "${${variable}}")
        file(WRITE "${target}" "${${variable}}")
    endif()
endforeach()
