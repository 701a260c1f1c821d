# Installs the build into a fresh folder and checks that the programs, the
# desktop entry, the software-centre metadata and the icons land where a
# desktop looks for them, and that the desktop's own validators accept the
# entry and the metadata.
# cmake -DBUILD=<build folder> -DPREFIX=<empty folder> -P CheckInstall.cmake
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
        share/icons/hicolor/64x64/apps/${id}.png share/icons/hicolor/128x128/apps/${id}.png
        share/icons/hicolor/256x256/apps/${id}.png share/icons/hicolor/scalable/apps/${id}.svg
        share/icons/hicolor/symbolic/apps/${id}-symbolic.svg)
  if(NOT EXISTS ${PREFIX}/${path})
    message(FATAL_ERROR "missing after install: ${path}")
  endif()
endforeach()

# Every program built beside vantrel (the sampling tool, helpers) is looked
# for beside it once installed; vantrel, vantrel-sample and the web helper
# vantrel-fetch at the least.
file(GLOB built LIST_DIRECTORIES false ${BUILD}/src/vantrel*)
set(programs vantrel vantrel-sample vantrel-fetch)
foreach(path ${built})
  get_filename_component(name ${path} NAME)
  execute_process(COMMAND test -x ${path} RESULT_VARIABLE notExecutable)
  if(notExecutable EQUAL 0 AND NOT name IN_LIST programs)
    list(APPEND programs ${name})
  endif()
endforeach()
foreach(name ${programs})
  execute_process(COMMAND test -x ${PREFIX}/bin/${name} RESULT_VARIABLE notExecutable)
  if(NOT notExecutable EQUAL 0)
    message(FATAL_ERROR "missing after install: the program bin/${name}")
  endif()
endforeach()

file(READ ${PREFIX}/${entry_path} entry)
foreach(line "Type=Application" "Exec=vantrel" "Icon=${id}")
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
string(REPLACE ";" ", bin/" shown "${programs}")
message(STATUS "installed: bin/${shown}, the desktop entry, the metainfo, five hicolor icons")
