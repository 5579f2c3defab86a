#pragma once

#include <cstdint>

// The rule that ends the saver on mouse movement: the first three movements are tolerated (the system sends some of
// its own when a window comes up), the fourth ends it.
class ExitCountdown {
public:
    // What the show handler sets: not armed, three movements to go.
    void reset()
    {
        ExitArmed = false;
        MoveCountdown = 3;
    }

    // One movement over the picture area; true when it ends the saver.
    bool move()
    {
        if (ExitArmed)
            return true;
        --MoveCountdown; // 8-bit: keeps counting down past 0 without effect
        if (MoveCountdown == 0)
            ExitArmed = true;
        return false;
    }

    bool exitArmed() const { return ExitArmed; }
    std::uint8_t moveCountdown() const { return MoveCountdown; }

private:
    bool ExitArmed = false;
    std::uint8_t MoveCountdown = 0;
};
