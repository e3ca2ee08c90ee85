#pragma once

#include <array>
#include <string>

// The rows of the kind tables: every field is the text of one column, looked up by `key`.
// `kColumns` says which column of the file fills which field; columns not listed are not read.

template <typename Record>
struct KindColumn {
    int column;
    std::string Record::*field;
    const char* name;
};

// A piece kind (DocCSV/CookGameObj.csv).
struct OBJ {
    std::string key;                       // code used in level files
    std::string color;                     // match group; "100": no colour
    std::string animName;                  // movement-name prefix, objective icon, break sound
    std::string canRemove;                 // "Y": takes part in chains
    std::string canMove;                   // "Y": the player can swap it
    std::string canFall;                   // "N": does not fall
    std::string removeTo;                  // kind left in its place when removed; "N": none
    std::string reserved7;                 // read, not used
    std::string neighbourEffect;           // "2": broken when a neighbour is removed; "3": not
    std::string affectsNeighbours;         // "Y": its removal affects the four neighbours
    std::string affectsNeighboursOnBlast;  // "Y": also when removed by a blast
    std::string hitsCell;                  // "Y": its removal hits its cell and overlay
    std::string canSpecial;                // "Y": may become a special; props accept it
    std::string makesSpecial;              // "Y": its chains make specials
    std::string hitByEffects;              // "Y": removed by blasts
    std::string canCarryAction;            // "Y": may get a random action
    std::string disposeMode;               // "1" ordinary, "2" merge
    std::string mergeTo;                   // kind a merge leaves; "N" none; "B" no merge
    std::string armatureFile;              // animation export file
    std::string removeSound;               // sound played when removed
    std::string scoreColor;                // "r;g;b" of the floating score
    std::string armatureName;              // animation inside the export file

    static constexpr const char* kFile = "DocCSV/CookGameObj.csv";
    static constexpr std::array<KindColumn<OBJ>, 22> kColumns{{
        {0, &OBJ::key, "key"},
        {1, &OBJ::color, "color"},
        {2, &OBJ::animName, "animName"},
        {3, &OBJ::canRemove, "canRemove"},
        {4, &OBJ::canMove, "canMove"},
        {5, &OBJ::canFall, "canFall"},
        {6, &OBJ::removeTo, "removeTo"},
        {7, &OBJ::reserved7, "reserved"},
        {8, &OBJ::neighbourEffect, "neighbourEffect"},
        {9, &OBJ::affectsNeighbours, "affectsNeighbours"},
        {10, &OBJ::affectsNeighboursOnBlast, "affectsNeighboursOnBlast"},
        {11, &OBJ::hitsCell, "hitsCell"},
        {12, &OBJ::canSpecial, "canSpecial"},
        {13, &OBJ::makesSpecial, "makesSpecial"},
        {14, &OBJ::hitByEffects, "hitByEffects"},
        {15, &OBJ::canCarryAction, "canCarryAction"},
        {16, &OBJ::disposeMode, "disposeMode"},
        {17, &OBJ::mergeTo, "mergeTo"},
        {18, &OBJ::armatureFile, "armatureFile"},
        {19, &OBJ::removeSound, "removeSound"},
        {20, &OBJ::scoreColor, "scoreColor"},
        {22, &OBJ::armatureName, "armatureName"},
    }};
};

// A cell kind (DocCSV/CookGrid.csv).
struct Grid {
    std::string key;           // code used in the level's "tiles"; "X" is the plain cell
    std::string animName;      // movement-name prefix, objective icon
    std::string isBarrier;     // "Y": a hole; "N": a playable cell
    std::string canFall;       // "N": pieces cannot fall out of (or through) it
    std::string canRemove;     // "Y": loses a layer when a piece on it is removed
    std::string removeTo;      // cell kind that replaces it; "N": none
    std::string armatureFile;  // animation export file; "N": none
    std::string removeBy;      // "ALL" or the one piece kind that takes its layer off
    std::string removeSound;   // sound played when a layer is removed
    std::string armatureName;  // animation inside the export file

    static constexpr const char* kFile = "DocCSV/CookGrid.csv";
    static constexpr std::array<KindColumn<Grid>, 10> kColumns{{
        {0, &Grid::key, "key"},
        {1, &Grid::animName, "animName"},
        {2, &Grid::isBarrier, "isBarrier"},
        {3, &Grid::canFall, "canFall"},
        {4, &Grid::canRemove, "canRemove"},
        {5, &Grid::removeTo, "removeTo"},
        {6, &Grid::armatureFile, "armatureFile"},
        {7, &Grid::removeBy, "removeBy"},
        {8, &Grid::removeSound, "removeSound"},
        {11, &Grid::armatureName, "armatureName"},
    }};
};

// An overlay kind (DocCSV/CookSubjoin.csv).
struct Subjoin {
    std::string key;           // code used in the level's "subjoin"
    std::string animName;      // movement-name prefix
    std::string canMove;       // "Y": the piece under it can still be swapped
    std::string canFall;       // "Y": the piece under it can fall out
    std::string fallIn;        // "Y": pieces can fall into the cell
    std::string canRemove;     // "Y": takes the hit meant for its cell, losing a layer
    std::string reserved6;     // read, not used
    std::string removePiece;   // "Y": the piece goes too when the overlay takes a hit
    std::string removeTo;      // overlay kind that replaces it; "N": none
    std::string armatureFile;  // animation export file; "N": none
    std::string removeSound;   // sound played on removal
    std::string armatureName;  // animation inside the export file

    static constexpr const char* kFile = "DocCSV/CookSubjoin.csv";
    static constexpr std::array<KindColumn<Subjoin>, 12> kColumns{{
        {0, &Subjoin::key, "key"},
        {1, &Subjoin::animName, "animName"},
        {2, &Subjoin::canMove, "canMove"},
        {3, &Subjoin::canFall, "canFall"},
        {4, &Subjoin::fallIn, "fallIn"},
        {5, &Subjoin::canRemove, "canRemove"},
        {6, &Subjoin::reserved6, "reserved"},
        {7, &Subjoin::removePiece, "removePiece"},
        {8, &Subjoin::removeTo, "removeTo"},
        {9, &Subjoin::armatureFile, "armatureFile"},
        {10, &Subjoin::removeSound, "removeSound"},
        {13, &Subjoin::armatureName, "armatureName"},
    }};
};

// A piece action (DocCSV/CookAction.csv).
struct ObjAction {
    std::string key;           // "B" bomb, "T" time bonus; "LIUXING", "CaiqiuBoom" lend animations
    std::string armatureName;  // animation drawn over the piece
    std::string reserved2;     // read, not used
    std::string armatureFile;  // animation export file; "N": none

    static constexpr const char* kFile = "DocCSV/CookAction.csv";
    static constexpr std::array<KindColumn<ObjAction>, 4> kColumns{{
        {0, &ObjAction::key, "key"},
        {1, &ObjAction::armatureName, "armatureName"},
        {2, &ObjAction::reserved2, "reserved"},
        {3, &ObjAction::armatureFile, "armatureFile"},
    }};
};
