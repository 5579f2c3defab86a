#pragma once

#include <thread>

// Reading the font configuration (some sixty XML files and the font caches) is the dearest step before the
// first picture and needs nothing of Qt, so it runs on its own thread while Qt starts. wait() before Qt
// first asks for a font, which then finds it loaded.
class FontConfigWarmUp {
public:
    FontConfigWarmUp();
    ~FontConfigWarmUp();
    FontConfigWarmUp(const FontConfigWarmUp&) = delete;
    FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

    void wait();

private:
    std::thread loading_;
};
