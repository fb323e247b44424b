#pragma once
// The page's side of the web backend (linkwell_web.js): what the C++ side calls. Strings are
// UTF-8; positions are device pixels of the canvas, y down; handles are 1 and up, 0 for none.

#include <cstdint>

extern "C" {
// Events and display.
void lw_start();
/// Moves up to `capacity` events into `out` (kEventFloats floats each); returns how many.
int lw_poll_events(float* out, int capacity);
/// Writes width, height, dpi, safe area left, bottom, width, height (device pixels).
void lw_display(float* out);
int lw_open_url(const char* url);
/// The game has quit: the page says so (and leaves, when the player pressed the browser's back).
void lw_quit();
/// Writes one log line to the browser's console: 0 information, 1 warning, 2 error.
void lw_console(int level, const char* text);
/// Milliseconds since the page began loading.
double lw_page_time();

// Drawing.
/// `mode` 0 asks for the 2D context, 1 for WebGL on the graphics card (else the 2D context), 2 for
/// WebGL even when the browser draws it in software. Returns 1 when WebGL draws, 2 for the 2D
/// context.
int lw_gfx_init(int mode);
int lw_tex_create(const std::uint8_t* rgba, int width, int height);
void lw_tex_delete(int handle);
void lw_draw(const float* commands, int quads, float r, float g, float b);
/// Has the browser decode `length` bytes of a picture of MIME type `type`; it answers with
/// linkwell_web_picture_decoded(token, ...) once done, in a later event.
void lw_picture_decode(int token, const std::uint8_t* bytes, int length, const char* type);

// Text.
/// Writes the width, the height and whether a word had to be split between letters (1 or 0).
void lw_text_measure(const char* text, int px, int bold, float wrap, const char* language,
                     float* out);
int lw_text_create(const char* text, int px, int bold, int wrap, int align, const char* language,
                   int* out);

// Sound.
int lw_audio_clip(const float* samples, int frames, int channels, int rate);
void lw_audio_clip_delete(int clip);
int lw_audio_play(int clip, int loop, float volume, double offset);
void lw_audio_stop(int voice);
void lw_audio_volume(int voice, float volume);
void lw_audio_pause(int paused);

// Storage.
/// The folder of the data directory in the page's file system (restored before main).
char* lw_storage_folder();
/// Writes what changed in the data directory to the browser's storage.
void lw_storage_persist();
}

namespace Engine::WebEvents {
/// Floats per event: kind, browser pointer id, pointer kind (0 mouse, 1 touch or pen), x, y, dx,
/// dy (x, y in device pixels from the top left).
inline constexpr int kEventFloats = 7;
enum Kind {
    Down = 0,
    Move,
    Up,
    Cancel,
    Wheel,
    Back,
    Pause,
    Resume,
    FocusGained,
    FocusLost,
    Resize
};
}  // namespace Engine::WebEvents
