# Turns resources/descriptions.txt (UTF-8, one element a line, 1 to COUNT, the elements that have
# a card) into a C++ table of UTF-16 literals, so that the program carries the texts and reads no
# file at run time.
# Usage: cmake -DINPUT=descriptions.txt -DOUTPUT=ElementDescriptions.cpp -DCOUNT=n
#              -P EmbedDescriptions.cmake
file(READ "${INPUT}" content ENCODING UTF-8)
string(REPLACE "\r" "" content "${content}")
string(REGEX REPLACE "\n+$" "" content "${content}")
string(REPLACE "\\" "\\\\" content "${content}")
string(REPLACE "\"" "\\\"" content "${content}")
string(REPLACE "\n" "\",\n        u\"" content "${content}")
file(WRITE "${OUTPUT}.tmp" "// Generated from resources/descriptions.txt at build time; edit that file instead.\n"
"#include \"reference/CatalogueData.h\"\n\n"
"namespace CatalogueData {\n\n"
"const std::array<std::u16string_view, openingCells> descriptions = {\n        u\"${content}\",\n};\n\n"
"} // namespace CatalogueData\n")
# A file with more lines than elements does not compile ("too many initializers"); one with
# fewer is caught here, since std::array would quietly fill the rest with empty texts.
string(REGEX MATCHALL "\n        u\"" lines "${content}")
list(LENGTH lines count)
math(EXPR count "${count} + 1")
if(NOT count EQUAL COUNT)
  message(FATAL_ERROR "${INPUT} has ${count} lines; it must have one line for each of the elements 1 to ${COUNT}")
endif()
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
