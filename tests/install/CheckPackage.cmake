cmake_minimum_required(VERSION 3.25)
# cpack -G DEB, then the package's contents are the installed tree under /usr
# and its dependencies name what the program needs at run time.
include(${CMAKE_CURRENT_LIST_DIR}/InstalledFiles.cmake)

file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CPACK} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${WORK_DIR}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  fail("cpack failed (${code}):\n${out}${err}")
endif()
file(GLOB packages ${WORK_DIR}/*.deb)
list(LENGTH packages count)
if(NOT count EQUAL 1)
  fail("cpack made ${count} packages: ${packages}")
endif()

execute_process(COMMAND ${DPKG_DEB} -f ${packages} Package Version Maintainer Depends Section OUTPUT_VARIABLE fields)
foreach(expected "Package: screensa" "Version: ${VERSION}-1" "Maintainer: ${MAINTAINER}" "libqt6widgets6" "libqt6gui6"
                 "libxcb1" "fonts-liberation" "Section: x11")
  string(FIND "${fields}" "${expected}" at)
  if(at EQUAL -1)
    fail("the package's fields lack ${expected}:\n${fields}")
  endif()
endforeach()

run_checked(${DPKG_DEB} -x ${packages} ${WORK_DIR}/root)
check_installed_tree(${WORK_DIR}/root/usr)

# Debian's own checks: no error and no warning (the package's overrides, each
# with its reason, are in packaging/lintian-overrides).
execute_process(COMMAND ${LINTIAN} --tag-display-limit 0 ${packages}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX MATCHALL "(^|\n)[EW]: [^\n]*" complaints "${out}")
if(complaints OR NOT code EQUAL 0)
  fail("lintian finds fault with the package (${code}):\n${out}${err}")
endif()

# The changelog's entry is this version's, signed by the maintainer.
execute_process(COMMAND gzip -dc ${WORK_DIR}/root/usr/share/doc/screensa/changelog.Debian.gz OUTPUT_VARIABLE changelog)
foreach(expected "screensa (${VERSION}-1) unstable" " -- ${MAINTAINER}  ")
  string(FIND "${changelog}" "${expected}" at)
  if(at EQUAL -1)
    fail("the changelog lacks \"${expected}\":\n${changelog}")
  endif()
endforeach()

# The README installs the package with apt: its dependencies must be there to
# be had (apt's simulation, which needs no root).
execute_process(COMMAND ${APT_GET} install --simulate --reinstall ${packages}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0 OR NOT out MATCHES "Inst screensa [^\n]*\\(${VERSION}-1 ")
  fail("apt would not install the package (${code}):\n${out}${err}")
endif()
