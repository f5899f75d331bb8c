// A sound as data: mono float PCM at a sample rate. Platforms play it; headless only times it.
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;  // mono, -1..1

    double Length() const {
        return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0;
    }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace eng
