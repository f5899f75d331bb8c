// The developer log: plain lines for people debugging the game; tests can capture them.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Writes one line to the developer log. By default lines go to standard error;
// a sink installed with SetLogSink receives them instead.
void Log(std::string_view line);

using LogSink = std::function<void(std::string_view)>;
// Installs a sink (empty restores standard error). Returns the previous sink.
LogSink SetLogSink(LogSink sink);

// Captures every log line while alive; restores the previous sink when destroyed.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<std::string>& Lines() const { return lines_; }
    bool Contains(std::string_view line) const;

  private:
    std::vector<std::string> lines_;
    LogSink previous_;
};

}  // namespace eng
