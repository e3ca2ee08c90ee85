#pragma once

#include "Classes/screens/CookDialogLayer.h"

// The free-coins dialog ("FreeCoins_UI.ExportJson"): watch a rewarded video or open the offer wall,
// each button enabled only while the phone side has one. Coins come back through the bridge's
// reward callback while it is open. It sits on the running scene, over everything else.
class CookVideoAndOffer : public CookDialogLayer {
public:
    // Opened from the dialogs of a level, and from the menus.
    static constexpr int kTagInGame = 9561;
    static constexpr int kTagInMenus = 898989;
    static constexpr int kZOrder = 1000;

    static CookVideoAndOffer* create();
    // A new dialog on the running scene under `tag` (none when one is up already).
    static CookVideoAndOffer* show(int tag);

    // The buttons follow what the phone side has now (called when coins have come in).
    void RefreshOffer();
    // Plays "Remove", then closes.
    void closeLayer();
    // The end of "Remove": the dialog goes, and so does the promotion icon.
    void removecallBack();

protected:
    CookVideoAndOffer() : CookDialogLayer(CookLayoutButtons::Style::clickingDialog()) {}
    bool init();
    void leaveWithoutLayout() override { removecallBack(); }

private:
    bool m_closing = false;
};
