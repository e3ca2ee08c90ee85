/*
 * Asks the page's script for facts and gives it orders, with a name that says which. Each call
 * goes straight to the script and nothing is cached here, so an answer can change between calls.
 */
#include "platform/web/WebPage.h"

#include <cstdlib>

extern "C" {
// library_cookweb.js
char* cookweb_page_string(const char* name);
int cookweb_page_flag(const char* name);
void cookweb_page_call(const char* name, const char* text);
}

namespace {

// Strings from the page are handed over in memory the program frees.
std::string pageString(const char* name) {
    char* memory = cookweb_page_string(name);
    std::string text = memory ? memory : "";
    // The text is copied before the memory goes; free takes the null that stands for an empty
    // answer too.
    std::free(memory);
    return text;
}

}  // namespace

namespace engine::web {

bool WebPage::inBrowser() {
    return cookweb_page_flag("inBrowser") != 0;
}

std::string WebPage::query() {
    std::string text = pageString("query");
    return !text.empty() && text[0] == '?' ? text.substr(1) : text;
}

std::string WebPage::dataFolder() {
    std::string folder = pageString("dataFolder");
    // The default also keeps back() below off an empty string, and "/data/x" comes out as
    // "/data/x/".
    if (folder.empty()) folder = "/data/cookmatch/";
    return folder.back() == '/' ? folder : folder + "/";
}

std::string WebPage::saveNotKeptReason() {
    return pageString("saveNotKept");
}

void WebPage::persist() {
    cookweb_page_call("persist", nullptr);
}

void WebPage::drawn() {
    cookweb_page_call("drawn", nullptr);
}

void WebPage::notice(const std::string& text) {
    cookweb_page_call("notice", text.c_str());
}

void WebPage::ended() {
    cookweb_page_call("ended", nullptr);
}

}  // namespace engine::web
