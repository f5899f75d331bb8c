// The action definition parser: any text is refused with an error or built, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/InputActions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        auto asset = eng::InputActionAsset::FromJson(
            std::string_view(reinterpret_cast<const char*>(data), size));
        eng::Input input;
        input.keyboard.held.insert(eng::Key::Enter);
        asset->Enable();
        asset->Update(input);
    } catch (const eng::ActionDefinitionError&) {
    }
    return 0;
}
