// What the C++ side asks of the page for the grown-ups' photos, the own pictures' storage
// and printing (photos_library.js, with the page's photos.js), and what the page answers.
#pragma once
#include <cstdint>

extern "C" {
// Opens the page's file picker for photos, wanted as squares of `side` pixels at most;
// 0 when the page has none. The page answers with tilly_photo_look for each file picked,
// then tilly_photo_pixels when it was looked over and decoded, and tilly_photos_chosen
// once every file has been (also when the picker was closed without a file).
int tilly_page_photos_choose(int side);
// Keeps a file of the game's data folder in IndexedDB, or lets it go; the page puts the
// kept files back before the game starts.
void tilly_page_file_keep(const char* path, const uint8_t* data, int size);
void tilly_page_file_drop(const char* path);
// Writes a puzzle picture of the game's data folder as a PNG made by the browser's own
// encoder, which does not hold up the game's frames: the RGBA is copied at once, the file
// (and its IndexedDB copy) comes later, in the order asked. 0 when the page cannot.
int tilly_page_picture_write(const char* path, const uint8_t* rgba, int width, int height);
// Hands a PNG sheet to the browser's print dialog, on a print-only page; 0 when it cannot.
int tilly_page_print(const uint8_t* png, int size);
// While tilly_photo_look runs: copies n bytes from `at` of the file being looked over into
// `out` (the page holds the file; the game reads it a window at a time).
void tilly_page_photo_read(int at, uint8_t* out, int n);

// The page's answers. A file of `size` bytes (negative when it could not be read): the id
// of the photo, and in *width x *height the size to decode it at, turned upright (0 x 0
// when it is refused: the reason waits for the game).
int tilly_photo_look(int size, int* width, int* height);
// The photo's middle square, RGBA, malloc'd and taken over here (null: the browser could
// not decode it).
void tilly_photo_pixels(int id, uint8_t* rgba, int width, int height);
void tilly_photos_chosen();
}
