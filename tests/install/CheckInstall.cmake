cmake_minimum_required(VERSION 3.25)
# cmake --install into a fresh prefix, then the tree is checked.
include(${CMAKE_CURRENT_LIST_DIR}/InstalledFiles.cmake)

file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
run_checked(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
check_installed_tree(${prefix})
