#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Classes/data/HCSVFile.h"

// What the four kind tables share: one reader and the records in file order (row 0 of the file is
// the header).
template <typename Record>
class CookKindTable {
public:
    // Reads the table's file once; later calls do nothing. A file that cannot be read leaves the
    // table empty (and logged) but still counts as loaded.
    void initData() {
        if (reader_) return;
        reader_ = std::make_unique<HCSVFile>(",");
        reader_->openFile(Record::kFile);
        for (int row = 1; row < reader_->getRowCount(); ++row) {
            Record record;
            for (const auto& column : Record::kColumns)
                if (column.column < reader_->getColCount())
                    record.*column.field = reader_->getData(row, column.column);
            records_.push_back(std::move(record));
        }
    }

    bool isLoaded() const { return reader_ != nullptr; }
    const HCSVFile* getReader() const { return reader_.get(); }
    const std::vector<Record>& records() const { return records_; }

protected:
    // The first record whose key is `key`; when none matches, the last record of the table (the
    // level loader relies on that), or an empty record when the table is empty.
    Record lookup(const std::string& key) const {
        if (records_.empty()) return Record{};
        for (const Record& record : records_)
            if (record.key == key) return record;
        return records_.back();
    }

private:
    std::unique_ptr<HCSVFile> reader_;
    std::vector<Record> records_;
};
