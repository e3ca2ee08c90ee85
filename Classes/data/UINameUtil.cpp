/*
 * Answers key lookups from a map filled once from the first two columns of a table.
 */
#include "Classes/data/UINameUtil.h"

#include "Classes/data/CookSingleton.h"

UINameUtil* UINameUtil::sharedUINameUtil() {
    return CookSingleton<UINameUtil>::get();
}

void UINameUtil::destroyInstance() {
    CookSingleton<UINameUtil>::destroy();
}

void UINameUtil::initData() {
    // The reader is set even when opening fails, so a failed read is not retried.
    if (reader_) return;
    reader_ = std::make_unique<HCSVFile>(",");
    reader_->openFile(kFile);
    for (int row = 0; row < reader_->getRowCount(); ++row)
        names_.emplace(reader_->getData(row, 0), reader_->getData(row, 1));
}

std::string UINameUtil::getChineseName(const std::string& key) const {
    auto found = names_.find(key);
    return found == names_.end() ? std::string() : found->second;
}
