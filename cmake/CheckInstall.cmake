# Installs the build into a fresh folder and checks that the program, its
# desktop entry and its icons land where a desktop looks for them.
# cmake -DBUILD=<build folder> -DPREFIX=<empty folder> -P CheckInstall.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
set(id com.brenvikapps.vantrel)
foreach(path bin/vantrel share/applications/${id}.desktop share/icons/hicolor/64x64/apps/${id}.png
        share/icons/hicolor/128x128/apps/${id}.png share/icons/hicolor/256x256/apps/${id}.png)
  if(NOT EXISTS ${PREFIX}/${path})
    message(FATAL_ERROR "missing after install: ${path}")
  endif()
endforeach()
file(READ ${PREFIX}/share/applications/${id}.desktop entry)
foreach(line "Type=Application" "Exec=vantrel" "Icon=${id}")
  string(FIND "${entry}" "\n${line}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the desktop entry lacks the line ${line}")
  endif()
endforeach()
file(REMOVE_RECURSE ${PREFIX})
message(STATUS "installed: bin/vantrel, share/applications/${id}.desktop, three hicolor icons")
