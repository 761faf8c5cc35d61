/*
 * Turns main menu button presses into scene loads, store visits, a quit request or a toggled
 * panel. Buttons reach the handlers through the names registered in describe(), which also exposes
 * the store settings as fields. The three store handlers differ in path and id and share one
 * helper that builds and opens the address.
 */
#include "shell/MainMenuScript.h"

#include "ads/AdsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/UrlOpener.h"
#include "shell/ClickSound.h"
#include "shell/StoreAddress.h"

namespace hb {
namespace {
// An empty result from storePageAddress() means the host was rejected; the press then ends in a
// log warning and nothing is opened.
void openStorePage(const std::string& host, std::string_view path, const std::string& id) {
    const std::string address = storePageAddress(host, path, id);
    if (address.empty()) {
        Log::warning("Not opening a store page: '" + host + "' is not a host name");
        return;
    }
    UrlOpener::open(address);
}
}  // namespace

void MainMenuScript::describe(TypeBuilder<MainMenuScript>& t) {
    // These strings are the names the handlers and fields are bound by, so they must keep the odd
    // spellings, such as "Yessbutton".
    t.field("ExitPanel", &MainMenuScript::ExitPanel)
        .field("StoreHost", &MainMenuScript::StoreHost)
        .field("PackageId", &MainMenuScript::PackageId)
        .field("DeveloperName", &MainMenuScript::DeveloperName)
        .field("CrossPromoPackageId", &MainMenuScript::CrossPromoPackageId)
        .handler("playbutton", &MainMenuScript::playbutton)
        .handler("Ratebutton", &MainMenuScript::Ratebutton)
        .handler("Morebutton", &MainMenuScript::Morebutton)
        .handler("Crosspromo", &MainMenuScript::Crosspromo)
        .handler("Exitbutton", &MainMenuScript::Exitbutton)
        .handler("Yessbutton", &MainMenuScript::Yessbutton)
        .handler("Nobutton", &MainMenuScript::Nobutton);
}
HB_REGISTER(MainMenuScript);

void MainMenuScript::onStart() {
    // The scale is a static shared across scenes, so a value left by a level would otherwise carry
    // into the menu.
    Time::scale = 1.0f;
    // Without an ads manager the menu still starts, just with no banners.
    if (AdsManager* ads = AdsManager::Instance()) {
        ads->showBanner();
        ads->showBigBanner();
    }
}

void MainMenuScript::playbutton() {
    playClickSound();
    SceneManager::loadScene("Level Selection");
}

void MainMenuScript::Ratebutton() {
    playClickSound();
    openStorePage(StoreHost, kStoreDetailsPath, PackageId);
}

void MainMenuScript::Morebutton() {
    playClickSound();
    openStorePage(StoreHost, kStoreDeveloperPath, DeveloperName);
}

void MainMenuScript::Crosspromo() {
    playClickSound();
    openStorePage(StoreHost, kStoreDetailsPath, CrossPromoPackageId);
}

void MainMenuScript::Exitbutton() {
    playClickSound();
    ExitPanel->setActive(true);
}

void MainMenuScript::Yessbutton() {
    playClickSound();
    Engine::current().requestQuit();
}

void MainMenuScript::Nobutton() {
    playClickSound();
    ExitPanel->setActive(false);
}

}  // namespace hb
