# The program's version has one source: project(VERSION) in the top CMakeLists.txt. The
# resources (VERSIONINFO, the About box) and zarvocheck --version read it from a header
# generated here (zarvo_resource_ids puts it on the include path); scripts read
# it from the cache (CMAKE_PROJECT_VERSION).
configure_file(${PROJECT_SOURCE_DIR}/resources/version.h.in
               ${PROJECT_BINARY_DIR}/generated/version.h @ONLY)
include_directories($<$<COMPILE_LANGUAGE:RC>:${PROJECT_BINARY_DIR}/generated>)
