# Turns resources/descriptions.txt (UTF-8, one element a line, 1 to COUNT, the elements that have
# a card) into a C++ table of UTF-16 literals, so that the program carries the texts and reads no
# file at run time.
# Usage: cmake -DINPUT=descriptions.txt -DOUTPUT=ElementDescriptions.cpp -DCOUNT=n
#              -P EmbedDescriptions.cmake

# Russian print keeps a dash and a unit on the line of the word or number before them, and
# raises powers. The file keeps plain blanks and carets so that it stays easy to edit; the
# card's text box breaks lines only where these rules leave a breakable blank. The marks go into
# the C++ literal as universal character names, after the backslashes of the text are escaped.
#  - the blank before a dash "—" becomes a no-break space;
#  - so does the blank between a figure and the unit or sign after it (the units below, each a
#    whole word: followed by a blank, a punctuation mark, "»" or the end of the line);
#  - a caret and the figures after it ("г/см^3", "м^2", "10^−6") become superscript characters.
function(chemref_typeset var)
  set(text "${${var}}")
  string(REPLACE " —" "\\u00A0—" text "${text}")
  set(units "°C|%|г/см\\^3|г/л|кг|км|м\\^2|гг|года|г|лет|сут|ч|мин|тыс|млн|млрд")
  set(after "[ .,;:)\n]|»")
  # Each match takes the mark after the unit, so a second pass joins units one mark apart.
  foreach(pass 1 2)
    string(REGEX REPLACE "([0-9]) (${units})(${after})" "\\1\\\\u00A0\\2\\3" text "${text}")
  endforeach()
  # The superscript figures 0 to 9; the minus sign is U+207B.
  set(superscripts 2070 00B9 00B2 00B3 2074 2075 2076 2077 2078 2079)
  while(text MATCHES "\\^(−[0-9]+|[0-9]+)")
    set(power "${CMAKE_MATCH_1}")
    string(REPLACE "−" "" figures "${power}")
    set(raised "")
    if(NOT figures STREQUAL power)
      set(raised "\\u207B")
    endif()
    string(LENGTH "${figures}" length)
    math(EXPR last "${length} - 1")
    foreach(i RANGE ${last})
      string(SUBSTRING "${figures}" ${i} 1 figure)
      list(GET superscripts ${figure} code)
      string(APPEND raised "\\u${code}")
    endforeach()
    string(REPLACE "^${power}" "${raised}" text "${text}")
  endwhile()
  set(${var} "${text}" PARENT_SCOPE)
endfunction()

file(READ "${INPUT}" content ENCODING UTF-8)
string(REPLACE "\r" "" content "${content}")
string(REGEX REPLACE "\n+$" "" content "${content}")
string(REPLACE "\\" "\\\\" content "${content}")
string(REPLACE "\"" "\\\"" content "${content}")
chemref_typeset(content)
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
