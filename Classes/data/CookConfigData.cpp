/*
 * Reads the configuration table on first use and serves its texts by key, next to static values
 * that do not belong to the instance. Those statics outlive it, so destroying the instance resets
 * them too, and the prices are filled again when the next instance loads.
 */
#include "Classes/data/CookConfigData.h"

#include <algorithm>

#include "Classes/data/CookSingleton.h"
#include "Classes/data/CookStringUtil.h"

int CookConfigData::gold[4] = {0, 0, 0, 0};
bool CookConfigData::GameCanGift = false;
int CookConfigData::GameGiftSkillType = 0;
int CookConfigData::GameGiftCondType = 0;
int CookConfigData::GameGiftCount = 0;
bool CookConfigData::GameInitGiftFinish = false;
int CookConfigData::GameGiftLevel = 0;
bool CookConfigData::isShowGiftLayer = false;
bool CookConfigData::isShowGameOrLevel = true;

CookConfigData* CookConfigData::SharedConfigData() {
    // This must be asked before get(), after which a first call could no longer be told from a
    // later one.
    bool created = !CookSingleton<CookConfigData>::exists();
    CookConfigData* config = CookSingleton<CookConfigData>::get();
    if (created) config->initData();
    return config;
}

void CookConfigData::destroyInstance() {
    CookSingleton<CookConfigData>::destroy();
    resetClassValues();
}

void CookConfigData::resetClassValues() {
    for (int& price : gold) price = 0;
    dropGift();
    isShowGiftLayer = false;
    isShowGameOrLevel = true;
}

void CookConfigData::dropGift() {
    GameCanGift = false;
    GameGiftSkillType = 0;
    GameGiftCondType = 0;
    GameGiftCount = 0;
    GameInitGiftFinish = false;
    GameGiftLevel = 0;
}

void CookConfigData::initData() {
    if (reader_) return;
    reader_ = std::make_unique<HCSVFile>(",");
    reader_->openFile(kFile);
    for (int row = 1; row < reader_->getRowCount(); ++row) {
        const std::string& key = reader_->getData(row, 0);
        // emplace() leaves an existing entry alone, so the first row of a repeated key keeps its
        // text, whereas the loop below overwrites the price each time.
        values_.emplace(key, reader_->getData(row, 1));
        for (int i = 0; i < 4; ++i)
            if (key == propKey(i + 1)) gold[i] = CookStringUtil::toInt(reader_->getData(row, 2));
    }
}

std::string CookConfigData::getValueByKey(const std::string& key) const {
    auto found = values_.find(key);
    return found == values_.end() ? std::string() : found->second;
}

int CookConfigData::getMaxLevel() const {
    return std::max(0, CookStringUtil::toInt(getValueByKey("max_level")));
}

const char* CookConfigData::propKey(int stockId) {
    static const char* const kKeys[4] = {"chuizi", "chanzi", "daodan", "pingzi"};
    // Ids start at 1 and the array at 0: id 2 gives kKeys[1], "chanzi", while 0 or 5 gives an
    // empty string instead of reading outside the array.
    return stockId >= 1 && stockId <= 4 ? kKeys[stockId - 1] : "";
}
