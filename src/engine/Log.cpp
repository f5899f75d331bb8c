// The developer log and its capture for tests.
#include "engine/Log.h"

#include <algorithm>
#include <cstdio>

namespace eng {
namespace {
LogSink& Sink() {
    static LogSink sink;
    return sink;
}
}  // namespace

void Log(std::string_view line) {
    if (Sink()) {
        Sink()(line);
        return;
    }
    // A string_view need not end in a nul, so its length goes in as the precision.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

LogSink SetLogSink(LogSink sink) {
    LogSink old = std::move(Sink());
    Sink() = std::move(sink);
    return old;
}

LogCapture::LogCapture() {
    previous_ = SetLogSink([this](std::string_view line) { lines_.emplace_back(line); });
}

// Captures must end in reverse order of creation, since each puts back the sink it displaced.
LogCapture::~LogCapture() {
    SetLogSink(std::move(previous_));
}

// Matches a whole captured line, never part of one.
bool LogCapture::Contains(std::string_view line) const {
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

}  // namespace eng
