#include "state/YT.h"

#include <string>

#include "platform/scene/Reflector.h"
#include "platform/services/Application.h"
#include "state/GameLinks.h"

namespace {

// Handing the address to the system's browser; the game neither waits for nor checks the result.
void OpenLink(const std::string& address) {
    if (address.empty()) return;
    Application::OpenURL(address);
}

}  // namespace

void YT::Reflect(Reflector<YT>& r) {
    r.Method("OnButtonDown", &YT::OnButtonDown).Method("OnSteamButtonDown", &YT::OnSteamButtonDown);
}

void YT::OnButtonDown() {
    OpenLink(GameLink("channel"));
}

void YT::OnSteamButtonDown() {
    OpenLink(GameLink("store"));
}
