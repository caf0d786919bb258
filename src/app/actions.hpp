#pragma once

namespace tessmoor::app {

// What the screens' buttons ask of the game flow.
class Actions {
public:
    virtual ~Actions() = default;
    virtual void play(int level) = 0;
    virtual void daily() = 0;
    virtual void resumeSaved() = 0;
    // Writes the progress record and applies the sound settings.
    virtual void persist() = 0;
    virtual void menu() = 0;
    virtual void next() = 0;
    virtual void restart() = 0;
    virtual void hint() = 0;
    virtual void shuffle() = 0;
    virtual void undo() = 0;
    // Undoes the moves that lead back out of a dead end.
    virtual void rescue() = 0;
    virtual void setTheme() = 0;
    // Whether starting another board would throw away a run with moves in it.
    virtual bool runAtStake() = 0;
};

}  // namespace tessmoor::app
