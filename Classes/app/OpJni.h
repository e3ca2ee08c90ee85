#pragma once

#include <string>
#include <vector>

namespace engine {
class Node;
}

// The game's bridge to the phone's side: video ads, offer wall, store page, sharing, promotion icon
// and analytics events. This desktop build answers like a phone with no ads and no offer wall:
// every query is false and every command is ignored (and logged), but the back key, which closes
// the game through the exit callback as a phone's side does. With the setting video_ready (or
// the command-line option) it pretends that a rewarded video is ready, and with offer_wall that
// there is an offer wall; playing one or opening the other pays its coins through the same native
// callback as the phone, after a short delay. Analytics events go to the analytics log.
class OpJni {
public:
    static bool callOnBackPressed();
    static void callToMarket();
    static void callShare();
    static void showGiftAd();
    static bool callIsVideoReady();
    static void callVideoPlay();
    static void callVideoPlay(engine::Node* gameLayer);
    static void callOfferWall();
    static bool hasOffer();
    static bool hasIcon();
    static void showIcon(float x, float y, float width, float height);
    static void hiddenIcon();
    static void setLevel(int level);
    static void toaWakenCoin();
    static void callStartRewardAwaken();
    static int onEvent(const std::string& event, const std::string& key, int value);

    // True while a played video has not paid out yet.
    static bool isVideoPlaying();
    // True while the opened offer wall has not paid out yet.
    static bool isOfferWallOpen();
    // The commands the game sent to the phone side, in order (what a phone would have been asked).
    static const std::vector<std::string>& commands();
    static int commandCount(const std::string& command);
    // Forgets pending payouts, the commands and the values below (between tests).
    static void reset();

    // The pending coin reward credited by the coin popup.
    static int _coinsReward;
    // Set by the sign-in callback.
    static bool _isConnSucc;
};

// The callbacks of the phone's side, ordinary functions here (the arguments of the phone's runtime
// are unused). coinsReward hands a video reward to an open continue offer, or else records the
// amount as the pending coin reward; signSucc records a sign-in; exitApp ends analytics and the loop.
void Java_com_tarnwick_OpMain_coinsReward(void* env, void* cls, int amount);
void Java_com_tarnwick_OpMain_signSucc(void* env, void* cls);
void Java_com_tarnwick_OpMain_exitApp(void* env, void* cls);
