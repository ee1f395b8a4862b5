# cmake -DSRC=<src folder> -DTABLE=<layering_table.cmake> [-DPLANT_FILE=f -DPLANT_INCLUDE=h] -P check_includes.cmake
# Fails, naming each one, when a file under SRC includes a header of a folder
# its own folder may not include (see CMakeLists.txt beside this script).
# PLANT_FILE/PLANT_INCLUDE add one include to one file's list, to show that
# the check fails on it.
cmake_minimum_required(VERSION 3.25)
include("${TABLE}")

# The folder a quoted include names, from the including file's folder: a
# header beside the file first, else one under SRC; "" for a header found in
# neither (generated, such as the version header).
function(header_folder from_folder name out)
  if(EXISTS "${SRC}/${from_folder}/${name}")
    get_filename_component(path "${SRC}/${from_folder}/${name}" ABSOLUTE)
  elseif(EXISTS "${SRC}/${name}")
    get_filename_component(path "${SRC}/${name}" ABSOLUTE)
  else()
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  get_filename_component(dir "${path}" DIRECTORY)
  file(RELATIVE_PATH folder "${SRC}" "${dir}")
  set(${out} "${folder}" PARENT_SCOPE)
endfunction()

set(faults "")
set(checked 0)
foreach(folder IN LISTS FOLDERS)
  string(MAKE_C_IDENTIFIER "${folder}" key)
  set(allowed "${ALLOWED_${key}}")
  file(GLOB files "${SRC}/${folder}/*.h" "${SRC}/${folder}/*.cpp")
  foreach(file IN LISTS files)
    file(RELATIVE_PATH rel "${SRC}" "${file}")
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    if(DEFINED PLANT_FILE AND rel STREQUAL PLANT_FILE)
      list(APPEND lines "#include \"${PLANT_INCLUDE}\"")
    endif()
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" name "${line}")
      header_folder("${folder}" "${name}" target)
      math(EXPR checked "${checked} + 1")
      if(NOT target STREQUAL "" AND NOT target IN_LIST allowed)
        string(APPEND faults "${rel}: #include \"${name}\" points outside ${folder}'s dependencies\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  message(NOTICE "${faults}")
  message(FATAL_ERROR "Includes above point against the dependency table of src/CMakeLists.txt")
endif()
message(STATUS "${checked} includes checked, all within their folders' dependencies")
