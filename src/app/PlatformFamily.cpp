// The command line's platform names and the families they stand for.
#include "app/PlatformFamily.h"

std::optional<OS> PlatformFamilyFromName(std::string_view name) {
    if (name == "desktop") return OS::WindowsAndOther;
    if (name == "mobile") return OS::Mobile;
    if (name == "web") return OS::Web;
    return std::nullopt;
}
