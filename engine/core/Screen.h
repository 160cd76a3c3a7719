#pragma once
// The screen as the front end reports it: size in pixels and dots per inch.
namespace engine {

class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    static void SetSize(int width, int height);  // headless default 1920 x 1080
    static void SetDpi(float dpi);               // headless default 160
};

}  // namespace engine
