#pragma once

#include <thread>

// Reading the font configuration (some sixty files of XML and the font
// caches) is the dearest single step on the way to the first picture, and it
// needs nothing of Qt: it starts on a thread of its own when this is made,
// while Qt starts up, and must be finished (wait()) before Qt first asks for a
// font, which then finds it loaded. Without it Qt would load the same
// configuration itself at that moment.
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
