// What the C++ side asks of the page (tilly_library.js): the browser's text, Web Audio,
// links, mail, saving, the language and the time. Strings are UTF-8; buffers returned by
// the page are malloc'd and freed by the caller.
#pragma once
#include <cstdint>

extern "C" {
// Draws text, its lines already broken at '\n', each centred, into an RGBA buffer (straight
// alpha) at most maxWidth wide (0: as wide as its longest line); *width and *height say
// its size.
uint8_t* tilly_page_text(const char* utf8, float pixelSize, int r, int g, int b, int a,
                         int maxWidth, int bold, int* width, int* height);
// The width in pixels of a line of text in the font tilly_page_text draws with.
int tilly_page_text_width(const char* utf8, float pixelSize, int bold);
// Where the browser's word segmenter starts words in the text, as letter indices (*count of
// them, malloc'd).
int* tilly_page_word_starts(const char* utf8, int* count);
// Web Audio: decodes a sound file from the page's file system under an id; plays, stops.
void tilly_page_sound_load(uint32_t sound, const char* path);
void tilly_page_sound_play(uint32_t sound, uint32_t voice);
void tilly_page_sound_stop(uint32_t voice);
void tilly_page_sound_release(uint32_t sound);
void tilly_page_sound_pause(int paused);
// Master volume: 0 mutes every voice (they keep playing, silent).
void tilly_page_sound_mute(int muted);
// The settings text in the page's local storage (malloc'd; empty when none); writing
// returns 0 when the storage refuses (private mode, quota).
char* tilly_page_settings_read();
int tilly_page_settings_write(const char* text);
// The colouring book's kept pages, which the page has read from IndexedDB before the game
// starts: a page's record (malloc'd, *size bytes; null when none), and a record to keep
// (0 when the page cannot take it; IndexedDB then refuses later, told on the console).
uint8_t* tilly_page_kept_read(const char* name, int* size);
int tilly_page_kept_write(const char* name, const uint8_t* data, int size);
// Opens an address in a new tab without handing it the page (noopener).
int tilly_page_open(const char* address);
// Opens a mailto: address.
int tilly_page_mail(const char* address);
// Hands a PNG to the share sheet where files can be shared, else downloads it. A ticket
// for tilly_page_save_answer, or 0 when the browser took neither.
int tilly_page_save(const uint8_t* png, int size, const char* fileName);
// What became of a save: one of the answers below (a share is answered when its sheet
// closes; a download at once).
enum { kSaveUnanswered = 0, kSaveSaved = 1, kSaveCancelled = 2, kSaveFailed = 3, kSaveShared = 4 };
int tilly_page_save_answer(int ticket);
// navigator.languages, comma-separated (malloc'd).
char* tilly_page_languages();
char* tilly_page_os();
// Minutes since local midnight.
int tilly_page_local_minutes();
// The canvas's patches (patches_library.js): w x h opaque RGBA pixels, top row first, shown
// at x, y over a width x height canvas without presenting the canvas; 0 when they cannot
// be shown now and the frame must be presented whole. A frame presented whole clears them.
int tilly_page_patch(const uint8_t* rgba, int x, int y, int w, int h, int width, int height);
void tilly_page_patches_clear(int width, int height);
// Whether a scene's pictures and sounds are there (the page fetches them in waves after
// the first frame; asking for one that is not fetches it first); whether a file of the
// game (as shipped) is one the page fetches later.
int tilly_page_scene_ready(const char* scene);
int tilly_page_coming(const char* file);
// Automation: a file the relay writes on the machine that drives the browser.
void tilly_page_outbox(const char* path, const uint8_t* data, int size);
}
