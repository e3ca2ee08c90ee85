#pragma once

#include <string>
#include <vector>

#include "engine/base/Vec2.h"

// Scripted input for the game played headless: touches at given frames, swaps and props written as
// board positions, buttons by their tags, the back key, the frames at which to write the state, and
// store entries set before the level starts. One entry a line; '#' starts a comment:
//
//   FRAME began|moved|ended X Y     a touch at (X, Y), design-screen points
//   FRAME swap ROW COL ROW2 COL2    the three touches of a swap: began on the first piece at FRAME,
//                                   moved onto the second at FRAME + 1, ended there at FRAME + 2
//   FRAME prop TYPE ROW COL         a prop (1 hammer, 2 shovel, 3 missile, 4 bottle) dragged from its
//                                   button at FRAME, over (ROW, COL) at FRAME + 1, let go at FRAME + 2
//   FRAME press TAG                 a tap on the middle of the button tagged TAG on the screen shown
//                                   (the topmost one): began at FRAME, ended at FRAME + 1
//   FRAME back                      the back key
//   dump FRAME                      write the state at FRAME
//   set KEY VALUE                   a whole-number store entry, before the level starts
//
// FRAME counts the frames run since the program started; an entry for frame F happens once F frames
// have run, before the next one. Positions and buttons are looked up on the screen shown when the
// entry happens. The touch recorder writes touches and the back key in this format.
class InputScript {
public:
    struct Entry {
        enum class Kind { Began, Moved, Ended, Swap, Prop, Press, Back, Dump, Set };
        Kind kind = Kind::Began;
        long long frame = 0;
        engine::Vec2 point;      // touches
        int row = 0, col = 0;    // swaps: the first piece; props: the target
        int row2 = 0, col2 = 0;  // swaps: the first piece's neighbour
        int tag = 0;             // press: the button; prop: its type
        std::string key;         // set
        int value = 0;           // set
        int line = 0;            // where it was written, for messages
    };

    // False with `error` ("FILE:LINE: what is wrong") for a line that cannot be read.
    static bool parse(const std::string& text, const std::string& file, InputScript& out, std::string& error);
    static bool load(const std::string& path, InputScript& out, std::string& error);

    const std::string& getFile() const { return m_file; }
    // In file order.
    const std::vector<Entry>& getEntries() const { return m_entries; }
    // The last frame any entry happens at (a swap's ends two frames after it starts); -1 for none.
    long long lastFrame() const;

    // One line of the format.
    static std::string touchLine(long long frame, Entry::Kind phase, engine::Vec2 point);
    static std::string backLine(long long frame);
    static const char* phaseName(Entry::Kind phase);

private:
    std::string m_file;
    std::vector<Entry> m_entries;
};
