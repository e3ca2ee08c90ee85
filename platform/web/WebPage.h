#pragma once

#include <string>

namespace engine::web {

// The page the browser build runs in, as the page's script describes it to the program
// (Module.cookPage, web/loader.js): its URL query, the folder whose files it keeps in IndexedDB,
// whether this tab may keep them, and the lines it shows over the game. Under Node there is no
// page: inBrowser() is false and the program runs from its command line.
class WebPage {
public:
    static bool inBrowser();
    // The URL's query without the '?', as the page got it (outside input: parse it with UrlQuery).
    static std::string query();
    // The folder the page keeps in IndexedDB (ends with '/').
    static std::string dataFolder();
    // Why what this tab writes is not kept (another tab holds the save, the browser keeps no
    // data for the page); "" when it is kept.
    static std::string saveNotKeptReason();
    // Has the page write the kept folder to IndexedDB now (after a commit of the store).
    static void persist();
    // The first frame is on the canvas (the page takes its loading screen away).
    static void drawn();
    // Shows a line over the game (an error the player must see).
    static void notice(const std::string& text);
    // The game has closed (the back key on the main menu).
    static void ended();
};

}  // namespace engine::web
