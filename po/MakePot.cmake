# Makes the template of every text to translate (cmake -P, from po/CMakeLists.txt):
#   RESOURCE_TEXTS  the program that writes the resources' texts (ResourceTexts.cpp)
#   SOURCE_DIR      the source folder; SOURCES the sources, relative to it, whose messages go
#                   through Tr, TrCtx or TrNoop
#   XGETTEXT, MSGCAT, VERSION, OUTPUT
# The file is written only when its messages changed, and carries no creation date, so that the
# same sources always give the same bytes.
set(work "${OUTPUT}.parts")
file(MAKE_DIRECTORY "${work}")

execute_process(COMMAND "${RESOURCE_TEXTS}" OUTPUT_FILE "${work}/resources.pot"
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${RESOURCE_TEXTS} failed")
endif()

string(REPLACE ";" "\n" list "${SOURCES}")
file(WRITE "${work}/sources.txt" "${list}\n")
execute_process(
    COMMAND "${XGETTEXT}" --from-code=UTF-8 --language=C++ --keyword= --keyword=Tr
            --keyword=TrCtx:1c,2 --keyword=TrNoop --add-comments=TRANSLATORS: --add-location=file
            --package-name=Karvelo --package-version=${VERSION}
            --msgid-bugs-address=karvelo@example.org --directory=${SOURCE_DIR}
            --files-from=${work}/sources.txt --output=${work}/sources.pot
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "xgettext failed")
endif()

execute_process(
    COMMAND "${MSGCAT}" --use-first --add-location=file --output-file=${work}/karvelo.pot
            ${work}/resources.pot ${work}/sources.pot
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "msgcat failed")
endif()

file(READ "${work}/karvelo.pot" pot)
string(REGEX REPLACE "\"POT-Creation-Date: [^\"]*\"\n" "" pot "${pot}")
set(old "")
if(EXISTS "${OUTPUT}")
    file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL pot)
    file(WRITE "${OUTPUT}" "${pot}")
endif()
