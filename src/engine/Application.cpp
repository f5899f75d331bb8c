// Application services forwarded to the platform, with the checks the game relies on.
#include "engine/Application.h"

#include <cctype>
#include <utility>

#include "engine/Log.h"
#include "engine/Platform.h"

namespace eng {

bool Application::IsWebAddress(const std::string& url) {
    auto rest = [&](std::string_view scheme) {
        return url.size() > scheme.size() && url.compare(0, scheme.size(), scheme) == 0;
    };
    if (!rest("https://") && !rest("http://")) return false;
    // Reading the bytes as unsigned keeps those of UTF-8 characters (0x80 and up) from turning
    // negative and being caught as control characters.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;  // no spaces or control characters
    return true;
}

bool Application::OpenAddress(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log("Refused to open an address that is not a web address");
        return false;
    }
    return platform_ && platform_->OpenAddress(url);
}

void Application::SetFullScreen(bool on) {
    if (platform_) platform_->SetFullScreen(on);
}
bool Application::IsFullScreen() const {
    return platform_ && platform_->IsFullScreen();
}
void Application::SetResolution(int w, int h) {
    if (platform_) platform_->SetResolution(w, h);
}
std::vector<std::pair<int, int>> Application::DisplayResolutions() const {
    return platform_ ? platform_->DisplayResolutions() : std::vector<std::pair<int, int>>{};
}
bool Application::HasPermission(const std::string& name) const {
    // Without a platform there is nobody to ask, so every permission counts as granted; the other
    // queries here answer false or empty in that case.
    return !platform_ || platform_->HasPermission(name);
}
void Application::RequestPermission(const std::string& name) {
    if (platform_) platform_->RequestPermission(name);
}

}  // namespace eng

namespace eng {

bool Application::OpenFolder(const std::string& path) {
    if (path.empty() || path.front() != '/' || !platform_) return false;
    std::string url = "file://";
    static const char* kHex = "0123456789ABCDEF";
    for (unsigned char c : path) {
        const bool plain =
            std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            url += static_cast<char>(c);
        } else {
            // Each byte is escaped by itself, high half first: a space (0x20) gives "%20", and a
            // two-byte UTF-8 character gives two escapes.
            url += '%';
            url += kHex[c >> 4];
            url += kHex[c & 15];
        }
    }
    return platform_->OpenAddress(url);
}

std::string Application::GetClipboard() const {
    // Reads the same place SetClipboard writes, so copy and paste still work within the game when
    // there is no platform.
    return platform_ ? platform_->GetClipboard() : clipboard_;
}

void Application::SetClipboard(const std::string& text) {
    if (platform_)
        platform_->SetClipboard(text);
    else
        clipboard_ = text;
}

}  // namespace eng
