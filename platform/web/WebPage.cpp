#include "platform/web/WebPage.h"

#include <emscripten.h>

#include <cstdlib>

namespace {

// Strings from the page are handed over in memory the program frees.
EM_JS(char*, cookPageString, (const char* name), {
    var page = Module['cookPage'];
    var value = page ? page[UTF8ToString(name)] : undefined;
    var text = value == = undefined || value == = null ? '' : String(value);
    var size = lengthBytesUTF8(text) + 1;
    var memory = _malloc(size);
    stringToUTF8(text, memory, size);
    return memory;
});

EM_JS(int, cookPageFlag, (const char* name), {
    var page = Module['cookPage'];
    return page && page[UTF8ToString(name)] ? 1 : 0;
});

EM_JS(void, cookPageCall, (const char* name, const char* text), {
    var page = Module['cookPage'];
    var method = page ? page[UTF8ToString(name)] : undefined;
    if (typeof method == = 'function') method.call(page, text ? UTF8ToString(text) : undefined);
});

std::string pageString(const char* name) {
    char* memory = cookPageString(name);
    std::string text = memory ? memory : "";
    std::free(memory);
    return text;
}

}  // namespace

namespace engine::web {

bool WebPage::inBrowser() {
    return cookPageFlag("inBrowser") != 0;
}

std::string WebPage::query() {
    std::string text = pageString("query");
    return !text.empty() && text[0] == '?' ? text.substr(1) : text;
}

std::string WebPage::dataFolder() {
    std::string folder = pageString("dataFolder");
    if (folder.empty()) folder = "/data/cookmatch/";
    return folder.back() == '/' ? folder : folder + "/";
}

std::string WebPage::saveNotKeptReason() {
    return pageString("saveNotKept");
}

void WebPage::persist() {
    cookPageCall("persist", nullptr);
}

void WebPage::drawn() {
    cookPageCall("drawn", nullptr);
}

void WebPage::notice(const std::string& text) {
    cookPageCall("notice", text.c_str());
}

void WebPage::ended() {
    cookPageCall("ended", nullptr);
}

}  // namespace engine::web
