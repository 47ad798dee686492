# Every program of the stand-in files fuzz target reads archives with zlib's minizip, here and in
# the clang build.
find_package(PkgConfig REQUIRED)
pkg_check_modules(TALMAR_FUZZ_MINIZIP REQUIRED minizip)
target_include_directories(${TALMAR_FUZZ_PROGRAM} PRIVATE ${TALMAR_FUZZ_MINIZIP_INCLUDE_DIRS})
target_link_libraries(${TALMAR_FUZZ_PROGRAM} PRIVATE ${TALMAR_FUZZ_MINIZIP_LINK_LIBRARIES})
