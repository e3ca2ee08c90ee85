#pragma once

#include <set>
#include <string>
#include <vector>

#include "Classes/data/CookKindTable.h"
#include "Classes/data/HCSVFile.h"
#include "Classes/data/KindRecords.h"
#include "tools/cook-check/CheckContext.h"

// Checks the CSV tables as the game loads them: the four kind tables, the configuration and the
// tutorial texts. Flags must be "Y" or "N", numbers must be numbers, references must name kinds
// that exist, and the files the kinds name must exist (with art checks on).
class TableChecker {
public:
    explicit TableChecker(CheckContext& context) : context_(context) {}

    // Loads the tables through the game's loaders (they must not have been loaded yet) and checks them.
    void checkAll();

private:
    // A cell of one table row, with its position for messages.
    struct Cell {
        const HCSVFile* reader;
        int row;
        int column;
        const char* name;
        const std::string& text() const { return reader->getData(row, column); }
        std::string where() const;
    };

    template <typename Record>
    bool checkFile(const CookKindTable<Record>& table, const char* file);
    bool checkReader(const HCSVFile* reader, const char* file, int neededColumns);
    template <typename Record>
    Cell cell(const CookKindTable<Record>& table, std::size_t index, std::string Record::*field) const;

    void flag(const char* file, const Cell& cell);
    void reference(const char* file, const Cell& cell, const std::set<std::string>& keys,
                   const char* kindName, std::initializer_list<const char*> allowed);
    template <typename Record>
    void removeToChains(const char* file, const CookKindTable<Record>& table, std::string Record::*removeTo,
                        bool mustEndInX);

    void checkPieces();
    void checkCells();
    void checkOverlays();
    void checkActions();
    void checkConfig();
    void checkTexts();

    CheckContext& context_;
    std::set<std::string> pieceKeys_, cellKeys_, overlayKeys_, actionKeys_;
};
