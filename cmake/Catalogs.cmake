# The message catalogs of the window's languages: po/<code>.po for each code in po/LINGUAS,
# compiled with gettext's msgfmt at build time. Each backend puts them among the program's
# resources its own way; po/CMakeLists.txt extracts the texts and checks the catalogs.
find_program(KARVELO_MSGFMT msgfmt REQUIRED DOC "gettext's catalog compiler")

set(KARVELO_PO_DIR "${PROJECT_SOURCE_DIR}/po")
file(STRINGS "${KARVELO_PO_DIR}/LINGUAS" karvelo_linguas REGEX "^[^#]")
set(KARVELO_LANGUAGES "")
foreach(line ${karvelo_linguas})
    string(REGEX MATCHALL "[A-Za-z_@]+" codes "${line}")
    list(APPEND KARVELO_LANGUAGES ${codes})
endforeach()
set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    "${KARVELO_PO_DIR}/LINGUAS")

# karvelo_compile_catalogs(<var>): rules in the calling folder that compile every catalog into
# <binary folder>/catalogs/<code>.mo; <var> gets the list of the compiled files. msgfmt checks
# each as it goes: the header, the printf placeholders of every message against its original,
# and one '&' accelerator in a translation wherever the original has one.
function(karvelo_compile_catalogs out_var)
    set(compiled "")
    foreach(code ${KARVELO_LANGUAGES})
        set(po "${KARVELO_PO_DIR}/${code}.po")
        set(mo "${CMAKE_CURRENT_BINARY_DIR}/catalogs/${code}.mo")
        add_custom_command(OUTPUT "${mo}"
            COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_CURRENT_BINARY_DIR}/catalogs"
            COMMAND ${KARVELO_MSGFMT} --check --check-accelerators=& --output-file=${mo} ${po}
            DEPENDS "${po}"
            COMMENT "Compiling the catalog ${code}.po"
            VERBATIM)
        list(APPEND compiled "${mo}")
    endforeach()
    set(${out_var} ${compiled} PARENT_SCOPE)
endfunction()
