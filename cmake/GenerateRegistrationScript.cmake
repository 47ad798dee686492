# Writes the class registration list (run by talmar_class_registration at build time).
# In: SOURCE_LIST (a file holding the ;-list of sources), CLASS_IDS (ClassIDs.h), OUTPUT.

# The order in which the engine registers its class callbacks; classes not in it follow by class ID.
set(registrationOrder
  1 2 3 4 5 6 8 9 11 12 13 15 17 18 20 21 43 23 33 25 26 27 28 29 45 47 48 49 52 54 55 56 57 59 64 65 75
  134 135 136 138 140 143 144 145 146 153 71 111 74 76 78 81 82 83 84 87 88 89 92 94 96 98 102 108 109 147
  115 114 116 117 119 120 121 122 123 124 125 127 150 157 104 154 156 193 182 130 132 131 128 133 137 141 142
  148 149 155 164 165 166 167 168 169 170 180 181 192 30 129 184 185 186)
set(maxClassID 200)

file(READ "${SOURCE_LIST}" sources)

file(STRINGS "${CLASS_IDS}" idLines REGEX "^[ \t]*CLASS_[A-Za-z0-9_]+ = [0-9]+,")
foreach(line IN LISTS idLines)
  string(REGEX MATCH "CLASS_([A-Za-z0-9_]+) = ([0-9]+)" _ "${line}")
  set(id_${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
endforeach()

set(entries)
foreach(source IN LISTS sources)
  if(NOT EXISTS "${source}")
    continue()
  endif()
  file(STRINGS "${source}" lines REGEX "^[ \t]*IMPLEMENT_CLASS(_HAS_INIT)?\\([A-Za-z0-9_]+\\)")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "IMPLEMENT_CLASS(_HAS_INIT)?\\(([A-Za-z0-9_]+)\\)" _ "${line}")
    set(name ${CMAKE_MATCH_2})
    set(hasInit 0)
    if(CMAKE_MATCH_1)
      set(hasInit 1)
    endif()
    if(DEFINED where_${name})
      message(FATAL_ERROR "Class ${name} is implemented twice: in ${where_${name}} and in ${source}")
    endif()
    if(NOT DEFINED id_${name})
      message(FATAL_ERROR "Class ${name} (${source}) has no CLASS_${name} entry in ${CLASS_IDS}")
    endif()
    set(id ${id_${name}})
    if(DEFINED name_of_${id})
      message(FATAL_ERROR "Classes ${name_of_${id}} and ${name} share class ID ${id}")
    endif()
    set(where_${name} "${source}")
    set(name_of_${id} ${name})
    set(init_of_${id} ${hasInit})
    list(APPEND entries ${id})
  endforeach()
endforeach()

# Listed order first, then the rest by ID.
set(ordered)
foreach(id IN LISTS registrationOrder)
  if(DEFINED name_of_${id})
    list(APPEND ordered ${id})
  endif()
endforeach()
set(rest)
foreach(id IN LISTS entries)
  list(FIND registrationOrder ${id} at)
  if(at EQUAL -1)
    list(APPEND rest ${id})
  endif()
endforeach()
list(SORT rest COMPARE NATURAL)
list(APPEND ordered ${rest})

set(declarations "")
set(calls "")
foreach(id IN LISTS ordered)
  set(name ${name_of_${id}})
  string(APPEND declarations "void RegisterClass_${name}();\n")
  if(init_of_${id})
    string(APPEND declarations "void InitializeClass_${name}();\nvoid CleanupClass_${name}();\n")
    string(APPEND calls "    RegisterClassCallbacks(CLASS_${name}, RegisterClass_${name}, InitializeClass_${name}, CleanupClass_${name});\n")
  else()
    string(APPEND calls "    RegisterClassCallbacks(CLASS_${name}, RegisterClass_${name});\n")
  endif()
endforeach()

set(content "// Generated at build time from the IMPLEMENT_CLASS lines of the sources. Do not edit.
#include \"Runtime/BaseClasses/BaseObject.h\"

${declarations}
void RegisterAllClassCallbacks()
{
    Object::ms_MaxClassID = ${maxClassID};
${calls}}
")

set(current "")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" current)
endif()
if(NOT current STREQUAL content)
  file(WRITE "${OUTPUT}" "${content}")
endif()
