# Writes a C++ source file that holds the bytes of a file, so that the program carries what it
# would otherwise read from the folder it was built in:
#   cmake -DINPUT=file -DOUTPUT=source.cpp -DFUNCTION=name [-DHEADER=header.h] -P embed_file.cmake
# The source defines `std::string_view zorv::FUNCTION()` (declared in HEADER), the file's bytes.
foreach(required INPUT OUTPUT FUNCTION)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "embed_file.cmake: ${required} is not set")
  endif()
endforeach()

file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
# Sixteen bytes a line: "0xe3,0x81,…"
string(REGEX REPLACE "(................................)" "\\1\n" hex "${hex}")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")

get_filename_component(name "${INPUT}" NAME)
set(include "")
if(DEFINED HEADER)
  set(include "#include \"${HEADER}\"\n")
endif()
file(WRITE "${OUTPUT}"
  "// Generated from ${name} by scripts/embed_file.cmake: do not edit.\n"
  "${include}#include <string_view>\n\n"
  "namespace zorv {\n\n"
  "namespace {\n"
  "const unsigned char kBytes[${size} + 1] = {\n${bytes}0};\n"
  "}  // namespace\n\n"
  "std::string_view ${FUNCTION}() {\n"
  "    return {reinterpret_cast<const char*>(kBytes), ${size}};\n"
  "}\n\n"
  "}  // namespace zorv\n")
