# Installs the build into a fresh folder and checks that the programs, the
# desktop entry, the software-centre metadata and the icons land where a
# desktop looks for them, and that the desktop's own validators accept the
# entry and the metadata.
# The helper programs go to libexec/vantrel/, off the PATH, and a program in
# the installed bin/ finds and starts them from there.
# cmake -DBUILD=<build folder> -DPREFIX=<empty folder> [-DLOOKUP=<HelperLookup fixture>] -P CheckInstall.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
set(id com.brenvikapps.vantrel)
set(entry_path share/applications/${id}.desktop)
set(metainfo_path share/metainfo/${id}.metainfo.xml)
foreach(path ${entry_path} ${metainfo_path}
        share/icons/hicolor/48x48/apps/${id}.png share/icons/hicolor/64x64/apps/${id}.png share/icons/hicolor/128x128/apps/${id}.png
        share/icons/hicolor/256x256/apps/${id}.png share/icons/hicolor/scalable/apps/${id}.svg
        share/icons/hicolor/symbolic/apps/${id}-symbolic.svg)
  if(NOT EXISTS ${PREFIX}/${path})
    message(FATAL_ERROR "missing after install: ${path}")
  endif()
endforeach()

# Every program built beside vantrel (the sampling tool, helpers) is a
# helper once installed: vantrel alone in bin/, the rest (vantrel-sample and
# the web helper vantrel-fetch at the least) in libexec/vantrel/.
file(GLOB built LIST_DIRECTORIES false ${BUILD}/src/vantrel*)
set(helpers vantrel-sample vantrel-fetch)
foreach(path ${built})
  get_filename_component(name ${path} NAME)
  execute_process(COMMAND test -x ${path} RESULT_VARIABLE notExecutable)
  if(notExecutable EQUAL 0 AND NOT name STREQUAL "vantrel" AND NOT name IN_LIST helpers)
    list(APPEND helpers ${name})
  endif()
endforeach()
execute_process(COMMAND test -x ${PREFIX}/bin/vantrel RESULT_VARIABLE notExecutable)
if(NOT notExecutable EQUAL 0)
  message(FATAL_ERROR "missing after install: the program bin/vantrel")
endif()
foreach(name ${helpers})
  execute_process(COMMAND test -x ${PREFIX}/libexec/vantrel/${name} RESULT_VARIABLE notExecutable)
  if(NOT notExecutable EQUAL 0)
    message(FATAL_ERROR "missing after install: the helper libexec/vantrel/${name}")
  endif()
  if(EXISTS ${PREFIX}/bin/${name})
    message(FATAL_ERROR "the helper ${name} is installed on the PATH, in bin/")
  endif()
endforeach()

# Found from the installed program's folder and started: the fetch helper
# refuses a call without its options with exit code 2, which shows that it ran.
if(LOOKUP)
  file(COPY ${LOOKUP} DESTINATION ${PREFIX}/bin)
  get_filename_component(lookupName ${LOOKUP} NAME)
  execute_process(COMMAND ${PREFIX}/bin/${lookupName} vantrel-fetch --no-such-option RESULT_VARIABLE result
    OUTPUT_VARIABLE said ERROR_VARIABLE refused TIMEOUT 60)
  if(NOT result EQUAL 0 OR NOT said STREQUAL "${PREFIX}/libexec/vantrel/vantrel-fetch\nexit 2\n")
    message(FATAL_ERROR "the installed program did not start libexec/vantrel/vantrel-fetch:\n${said}${refused}")
  endif()
  file(REMOVE ${PREFIX}/bin/${lookupName})
  message(STATUS "the helpers start from libexec/vantrel")
endif()

file(READ ${PREFIX}/${entry_path} entry)
# StartupWMClass is the class Qt gives the program's windows (WM_CLASS
# "vantrel", "Vantrel"), so a dock puts them under this entry.
foreach(line "Type=Application" "Exec=vantrel" "Icon=${id}" "StartupWMClass=Vantrel")
  string(FIND "${entry}" "\n${line}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the desktop entry lacks the line ${line}")
  endif()
endforeach()

# The validators are part of the build's packages; a missing one fails.
foreach(check "desktop-file-validate;${PREFIX}/${entry_path}"
        "appstreamcli;validate;--no-net;--pedantic;${PREFIX}/${metainfo_path}")
  list(GET check 0 tool)
  find_program(path_${tool} ${tool})
  if(NOT path_${tool})
    message(FATAL_ERROR "${tool} is not installed (scripts/packages names its package)")
  endif()
  list(REMOVE_AT check 0)
  execute_process(COMMAND ${path_${tool}} ${check} RESULT_VARIABLE result OUTPUT_VARIABLE said ERROR_VARIABLE said)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${tool} refused what was installed:\n${said}")
  endif()
  message(STATUS "${tool}: accepted")
endforeach()
file(REMOVE_RECURSE ${PREFIX})
string(REPLACE ";" ", libexec/vantrel/" shown "${helpers}")
message(STATUS "installed: bin/vantrel, libexec/vantrel/${shown}, the desktop entry, the metainfo, six hicolor icons")
