# Writes OUTPUT: one byte array per BITMAP_DIR/<number>_<name>.bmp and the
# RT_BITMAP table over them in number order.
file(GLOB files ${BITMAP_DIR}/*.bmp)
list(SORT files COMPARE NATURAL)
set(arrays "")
set(entries "")
set(count 0)
foreach(f ${files})
  get_filename_component(name ${f} NAME)
  if(NOT name MATCHES "^([0-9]+)_[a-z0-9_]+\\.bmp$")
    message(FATAL_ERROR "bitmap file ${name} is not named <number>_<name>.bmp")
  endif()
  set(id ${CMAKE_MATCH_1})
  file(READ ${f} hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "((0x..,){24})" "\\1\n  " bytes "${bytes}")
  string(APPEND arrays "const unsigned char kBitmap${id}[] = {\n  ${bytes}\n};\n")
  string(APPEND entries "  {RT_BITMAP, ${id}, kBitmap${id}, sizeof kBitmap${id}},\n")
  math(EXPR count "${count} + 1")
endforeach()
file(WRITE ${OUTPUT}.tmp
  "// Generated from resources/bitmaps by embed_bitmaps.cmake; do not edit.\n"
  "#include \"resources/bitmap_data.h\"\n\n"
  "namespace {\n${arrays}}  // namespace\n\n"
  "extern const ResourceEntry kBitmapEntries[] = {\n${entries}};\n"
  "extern const size_t kBitmapEntryCount = ${count};\n")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.tmp)
